/*
 * Answers the registered inspection message by describing the form through the installed
 * describer. The text is sent synchronously to the reply window given in wParam, as WM_COPYDATA.
 */
#include "ui/win/Inspection.Win.h"

#include <utility>

namespace ui {
namespace {

std::function<std::string(Form&)>& Describer() {
  static std::function<std::string(Form&)> describer;
  return describer;
}

}  // namespace

UINT InspectMessage() {
  static const UINT message = RegisterWindowMessageW(L"KrvlInspectForm");
  return message;
}

void SetFormDescriber(std::function<std::string(Form&)> describer) { Describer() = std::move(describer); }

bool AnswerInspection(HWND hwnd, Form& form, UINT msg, WPARAM wParam) {
  if (msg != InspectMessage() || !Describer()) return false;
  const auto reply = reinterpret_cast<HWND>(wParam);
  if (!IsWindow(reply)) return false;
  const std::string json = Describer()(form);
  COPYDATASTRUCT cds{kInspectReply, static_cast<DWORD>(json.size()), const_cast<char*>(json.data())};
  // SendMessage, not PostMessage: the string's buffer lives only until this function returns.
  SendMessageW(reply, WM_COPYDATA, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(&cds));
  return true;
}

}  // namespace ui
