// Catalogue texts filled with their arguments: only the placeholders that
// fit the next argument are filled, and nothing reads past the arguments.
#include "qx/utils/QX.Utils.MessageFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Text.h"

namespace {

// Only the first field shows in these results: it is the separator a formatted number takes.
const qx::TFormatSettings kPoint{u'.', u'/', u':'};
const qx::TFormatSettings kComma{u',', u'.', u'.'};

std::string Show(const std::u16string& text) { return ui::ToUtf8(text); }

TEST(FormatMessageText, CatalogueTextsAreFilledOnlyWithTheirOwnArguments) {
  // Five texts and one number, 2.5, at index 3. A placeholder is filled only when its kind fits
  // the next argument, and that argument is never skipped. So a %s facing the number, and every
  // placeholder after it, stays literal.
  const std::vector<qx::TMessageArg> args = {{u"400"}, {u"1000"}, {u"JPY"}, {{}, 2.5, true}, {u"JPY"}, {u"t"}};
  struct Case {
    std::u16string format;
    std::u16string text;
  } cases[] = {
      {u"%s|%s|%s|%.10f|%s|%s", u"400|1000|JPY|2.5000000000|JPY|t"},
      {u"100%% %s", u"100% 400"},
      {u"%n%d%x%p %s", u"%n%d%x%p 400"},
      {u"%s%s%s%s%s%s%s%s", u"4001000JPY%s%s%s%s%s"},
      {u"%.10f", u"%.10f"},
      {u"%s %s %s %.2f %s %s %s %.10f", u"400 1000 JPY 2.50 JPY t %s %.10f"},
      {u"trailing %", u"trailing %"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qx::FormatMessageText(c.format, args, kPoint), c.text) << Show(c.format);
  }
}

TEST(FormatMessageText, NumbersTakeTheUsersSeparatorAndAtMostTwoPrecisionDigits) {
  const std::vector<qx::TMessageArg> number = {{{}, 2.5, true}};
  EXPECT_EQ(qx::FormatMessageText(u"%.2f", number, kComma), u"2,50");
  // 2.5 at 99 places is "2." and 99 digits, 101 units. Three precision digits, none at all, no
  // 'f', or another letter keep the placeholder as written.
  EXPECT_EQ(qx::FormatMessageText(u"%.99f", number, kPoint).size(), 101u);
  for (const std::u16string format : {u"%.100f", u"%.f", u"%.2", u"%.2d"}) {
    EXPECT_EQ(qx::FormatMessageText(format, number, kPoint), format) << Show(format);
  }
}

}  // namespace
