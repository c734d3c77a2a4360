/*
 * Reads the user default locale's ISO 639 language name into UTF-16 text.
 */
#include "base/win/LocaleService.Win.h"

#include <windows.h>

#include "base/win/WinText.Win.h"

namespace ui {
namespace {
constexpr int kLangNameCapacity = 9;  // LOCALE_SISO639LANGNAME holds at most 9 characters
}

std::u16string TWinLocaleService::GetCurrentLangID() {
  wchar_t name[kLangNameCapacity + 1] = {};
  // A result of 0 is failure and 1 is only the terminator; either gives "en".
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SISO639LANGNAME, name, kLangNameCapacity + 1) <= 1) return u"en";
  return U16(name);
}

}  // namespace ui
