/*
 * Checks text-to-double parsing and fixed-point formatting against the decimal separator of
 * TFormatSettings, where an empty optional marks text that must be rejected. Parsing accepts a
 * sign, surrounding spaces, a missing whole or fraction part and an exponent. It rejects grouping,
 * hex, infinity, NaN, overflow and full-width digits.
 */
#include "qx/utils/QX.Utils.FormatSettings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Only the first field, the decimal separator, matters here: kComma rejects "1000.5" even though
// '.' is its second field.
const qx::TFormatSettings kPoint{u'.', u'/', u':'};
const qx::TFormatSettings kComma{u',', u'.', u'.'};

TEST(FormatSettings, TextToFloatFollowsTheDecimalSeparator) {
  struct Case {
    std::u16string text;
    // A reference, so each case points at kPoint or kComma.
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
  // 1e20 prints all 21 digits with no exponent.
  EXPECT_EQ(qx::FloatToFixedText(1e20, 2, kPoint), u"100000000000000000000.00");
}

}  // namespace
