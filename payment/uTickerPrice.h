#pragma once
// The version-2 public ticker format: GET {base}ticker/{listing id}/?convert={CODE}.
#include <optional>
#include <string>
#include <string_view>

#include "payment/uPriceProvider.h"

namespace payment {

inline constexpr std::u16string_view kCMCBaseURL = u"https://api.coinmarketcap.com/v2/";

// Reads the ticker reply for `currency`; empty when the reply lacks data,
// quotes, the currency or a finite positive price. A last_updated that is
// missing, not a number or outside years 1 to 9999 gives the Unix epoch.
std::optional<TCoinQuote> ReadTickerReply(const std::string& body, std::u16string_view currency);

class TTickerPriceProvider final : public IPriceProvider {
 public:
  // baseURL ends in "/"; the resource is appended to it as it is.
  TTickerPriceProvider(std::u16string baseURL, std::u16string listingId);
  std::optional<TCoinQuote> GetPrice(const std::u16string& currency, ui::TDeadline deadline) override;

 private:
  ui::TRESTClient client_;
  std::u16string listingId_;
};

}  // namespace payment
