#include "qx/utils/QX.Utils.DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "qx/utils/QX.Utils.FormatSettings.h"

namespace {

const qx::TFormatSettings kPoint{u'.', u'/', u':'};
const qx::TFormatSettings kComma{u',', u'.', u'.'};

TEST(DateTime, FormatsWithTheRegionalSeparators) {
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
