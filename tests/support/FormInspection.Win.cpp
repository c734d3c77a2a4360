/*
 * Asks a form in another process to describe its controls. A hidden message-only window is made to
 * receive the reply, and its handle goes to the form in the registered inspection message. The
 * form's WM_COPYDATA answer lands in a string the window points at through GWLP_USERDATA. The JSON
 * is then parsed, searched by control name, and turned into a control's centre in client pixels.
 */
#include "support/FormInspection.Win.h"

#include "base/win/UniqueHandle.Win.h"
#include "ui/win/Inspection.Win.h"

namespace testsupport {
namespace {

constexpr UINT kReplyTimeoutMs = 5000;
constexpr double kDefaultDpi = 96.0;
constexpr wchar_t kReplyClass[] = L"KrvlInspectReply";

LRESULT CALLBACK ReplyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
  if (msg == WM_COPYDATA) {
    const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    // GWLP_USERDATA holds the address of InspectForm's local payload only while that call runs.
    // Copy data tagged with anything other than kInspectReply is refused.
    auto* out = reinterpret_cast<std::string*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (out && cds->dwData == ui::kInspectReply) {
      out->assign(static_cast<const char*>(cds->lpData), cds->cbData);
      return TRUE;
    }
    return FALSE;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

std::optional<nlohmann::json> InspectForm(HWND form) {
  // The class is registered once per process. A failure is remembered in the static, so every
  // later call returns empty as well.
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = ReplyProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kReplyClass;
    return RegisterClassExW(&wc) != 0;
  }();
  if (!registered) return std::nullopt;
  ui::UniqueWindow reply(CreateWindowExW(0, kReplyClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                         GetModuleHandleW(nullptr), nullptr));
  if (!reply) return std::nullopt;
  std::string payload;
  SetWindowLongPtrW(reply.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&payload));
  DWORD_PTR result = 0;
  // SendMessageTimeout waits while the form handles the message. The form's WM_COPYDATA is
  // dispatched to the reply window on this thread during that wait, before payload leaves scope. A
  // hung form or a wait over 5 s gives empty.
  if (!SendMessageTimeoutW(form, ui::InspectMessage(), reinterpret_cast<WPARAM>(reply.get()), 0,
                           SMTO_ABORTIFHUNG, kReplyTimeoutMs, &result) ||
      payload.empty()) {
    return std::nullopt;
  }
  // Parsing without exceptions means malformed JSON yields a discarded json inside the optional
  // rather than nullopt.
  return nlohmann::json::parse(payload, nullptr, false);
}

nlohmann::json ControlOf(const nlohmann::json& inspection, const std::string& name) {
  for (const auto& c : inspection.at("controls")) {
    // The first control with that name wins; a control without a name compares as empty.
    if (c.value("name", "") == name) return c;
  }
  return nullptr;
}

std::optional<POINT> ControlCentre(HWND form, const std::string& name) {
  const auto inspection = InspectForm(form);
  if (!inspection) return std::nullopt;
  // Where it shows: a scrolled form's controls are away from their layout place.
  const auto bounds = ControlOf(*inspection, name).value("client", nlohmann::json::array());
  if (bounds.size() != 4) return std::nullopt;
  // Logical units scale by the window's DPI over 96. At 144 DPI, bounds [10,20,50,40] give the
  // centre (30,30) times 1.5, which is (45,45), truncated toward zero.
  const double scale = GetDpiForWindow(form) / kDefaultDpi;
  return POINT{static_cast<LONG>((bounds[0].get<double>() + bounds[2].get<double>()) / 2 * scale),
               static_cast<LONG>((bounds[1].get<double>() + bounds[3].get<double>()) / 2 * scale)};
}

}  // namespace testsupport
