/*
 * Takes a clicked payment link to the running wallet. SendToAddress finds the wallet window and
 * its executable, then reads the link's fields. It either asks the user at once or first looks up
 * a price to turn an amount given in another currency into KRVL. One shared TSendState carries the
 * values across the price callback. QuerySend shows the question and, on yes, runs the wallet with
 * the normalised link. Every path ends in CallProc, which queues the caller's proc.
 */
#include "payment/uBIP.Dispatch.h"

#include <cmath>

#include "payment/uBIP.h"
#include "qx/cli/QX.CLI.Quote.h"
#include "qx/utils/QX.Utils.DateTime.h"
#include "qx/utils/QX.Utils.Dialogs.h"
#include "qx/utils/QX.Utils.MessageFormat.h"

namespace payment {
namespace {

// An empty value adds nothing. The first parameter gets '?' and later ones '&'. For example,
// "korvalcoin:A" with amount "1" becomes "korvalcoin:A?amount=1", and a label "x" then adds
// "&label=x".
void AppendParameter(std::u16string& link, std::u16string_view name, std::u16string_view value) {
  if (value.empty()) return;
  link += link.find(u'?') == std::u16string::npos ? u'?' : u'&';
  link += name;
  link += u'=';
  link += QueryEncode(value);
}

}  // namespace

// The working values of one SendToAddress call, kept alive by the callbacks.
struct TBIPUtils::TSendState {
  ui::TWindowHandle Wnd = 0;
  std::u16string Path;
  std::u16string Address;
  std::u16string Amount;
  std::u16string From;
  std::u16string Msg;
  std::u16string AmountExt;
  double AmountExtNum = -1;
  std::u16string AmountType;
  ui::TProc Proc;
};

// Parameters go in the order amount, amountExt, amountType, label, message. amountType is written
// only beside a non-empty amountExt, and the address is copied without encoding.
std::u16string TBIPUtils::CreateKIP21(std::u16string_view iAddress, std::u16string_view iAmount,
                                      std::u16string_view iLabel, std::u16string_view iMessage,
                                      std::u16string_view iAmountExt, std::u16string_view iAmountType) {
  std::u16string link = std::u16string(kSchemePrefix) + std::u16string(iAddress);
  AppendParameter(link, u"amount", iAmount);
  if (!iAmountExt.empty()) {
    AppendParameter(link, u"amountExt", iAmountExt);
    AppendParameter(link, u"amountType", iAmountType);
  }
  AppendParameter(link, u"label", iLabel);
  AppendParameter(link, u"message", iMessage);
  return link;
}

TBIPUtils::TBIPUtils(std::shared_ptr<IBIPPlatform> iPlatform)
    : FPlatform(std::move(iPlatform)), FFormUtils(std::make_shared<qx::utils::TFormUtils>()) {}

// Releases the form utilities and then the price lookup explicitly, before the members' own
// destruction.
TBIPUtils::~TBIPUtils() {
  FFormUtils.reset();
  FCoinMarketCap.reset();
}

void TBIPUtils::SendToAddress(const std::u16string& iBIP21URI, ui::TProc iProc) {
  // Held by shared_ptr so the price callback's copy keeps the values alive until the flow ends.
  auto state = std::make_shared<TSendState>();
  state->Proc = std::move(iProc);
  state->Wnd = FFormUtils->FindWindow(kWalletCaption);
  if (state->Wnd == 0) {
    qx::utils::ShowErrorDialog(FPlatform->GetMessageText(TBIPMessage::WalletNotRunning));
    CallProc(state->Proc);
    return;
  }
  state->Path = FPlatform->GetProcessPath(state->Wnd);
  if (state->Path.empty()) {
    qx::utils::ShowErrorDialog(FPlatform->GetMessageText(TBIPMessage::WalletExeNotFound));
    CallProc(state->Proc);
    return;
  }
  const TPaymentFields fields = ReadPaymentLink(iBIP21URI);
  // Text without a single separator names no address: there is no payment to
  // offer, so nothing is asked or handed on and the flow just ends.
  if (!fields.hasAddress) {
    CallProc(state->Proc);
    return;
  }
  state->Address = fields.address;
  state->Amount = fields.amount;
  state->From = fields.label;
  state->Msg = fields.message;
  state->AmountExt = fields.amountExt;
  state->AmountType = fields.amountType;

  const qx::TFormatSettings settings = FPlatform->FormatSettings();
  // -1 marks an amountExt that is not a number, so the negative test below sends it on without
  // conversion.
  state->AmountExtNum = qx::TextToFloat(state->AmountExt, settings).value_or(-1);
  // An empty type counts as KRVL; any other type is compared after upper-casing by the user's
  // locale.
  const bool meantInKRVL = state->AmountType.empty() || FPlatform->UpperCase(state->AmountType) == kKRVLUnit;
  // amountExt stands in for the KRVL amount only when it is meant in KRVL; a
  // figure in another currency never reaches the wallet as KRVL.
  if (meantInKRVL && !state->AmountExt.empty()) state->Amount = state->AmountExt;

  // Conversion runs only for another currency with an amountExt that parsed to a number of zero or
  // more. For example, type "USD" with amountExt "abc" gives -1 and is asked with the link's own
  // amount.
  if (meantInKRVL || state->AmountExtNum < 0) {
    QuerySend(FPlatform->GetMessageText(TBIPMessage::ConfirmSend), state->Address, state->Amount, state->From,
              state->Msg, state->Wnd, state->Path, state->Proc);
    return;
  }
  // Any earlier lookup object is destroyed before the new one is made.
  FCoinMarketCap.reset();
  FCoinMarketCap = std::make_unique<TCoinMarketCap>(kCoinListingId);
  // The callback captures this and a copy of the state pointer.
  FCoinMarketCap->GetCoinValue(state->AmountType,
                               [this, state](bool iSuccess, const std::u16string& iCode, double iPrice,
                                             qx::TDateTime iLastUpdated) {
                                 GotConvertedValue(state, iSuccess, iCode, iPrice, iLastUpdated);
                               });
}

// Divides the figure in the other currency by the coin's price. For example, amountExt 100 at a
// price of 20 gives 5, written with eight decimals as "5.00000000" in the user's format.
void TBIPUtils::GotConvertedValue(const std::shared_ptr<TSendState>& iState, bool iSuccess,
                                  const std::u16string& iCode, double iPrice, qx::TDateTime iLastUpdated) {
  const TSendState& s = *iState;
  // A price that is not a positive finite number cannot convert anything.
  const double amount = iSuccess && std::isfinite(iPrice) && iPrice > 0 ? s.AmountExtNum / iPrice : NAN;
  // On a failed or unusable price, the user is asked with the link's own amount field as it was
  // read.
  if (!std::isfinite(amount)) {
    QuerySend(FPlatform->GetMessageText(TBIPMessage::ConfirmSend), s.Address, s.Amount, s.From, s.Msg, s.Wnd, s.Path,
              s.Proc);
    return;
  }
  const qx::TFormatSettings settings = FPlatform->FormatSettings();
  // s is a const view of the same object, so s.Amount below already holds the converted figure.
  iState->Amount = qx::FloatToFixedText(amount, kConvertedAmountDecimals, settings);
  // The arguments are the converted amount, the original figure, the code, the price, the code
  // again and the price's time.
  const std::u16string question =
      qx::FormatMessageText(FPlatform->GetMessageText(TBIPMessage::ConfirmSendConverted),
                            {{s.Amount},
                             {s.AmountExt},
                             {iCode},
                             {{}, iPrice, true},
                             {iCode},
                             {qx::FormatDateTimeText(kPriceTimePattern, iLastUpdated, settings)}},
                            settings);
  QuerySend(question, s.Address, s.Amount, s.From, s.Msg, s.Wnd, s.Path, s.Proc);
}

void TBIPUtils::QuerySend(const std::u16string& iQuestion, const std::u16string& iAddress,
                          const std::u16string& iAmount, const std::u16string& iLabel, const std::u16string& iMessage,
                          ui::TWindowHandle iWnd, const std::u16string& iPath, ui::TProc iProc) {
  // The dialog shows the question, a blank line and the exact link that will be passed on.
  const std::u16string link = NormalizedPaymentLink(iAddress, iAmount, iLabel, iMessage);
  qx::utils::QueryMessageDialog(iQuestion + u"\r\n\r\n" + link,
                                [platform = FPlatform, formUtils = FFormUtils, link, iWnd, iPath, iProc](bool iYes) {
                                  if (iYes) {
                                    // Quoted so the wallet receives exactly its path and this link, whatever the link holds.
                                    platform->Execute(qx::cli::BuildCommandLine(iPath, {link}));
                                    // Execute returns only when the started process has ended; the
                                    // wallet window is raised after that.
                                    formUtils->BringToFront(iWnd);
                                  }
                                  // Reached for both answers, so iProc is queued exactly once
                                  // here.
                                  CallProc(iProc);
                                });
}

void TBIPUtils::CallProc(ui::TProc iProc) {
  // Deferred through the forced queue rather than called in place; an empty proc is skipped.
  ui::ForceQueue([iProc = std::move(iProc)] {
    if (iProc) iProc();
  });
}

}  // namespace payment
