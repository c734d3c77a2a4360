/*
 * Tests conversion between UTF-16 and UTF-8. A surrogate pair becomes one four-byte sequence, and
 * an embedded NUL passes through. Lone surrogates and invalid UTF-8 (truncated, an encoded
 * surrogate, overlong) become U+FFFD.
 */
#include "base/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Text, Utf8RoundTripsAndReplacesLoneSurrogates) {
  struct Case {
    std::u16string in;
    std::string utf8;
  } cases[] = {
      {u"", ""},
      {u"abc", "abc"},
      {u"Caf\u00e9", "Caf\xC3\xA9"},
      {u"\u65e5\u672c", "\xE6\x97\xA5\xE6\x9C\xAC"},
      {u"\U0001F600", "\xF0\x9F\x98\x80"},
      {std::u16string(1, char16_t(0xD800)), "\xEF\xBF\xBD"},
      {std::u16string(1, char16_t(0xDC00)) + u"x", "\xEF\xBF\xBDx"},
      {std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ui::ToUtf8(c.in), c.utf8);
  }
  EXPECT_EQ(ui::FromUtf8("\xF0\x9F\x98\x80"), u"\U0001F600");
  // A lead byte with no continuation byte gives one U+FFFD.
  EXPECT_EQ(ui::FromUtf8("\xC3"), u"\uFFFD");
  EXPECT_EQ(ui::FromUtf8("\xED\xA0\x80"), u"\uFFFD");  // encoded surrogate
  EXPECT_EQ(ui::FromUtf8("\xC0\xAF"), u"\uFFFD");      // overlong
}

}  // namespace
