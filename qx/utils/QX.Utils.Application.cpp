/*
 * Text helpers for command-line switches and version numbers, fed by the platform code that reads
 * the raw argument and version words.
 */
#include "qx/utils/QX.Utils.Application.h"

#include <cstdio>

#include "base/Text.h"

namespace qx::utils {

bool StartsWithAny(std::u16string_view text, const std::vector<std::u16string>& prefixes) {
  for (const auto& prefix : prefixes) {
    if (text.starts_with(prefix)) return true;
  }
  return false;
}

// Removes leading "-" and "/" one at a time, so "--/help" becomes "help".
std::u16string StripSwitchPrefixes(std::u16string lowered) {
  static const std::vector<std::u16string> kSwitchPrefixes = {u"-", u"/"};
  while (StartsWithAny(lowered, kSwitchPrefixes)) lowered.erase(0, 1);
  return lowered;
}

std::u16string FormatProductVersion(unsigned long mostSignificant, unsigned long leastSignificant) {
  constexpr unsigned kWordBits = 16;
  constexpr unsigned long kWordMask = 0xFFFF;
  char text[64];
  // Only three parts are shown and the build word is dropped; e.g. 0x00020005 and 0x00030007 give
  // "2.5.3".
  std::snprintf(text, sizeof text, "%d.%d.%d", static_cast<int>((mostSignificant >> kWordBits) & kWordMask),
                static_cast<int>(mostSignificant & kWordMask),
                static_cast<int>((leastSignificant >> kWordBits) & kWordMask));
  return ui::FromAscii(text);
}

}  // namespace qx::utils
