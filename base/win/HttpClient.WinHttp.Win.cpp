// WinHTTP lives alone in this file: winhttp.h and wininet.h clash.
#include <windows.h>
#include <winhttp.h>

#include "base/PlatformServices.h"
#include "base/win/DelayLoad.Win.h"
#include "base/win/HttpClient.Win.h"
#include "base/win/UniqueHandle.Win.h"
#include "base/win/WinText.Win.h"

namespace ui {
namespace {

// Wraps the close call as a function with no result for UniqueAny; WinHttpCloseHandle's result is
// dropped.
inline void CloseInternetIgnore(HINTERNET h) { ::WinHttpCloseHandle(h); }
using UniqueInternet = UniqueAny<HINTERNET, CloseInternetIgnore, nullptr>;

constexpr wchar_t kUserAgent[] = L"krvl-scheme";

// Loaded at the first lookup: a plain link never needs the network.
TDelayLoadedLibrary& WinHttpLibrary() {
  // Like the toolkit's other delay-loaded libraries, it is held in a function-local static and
  // loaded on the first Get.
  static TDelayLoadedLibrary library(L"winhttp.dll");
  return library;
}

// Performs one synchronous GET. It cracks the URL, then opens session, connection and request
// handles, which close in reverse order on every return. It sends the request, reads the status
// and the body under a byte limit, and marks the reply Completed only when all of this finished by
// the deadline.
class TWinHttpGetService final : public IHttpGetService {
 public:
  explicit TWinHttpGetService(std::size_t maxBytes) : maxBytes_(maxBytes) {}

  THttpReply Get(const std::u16string& url, TDeadline end) override {
    THttpReply reply;
    // Without the DLL it returns an incomplete reply before any WinHTTP call, which could
    // otherwise end the process.
    if (!WinHttpLibrary().Load()) return reply;
    // Every blocking call gets only the time left, so the calls together end by the deadline.
    const auto armed = [&](HINTERNET h) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
      // Past the deadline the lambda returns false, and the caller abandons the request. With 1500
      // ms left, every time-out is set to 1500 ms.
      if (left <= 0) return false;
      const int ms = static_cast<int>(left);
      DWORD responseMs = static_cast<DWORD>(ms);
      // The wait for the response headers has its own time-out beside the four of WinHttpSetTimeouts.
      return WinHttpSetTimeouts(h, ms, ms, ms, ms) &&
             WinHttpSetOption(h, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &responseMs, sizeof(responseMs));
    };

    // W() yields a writable pointer, so the call works on a copy. The host, path and extra-info
    // pointers point into urlCopy, which lives until Get returns.
    std::u16string urlCopy = url;
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof(parts);
    // Non-zero lengths with null pointers make WinHttpCrackUrl return pointers into the URL with
    // their lengths instead of copying.
    parts.dwHostNameLength = static_cast<DWORD>(-1);
    parts.dwUrlPathLength = static_cast<DWORD>(-1);
    parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (!WinHttpCrackUrl(W(urlCopy), 0, 0, &parts)) return reply;
    // Schemes other than http and https give an incomplete reply.
    if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) return reply;
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    std::wstring path(parts.lpszUrlPath, parts.dwUrlPathLength);
    // The query string stays part of the request path.
    path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);

    UniqueInternet session(
        WinHttpOpen(kUserAgent, WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
    if (!session) return reply;
    // The port comes from the cracked URL; WinHttpCrackUrl fills in the scheme's default when none
    // is written.
    UniqueInternet connection(WinHttpConnect(session.get(), host.c_str(), parts.nPort, 0));
    if (!connection) return reply;
    UniqueInternet request(WinHttpOpenRequest(connection.get(), L"GET", path.c_str(), nullptr, WINHTTP_NO_REFERER,
                                              WINHTTP_DEFAULT_ACCEPT_TYPES,
                                              parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0));
    if (!request) return reply;
    // A redirect could lead from https to plain http or to another host: it
    // counts as the reply it is, never as the place to ask instead.
    DWORD noRedirects = WINHTTP_DISABLE_REDIRECTS;
    if (!WinHttpSetOption(request.get(), WINHTTP_OPTION_DISABLE_FEATURE, &noRedirects, sizeof(noRedirects))) {
      return reply;
    }
    if (!armed(request.get()) ||
        !WinHttpSendRequest(request.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0)) {
      return reply;
    }
    if (!armed(request.get()) || !WinHttpReceiveResponse(request.get(), nullptr)) return reply;

    DWORD status = 0;
    DWORD size = sizeof(status);
    // The status is read as a number directly into a DWORD, and size gives its byte size.
    if (!WinHttpQueryHeaders(request.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                             WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX)) {
      return reply;
    }
    std::string body;
    for (;;) {
      DWORD available = 0;
      if (!armed(request.get()) || !WinHttpQueryDataAvailable(request.get(), &available)) return reply;
      // Zero bytes available means the body has ended.
      if (available == 0) break;
      // The limit is checked before reading, so the chunk that would cross it fails the whole
      // reply. With a limit of 65536, 60000 bytes held and 8000 available, the reply is
      // incomplete.
      if (body.size() + available > maxBytes_) return reply;
      const std::size_t at = body.size();
      body.resize(at + available);
      DWORD read = 0;
      if (!armed(request.get()) || !WinHttpReadData(request.get(), body.data() + at, available, &read)) return reply;
      // Shrinks the buffer to the bytes actually read.
      body.resize(at + read);
      // A read of zero bytes also ends the body.
      if (read == 0) break;
    }
    // The last read may have finished just past the deadline; such a reply still counts as not
    // completed.
    if (std::chrono::steady_clock::now() > end) return reply;
    // Any HTTP status, including errors, counts as a completed reply.
    reply.Completed = true;
    reply.StatusCode = static_cast<int>(status);
    reply.Content = std::move(body);
    return reply;
  }

 private:
  std::size_t maxBytes_;
};

}  // namespace

std::shared_ptr<IHttpGetService> CreateWinHttpGetService(std::size_t maxBytes) {
  return std::make_shared<TWinHttpGetService>(maxBytes);
}

// Throws DuplicateServiceError when an IHttpGetService is already registered.
void RegisterWinHttpGetService() { PlatformServices::Current().Add<IHttpGetService>(CreateWinHttpGetService()); }

}  // namespace ui
