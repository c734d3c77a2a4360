// The lookup as the dispatcher uses it: codes it accepts, the services it asks
// in the order the setting gives, and the one callback.
#include "payment/uCoinMarketCap.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Text.h"
#include "payment/uPriceChain.h"
#include "payment/uPriceSources.h"
#include "support/ScopedService.h"

namespace {

using ui::THttpReply;

// The default URLs, asked while the fake setting has no lines: simple-price first, then ticker,
// both for JPY.
const std::u16string kSimpleURL =
    u"https://api.coingecko.com/api/v3/simple/price?ids=korvalcoin&vs_currencies=jpy&include_last_updated_at=true";
const std::u16string kTickerURL = u"https://api.coinmarketcap.com/v2/ticker/2931/?convert=JPY";

// Answers each URL with its own reply; any other URL gets no connection.
class FakeHttp final : public ui::IHttpGetService {
 public:
  // urls records every requested URL in order, including URLs without a reply. An unknown URL gets
  // a default THttpReply, which the lookup treats as a failure.
  std::map<std::u16string, THttpReply> replies;
  std::vector<std::u16string> urls;
  THttpReply Get(const std::u16string& url, ui::TDeadline) override {
    urls.push_back(url);
    const auto it = replies.find(url);
    return it == replies.end() ? THttpReply{} : it->second;
  }
};

// Read returns nullopt until lines is set, and the tests rely on that to get the default services.
// An empty vector instead turns the lookup off.
class FakeSetting final : public payment::IPriceSourcesSetting {
 public:
  std::optional<std::vector<std::u16string>> lines;
  std::optional<std::vector<std::u16string>> Read() override { return lines; }
};

struct Result {
  bool success;
  std::u16string code;
  double price;
  qx::TDateTime lastUpdated;
};

// A Unix time one minute old, so that replies fall inside the freshness window whenever the test
// runs.
std::string Fresh() { return std::to_string(payment::SystemUnixNow() - 60); }

THttpReply SimpleReply(const std::string& price) {
  // Body in the simple-price shape: the coin id, the lower-case currency with its price, and
  // last_updated_at.
  return {true, 200, R"({"korvalcoin":{"jpy":)" + price + R"(,"last_updated_at":)" + Fresh() + "}}"};
}

THttpReply TickerReply(const std::string& price) {
  // Body in the ticker shape: the price under data.quotes.JPY, and last_updated beside the quotes.
  return {true, 200, R"({"data":{"quotes":{"JPY":{"price":)" + price + R"(}},"last_updated":)" + Fresh() + "}}"};
}

class CoinMarketCap : public ::testing::Test {
 protected:
  // Collects every callback call, so that each test can check there was exactly one.
  std::vector<Result> Lookup(const std::u16string& code) {
    std::vector<Result> results;
    payment::TCoinMarketCap cmc(u"2931");
    cmc.GetCoinValue(code, [&](bool s, const std::u16string& c, double p, qx::TDateTime t) {
      results.push_back({s, c, p, t});
    });
    return results;
  }

  std::shared_ptr<FakeHttp> http = std::make_shared<FakeHttp>();
  std::shared_ptr<FakeSetting> setting = std::make_shared<FakeSetting>();
  // The scoped services put both fakes in place for the test, so each TCoinMarketCap built in
  // Lookup reaches them.
  testsupport::ScopedService<ui::IHttpGetService> transport{http};
  testsupport::ScopedService<payment::IPriceSourcesSetting> settings{setting};
};

TEST_F(CoinMarketCap, TheDefaultServicesInOrderAndTheFirstFreshPrice) {
  struct Case {
    const char* name;
    std::map<std::u16string, THttpReply> replies;
    bool success;
    double price;
    std::vector<std::u16string> urls;
  } cases[] = {
      {"both answer", {{kSimpleURL, SimpleReply("2.5")}, {kTickerURL, TickerReply("3")}}, true, 2.5, {kSimpleURL}},
      {"only the ticker", {{kTickerURL, TickerReply("3")}}, true, 3, {kSimpleURL, kTickerURL}},
      {"simple rate-limited",
       {{kSimpleURL, {true, 429, SimpleReply("2.5").Content}}, {kTickerURL, TickerReply("3")}},
       true,
       3,
       {kSimpleURL, kTickerURL}},
      {"ticker gone", {{kTickerURL, {true, 410, TickerReply("3").Content}}}, false, 0, {kSimpleURL, kTickerURL}},
      {"unknown id, stale ticker",
       {{kSimpleURL, {true, 200, "{}"}},
        {kTickerURL, {true, 200, R"({"data":{"quotes":{"JPY":{"price":3}},"last_updated":1531008000}})"}}},
       false,
       0,
       {kSimpleURL, kTickerURL}},
  };
  // A fresh simple reply wins. A 429 or 410 status, an empty object, or the fixed ticker time that
  // the case calls stale each count as failures. When both services fail, the callback reports
  // false with price 0.
  for (const auto& c : cases) {
    http->replies = c.replies;
    // The fixture is shared across the loop, so the replies and the URL log are reset for each
    // case.
    http->urls.clear();
    const auto results = Lookup(u"JPY");
    ASSERT_EQ(results.size(), 1u) << c.name;
    EXPECT_EQ(results[0].success, c.success) << c.name;
    EXPECT_EQ(results[0].code, u"JPY") << c.name;
    EXPECT_EQ(results[0].price, c.price) << c.name;
    if (!c.success) {
      // A failed lookup reports a zero time as well as a zero price.
      EXPECT_EQ(results[0].lastUpdated, 0) << c.name;
    }
    EXPECT_EQ(http->urls, c.urls) << c.name;
  }
}

TEST_F(CoinMarketCap, TheSettingIsReadAtEachLookup) {
  // The custom ticker base URL gets ticker/2931/?convert=JPY appended, as this reply's key shows.
  http->replies = {{u"https://t.example/v2/ticker/2931/?convert=JPY", TickerReply("4")},
                   {kSimpleURL, SimpleReply("2.5")}};
  setting->lines = std::vector<std::u16string>{u"ticker https://t.example/v2/", u"coingecko https://api.coingecko.com"};
  auto results = Lookup(u"JPY");
  ASSERT_EQ(results.size(), 1u);
  // The price is 4 from the ticker, which the setting lists first, although the simple URL would
  // also have answered.
  EXPECT_EQ(results[0].price, 4);
  // Turned off: no request at all, and the lookup fails.
  setting->lines = std::vector<std::u16string>{};
  http->urls.clear();
  results = Lookup(u"JPY");
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].success);
  EXPECT_TRUE(http->urls.empty());
}

TEST_F(CoinMarketCap, CodesOutsideTheListFailWithoutARequest) {
  // Codes are matched exactly: lower case, unlisted, empty and padded codes all fail, and each is
  // reported back unchanged.
  for (const std::u16string code : {u"jpy", u"USD", u"", u"JPY "}) {
    const auto results = Lookup(code);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].success);
    EXPECT_EQ(results[0].code, code);
    EXPECT_EQ(results[0].price, 0);
    EXPECT_EQ(results[0].lastUpdated, 0);
  }
  EXPECT_TRUE(http->urls.empty());
}

TEST_F(CoinMarketCap, EveryCodeOfTheListIsAskedOfEachService) {
  // Spot checks of the list: AUD first, JPY at index 15, XRP last.
  EXPECT_EQ(payment::CMC_CURRENCIES.front(), u"AUD");
  EXPECT_EQ(payment::CMC_CURRENCIES[15], u"JPY");
  EXPECT_EQ(payment::CMC_CURRENCIES.back(), u"XRP");
  for (auto code : payment::CMC_CURRENCIES) Lookup(std::u16string(code));
  // No URL has a reply, so every lookup asks both default services, giving two URLs per code.
  ASSERT_EQ(http->urls.size(), 2 * payment::CMC_CURRENCIES.size());
  // XRP sits at index 35 and is last, so the list holds 36 codes and these are the final two URLs.
  EXPECT_EQ(http->urls[2 * 35],
            u"https://api.coingecko.com/api/v3/simple/price?ids=korvalcoin&vs_currencies=xrp&include_last_updated_at="
            u"true");
  EXPECT_EQ(http->urls[2 * 35 + 1], u"https://api.coinmarketcap.com/v2/ticker/2931/?convert=XRP");
}

TEST_F(CoinMarketCap, NoCallbackMeansNoRequest) {
  payment::TCoinMarketCap cmc(u"2931");
  // A null callback ends the lookup before any request is made.
  cmc.GetCoinValue(u"JPY", nullptr);
  EXPECT_TRUE(http->urls.empty());
}

TEST_F(CoinMarketCap, ToJPYIsTheLookupOfJPY) {
  http->replies = {{kSimpleURL, SimpleReply("3")}};
  std::vector<Result> results;
  payment::TCoinMarketCap cmc(u"2931");
  // GetCoinValueToJPY takes no code but must ask the JPY URL and report JPY.
  cmc.GetCoinValueToJPY([&](bool s, const std::u16string& c, double p, qx::TDateTime t) {
    results.push_back({s, c, p, t});
  });
  EXPECT_EQ(http->urls, std::vector<std::u16string>{kSimpleURL});
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].success);
  EXPECT_EQ(results[0].code, u"JPY");
  EXPECT_EQ(results[0].price, 3);
}

TEST_F(CoinMarketCap, NoTransportIsAFailedLookup) {
  // An empty transport replaces the fake for this test. The lookup still calls back once, with
  // failure and the requested code.
  const testsupport::ScopedService<ui::IHttpGetService> none;
  const auto results = Lookup(u"EUR");
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].success);
  EXPECT_EQ(results[0].code, u"EUR");
}

}  // namespace
