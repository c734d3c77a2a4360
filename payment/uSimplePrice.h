#pragma once
// The "simple/price" format of the most common free price service:
// GET {base}/api/v3/simple/price?ids={coin id}&vs_currencies={code}&include_last_updated_at=true
// answered by {"{coin id}":{"{code}":12.34,"last_updated_at":1700000000}}.
#include <optional>
#include <string>
#include <string_view>

#include "payment/uPriceProvider.h"

namespace payment {

inline constexpr std::u16string_view kCoinGeckoBaseURL = u"https://api.coingecko.com";
// The coin's id at services of this format.
inline constexpr char16_t kCoinGeckoCoinId[] = u"korvalcoin";

// Reads the price of one coin in `code` (lower case, as the service names it).
// Empty unless the member named exactly `coinId` holds, under exactly `code`,
// a finite positive number and, as last_updated_at, a whole number of seconds
// that a four-digit year can show: a price without its time cannot be judged
// fresh.
std::optional<TCoinQuote> ReadSimplePriceReply(const std::string& body, std::u16string_view coinId,
                                               std::u16string_view code);

class TSimplePriceProvider final : public IPriceProvider {
 public:
  // baseURL without a trailing "/": the resource's path is appended to it.
  TSimplePriceProvider(std::u16string baseURL, std::u16string coinId);
  std::optional<TCoinQuote> GetPrice(const std::u16string& currency, ui::TDeadline deadline) override;

 private:
  ui::TRESTClient client_;
  std::u16string coinId_;
};

}  // namespace payment
