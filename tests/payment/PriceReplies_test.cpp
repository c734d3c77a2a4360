// The two reply formats read on their own: what is a price and its time, and
// what is no price at all.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "payment/uSimplePrice.h"
#include "payment/uTickerPrice.h"

namespace {

// One reply body and what reading it must give; lastUpdated is compared only when a price is
// expected, so failing cases leave it at its default of 0.
struct Case {
  const char* name;
  std::string body;
  std::optional<double> price;  // empty: no quote
  qx::TDateTime lastUpdated = 0;
};

// The ASSERT only returns from this helper, so a case with the wrong presence of a quote is
// reported and the loop still goes on to the next case. The price is compared exactly, which the
// 5e-324 and 1e308 cases need, while the time uses EXPECT_DOUBLE_EQ because it is a day count
// built from a division.
void Expect(const Case& c, const std::optional<payment::TCoinQuote>& quote) {
  ASSERT_EQ(quote.has_value(), c.price.has_value()) << c.name;
  if (!quote) return;
  EXPECT_EQ(quote->Price, *c.price) << c.name;
  EXPECT_DOUBLE_EQ(quote->LastUpdated, c.lastUpdated) << c.name;
}

// Ticker replies hold the price under data.quotes, keyed by the currency code exactly as passed,
// and the time as data.last_updated in Unix seconds. Expected times are day counts: seconds /
// 86400 added to 25569, the day these cases use for the Unix epoch, so 86400 seconds gives 25570.
// A missing, textual or out-of-range last_updated still yields the price with the time set to that
// epoch day; only a missing or unusable price makes the reply fail.
TEST(TickerReply, RepliesThatFailAndRepliesThatSucceed) {
  const Case cases[] = {
      {"well formed", R"({"data":{"id":2931,"quotes":{"JPY":{"price":2.5}},"last_updated":1531008000}})", 2.5,
       25569.0 + 1531008000 / 86400.0},
      {"empty body", "", {}},
      {"html", "<html><body>Bad gateway</body></html>", {}},
      {"truncated json", R"({"data":{"quotes":{"JPY":{"price":2)", {}},
      {"top-level array", "[1,2]", {}},
      {"no data", R"({"quotes":{"JPY":{"price":2}}})", {}},
      {"data not an object", R"({"data":[]})", {}},
      {"no quotes", R"({"data":{"last_updated":1}})", {}},
      {"other currency only", R"({"data":{"quotes":{"USD":{"price":2}}}})", {}},
      {"code in other case", R"({"data":{"quotes":{"jpy":{"price":2}}}})", {}},
      {"no price", R"({"data":{"quotes":{"JPY":{"volume":2}}}})", {}},
      {"price as text", R"({"data":{"quotes":{"JPY":{"price":"2.5"}}}})", {}},
      {"price null", R"({"data":{"quotes":{"JPY":{"price":null}}}})", {}},
      {"integer price", R"({"data":{"quotes":{"JPY":{"price":5}},"last_updated":0}})", 5.0, 25569},
      {"no last_updated", R"({"data":{"quotes":{"JPY":{"price":2.5}}}})", 2.5, 25569},
      {"last_updated as text", R"({"data":{"quotes":{"JPY":{"price":2.5}},"last_updated":"1531008000"}})", 2.5,
       25569},
      {"one day after the epoch", R"({"data":{"quotes":{"JPY":{"price":1}},"last_updated":86400}})", 1, 25570},
      // Nothing converts at these prices.
      {"zero price", R"({"data":{"quotes":{"JPY":{"price":0}}}})", {}},
      {"negative price", R"({"data":{"quotes":{"JPY":{"price":-2.5}}}})", {}},
      {"price beyond doubles", R"({"data":{"quotes":{"JPY":{"price":1e999}}}})", {}},
      {"tiniest price", R"({"data":{"quotes":{"JPY":{"price":5e-324}}}})", 5e-324, 25569},
      // A time no date can show counts as none.
      {"first second of year 1", R"({"data":{"quotes":{"JPY":{"price":1}},"last_updated":-62135596800}})", 1,
       -693593},
      {"year 10000", R"({"data":{"quotes":{"JPY":{"price":1}},"last_updated":253402300800}})", 1, 25569},
      {"far future", R"({"data":{"quotes":{"JPY":{"price":1}},"last_updated":9000000000000000000}})", 1, 25569},
      {"before year 1", R"({"data":{"quotes":{"JPY":{"price":1}},"last_updated":-62135596801}})", 1, 25569},
  };
  // Every case reads the same code, JPY, so a USD entry or a lowercase jpy counts as absent.
  for (const auto& c : cases) Expect(c, payment::ReadTickerReply(c.body, u"JPY"));
}

// The simple-price format nests both the price and last_updated_at under the coin id, with id and
// code matched in the exact case passed. Unlike the ticker reader, a missing, fractional, textual
// or out-of-range time makes the whole reply fail instead of falling back to the epoch day.
TEST(SimplePriceReply, RepliesThatFailAndRepliesThatSucceed) {
  // 1700000000 seconds as a day count: 1700000000 / 86400 is about 19675.93, plus 25569 gives
  // about 45244.93.
  const qx::TDateTime t = 25569.0 + 1700000000 / 86400.0;
  const Case cases[] = {
      {"well formed", R"({"korvalcoin":{"jpy":12.34,"last_updated_at":1700000000}})", 12.34, t},
      {"other members around", R"({"x":1,"korvalcoin":{"usd":1,"jpy":2,"last_updated_at":1700000000,"e":[]}})", 2,
       t},
      {"integer price", R"({"korvalcoin":{"jpy":5,"last_updated_at":1700000000}})", 5.0, t},
      {"largest double", R"({"korvalcoin":{"jpy":1e308,"last_updated_at":1700000000}})", 1e308, t},
      {"unknown id", "{}", {}},
      {"empty body", "", {}},
      {"not json", "<html>429 Too Many Requests</html>", {}},
      {"top-level array", R"([{"korvalcoin":{"jpy":2,"last_updated_at":1700000000}}])", {}},
      {"id in other case", R"({"KorvalCoin":{"jpy":2,"last_updated_at":1700000000}})", {}},
      {"code in upper case", R"({"korvalcoin":{"JPY":2,"last_updated_at":1700000000}})", {}},
      {"other currency only", R"({"korvalcoin":{"usd":2,"last_updated_at":1700000000}})", {}},
      {"coin not an object", R"({"korvalcoin":[2,1700000000]})", {}},
      {"price as text", R"({"korvalcoin":{"jpy":"2.5","last_updated_at":1700000000}})", {}},
      {"price in an array", R"({"korvalcoin":{"jpy":[[2.5]],"last_updated_at":1700000000}})", {}},
      {"price true", R"({"korvalcoin":{"jpy":true,"last_updated_at":1700000000}})", {}},
      {"price null", R"({"korvalcoin":{"jpy":null,"last_updated_at":1700000000}})", {}},
      {"zero", R"({"korvalcoin":{"jpy":0,"last_updated_at":1700000000}})", {}},
      {"minus zero", R"({"korvalcoin":{"jpy":-0,"last_updated_at":1700000000}})", {}},
      {"minus zero float", R"({"korvalcoin":{"jpy":-0.0,"last_updated_at":1700000000}})", {}},
      {"negative", R"({"korvalcoin":{"jpy":-2,"last_updated_at":1700000000}})", {}},
      {"beyond doubles", R"({"korvalcoin":{"jpy":1e309,"last_updated_at":1700000000}})", {}},
      // A price without a usable time of its own cannot be judged fresh.
      {"no time", R"({"korvalcoin":{"jpy":2}})", {}},
      {"time as float", R"({"korvalcoin":{"jpy":2,"last_updated_at":1700000000.5}})", {}},
      {"time as text", R"({"korvalcoin":{"jpy":2,"last_updated_at":"1700000000"}})", {}},
      {"time null", R"({"korvalcoin":{"jpy":2,"last_updated_at":null}})", {}},
      {"time beyond 64 bits", R"({"korvalcoin":{"jpy":2,"last_updated_at":18446744073709551615}})", {}},
      {"time in year 10000", R"({"korvalcoin":{"jpy":2,"last_updated_at":253402300800}})", {}},
      {"time beside the coin", R"({"korvalcoin":{"jpy":2},"last_updated_at":1700000000})", {}},
  };
  // Id and code are passed in lower case; the cases written in other case show that no case
  // folding happens.
  for (const auto& c : cases) Expect(c, payment::ReadSimplePriceReply(c.body, u"korvalcoin", u"jpy"));
}

}  // namespace
