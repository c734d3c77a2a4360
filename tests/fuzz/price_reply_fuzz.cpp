// Reads any bytes as the price service's reply and checks that what comes out
// is a usable price and a time the reply itself gave.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz/FuzzInput.h"
#include "payment/uTickerPrice.h"

namespace {

using fuzz::Require;

constexpr char kCurrency[] = "JPY";
constexpr double kOneSecond = 1.0 / qx::kSecondsPerDay;

// The reply's data.last_updated as a number, read on its own; NaN when absent
// or not a number.
double ReplyLastUpdated(const nlohmann::json& root) {
  const auto& data = root["data"];
  const auto it = data.find("last_updated");
  return it != data.end() && it->is_number() ? it->get<double>() : NAN;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  const auto quote = payment::ReadTickerReply(body, u"JPY");
  if (!quote) return 0;

  Require(std::isfinite(quote->Price) && quote->Price > 0);
  // A reply that gave a price is an object with data.quotes.JPY.price.
  const nlohmann::json root = nlohmann::json::parse(body, nullptr, false);
  Require(root.is_object());
  Require(quote->Price == root["data"]["quotes"][kCurrency]["price"].get<double>());

  // The time is the epoch (no usable time in the reply) or the reply's own
  // second, and always one the tool can show as a four-digit year.
  const double seconds = ReplyLastUpdated(root);
  const bool epoch = quote->LastUpdated == qx::kUnixEpochDateTime;
  Require(epoch || std::abs(quote->LastUpdated - qx::UnixToDateTime(0) - seconds * kOneSecond) < kOneSecond);
  const std::u16string year = qx::FormatDateTimeText(u"yyyy", quote->LastUpdated, qx::TFormatSettings{});
  Require(year.size() == 4 && year.find_first_not_of(u"0123456789") == std::u16string::npos);
  return 0;
}
