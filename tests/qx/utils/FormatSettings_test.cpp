/*
 * Checks number parsing and fixed formatting against the chosen decimal separator, and date-time
 * text with the chosen date and time separators, including which instants a four-digit year can
 * show.
 */
#include "qx/utils/QX.Utils.FormatSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "qx/utils/QX.Utils.DateTime.h"

namespace {

// The fields are the decimal, date and time separators, as the formatted texts below show.
const qx::TFormatSettings kPoint{u'.', u'/', u':'};
const qx::TFormatSettings kComma{u',', u'.', u'.'};

// An empty value means rejected: thousands separators, inner blanks, hexadecimal, infinity, NaN,
// overflow and full-width digits all fail, while outer blanks, a sign, an exponent and a bare
// leading or trailing separator are accepted.
TEST(FormatSettings, TextToFloatFollowsTheDecimalSeparator) {
  struct Case {
    std::u16string text;
    const qx::TFormatSettings& settings;
    std::optional<double> value;
  } cases[] = {
      {u"1000", kPoint, 1000},       {u"1000", kComma, 1000},     {u"1000.5", kPoint, 1000.5},
      {u"1000.5", kComma, {}},       {u"1000,5", kComma, 1000.5}, {u"1000,5", kPoint, {}},
      {u"-2.5", kPoint, -2.5},       {u"+3", kPoint, 3},          {u" 7 ", kPoint, 7},
      {u".5", kPoint, 0.5},          {u"5.", kPoint, 5},          {u"1e3", kPoint, 1000},
      {u"", kPoint, {}},             {u" ", kPoint, {}},          {u".", kPoint, {}},
      {u"abc", kPoint, {}},          {u"1,000", kPoint, {}},      {u"1e", kPoint, {}},
      {u"inf", kPoint, {}},          {u"nan", kPoint, {}},        {u"1e999", kPoint, {}},
      {u"0x10", kPoint, {}},         {u"1 000", kPoint, {}},      {u"\uFF11", kPoint, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qx::TextToFloat(c.text, c.settings), c.value) << std::string(c.text.begin(), c.text.end());
  }
}

TEST(FormatSettings, FixedTextUsesTheDecimalSeparator) {
  EXPECT_EQ(qx::FloatToFixedText(400, 8, kPoint), u"400.00000000");
  EXPECT_EQ(qx::FloatToFixedText(400, 8, kComma), u"400,00000000");
  EXPECT_EQ(qx::FloatToFixedText(1.0 / 3.0, 8, kPoint), u"0.33333333");
  EXPECT_EQ(qx::FloatToFixedText(2.5, 10, kComma), u"2,5000000000");
  // Large values keep every digit rather than switching to exponent form.
  EXPECT_EQ(qx::FloatToFixedText(1e20, 2, kPoint), u"100000000000000000000.00");
}

TEST(DateTime, FormatsWithTheRegionalSeparators) {
  // Day numbers count from 1899-12-30 and 1970-01-01 is day 25569; 1531008000 s is exactly 17720
  // days, giving day 43289.
  const qx::TDateTime july8 = qx::UnixToDateTime(1531008000);  // 2018-07-08 00:00 UTC
  EXPECT_EQ(qx::FormatDateTimeText(u"yyyy/mm/dd hh:nn", july8, kPoint), u"2018/07/08 00:00");
  EXPECT_EQ(qx::FormatDateTimeText(u"yyyy/mm/dd hh:nn", july8, kComma), u"2018.07.08 00.00");
  EXPECT_EQ(qx::FormatDateTimeText(u"yyyy/mm/dd hh:nn", qx::kUnixEpochDateTime, kPoint), u"1970/01/01 00:00");
  EXPECT_EQ(qx::FormatDateTimeText(u"yyyy/mm/dd hh:nn:ss", qx::UnixToDateTime(951868799), kPoint),
            u"2000/02/29 23:59:59");
  // Floating error just below a whole minute still shows that minute.
  EXPECT_EQ(qx::FormatDateTimeText(u"hh:nn", qx::UnixToDateTime(1531008000 + 13 * 3600 + 5 * 60) - 1e-10, kPoint),
            u"13:05");
  EXPECT_EQ(qx::FormatDateTimeText(u"yyyy/mm/dd", 0, kPoint), u"1899/12/30");
  EXPECT_DOUBLE_EQ(qx::UnixToDateTime(0), 25569.0);
}

TEST(DateTime, ShowsOnlyInstantsAFourDigitYearCanHold) {
  // One millisecond as a fraction of a day.
  const double ms = 1.0 / 86'400'000;
  const struct {
    qx::TDateTime dateTime;
    std::u16string text;
  } cases[] = {
      {qx::kMinDateTime, u"0001/01/01 00:00:00"},
      {qx::kMaxDateTime - ms, u"9999/12/31 23:59:59"},
      {qx::kMinDateTime - ms, u""},
      {qx::kMaxDateTime - ms / 4, u""},  // shown at the millisecond, that is year 10000
      {qx::UnixToDateTime(9'200'000'000'000'000'000), u""},
      {-1e300, u""},
      {HUGE_VAL, u""},
      {NAN, u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qx::FormatDateTimeText(u"yyyy/mm/dd hh:nn:ss", c.dateTime, kPoint), c.text) << c.dateTime;
  }
}

}  // namespace
