#pragma once
// The message catalogue: every text the program itself puts into a dialog, in
// Japanese and English. The language comes from the locale service once per
// process: Japanese when its id is exactly "ja", English otherwise.
#include <initializer_list>
#include <string>

namespace app {

enum TMessageId : int {
  MSG_REGISTER_FAILED,
  MSG_UNREGISTER_FAILED,
  MSG_UNREGISTER_SUCCEEDED,
  MSG_WALLET_NOT_RUNNING,
  MSG_WALLET_EXE_NOT_FOUND,
  MSG_ASK_REGISTER,
  MSG_REGISTER_SUCCEEDED_ASK_RESTART,
  MSG_CONFIRM_SEND,
  MSG_CONFIRM_SEND_CONVERTED,
  MSG_ASK_REGISTER_OTHER_PROGRAM,
  MSG_ASK_REGISTER_MISSING_PROGRAM,
  MSG_ASK_REGISTER_ALL_USERS,
  MSG_UNREGISTER_LEFT_KEYS,
  MSG_OWNER_OTHER_PROGRAM,
  MSG_OWNER_MISSING_PROGRAM,
  MSG_OWNER_UNKNOWN,
  MSG_DEFAULT_APP_ELSEWHERE,
  MSG_CLIPBOARD_CHANGED,
};

// The text of a message in the current language (empty for an unknown id); detects the language first
// when that has not succeeded yet.
std::u16string GetMessageText(TMessageId id);

// The catalogue's language state. The process uses one; tests make their own.
class TMessageCatalogue {
 public:
  std::u16string GetMessageText(TMessageId id);
  // The text with each "%s" replaced by the next argument, in order.
  std::u16string FormatMessageText(TMessageId id, std::initializer_list<std::u16string> args);

 private:
  // Without a locale service nothing changes, so a later lookup tries again.
  void DetectLanguage();

  std::size_t FLanguageIndex = 0;  // 0 Japanese, 1 English
  bool FDetected = false;
};

// The process's catalogue, the one GetMessageText asks.
TMessageCatalogue& MessageCatalogue();

}  // namespace app
