// The price lookup over WinHTTP against stub price servers on 127.0.0.1: both
// reply formats, every way a service can fail the chain, the shared time
// bound, and the user's setting read from the registry.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include "base/PlatformServices.h"
#include "base/Text.h"
#include "base/win/HttpClient.Win.h"
#include "payment/uCoinMarketCap.h"
#include "payment/uPriceChain.h"
#include "payment/uPriceSources.Win.h"
#include "payment/uPriceSources.h"
#include "support/PriceSources.Win.h"
#include "support/ScopedService.h"
#include "support/StubPriceServer.Win.h"

namespace {

using namespace std::chrono_literals;
using testsupport::StubPriceServer;

// Time bound for every chain built in this file. The timing test expects one silent service to be
// cut near half of it, and two silent services to end near all of it.
constexpr auto kBound = 2000ms;
// Wine on a busy machine gets a wide margin past the bound.
constexpr auto kBoundMargin = 3000ms;

// Each helper builds one setting line: a format word, then the stub's address. The simple-price
// line takes the origin and the ticker line the base URL, which matches the request paths checked
// below.
std::u16string Simple(const StubPriceServer& s) { return u"coingecko " + s.Origin(); }
std::u16string Ticker(const StubPriceServer& s) { return u"ticker " + s.BaseURL(); }

// The fixture installs the real WinHTTP transport as the HTTP service for the whole test, so every
// provider built by Ask reaches the stub servers over the loopback.
class WinHttpPrice : public ::testing::Test {
 protected:
  // The chain of the lines, as the setting would give it, within a short bound.
  std::optional<payment::TCoinQuote> Ask(const std::vector<std::u16string>& lines, std::u16string code = u"JPY") {
    // The lines are parsed, turned into providers and chained under kBound. These are the steps
    // the setting takes, without the registry. The id 2931 is the one that appears in the ticker
    // request path.
    payment::TPriceChain chain(payment::CreatePriceProviders(payment::ParsePriceSources(lines), u"2931"), kBound);
    return chain.GetPrice(code);
  }

  testsupport::ScopedService<ui::IHttpGetService> transport{ui::CreateWinHttpGetService()};
};

TEST_F(WinHttpPrice, EachFormatReadFromItsStandIn) {
  StubPriceServer simple(u"ok", u"2.5", u"1700000000");
  StubPriceServer ticker(u"ok", u"5");
  ASSERT_TRUE(simple.Started() && ticker.Started());
  // An old time is read as it came; only the chain judges it.
  payment::TPriceChain oldTime(payment::CreatePriceProviders(payment::ParsePriceSources({Simple(simple)}), u"2931"),
                               kBound, [] { return std::int64_t{1700000000}; });
  const auto fromSimple = oldTime.GetPrice(u"JPY");
  ASSERT_TRUE(fromSimple);
  EXPECT_EQ(fromSimple->Price, 2.5);
  // The expected time is 25569 plus the Unix seconds counted in days. 1700000000 / 86400 is about
  // 19675.93, so the value is about 45244.93.
  EXPECT_DOUBLE_EQ(fromSimple->LastUpdated, 25569.0 + 1700000000 / 86400.0);
  // The simple-price query carries the currency in lower case, while the ticker request below
  // keeps it in upper case in convert=.
  EXPECT_EQ(simple.Requests(), std::vector<std::string>{"GET /api/v3/simple/price?ids=korvalcoin&vs_currencies=jpy&"
                                                        "include_last_updated_at=true HTTP/1.1"});
  // Ask uses the chain's own clock, unlike the fixed clock above, so this check passes only if the
  // ticker stub's reply is judged fresh now.
  const auto fromTicker = Ask({Ticker(ticker)}, u"EUR");
  ASSERT_TRUE(fromTicker);
  EXPECT_EQ(fromTicker->Price, 5.0);
  EXPECT_EQ(ticker.Requests(), std::vector<std::string>{"GET /v2/ticker/2931/?convert=EUR HTTP/1.1"});
}

// Every failing mode of the first stub must send the chain on to `next`, in both formats. Its
// price of 4 is the only answer that passes.
TEST_F(WinHttpPrice, AFailedServiceMovesTheChainOnAndTheNextPriceWins) {
  StubPriceServer next(u"ok", u"4");
  StubPriceServer redirectTarget(u"ok", u"9");
  ASSERT_TRUE(next.Started() && redirectTarget.Started());
  // stale is 25 hours old and ahead is 20 minutes in the future; both fall outside the window the
  // chain accepts.
  const std::u16string stale = testsupport::UnixTimeText(-std::chrono::hours(25));
  const std::u16string ahead = testsupport::UnixTimeText(std::chrono::minutes(20));
  // mode picks the stub's behaviour. price and lastUpdated default to a usable 2.5 quote one
  // minute old, so a case fails through its mode unless it overrides them. The redirect case puts
  // the target URL in price.
  struct Case {
    const char* name;
    std::u16string mode;
    std::u16string price = u"2.5";
    std::u16string lastUpdated = testsupport::UnixTimeText(-1min);
  } cases[] = {
      {"gone", u"gone"},
      {"rate-limited", u"ratelimited"},
      {"error page", u"html"},
      {"empty body", u"empty"},
      {"unknown coin", u"unknown"},
      {"no time", u"nolastupdated"},
      {"stale", u"ok", u"2.5", stale},
      {"from the future", u"ok", u"2.5", ahead},
      {"zero price", u"ok", u"0"},
      {"minus zero", u"ok", u"-0"},
      {"price as text", u"ok", u"\\\"2.5\\\""},
      {"nested arrays", u"ok", u"[[2.5]]"},
      {"50 MB body", u"huge"},
      {"redirect elsewhere", u"redirect", redirectTarget.BaseURL() + u"ticker/2931/?convert=JPY"},
  };
  for (const auto& c : cases) {
    for (const bool simpleFormat : {true, false}) {
      StubPriceServer first(c.mode, c.price, c.lastUpdated);
      ASSERT_TRUE(first.Started()) << c.name;
      // `next` comes second, so a price of 4 proves the first service was asked and rejected, not
      // skipped.
      const auto quote = Ask({simpleFormat ? Simple(first) : Ticker(first), Ticker(next)});
      ASSERT_TRUE(quote) << c.name << (simpleFormat ? " (simple/price)" : " (ticker)");
      EXPECT_EQ(quote->Price, 4.0) << c.name;
      // One request per failing stub shows that a failure is never retried.
      EXPECT_EQ(first.Requests().size(), 1u) << c.name;
    }
  }
  // The redirect case pointed at this server, so an empty log shows redirects are not followed.
  EXPECT_TRUE(redirectTarget.Requests().empty());
}

TEST_F(WinHttpPrice, NoConnectionOrNoTlsMovesTheChainOn) {
  StubPriceServer plain(u"ok", u"9");
  StubPriceServer next(u"ok", u"4");
  ASSERT_TRUE(plain.Started() && next.Started());
  // https to a server that speaks plain http: the handshake fails.
  const std::u16string tls = u"coingecko https://127.0.0.1:" + plain.Origin().substr(plain.Origin().rfind(u':') + 1);
  // RefusedPriceOrigin covers a failed connect, and the tls line covers a failed handshake. Both
  // must fall through to `next`.
  for (const std::u16string& first : {u"coingecko " + testsupport::RefusedPriceOrigin(), tls}) {
    const auto quote = Ask({first, Ticker(next)});
    ASSERT_TRUE(quote) << ui::ToUtf8(first);
    EXPECT_EQ(quote->Price, 4.0);
  }
  // The plain server met a TLS greeting, never a request.
  for (const std::string& line : plain.Requests()) EXPECT_FALSE(line.starts_with("GET")) << line;
}

TEST_F(WinHttpPrice, ASilentServiceLeavesTheNextItsShareAndAllEndByTheBound) {
  StubPriceServer silent(u"hang");
  StubPriceServer silentToo(u"hang");
  StubPriceServer next(u"ok", u"4");
  ASSERT_TRUE(silent.Started() && silentToo.Started() && next.Started());
  auto start = std::chrono::steady_clock::now();
  const auto quote = Ask({Simple(silent), Ticker(next)});
  auto took = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(quote);
  EXPECT_EQ(quote->Price, 4.0);
  // A silent first service is cut at about half the bound. The lookup therefore takes at least
  // 1000 − 200 = 800 ms before `next` answers, and the margin allows for slow hosts.
  EXPECT_GE(took, kBound / 2 - 200ms);
  EXPECT_LT(took, kBound + kBoundMargin);

  start = std::chrono::steady_clock::now();
  // With both services silent, the second gets whatever remains, and the lookup fails only after
  // nearly the whole 2000 ms.
  EXPECT_FALSE(Ask({Simple(silent), Ticker(silentToo)}));
  took = std::chrono::steady_clock::now() - start;
  EXPECT_GE(took, kBound - 200ms);
  EXPECT_LT(took, kBound + kBoundMargin);
  // silentToo still received its request, which proves the first service did not use up the whole
  // bound.
  EXPECT_EQ(silentToo.Requests().size(), 1u);
}

TEST_F(WinHttpPrice, AReplyOverTheSizeBoundFails) {
  StubPriceServer server(u"ok");
  // A transport that accepts at most 64 bytes of reply replaces the fixture's one here. The stub's
  // normal reply is refused even though the request was sent.
  const testsupport::ScopedService<ui::IHttpGetService> small(ui::CreateWinHttpGetService(64));
  EXPECT_FALSE(Ask({Ticker(server)}));
  EXPECT_EQ(server.Requests().size(), 1u);
}

// The lookup as the program makes it, with the setting read from the registry.
class PriceSetting : public WinHttpPrice {
 protected:
  // price starts at -1 so that a run in which the callback never fires cannot pass as a failed
  // lookup reporting 0.
  struct Result {
    int calls = 0;
    bool success = false;
    double price = -1;
  };
  // One lookup the way the program makes it. The checks expect exactly one callback, and expect it
  // to have fired by the time GetCoinValue returns.
  Result Lookup() {
    Result r;
    payment::TCoinMarketCap cmc(u"2931");
    cmc.GetCoinValue(u"JPY", [&](bool s, const std::u16string&, double p, qx::TDateTime) {
      ++r.calls;
      r.success = s;
      r.price = p;
    });
    return r;
  }

  // An empty setting service is held for the test's lifetime, while the constructor registers the
  // registry-backed setting that the lookups read.
  testsupport::ScopedService<payment::IPriceSourcesSetting> none;
  PriceSetting() { payment::RegisterPriceSourcesSetting(); }
};

TEST_F(PriceSetting, OrderDropsMirrorsAndSkippedLines) {
  StubPriceServer a(u"ok", u"2");
  StubPriceServer b(u"ok", u"3");
  StubPriceServer skipped(u"ok", u"7");
  ASSERT_TRUE(a.Started() && b.Started() && skipped.Started());
  // A plain-http line to localhost. The empty request log of `skipped` at the end shows that the
  // parser drops it.
  const std::u16string httpLine = u"coingecko http://localhost:" + skipped.Origin().substr(skipped.Origin().rfind(u':') + 1);
  struct Case {
    const char* name;
    std::vector<std::u16string> lines;
    std::optional<double> price;
    // toA and toB are the requests each case adds. The stubs outlive the loop, so the checks
    // compare running totals.
    std::size_t toA, toB;
  } cases[] = {
      {"in order", {Simple(a), Ticker(b)}, 2, 1, 0},
      {"reordered", {Ticker(b), Simple(a)}, 3, 0, 1},
      {"one dropped", {Ticker(b)}, 3, 0, 1},
      {"http line skipped", {httpLine, u"nonsense", Ticker(b)}, 3, 0, 1},
      {"turned off", {}, {}, 0, 0},
      {"only bad lines", {httpLine, u"coingecko"}, {}, 0, 0},
  };
  std::size_t seenA = 0, seenB = 0;
  for (const auto& c : cases) {
    // Writes this case's lines to the registry setting for the length of one iteration.
    testsupport::ScopedPriceSources setting(c.lines);
    ASSERT_TRUE(setting.Ok());
    const Result r = Lookup();
    EXPECT_EQ(r.calls, 1) << c.name;
    EXPECT_EQ(r.success, c.price.has_value()) << c.name;
    // A failed lookup is expected to report a price of 0.
    EXPECT_EQ(r.price, c.price.value_or(0)) << c.name;
    seenA += c.toA;
    seenB += c.toB;
    EXPECT_EQ(a.Requests().size(), seenA) << c.name;
    EXPECT_EQ(b.Requests().size(), seenB) << c.name;
  }
  EXPECT_TRUE(skipped.Requests().empty());
}

TEST_F(PriceSetting, AStringIsOneLineAndAnyOtherTypeTurnsTheLookupOff) {
  StubPriceServer b(u"ok", u"3");
  ASSERT_TRUE(b.Started());
  {
    // A single REG_SZ string is read as one line and gives a working lookup.
    testsupport::ScopedPriceSources setting(REG_SZ, Ticker(b));
    const Result r = Lookup();
    EXPECT_TRUE(r.success);
    EXPECT_EQ(r.price, 3);
  }
  // REG_BINARY holding the same text turns the lookup off. b's count stays at the one request made
  // in the block above.
  testsupport::ScopedPriceSources setting(REG_BINARY, Ticker(b));
  EXPECT_FALSE(Lookup().success);
  EXPECT_EQ(b.Requests().size(), 1u);
}

}  // namespace
