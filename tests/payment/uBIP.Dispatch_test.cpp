/*
 * Runs payment-link handling through TBIPUtils::SendToAddress with fakes for window lookup,
 * message dialogs, HTTP and the platform, all reading from and recording into one World per case.
 * The Dispatch helper puts the fakes in place, calls SendToAddress, lets the TBIPUtils object end,
 * then drains the forced queue and expects the completion to have run exactly once, and only after
 * the call returned. Dialogs are answered at once from World, and every HTTP request gets the same
 * reply, so a failing reply reaches each configured price service in turn. The cases cover plain
 * and KRVL links, conversion from another currency, failed lookups, a refusal, a missing wallet,
 * text with no address and links built to break the wallet's command line.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "base/ForcedQueue.h"
#include "base/MessageDialogService.h"
#include "base/Text.h"
#include "payment/uBIP.Dispatch.h"
#include "payment/uPriceChain.h"
#include "qx/utils/QX.Utils.Form.h"
#include "support/CommandLineSplit.h"
#include "support/ScopedService.h"

namespace {

using payment::TBIPMessage;

// FindWindow returns this for the wallet caption by default, and GetProcessPath gives a path only
// for this handle.
constexpr ui::TWindowHandle kWalletWnd = 0x1234;
const std::u16string kWalletPath = u"C:\\Program Files\\KORVALCOIN\\KORVALCOIN-qt.exe";
// Decimal, date and time separators as the expected texts use them: kPoint writes 400.00000000 and
// times with a colon, kComma writes 400,00000000 and dots in date and time.
const qx::TFormatSettings kPoint{u'.', u'/', u':'};
const qx::TFormatSettings kComma{u',', u'.', u'.'};
// Filled in order with six values: the KRVL amount, the figure from the link, its currency, the
// price to ten decimals, the currency again and the price time.
const std::u16string kConverted =
    u"Set up remittance information on Wallet\r\n\r\nAmount: %s[KRVL]\r\nConverted %s[%s] as 1[KRVL] = "
    u"%.10f[%s]\r\n*LastUpdated %s\r\n\r\nAre you sure?";

// State for one case: the first group sets what the fakes answer, the rest records what
// SendToAddress did.
struct World {
  std::map<std::u16string, ui::TWindowHandle> windows{{payment::kWalletCaption, kWalletWnd}};
  std::u16string path = kWalletPath;
  qx::TFormatSettings settings = kPoint;
  // Answer to a confirmation dialog; any other dialog is closed with OK.
  bool answerYes = true;
  // Returned for every URL, whichever price service it belongs to.
  ui::THttpReply reply;
  std::u16string converted = kConverted;
  // Seen:
  std::vector<std::pair<ui::MsgDlgType, std::u16string>> dialogs;
  std::vector<std::u16string> executed;
  std::vector<ui::TWindowHandle> raised;
  std::vector<std::u16string> urls;
};

class FakeFormUtils final : public qx::utils::IFormUtils {
 public:
  explicit FakeFormUtils(World& w) : w_(w) {}
  ui::TWindowHandle FindWindow(const std::u16string& iCaption) override {
    auto it = w_.windows.find(iCaption);
    // 0 stands for no such window.
    return it == w_.windows.end() ? 0 : it->second;
  }
  void HideTaskbar() override {}
  void ShowTaskbar() override {}
  void BringToFront() override {}
  // Only raising a given window is recorded; the other calls do nothing.
  void BringToFront(ui::TWindowHandle iWnd) override { w_.raised.push_back(iWnd); }
  void RegistMinimizeProc(ui::Form*, qx::utils::TFormStateNotifyProc) override {}

 private:
  World& w_;
};

class FakeFormUtilsFactory final : public qx::utils::IFormUtilsFactory {
 public:
  explicit FakeFormUtilsFactory(World& w) : w_(w) {}
  std::shared_ptr<qx::utils::IFormUtils> CreateFormUtils() override { return std::make_shared<FakeFormUtils>(w_); }

 private:
  World& w_;
};

class FakeDialogs final : public ui::IMessageDialogService {
 public:
  explicit FakeDialogs(World& w) : w_(w) {}
  void MessageDialog(const std::u16string& message, ui::MsgDlgType type, ui::MsgDlgButtons, ui::MsgDlgBtn, int,
                     ui::TInputCloseDialogProc closeProc) override {
    w_.dialogs.emplace_back(type, message);
    // The completion must not have run by the time a dialog shows.
    EXPECT_TRUE(ui::ForcedQueueEmpty());
    // The dialog is closed from inside MessageDialog, so whatever closeProc does runs before this
    // call returns.
    closeProc(type == ui::MsgDlgType::Confirmation ? (w_.answerYes ? ui::mrYes : ui::mrNo) : ui::mrOk);
  }

 private:
  World& w_;
};

class FakeHttp final : public ui::IHttpGetService {
 public:
  explicit FakeHttp(World& w) : w_(w) {}
  ui::THttpReply Get(const std::u16string& url, ui::TDeadline) override {
    w_.urls.push_back(url);
    // The deadline is ignored and nothing leaves the process.
    return w_.reply;
  }

 private:
  World& w_;
};

class FakePlatform final : public payment::IBIPPlatform {
 public:
  explicit FakePlatform(World& w) : w_(w) {}
  // An empty path is how the missing-executable case is set up.
  std::u16string GetProcessPath(ui::TWindowHandle iWnd) override { return iWnd == kWalletWnd ? w_.path : u""; }
  void Execute(const std::u16string& iCommand) override { w_.executed.push_back(iCommand); }
  std::u16string GetMessageText(TBIPMessage iId) override {
    switch (iId) {
      case TBIPMessage::WalletNotRunning: return u"Wallet not running.";
      case TBIPMessage::WalletExeNotFound: return u"KORVALCOIN-qt.exe not found";
      case TBIPMessage::ConfirmSend: return u"Send?";
      // The converted format comes from World; the other texts are fixed strings the tests compare
      // against.
      case TBIPMessage::ConfirmSendConverted: return w_.converted;
    }
    // Reached only for values outside the listed messages.
    return {};
  }
  qx::TFormatSettings FormatSettings() override { return w_.settings; }
  // Folds ASCII letters only; every other character passes unchanged.
  std::u16string UpperCase(std::u16string_view iText) override {
    std::u16string out(iText);
    for (auto& c : out) {
      if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    }
    return out;
  }

 private:
  World& w_;
};

std::string Show(const std::u16string& text) { return ui::ToUtf8(text); }

// The world's fakes in place of the platform's services while it lives.
struct FakeServices {
  // Each ScopedService keeps its fake in place until this object ends; Dispatch keeps it alive
  // through the queue draining so queued work still sees the fakes.
  explicit FakeServices(World& w)
      : formUtils(std::make_shared<FakeFormUtilsFactory>(w)),
        dialogs(std::make_shared<FakeDialogs>(w)),
        http(std::make_shared<FakeHttp>(w)) {}
  testsupport::ScopedService<qx::utils::IFormUtilsFactory> formUtils;
  testsupport::ScopedService<ui::IMessageDialogService> dialogs;
  testsupport::ScopedService<ui::IHttpGetService> http;
};

// Runs one SendToAddress against the fakes and checks the single queued completion.
void Dispatch(World& w, const std::u16string& link) {
  const FakeServices fakes(w);
  int completions = 0;
  {
    // This object ends with the block, before the queue runs, so the queued completion must not
    // rely on it still existing.
    payment::TBIPUtils bip(std::make_shared<FakePlatform>(w));
    bip.SendToAddress(link, [&] { ++completions; });
    // The completion has to go through the forced queue rather than run inline.
    EXPECT_EQ(completions, 0) << "the completion ran inside SendToAddress";
  }
  while (!ui::ForcedQueueEmpty()) ui::RunForcedQueue();
  // Exactly one completion per call, whatever path the link took, including errors, a refusal and
  // text with no address.
  EXPECT_EQ(completions, 1) << Show(link);
}

// A minute ago, to the minute, so the question's time can be written out.
const std::int64_t kPriceTime = (payment::SystemUnixNow() / 60 - 1) * 60;

// The price time as the question shows it, with the settings' separators.
std::u16string ShownPriceTime(const qx::TFormatSettings& settings) {
  // kPriceTime is a whole minute one minute before start-up, so it counts as fresh and the shown
  // hh:mm matches exactly; a now of 1700000059 gives (28333334 - 1) * 60 = 1699999980.
  const std::time_t t = static_cast<std::time_t>(kPriceTime);
  // UTC, copied at once out of the buffer gmtime returns.
  const std::tm utc = *std::gmtime(&t);
  // The text needs 16 characters, yyyy mm dd hh mm with four separators and a space, plus the
  // terminator.
  char text[32];
  std::snprintf(text, sizeof(text), "%04d%c%02d%c%02d %02d%c%02d", utc.tm_year + 1900,
                static_cast<char>(settings.DateSeparator), utc.tm_mon + 1, static_cast<char>(settings.DateSeparator),
                utc.tm_mday, utc.tm_hour, static_cast<char>(settings.TimeSeparator), utc.tm_min);
  return ui::FromAscii(text);
}

// The reply of the first default service, the simple/price one.
ui::THttpReply Price(const std::string& price) {
  // Success flag, status 200 and a body with the price text inserted verbatim, so a case can pass
  // 0, -2.5 or 1e-320.
  return {true, 200,
          R"({"korvalcoin":{"jpy":)" + price + R"(,"last_updated_at":)" + std::to_string(kPriceTime) + "}}"};
}

// The plain question: the platform's Send? text, a blank line and the link handed on.
std::u16string Question(const std::u16string& link) { return u"Send?\r\n\r\n" + link; }

// Wallet path and link, each in double quotes, separated by one space.
std::u16string WalletCommand(const std::u16string& link) { return u"\"" + kWalletPath + u"\" \"" + link + u"\""; }

// None of these cases makes an HTTP request. An amountExt with no type, or with KRVL in any case,
// replaces amount unchecked, even abc, or 1000.5 under comma settings; with another currency that
// cannot be converted, amountExt and amountType are dropped and the link's own amount, if any,
// stays. The rebuilt link loses the // after the scheme and has spaces in values written as %20.
TEST(Dispatch, PlainAndUnconvertedLinksAskAndHandOnTheAmount) {
  struct Case {
    std::u16string link;
    // Bound to the namespace constants, which outlive every case.
    const qx::TFormatSettings& settings;
    std::u16string handedOn;  // the normalised link in the question and the wallet command
  } cases[] = {
      {u"korvalcoin:ADDR?amount=1.5", kPoint, u"korvalcoin:ADDR?amount=1.5"},
      {u"korvalcoin://ADDR?amount=1&label=a%20b&message=Tea shop", kPoint,
       u"korvalcoin:ADDR?amount=1&label=a%20b&message=Tea%20shop"},
      {u"korvalcoin:ADDR", kPoint, u"korvalcoin:ADDR"},
      {u"korvalcoin:?amount=1", kPoint, u"korvalcoin:?amount=1"},
      // Meant in KRVL: amountExt replaces the amount, as read.
      {u"korvalcoin:ADDR?amountType=krvl&amountExt=5", kPoint, u"korvalcoin:ADDR?amount=5"},
      {u"korvalcoin:ADDR?amount=3&amountExt=5", kPoint, u"korvalcoin:ADDR?amount=5"},
      {u"korvalcoin:ADDR?amountExt=abc&amountType=KRVL", kPoint, u"korvalcoin:ADDR?amount=abc"},
      {u"korvalcoin:ADDR?amountExt=1000.5", kComma, u"korvalcoin:ADDR?amount=1000.5"},
      // Another currency without a convertible figure: the link's own amount stays.
      {u"korvalcoin:ADDR?amountType=JPY&amountExt=abc", kPoint, u"korvalcoin:ADDR"},
      {u"korvalcoin:ADDR?amount=2&amountType=JPY&amountExt=abc", kPoint, u"korvalcoin:ADDR?amount=2"},
      {u"korvalcoin:ADDR?amount=7&amountType=JPY", kPoint, u"korvalcoin:ADDR?amount=7"},
      {u"korvalcoin:ADDR?amountType=JPY&amountExt=-5", kPoint, u"korvalcoin:ADDR"},
      {u"korvalcoin:ADDR?amountType=JPY&amountExt=1000.5", kComma, u"korvalcoin:ADDR"},
      {u"korvalcoin:ADDR?amountType=JPY&amountExt=", kPoint, u"korvalcoin:ADDR"},
  };
  for (const auto& c : cases) {
    World w;
    w.settings = c.settings;
    Dispatch(w, c.link);
    ASSERT_EQ(w.dialogs.size(), 1u) << Show(c.link);
    EXPECT_EQ(w.dialogs[0].first, ui::MsgDlgType::Confirmation);
    EXPECT_EQ(w.dialogs[0].second, Question(c.handedOn)) << Show(c.link);
    EXPECT_EQ(w.executed, std::vector<std::u16string>{WalletCommand(c.handedOn)}) << Show(c.link);
    EXPECT_EQ(w.raised, std::vector<ui::TWindowHandle>{kWalletWnd});
    EXPECT_TRUE(w.urls.empty()) << Show(c.link);
  }
}

// With a price of 2.5 from the first default service, 1000 JPY becomes 1000 / 2.5 = 400 KRVL,
// written with eight decimals and the settings' decimal separator; 1000,5 under comma settings
// reads as 1000.5 and gives 400.2. The converted amount replaces any amount already in the link,
// and the price is shown with ten decimals.
TEST(Dispatch, ConvertedAmountIsAskedWithTheSixValues) {
  struct Case {
    const qx::TFormatSettings& settings;
    std::u16string link;
    std::u16string amount;
    std::u16string shown;  // the converted question's middle lines
  } cases[] = {
      {kPoint, u"korvalcoin:ADDR?amountType=JPY&amountExt=1000&message=Hi", u"400.00000000",
       u"Amount: 400.00000000[KRVL]\r\nConverted 1000[JPY] as 1[KRVL] = 2.5000000000[JPY]\r\n"
       u"*LastUpdated " + ShownPriceTime(kPoint)},
      {kComma, u"korvalcoin:ADDR?amount=9&amountType=JPY&amountExt=1000&message=Hi", u"400,00000000",
       u"Amount: 400,00000000[KRVL]\r\nConverted 1000[JPY] as 1[KRVL] = 2,5000000000[JPY]\r\n"
       u"*LastUpdated " + ShownPriceTime(kComma)},
      {kComma, u"korvalcoin:ADDR?amountType=JPY&amountExt=1000,5&message=Hi", u"400,20000000",
       u"Amount: 400,20000000[KRVL]\r\nConverted 1000,5[JPY] as 1[KRVL] = 2,5000000000[JPY]\r\n"
       u"*LastUpdated " + ShownPriceTime(kComma)},
  };
  for (const auto& c : cases) {
    World w;
    w.settings = c.settings;
    w.reply = Price("2.5");
    Dispatch(w, c.link);
    // The first service answered, so the second is never asked.
    ASSERT_EQ(w.urls.size(), 1u);
    EXPECT_EQ(w.urls[0],
              u"https://api.coingecko.com/api/v3/simple/price?ids=korvalcoin&vs_currencies=jpy&include_last_updated_"
              u"at=true");
    // The handed-on link puts the converted amount first and keeps the message after it.
    const std::u16string link = u"korvalcoin:ADDR?amount=" + c.amount + u"&message=Hi";
    ASSERT_EQ(w.dialogs.size(), 1u);
    EXPECT_EQ(w.dialogs[0].second, u"Set up remittance information on Wallet\r\n\r\n" + c.shown +
                                       u"\r\n\r\nAre you sure?\r\n\r\n" + link)
        << Show(w.dialogs[0].second);
    EXPECT_EQ(w.executed, std::vector<std::u16string>{WalletCommand(link)});
  }
}

// Whatever fails, the figure in amountExt is never offered as the KRVL amount; the plain question
// follows with only the link's own amount, if any. A lowercase jpy or the unknown XYZ makes no
// request at all, while an unreadable, zero, negative or long-outdated price sends the lookup on
// to the second service. In the overflow cases 1000 / 1e-320 = 1e323 and 1e308 / 1e-10 = 1e318
// both exceed the double range.
TEST(Dispatch, AFailedLookupNeverOffersTheForeignFigureAsKRVL) {
  struct Case {
    std::u16string link;
    ui::THttpReply reply;
    std::size_t requests;
    std::u16string handedOn;
  } cases[] = {
      // Each failure asks both default services.
      {u"korvalcoin:ADDR?amountExt=1000&amountType=JPY", {false, 0, ""}, 2, u"korvalcoin:ADDR"},
      {u"korvalcoin:ADDR?amount=3&amountExt=1000&amountType=JPY", {false, 0, ""}, 2, u"korvalcoin:ADDR?amount=3"},
      {u"korvalcoin:ADDR?amountExt=1000&amountType=jpy&message=Hi", Price("2.5"), 0, u"korvalcoin:ADDR?message=Hi"},
      {u"korvalcoin:ADDR?amountExt=1000&amountType=XYZ", Price("2.5"), 0, u"korvalcoin:ADDR"},
      {u"korvalcoin:ADDR?amountExt=1000&amountType=JPY&message=Hi",
       {true, 502, "<html>Bad gateway</html>"}, 2, u"korvalcoin:ADDR?message=Hi"},
      {u"korvalcoin:ADDR?amountExt=1000&amountType=JPY", {true, 200, ""}, 2, u"korvalcoin:ADDR"},
      {u"korvalcoin:ADDR?amountExt=1000&amountType=JPY", Price("0"), 2, u"korvalcoin:ADDR"},
      {u"korvalcoin:ADDR?amountExt=1000&amountType=JPY", Price("-2.5"), 2, u"korvalcoin:ADDR"},
      // A usable price whose quotient is no amount: one request, then the plain question.
      {u"korvalcoin:ADDR?amountExt=1000&amountType=JPY", Price("1e-320"), 1, u"korvalcoin:ADDR"},
      {u"korvalcoin:ADDR?amountExt=1e308&amountType=JPY", Price("1e-10"), 1, u"korvalcoin:ADDR"},
      {u"korvalcoin:ADDR?amountExt=1000&amountType=JPY",
       {true, 200, R"({"korvalcoin":{"jpy":2.5,"last_updated_at":1531008000}})"}, 2, u"korvalcoin:ADDR"},
  };
  for (const auto& c : cases) {
    World w;
    w.reply = c.reply;
    Dispatch(w, c.link);
    EXPECT_EQ(w.urls.size(), c.requests) << Show(c.link);
    ASSERT_EQ(w.dialogs.size(), 1u) << Show(c.link);
    EXPECT_EQ(w.dialogs[0].second, Question(c.handedOn)) << Show(c.link);
    EXPECT_EQ(w.executed, std::vector<std::u16string>{WalletCommand(c.handedOn)}) << Show(c.link);
  }
}

// Refusing the confirmation leaves the wallet neither started nor brought to front; Dispatch still
// checks that the completion ran once.
TEST(Dispatch, NoStartsNothingAndRaisesNothing) {
  World w;
  w.answerYes = false;
  Dispatch(w, u"korvalcoin:ADDR?amount=1.5");
  ASSERT_EQ(w.dialogs.size(), 1u);
  EXPECT_TRUE(w.executed.empty());
  EXPECT_TRUE(w.raised.empty());
}

// A window under any other caption counts as no wallet, and an empty process path for the found
// window is the executable error; either way only the error dialog shows.
TEST(Dispatch, MissingWalletOrExecutableIsAnErrorAndTheEnd) {
  struct Case {
    std::map<std::u16string, ui::TWindowHandle> windows;
    std::u16string path;
    std::u16string error;
  } cases[] = {
      {{}, kWalletPath, u"Wallet not running."},
      {{{u"KORVALCOIN CORE KRVL WALLET", kWalletWnd}}, kWalletPath, u"Wallet not running."},
      {{{payment::kWalletCaption, kWalletWnd}}, u"", u"KORVALCOIN-qt.exe not found"},
  };
  for (const auto& c : cases) {
    World w;
    w.windows = c.windows;
    w.path = c.path;
    Dispatch(w, u"korvalcoin:ADDR?amount=1");
    ASSERT_EQ(w.dialogs.size(), 1u);
    EXPECT_EQ(w.dialogs[0].first, ui::MsgDlgType::Error);
    EXPECT_EQ(w.dialogs[0].second, c.error);
    EXPECT_TRUE(w.executed.empty());
    EXPECT_TRUE(w.raised.empty());
  }
}

// Without a colon there is no address segment, so nothing is shown, started or requested, yet the
// completion still runs once.
TEST(Dispatch, TextWithoutAnAddressSegmentOffersNothing) {
  for (const std::u16string text : {u"korvalcoin", u"", u"dummy2"}) {
    World w;
    Dispatch(w, text);
    EXPECT_TRUE(w.dialogs.empty());
    EXPECT_TRUE(w.executed.empty());
    EXPECT_TRUE(w.urls.empty());
  }
}

// Links with quotes, backslashes, tabs and percent signs must come through the wallet command as
// exactly two arguments under Windows command-line splitting: the path, and the very link shown in
// the question. The last one stacks 3000 backslashes before 3000 quotes.
TEST(Dispatch, HostileLinksReachTheWalletAsOneArgument) {
  const std::u16string links[] = {
      u"korvalcoin:ADDR\" -evil \"x?amount=1",
      u"korvalcoin:ADDR?amount=1\\\" -evil \\&label=a\tb\\",
      u"korvalcoin:A\\?amount=%1 %2&message=\"\"",
      u"korvalcoin:" + std::u16string(3000, u'\\') + u"?amount=" + std::u16string(3000, u'"'),
  };
  for (const auto& link : links) {
    World w;
    Dispatch(w, link);
    ASSERT_EQ(w.dialogs.size(), 1u);
    const std::u16string& question = w.dialogs[0].second;
    // The question is Send?, a blank line, then the link, so the link starts four characters after
    // the first CR LF pair.
    const std::u16string shown = question.substr(question.find(u"\r\n\r\n") + 4);
    ASSERT_EQ(w.executed.size(), 1u);
    EXPECT_EQ(testsupport::SplitLikeWindows(w.executed[0]), (std::vector<std::u16string>{kWalletPath, shown}))
        << Show(w.executed[0]);
  }
}

// One TBIPUtils serves two conversions, and both requests reaching FakeHttp show that no price is
// kept between calls. The first completion runs before the second call, the second after the
// object ends; 30 / 2 = 15 gives amount=15.00000000.
TEST(Dispatch, EachConversionUsesAFreshPriceClient) {
  World w;
  w.reply = Price("2");
  const FakeServices fakes(w);
  int completions = 0;
  {
    payment::TBIPUtils bip(std::make_shared<FakePlatform>(w));
    bip.SendToAddress(u"korvalcoin:A?amountExt=10&amountType=JPY", [&] { ++completions; });
    ui::RunForcedQueue();
    bip.SendToAddress(u"korvalcoin:B?amountExt=30&amountType=JPY", [&] { ++completions; });
  }
  ui::RunForcedQueue();
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(w.urls.size(), 2u);
  ASSERT_EQ(w.executed.size(), 2u);
  EXPECT_EQ(w.executed[1], WalletCommand(u"korvalcoin:B?amount=15.00000000"));
}

}  // namespace
