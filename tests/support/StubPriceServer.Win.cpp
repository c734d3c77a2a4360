/*
 * Runs the stub price server as a child process and talks to it through files in a private
 * temporary directory. The server's port comes from port.txt, its request lines from requests.log,
 * and a file named stop asks it to end. The constructor waits for a complete port line, and the
 * destructor signals, waits, then kills. RefusedPriceOrigin finds a loopback port with nothing
 * listening.
 */
#include "support/StubPriceServer.Win.h"

#include <winsock2.h>
#include <windows.h>

#include <sstream>

#include "base/Text.h"
#include "base/win/UniqueHandle.Win.h"
#include "base/win/WinText.Win.h"

namespace testsupport {
namespace {

constexpr std::chrono::seconds kStartTimeout{10};
constexpr std::chrono::seconds kStopTimeout{5};

std::u16string OriginOf(int port) { return u"http://127.0.0.1:" + ui::FromAscii(std::to_string(port)); }

}  // namespace

StubPriceServer::StubPriceServer(const std::u16string& mode, const std::u16string& price,
                                 const std::u16string& lastUpdated) {
  child_ = StartProcess(u"\"" + BinPath(u"stub_price_server.exe") + u"\" \"" + dir_.Path() + u"\" " + mode + u" " +
                        price + u" " + lastUpdated);
  if (!child_.Started()) return;
  // If no port line shows up within the timeout, port_ stays 0 and Started() reports false.
  WaitUntil(
      [&] {
        const std::string text = ui::ToUtf8(ReadUtf8File(dir_.File(u"port.txt")));
        // Only a line ended by a newline is trusted, so a port number still being written is not
        // parsed. For example, "51234\n" gives 51234.
        if (text.find('\n') == std::string::npos) return false;
        port_ = std::stoi(text);
        return true;
      },
      kStartTimeout);
}

StubPriceServer::~StubPriceServer() {
  if (child_.Started()) {
    // The temporary handle creates an empty stop file and closes it at once.
    ui::UniqueFile(CreateFileW(ui::W(dir_.File(u"stop")), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    child_.WaitExit(kStopTimeout);
    // Kill covers a server that did not end within the stop timeout.
    child_.Kill();
  }
}

std::u16string UnixTimeText(std::chrono::seconds offset) {
  // With the default offset of minus one minute, a clock at 1000000 seconds gives "999940".
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
  return ui::FromAscii(std::to_string((now + offset).count()));
}

std::u16string StubPriceServer::Origin() const { return OriginOf(port_); }

std::u16string StubPriceServer::BaseURL() const { return Origin() + u"/v2/"; }

std::vector<std::string> StubPriceServer::Requests() const {
  std::vector<std::string> lines;
  std::istringstream in(ui::ToUtf8(ReadUtf8File(dir_.File(u"requests.log"))));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::u16string RefusedPriceOrigin() {
  WSADATA wsa;
  WSAStartup(MAKEWORD(2, 2), &wsa);
  SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The zeroed port asks the system for any free loopback port, and getsockname then reads back
  // which one it chose.
  bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
  int len = sizeof(addr);
  getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
  closesocket(s);  // the port was free a moment ago and nobody listens on it now
  WSACleanup();
  return OriginOf(ntohs(addr.sin_port));
}

}  // namespace testsupport
