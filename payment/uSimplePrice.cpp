/*
 * Asks a simple/price service for one coin's price in one currency and reads the reply. GetPrice
 * fills the resource template, fetches it within the deadline and hands the body to
 * ReadSimplePriceReply. The reader walks coin id, then currency code, then last_updated_at, and
 * gives nothing unless each step holds.
 */
#include "payment/uSimplePrice.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "base/Text.h"

namespace payment {
namespace {

constexpr char16_t kResource[] =
    u"/api/v3/simple/price?ids={COINID}&vs_currencies={CURRENCY}&include_last_updated_at=true";

// The whole seconds of last_updated_at; empty for a float, text or a number beyond 64 bits.
std::optional<std::int64_t> LastUpdatedSeconds(const nlohmann::json& quote) {
  const auto it = quote.find("last_updated_at");
  if (it == quote.end() || !it->is_number_integer()) return std::nullopt;
  if (it->is_number_unsigned()) {
    const auto v = it->get<std::uint64_t>();
    // An unsigned value above the int64 maximum cannot be cast without changing sign, so it counts
    // as no time at all.
    if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(v);
  }
  return it->get<std::int64_t>();
}

}  // namespace

std::optional<TCoinQuote> ReadSimplePriceReply(const std::string& body, std::u16string_view coinId,
                                               std::u16string_view code) {
  // With exceptions off, bad JSON is marked as discarded rather than thrown, so malformed text
  // ends here as an empty result.
  const nlohmann::json root = nlohmann::json::parse(body, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return std::nullopt;
  const auto coin = root.find(ui::ToUtf8(coinId));
  if (coin == root.end() || !coin->is_object()) return std::nullopt;
  const auto price = coin->find(ui::ToUtf8(code));
  if (price == coin->end() || !price->is_number()) return std::nullopt;
  const double value = price->get<double>();
  if (!std::isfinite(value) || value <= 0) return std::nullopt;
  const auto seconds = LastUpdatedSeconds(*coin);
  if (!seconds) return std::nullopt;
  const qx::TDateTime lastUpdated = qx::UnixToDateTime(*seconds);
  if (!qx::InDateTimeRange(lastUpdated)) return std::nullopt;
  return TCoinQuote{value, lastUpdated};
}

TSimplePriceProvider::TSimplePriceProvider(std::u16string baseURL, std::u16string coinId)
    : client_{std::move(baseURL)}, coinId_(std::move(coinId)) {}

std::optional<TCoinQuote> TSimplePriceProvider::GetPrice(const std::u16string& currency, ui::TDeadline deadline) {
  // The lowered code is used both in the query and as the reply key, so "USD" asks for "usd" and
  // then looks up "usd".
  const std::u16string code = AsciiLower(currency);
  const auto body = GetOkReply(client_, kResource, {{u"COINID", coinId_}, {u"CURRENCY", code}}, deadline);
  return body ? ReadSimplePriceReply(*body, coinId_, code) : std::nullopt;
}

}  // namespace payment
