#pragma once
// The price services asked in order until one gives a usable price, all of
// them together within the lookup's time bound.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "payment/uPriceProvider.h"

namespace payment {

// A stuck service must not hang the tool: the whole lookup, every service
// asked included, ends by this bound.
inline constexpr std::chrono::milliseconds kPriceLookupBound{5000};
// Better no rate than an old one; a time far ahead is a wrong clock or a wrong reply.
// No coin is priced near this in any currency: a larger figure is a broken
// reply, and would turn any amount into nothing at eight decimals.
inline constexpr double kMaxUsablePrice = 1e12;
inline constexpr std::int64_t kMaxPriceAgeSeconds = 24 * 60 * 60;
inline constexpr std::int64_t kMaxPriceLeadSeconds = 10 * 60;

using TUnixClock = std::function<std::int64_t()>;
std::int64_t SystemUnixNow();

// True when the price's time lies from 24 hours before `unixNow` to 10 minutes after it.
bool IsFreshPriceTime(qx::TDateTime lastUpdated, std::int64_t unixNow);
// Finite, positive and not beyond kMaxUsablePrice.
bool IsUsablePrice(double price);

class TPriceChain {
 public:
  explicit TPriceChain(std::vector<std::unique_ptr<IPriceProvider>> providers,
                       std::chrono::milliseconds bound = kPriceLookupBound, TUnixClock unixNow = SystemUnixNow);

  // The first fresh price, or empty. Each service gets an even share of the
  // time still left, so a silent one leaves time for those after it, and
  // what a quick failure leaves over goes to the rest.
  std::optional<TCoinQuote> GetPrice(const std::u16string& currency);

 private:
  std::vector<std::unique_ptr<IPriceProvider>> providers_;
  std::chrono::milliseconds bound_;
  TUnixClock unixNow_;
};

}  // namespace payment
