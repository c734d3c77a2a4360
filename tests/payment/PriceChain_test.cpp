// The chain of price services: order, what moves it on, fresh prices only,
// and one time bound shared by every service asked.
#include "payment/uPriceChain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "payment/uSimplePrice.h"
#include "payment/uTickerPrice.h"
#include "support/ScopedService.h"

namespace {

using namespace std::chrono_literals;
using payment::TCoinQuote;
using ui::TDeadline;

// Fixed clock for every chain built here; quote times are set relative to it.
constexpr std::int64_t kNow = 1700000000;

// A quote time kNow plus the given seconds away, in the TDateTime form the chain checks.
qx::TDateTime SecondsFromNow(std::int64_t seconds) { return qx::UnixToDateTime(kNow + seconds); }

struct Asked {
  std::u16string currency;
  TDeadline deadline;
};

// Gives the same fixed answer on every call. It appends each currency and deadline to a shared
// log, so tests can see the order of calls and each provider's share of time.
class FakeProvider final : public payment::IPriceProvider {
 public:
  FakeProvider(std::optional<TCoinQuote> quote, std::vector<Asked>& asked) : quote_(quote), asked_(asked) {}
  std::optional<TCoinQuote> GetPrice(const std::u16string& currency, TDeadline deadline) override {
    asked_.push_back({currency, deadline});
    return quote_;
  }

 private:
  std::optional<TCoinQuote> quote_;
  // The log is owned by ChainRun and must outlive the provider.
  std::vector<Asked>& asked_;
};

struct ChainRun {
  std::optional<TCoinQuote> result;
  std::vector<Asked> asked;
};

// Builds one fake per entry, in order, all logging to run.asked, then asks for JPY under the bound
// with the clock fixed at kNow.
ChainRun Ask(const std::vector<std::optional<TCoinQuote>>& quotes, std::chrono::milliseconds bound = 4000ms) {
  ChainRun run;
  std::vector<std::unique_ptr<payment::IPriceProvider>> providers;
  for (const auto& q : quotes) providers.push_back(std::make_unique<FakeProvider>(q, run.asked));
  payment::TPriceChain chain(std::move(providers), bound, [] { return kNow; });
  run.result = chain.GetPrice(u"JPY");
  return run;
}

TEST(PriceChain, TheFirstUsablePriceWinsAndNothingAfterItIsAsked) {
  const TCoinQuote fresh{2.5, SecondsFromNow(-60)};
  const TCoinQuote other{3.5, SecondsFromNow(-30)};
  struct Case {
    const char* name;
    std::vector<std::optional<TCoinQuote>> quotes;
    std::optional<double> price;
    std::size_t asked;
  } cases[] = {
      {"first answers", {fresh, other}, 2.5, 1},
      {"first fails", {std::nullopt, other}, 3.5, 2},
      {"both fail", {std::nullopt, std::nullopt}, {}, 2},
      {"no service at all", {}, {}, 0},
      {"stale first", {TCoinQuote{9, SecondsFromNow(-payment::kMaxPriceAgeSeconds - 60)}, other}, 3.5, 2},
      {"first from the future", {TCoinQuote{9, SecondsFromNow(11 * 60)}, other}, 3.5, 2},
      {"first without a time", {TCoinQuote{9, qx::kUnixEpochDateTime}, other}, 3.5, 2},
      {"zero price", {TCoinQuote{0, SecondsFromNow(0)}, other}, 3.5, 2},
      {"not a number", {TCoinQuote{NAN, SecondsFromNow(0)}, other}, 3.5, 2},
      {"infinite", {TCoinQuote{INFINITY, SecondsFromNow(0)}, other}, 3.5, 2},
      {"largest double", {TCoinQuote{1e308, SecondsFromNow(0)}, other}, 3.5, 2},
      {"just above the cap", {TCoinQuote{payment::kMaxUsablePrice * 1.01, SecondsFromNow(0)}, other}, 3.5, 2},
      {"at the cap", {TCoinQuote{payment::kMaxUsablePrice, SecondsFromNow(0)}, other}, payment::kMaxUsablePrice, 1},
      {"third of three", {std::nullopt, std::nullopt, fresh}, 2.5, 3},
  };
  // A quote is refused when it is stale, ahead, has no time, is zero, NaN, infinite or above
  // kMaxUsablePrice. A price exactly at the cap passes. asked counts how far along the chain went.
  for (const auto& c : cases) {
    const ChainRun run = Ask(c.quotes);
    ASSERT_EQ(run.result.has_value(), c.price.has_value()) << c.name;
    if (c.price) {
      EXPECT_EQ(run.result->Price, *c.price) << c.name;
    }
    EXPECT_EQ(run.asked.size(), c.asked) << c.name;
    for (const auto& a : run.asked) EXPECT_EQ(a.currency, u"JPY") << c.name;
  }
}

// Offsets are seconds from kNow. A quote 60 s inside the age limit passes and 60 s outside fails;
// 9 minutes ahead passes and 11 minutes ahead fails.
TEST(PriceChain, APriceIsFreshFromADayBeforeToTenMinutesAhead) {
  struct Case {
    std::int64_t offset;
    bool fresh;
  } cases[] = {
      {0, true},           {-60, true},    {-payment::kMaxPriceAgeSeconds + 60, true}, {-payment::kMaxPriceAgeSeconds - 60, false}, {9 * 60, true},
      {11 * 60, false},    {-10 * payment::kMaxPriceAgeSeconds, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(payment::IsFreshPriceTime(SecondsFromNow(c.offset), kNow), c.fresh) << c.offset;
  }
}

TEST(PriceChain, ServicesShareOneBoundAndEachGetsItsShareOfWhatIsLeft) {
  const auto start = std::chrono::steady_clock::now();
  const ChainRun run = Ask({std::nullopt, std::nullopt}, 4000ms);
  const auto end = std::chrono::steady_clock::now();
  ASSERT_EQ(run.asked.size(), 2u);
  // The first is cut off at half the bound, so a silent one leaves the second
  // the other half; the second ends by the bound.
  EXPECT_GE(run.asked[0].deadline, start + 2000ms);
  // The deadlines are bracketed by start and end because the chain reads the clock itself. With
  // 4000 ms, the first deadline lies 2000 ms after some moment between the two.
  EXPECT_LE(run.asked[0].deadline, end + 2000ms);
  EXPECT_GE(run.asked[1].deadline, start + 4000ms);
  EXPECT_LE(run.asked[1].deadline, end + 4000ms);
  // A single service has the whole bound to itself.
  const auto alone = std::chrono::steady_clock::now();
  const ChainRun single = Ask({std::nullopt}, 4000ms);
  ASSERT_EQ(single.asked.size(), 1u);
  // A lone service's deadline lies at least the full 4000 ms ahead.
  EXPECT_GE(single.asked[0].deadline, alone + 4000ms);
}

// A zero bound leaves no time, so neither service is called and there is no price.
TEST(PriceChain, NoTimeLeftAsksNobody) { EXPECT_TRUE(Ask({std::nullopt, std::nullopt}, 0ms).asked.empty()); }

// The providers over a fake transport: only a 200 reply is read.
class FakeHttp final : public ui::IHttpGetService {
 public:
  // Returns one settable reply for every URL and logs the URLs in order.
  ui::THttpReply reply;
  std::vector<std::u16string> urls;
  ui::THttpReply Get(const std::u16string& url, TDeadline) override {
    urls.push_back(url);
    return reply;
  }
};

TEST(PriceProviders, OnlyACompleted200ReplyIsReadAsAPrice) {
  const auto http = std::make_shared<FakeHttp>();
  const testsupport::ScopedService<ui::IHttpGetService> transport(http);
  // The ticker provider takes a base URL and the id; the simple provider takes an origin and the
  // coin id. The expected URLs at the end show how each joins them.
  payment::TTickerPriceProvider ticker(u"https://t.example/v2/", u"2931");
  payment::TSimplePriceProvider simple(u"https://s.example", u"korvalcoin");
  const std::string tickerBody = R"({"data":{"quotes":{"JPY":{"price":2.5}},"last_updated":1700000000}})";
  const std::string simpleBody = R"({"korvalcoin":{"jpy":2.5,"last_updated_at":1700000000}})";
  struct Case {
    bool completed;
    int status;
    bool read;
  } cases[] = {{true, 200, true}, {false, 200, false}, {true, 410, false}, {true, 429, false},
               {true, 302, false}, {true, 500, false}, {true, 204, false}};
  const TDeadline deadline = std::chrono::steady_clock::now() + 1s;
  // Each body is valid, so only the reply state decides. Only a completed transfer with status 200
  // yields a price; incomplete transfers, 204, redirects and error codes give none.
  for (const auto& c : cases) {
    http->reply = {c.completed, c.status, tickerBody};
    EXPECT_EQ(ticker.GetPrice(u"JPY", deadline).has_value(), c.read) << c.status;
    http->reply = {c.completed, c.status, simpleBody};
    EXPECT_EQ(simple.GetPrice(u"JPY", deadline).has_value(), c.read) << c.status;
  }
  // The first two URLs come from the first case, one per provider, in the order they were asked.
  ASSERT_GE(http->urls.size(), 2u);
  EXPECT_EQ(http->urls[0], u"https://t.example/v2/ticker/2931/?convert=JPY");
  EXPECT_EQ(http->urls[1],
            u"https://s.example/api/v3/simple/price?ids=korvalcoin&vs_currencies=jpy&include_last_updated_at=true");
}

}  // namespace
