/*
 * Asks a version-2 ticker service for one listing's price and reads the reply. GetPrice fills the
 * resource template, fetches it within the deadline and passes the body to ReadTickerReply, which
 * walks data, quotes, the currency and price. Unlike the simple/price reader, an unusable time
 * does not reject the quote: it becomes the Unix epoch.
 */
#include "payment/uTickerPrice.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "base/Text.h"

namespace payment {
namespace {

constexpr char16_t kResource[] = u"ticker/{COINCODE}/?convert={CURRENCY}";

// Returns 0, which UnixToDateTime turns into the epoch, for a missing field, text, or a number
// that does not fit in 64 signed bits. A float is cut to whole seconds, so 1700000000.9 gives
// 1700000000.
std::int64_t LastUpdatedSeconds(const nlohmann::json& data) {
  const auto it = data.find("last_updated");
  if (it == data.end()) return 0;
  if (it->is_number_integer() && !it->is_number_unsigned()) return it->get<std::int64_t>();
  if (it->is_number_unsigned()) {
    const auto v = it->get<std::uint64_t>();
    return v <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) ? static_cast<std::int64_t>(v) : 0;
  }
  if (it->is_number_float()) {
    const double v = it->get<double>();
    // Just below the int64 maximum of about 9.22e18, so the cast to int64 stays defined.
    constexpr double kLimit = 9.2e18;
    return v > -kLimit && v < kLimit ? static_cast<std::int64_t>(v) : 0;
  }
  return 0;
}

}  // namespace

std::optional<TCoinQuote> ReadTickerReply(const std::string& body, std::u16string_view currency) {
  const nlohmann::json root = nlohmann::json::parse(body, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return std::nullopt;
  const auto data = root.find("data");
  if (data == root.end() || !data->is_object()) return std::nullopt;
  const auto quotes = data->find("quotes");
  if (quotes == data->end() || !quotes->is_object()) return std::nullopt;
  const auto quote = quotes->find(ui::ToUtf8(currency));
  if (quote == quotes->end() || !quote->is_object()) return std::nullopt;
  const auto price = quote->find("price");
  if (price == quote->end() || !price->is_number()) return std::nullopt;
  // Nothing can be converted at a price of zero, below zero or beyond doubles.
  const double value = price->get<double>();
  if (!std::isfinite(value) || value <= 0) return std::nullopt;
  // A time no date can show is no usable time: like a missing one, the epoch.
  const qx::TDateTime lastUpdated = qx::UnixToDateTime(LastUpdatedSeconds(*data));
  return TCoinQuote{value, qx::InDateTimeRange(lastUpdated) ? lastUpdated : qx::kUnixEpochDateTime};
}

TTickerPriceProvider::TTickerPriceProvider(std::u16string baseURL, std::u16string listingId)
    : client_{std::move(baseURL)}, listingId_(std::move(listingId)) {}

std::optional<TCoinQuote> TTickerPriceProvider::GetPrice(const std::u16string& currency, ui::TDeadline deadline) {
  // The currency goes into the query and the key lookup unchanged, so its case must match the
  // reply's keys.
  const auto body = GetOkReply(client_, kResource, {{u"COINCODE", listingId_}, {u"CURRENCY", currency}}, deadline);
  return body ? ReadTickerReply(*body, currency) : std::nullopt;
}

}  // namespace payment
