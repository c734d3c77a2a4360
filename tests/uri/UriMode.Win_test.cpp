// A clicked payment link, end to end: the real program in URI mode, the
// stand-in wallet, the dialog robot answering the question, and stub price
// servers named in the user's price-sources setting. Programs that share one
// wallet and one setting run side by side.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "base/Text.h"
#include "support/FakeWallet.Win.h"
#include "support/PriceSources.Win.h"
#include "support/Process.Win.h"
#include "support/Robot.Win.h"
#include "support/StubPriceServer.Win.h"

namespace {

using namespace std::chrono_literals;
using testsupport::RobotClick;

constexpr auto kExitTimeout = 20s;
// The lookup gives up after 5 s, every service asked included; Wine on a busy
// machine gets a wide margin.
constexpr auto kQuestionTimeout = 20s;
const std::u16string kNotRunningEn = u"Wallet not running.";
const std::u16string kNotRunningJa = u"\u30A6\u30A9\u30EC\u30C3\u30C8\u304C\u8D77\u52D5\u3057\u3066\u3044\u307E\u305B\u3093";

std::string Show(const std::u16string& text) { return ui::ToUtf8(text); }

struct UriRun {
  std::u16string link;
  RobotClick click = RobotClick::Yes;
  testsupport::Child child;
  testsupport::DialogSeen seen;
};

void Start(UriRun& run, const std::u16string& walletLog) {
  run.child = testsupport::StartProcess(
      u"\"" + testsupport::BinPath(u"krvl-scheme.exe") + u"\" \"" + run.link + u"\"",
      {{u"KRVL_FAKE_WALLET_LOG", walletLog}});
}

// Starts every run at once, answers each question in turn and waits for every program to end.
void RunAll(std::vector<UriRun>& runs, const std::u16string& walletLog) {
  for (UriRun& run : runs) Start(run, walletLog);
  for (UriRun& run : runs) {
    ASSERT_TRUE(run.child.Started());
    run.seen = testsupport::AnswerNextDialog(run.child.Pid(), run.click, kQuestionTimeout);
  }
  for (UriRun& run : runs) EXPECT_TRUE(run.child.WaitExit(kExitTimeout)) << Show(run.link);
}

// The normalised link shown under the question, after its empty line.
std::u16string ShownLink(const std::u16string& question) {
  const auto at = question.rfind(u"\r\n\r\n");
  return at == std::u16string::npos ? std::u16string() : question.substr(at + 4);
}

std::optional<testsupport::WalletLogEntry> HandOffOf(const std::vector<testsupport::WalletLogEntry>& log,
                                                     const std::u16string& link) {
  for (const auto& e : log) {
    if (e.secondary && e.args.size() >= 2 && e.args[1] == link) return e;
  }
  return std::nullopt;
}

TEST(UriMode, NoWalletWindowIsReportedAndTheProgramEnds) {
  testsupport::TempDir dir;
  // A wallet titled without the trailing space is not the wallet.
  testsupport::FakeWallet wrong =
      testsupport::StartFakeWallet(dir.File(u"wallet.log"), u"KORVALCOIN CORE KRVL WALLET");
  ASSERT_NE(wrong.window, nullptr);
  std::vector<UriRun> runs(1);
  runs[0].link = u"korvalcoin:ADDR?amount=1.5";
  runs[0].click = RobotClick::Ok;
  RunAll(runs, dir.File(u"wallet.log"));
  EXPECT_TRUE(runs[0].seen.Clicked());
  EXPECT_TRUE(runs[0].seen.text == kNotRunningEn || runs[0].seen.text == kNotRunningJa) << Show(runs[0].seen.text);
  EXPECT_EQ(testsupport::ReadWalletLog(dir.File(u"wallet.log")).size(), 1u);  // only the wallet's own start
}

// A minute ago, to the minute, and how the question shows it.
std::int64_t PriceTime() {
  return (std::chrono::duration_cast<std::chrono::minutes>(std::chrono::system_clock::now().time_since_epoch()) -
          std::chrono::minutes(1))
             .count() *
         60;
}

std::u16string ShownTime(std::int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  const std::tm utc = *std::gmtime(&t);
  char text[32];
  std::snprintf(text, sizeof(text), "%04d/%02d/%02d %02d:%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                utc.tm_hour, utc.tm_min);
  return ui::FromAscii(text);
}

std::u16string Simple(const testsupport::StubPriceServer& s) { return u"coingecko " + s.Origin(); }
std::u16string Ticker(const testsupport::StubPriceServer& s) { return u"ticker " + s.BaseURL(); }

TEST(UriMode, ConfirmedLinksReachTheWalletAsOneArgument) {
  testsupport::TempDir dir;
  const std::u16string log = dir.File(u"wallet.log");
  testsupport::FakeWallet wallet = testsupport::StartFakeWallet(log);
  ASSERT_NE(wallet.window, nullptr);

  const std::int64_t priceTime = PriceTime();
  testsupport::StubPriceServer price(u"ok", u"2.5", ui::FromAscii(std::to_string(priceTime)));
  ASSERT_TRUE(price.Started());
  const testsupport::ScopedPriceSources setting({Ticker(price)});
  ASSERT_TRUE(setting.Ok());

  struct Case {
    std::u16string link;
    RobotClick click;
    std::u16string handedOn;  // empty: nothing reaches the wallet
  } cases[] = {
      {u"korvalcoin:ADDR?amount=1.5", RobotClick::Yes, u"korvalcoin:ADDR?amount=1.5"},
      {u"korvalcoin:NOADDR?amount=2", RobotClick::No, u""},
      {u"korvalcoin:CONV?amountExt=1000&amountType=JPY&message=Hi", RobotClick::Yes,
       u"korvalcoin:CONV?amount=400.00000000&message=Hi"},
      // Not a code of the list: no lookup, the plain question, and never the yen figure as KRVL.
      {u"korvalcoin:LOWER?amountExt=1000&amountType=jpy", RobotClick::Yes, u"korvalcoin:LOWER"},
      // Hostile links: whatever they hold, one argument.
      {u"korvalcoin:BS\\?amount=1\\", RobotClick::Yes, u""},
      {u"korvalcoin:SP?amount=1&label=a b\tc", RobotClick::Yes, u""},
      {u"korvalcoin:PCT?amount=%1&message=%2 %*", RobotClick::Yes, u""},
      {u"korvalcoin:Q\\\\?label=x\\\\\\\\", RobotClick::Yes, u""},
      {u"korvalcoin:LONG?message=" + std::u16string(3000, u'm') + u"\\\\", RobotClick::Yes, u""},
  };
  std::vector<UriRun> runs(std::size(cases));
  for (std::size_t i = 0; i < runs.size(); ++i) {
    runs[i].link = cases[i].link;
    runs[i].click = cases[i].click;
  }
  RunAll(runs, log);
  const auto entries = testsupport::ReadWalletLog(log);

  for (std::size_t i = 0; i < runs.size(); ++i) {
    const Case& c = cases[i];
    const UriRun& run = runs[i];
    ASSERT_TRUE(run.seen.Clicked()) << Show(c.link);
    const std::u16string shown = ShownLink(run.seen.text);
    if (!c.handedOn.empty()) {
      EXPECT_EQ(shown, c.handedOn) << Show(run.seen.text);
    }
    const auto handOff = HandOffOf(entries, shown);
    if (c.click == RobotClick::No) {
      EXPECT_FALSE(handOff) << Show(c.link);
      continue;
    }
    ASSERT_TRUE(handOff) << Show(c.link) << " shown as " << Show(shown);
    EXPECT_EQ(handOff->args.size(), 2u) << Show(handOff->commandLine);
    EXPECT_EQ(handOff->args[0], testsupport::BinPath(u"fake_wallet.exe"));
  }
  // The converted question shows the server's price and time; the plain one does not.
  const std::u16string& converted = runs[2].seen.text;
  EXPECT_NE(converted.find(u"400.00000000"), std::u16string::npos) << Show(converted);
  EXPECT_NE(converted.find(u"1000[JPY]"), std::u16string::npos) << Show(converted);
  EXPECT_NE(converted.find(u"2.5000000000[JPY]"), std::u16string::npos) << Show(converted);
  EXPECT_NE(converted.find(ShownTime(priceTime)), std::u16string::npos) << Show(converted);
  EXPECT_EQ(runs[3].seen.text.find(u"[JPY]"), std::u16string::npos);
  // The conversion and the lower-case code share a server: one GET, from the conversion.
  EXPECT_EQ(price.Requests(), std::vector<std::string>{"GET /v2/ticker/2931/?convert=JPY HTTP/1.1"});
}

// Each link is asked with the setting of its case, one after the other: a
// program reads the setting before it asks, so the next case's setting is
// written once the question of the one before has shown.
TEST(UriMode, ConvertedLinksAcrossThePriceServices) {
  testsupport::TempDir dir;
  const std::u16string log = dir.File(u"wallet.log");
  testsupport::FakeWallet wallet = testsupport::StartFakeWallet(log);
  ASSERT_NE(wallet.window, nullptr);

  testsupport::StubPriceServer simple(u"ok", u"2.5");
  testsupport::StubPriceServer ticker(u"ok", u"4");
  testsupport::StubPriceServer gone(u"gone", u"5");
  testsupport::StubPriceServer limited(u"ratelimited", u"5");
  testsupport::StubPriceServer stale(u"ok", u"5", testsupport::UnixTimeText(-std::chrono::hours(48)));
  testsupport::StubPriceServer silent(u"hang");
  ASSERT_TRUE(simple.Started() && ticker.Started() && gone.Started() && limited.Started() && stale.Started() &&
              silent.Started());
  const std::u16string port = simple.Origin().substr(simple.Origin().rfind(u':'));

  struct Case {
    std::u16string address;
    std::vector<std::u16string> sources;
    std::u16string amount;  // empty: the plain question
  } cases[] = {
      {u"SIMPLEONLY", {Ticker(gone), Simple(simple)}, u"400.00000000"},
      {u"TICKERONLY", {u"coingecko " + testsupport::RefusedPriceOrigin(), Ticker(ticker)}, u"250.00000000"},
      {u"BOTH", {Simple(simple), Ticker(ticker)}, u"400.00000000"},
      {u"REORDERED", {Ticker(ticker), Simple(simple)}, u"250.00000000"},
      {u"LIMITEDSTALE", {Simple(limited), Ticker(stale)}, u""},
      {u"SILENTFIRST", {Simple(silent), Ticker(ticker)}, u"250.00000000"},
      {u"HTTPSKIPPED", {u"coingecko http://localhost" + port, Ticker(ticker)}, u"250.00000000"},
      {u"OFF", {}, u""},
  };
  testsupport::ScopedPriceSources setting(std::vector<std::u16string>{});
  std::vector<UriRun> runs(std::size(cases));
  for (std::size_t i = 0; i < runs.size(); ++i) {
    ASSERT_TRUE(setting.Set(cases[i].sources));
    runs[i].link = u"korvalcoin:" + cases[i].address + u"?amountExt=1000&amountType=JPY";
    Start(runs[i], log);
    ASSERT_TRUE(runs[i].child.Started());
    runs[i].seen = testsupport::AnswerNextDialog(runs[i].child.Pid(), RobotClick::Yes, kQuestionTimeout);
  }
  for (UriRun& run : runs) EXPECT_TRUE(run.child.WaitExit(kExitTimeout)) << Show(run.link);
  const auto entries = testsupport::ReadWalletLog(log);

  for (std::size_t i = 0; i < runs.size(); ++i) {
    const Case& c = cases[i];
    ASSERT_TRUE(runs[i].seen.Clicked()) << Show(c.address);
    const std::u16string handedOn =
        u"korvalcoin:" + c.address + (c.amount.empty() ? u"" : u"?amount=" + c.amount);
    EXPECT_EQ(ShownLink(runs[i].seen.text), handedOn) << Show(runs[i].seen.text);
    // Never the yen figure as KRVL: a failed lookup shows no converted line at all.
    EXPECT_EQ(runs[i].seen.text.find(u"[JPY]") != std::u16string::npos, !c.amount.empty()) << Show(c.address);
    EXPECT_TRUE(HandOffOf(entries, handedOn)) << Show(handedOn);
  }
  EXPECT_EQ(simple.Requests().size(), 2u);  // SIMPLEONLY, BOTH
  EXPECT_EQ(ticker.Requests().size(), 4u);  // TICKERONLY, REORDERED, SILENTFIRST, HTTPSKIPPED
  EXPECT_EQ(gone.Requests().size(), 1u);
  EXPECT_EQ(limited.Requests().size(), 1u);
  EXPECT_EQ(stale.Requests().size(), 1u);
  EXPECT_EQ(silent.Requests().size(), 1u);
}

}  // namespace
