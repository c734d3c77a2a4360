// Reads any bytes as a simple/price reply and checks that what comes out is a
// usable price and a time the reply itself gave.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz/FuzzInput.h"
#include "payment/uSimplePrice.h"

namespace {

using fuzz::Require;

constexpr char kCoinId[] = "korvalcoin";
constexpr char kCode[] = "jpy";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  const auto quote = payment::ReadSimplePriceReply(body, u"korvalcoin", u"jpy");
  if (!quote) return 0;

  Require(std::isfinite(quote->Price) && quote->Price > 0);
  // A reply that gave a price is an object with korvalcoin.jpy and an integer
  // korvalcoin.last_updated_at, read here on their own.
  const nlohmann::json root = nlohmann::json::parse(body, nullptr, false);
  Require(root.is_object());
  const auto& coin = root[kCoinId];
  Require(quote->Price == coin[kCode].get<double>());
  Require(coin["last_updated_at"].is_number_integer());
  const double seconds = coin["last_updated_at"].get<double>();
  Require(std::abs(quote->LastUpdated - qx::UnixToDateTime(0) - seconds / qx::kSecondsPerDay) <
          1.0 / qx::kSecondsPerDay);
  // Always a time the tool can show as a four-digit year.
  const std::u16string year = qx::FormatDateTimeText(u"yyyy", quote->LastUpdated, qx::TFormatSettings{});
  Require(year.size() == 4 && year.find_first_not_of(u"0123456789") == std::u16string::npos);
  return 0;
}
