// Reads and writes numbers and times with any user separators: what is read is
// finite, what is written reads back, and a time is shown as the instant it is.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/FuzzInput.h"
#include "qx/utils/QX.Utils.DateTime.h"
#include "qx/utils/QX.Utils.FormatSettings.h"

namespace {

using fuzz::Require;

constexpr std::size_t kSeparatorBytes = 6;
constexpr std::size_t kHeaderBytes = kSeparatorBytes + 1 + sizeof(double);
constexpr int kMaxDecimals = 99;  // "%.Nf" takes one or two digits
constexpr double kMsPerDay = 86'400'000.0;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

int Number(const std::u16string& text, std::size_t at, std::size_t digits) {
  int value = 0;
  for (std::size_t i = at; i < at + digits; ++i) {
    Require(IsDigit(text[i]));
    value = value * 10 + (text[i] - u'0');
  }
  return value;
}

void CheckNumberReadsBack(double value, int decimals, const qx::TFormatSettings& s) {
  if (!std::isfinite(value)) return;
  const std::u16string text = qx::FloatToFixedText(value, decimals, s);
  const auto back = qx::TextToFloat(text, s);
  Require(back.has_value());
  Require(std::abs(*back - value) <= 0.5 * std::pow(10.0, -decimals) + std::abs(value) * 1e-15);
}

// "yyyy/mm/dd hh:nn:ss" with the user's separators names the second the
// instant falls in; an instant that is no such date shows nothing.
void CheckTimeShownAsItIs(double dateTime, const qx::TFormatSettings& s) {
  const std::u16string text = qx::FormatDateTimeText(u"yyyy/mm/dd hh:nn:ss", dateTime, s);
  if (!qx::InDateTimeRange(dateTime)) {
    Require(text.empty());
    return;
  }
  Require(text.size() == 19);
  Require(text[4] == s.DateSeparator && text[7] == s.DateSeparator && text[10] == u' ');
  Require(text[13] == s.TimeSeparator && text[16] == s.TimeSeparator);
  const int year = Number(text, 0, 4), month = Number(text, 5, 2), day = Number(text, 8, 2);
  const int hour = Number(text, 11, 2), minute = Number(text, 14, 2), second = Number(text, 17, 2);
  Require(year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= 31);
  Require(hour < 24 && minute < 60 && second < 60);
  const double shown = static_cast<double>(DaysFromCivil(year, month, day) + 25569) +
                       (hour * 3600.0 + minute * 60.0 + second) / qx::kSecondsPerDay;
  const double ms = std::round(dateTime * kMsPerDay) - shown * kMsPerDay;
  Require(ms > -1.0 && ms < 1000.0 + 1.0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kHeaderBytes) return 0;
  const std::u16string separators = fuzz::Utf16(data, kSeparatorBytes);
  const qx::TFormatSettings s{separators[0], separators[1], separators[2]};
  const int decimals = data[kSeparatorBytes] % (kMaxDecimals + 1);
  double raw = 0;
  std::memcpy(&raw, data + kSeparatorBytes + 1, sizeof raw);
  const std::u16string text = fuzz::Utf16(data + kHeaderBytes, size - kHeaderBytes);

  const auto read = qx::TextToFloat(text, s);
  if (read) Require(std::isfinite(*read));
  // A digit as the decimal separator cannot be told from the digits around it.
  if (!IsDigit(s.DecimalSeparator)) {
    CheckNumberReadsBack(raw, decimals, s);
    if (read) CheckNumberReadsBack(*read, decimals, s);
  }

  CheckTimeShownAsItIs(raw, s);
  qx::FormatDateTimeText(text, raw, s);
  return 0;
}
