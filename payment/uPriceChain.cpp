/*
 * Asks the price services one after another under a single deadline and takes the first answer.
 * That answer must be a positive, bounded price whose time lies near the current Unix time.
 */
#include "payment/uPriceChain.h"

#include <cmath>

namespace payment {

std::int64_t SystemUnixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

bool IsFreshPriceTime(qx::TDateTime lastUpdated, std::int64_t unixNow) {
  // TDateTime differences are in days. A price two hours old has an age of 7200 seconds and is
  // fresh. One stamped 15 minutes ahead has an age of -900, below -600, and is refused.
  const double ageSeconds = (qx::UnixToDateTime(unixNow) - lastUpdated) * qx::kSecondsPerDay;
  return ageSeconds <= static_cast<double>(kMaxPriceAgeSeconds) &&
         ageSeconds >= -static_cast<double>(kMaxPriceLeadSeconds);
}

TPriceChain::TPriceChain(std::vector<std::unique_ptr<IPriceProvider>> providers, std::chrono::milliseconds bound,
                         TUnixClock unixNow)
    : providers_(std::move(providers)), bound_(bound), unixNow_(std::move(unixNow)) {}

bool IsUsablePrice(double price) { return std::isfinite(price) && price > 0 && price <= kMaxUsablePrice; }

std::optional<TCoinQuote> TPriceChain::GetPrice(const std::u16string& currency) {
  const ui::TDeadline end = std::chrono::steady_clock::now() + bound_;
  for (std::size_t i = 0; i < providers_.size(); ++i) {
    const auto now = std::chrono::steady_clock::now();
    // Once the bound has passed, no further service is asked.
    if (now >= end) break;
    const auto left = static_cast<std::chrono::steady_clock::rep>(providers_.size() - i);
    // Splits the time still left evenly over the services not yet asked. With 5000 ms and two
    // services, the first gets up to 2500 ms; if it fails after 100 ms, the second gets about 4900
    // ms.
    const ui::TDeadline stepEnd = now + (end - now) / left;
    const auto quote = providers_[i]->GetPrice(currency, stepEnd);
    // The clock is read at each answer, so freshness is judged against the time of that answer.
    if (quote && IsUsablePrice(quote->Price) && IsFreshPriceTime(quote->LastUpdated, unixNow_())) {
      return quote;
    }
  }
  return std::nullopt;
}

}  // namespace payment
