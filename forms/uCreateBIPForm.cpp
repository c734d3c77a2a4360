/*
 * Drives the link generator window: Loaded looks up the named controls, FormCreate fills the
 * currency list and sets the starting state, and the handlers bound by name react to the check
 * box, edits and buttons. The free functions FilterAmount, CanGenerate and KIP21Fields hold the
 * rules those handlers apply. chbxKIP21Change and CheckButtonEnabled keep Generate in step with
 * the fields, Generate writes the link into memoResult, and Copy puts that text on the clipboard.
 * Callbacks that may run later hold FAlive weakly and do nothing once the form is gone.
 */
#include "forms/uCreateBIPForm.h"

#include <algorithm>

#include "base/ClipboardService.h"
#include "base/ForcedQueue.h"
#include "base/PlatformServices.h"
#include "payment/uBIP.Dispatch.h"
#include "payment/uCoinMarketCap.h"
#include "ui/controls/Button.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/Edit.h"
#include "ui/controls/FloatAnimation.h"
#include "ui/controls/RoundRect.h"
#include "ui/style/Theme.h"

namespace forms {
namespace {

constexpr float kEnabledOpacity = 1.0f;
constexpr char16_t kDefaultCurrency[] = u"JPY";

}  // namespace

// Only ASCII digits and the first "." survive, so "1.2.3" gives "1.23" and "a.5" gives ".5", which
// then becomes "0.5" with zeroAdded set; empty input gives empty output with zeroAdded false.
std::u16string FilterAmount(std::u16string_view text, bool& zeroAdded) {
  std::u16string out;
  bool pointSeen = false;
  for (char16_t c : text) {
    if (c == u'.') {
      if (pointSeen) continue;
      pointSeen = true;
      out.push_back(c);
    } else if (c >= u'0' && c <= u'9') {
      out.push_back(c);
    }
  }
  zeroAdded = !out.empty() && out.front() == u'.';
  if (zeroAdded) out.insert(out.begin(), u'0');
  return out;
}

// With the box unticked amountExt is ignored: address "x", empty amount and amountExt "100" is
// true when ticked and false when not.
bool CanGenerate(std::u16string_view address, std::u16string_view amount, bool kip21, std::u16string_view amountExt) {
  return !address.empty() && (!amount.empty() || (kip21 && !amountExt.empty()));
}

TKIP21Fields KIP21Fields(bool kip21, const std::u16string& amountExt, int itemIndex, const std::u16string& itemText) {
  if (!kip21) return {};
  // An index of -1, as FormCreate sets when the default currency is not listed, gives an empty
  // currency code.
  return {amountExt, itemIndex >= 0 ? itemText : std::u16string()};
}

// The names are the ones the form's layout refers to; OnClose is set directly instead.
TfrmCreateBIP::TfrmCreateBIP() {
  BindHandler(u"FormCreate", [this] { FormCreate(); });
  BindHandler(u"chbxKIP21Change", [this] { chbxKIP21Change(); });
  BindHandler(u"CheckButtonEnabled", [this] { CheckButtonEnabled(); });
  BindHandler(u"edtAmountValidating",
              [this](ui::TControl& Sender, std::u16string& Text) { edtAmountValidating(Sender, Text); });
  BindHandler(u"btnGenerateClick", [this] { btnGenerateClick(); });
  BindHandler(u"btnCopyClick", [this] { btnCopyClick(); });
  BindHandler(u"btnExitClick", [this] { btnExitClick(); });
  OnClose = [this](ui::TCloseAction& Action) { FormClose(Action); };
}

TfrmCreateBIP::~TfrmCreateBIP() = default;

// The handlers dereference these pointers without checks, so they rely on Loaded having run before
// any of them.
void TfrmCreateBIP::Loaded() {
  layoutEditBase = &Component<ui::TLayout>(u"layoutEditBase");
  lblAmountExt = &Component<ui::TLabel>(u"lblAmountExt");
  lblAmountType = &Component<ui::TLabel>(u"lblAmountType");
  edtAddress = &Component<ui::TCustomEdit>(u"edtAddress");
  edtAmount = &Component<ui::TCustomEdit>(u"edtAmount");
  edtLabel = &Component<ui::TCustomEdit>(u"edtLabel");
  edtMessage = &Component<ui::TCustomEdit>(u"edtMessage");
  edtAmountExt = &Component<ui::TCustomEdit>(u"edtAmountExt");
  chbxKIP21 = &Component<ui::TCheckBox>(u"chbxKIP21");
  cmbbxAmountType = &Component<ui::TComboBox>(u"cmbbxAmountType");
  memoResult = &Component<ui::TMemo>(u"memoResult");
  btnCopy = &Component<ui::TButton>(u"btnCopy");
  btnExit = &Component<ui::TButton>(u"btnExit");
  btnGenerate = &Component<ui::TButton>(u"btnGenerate");
  layoutCopyBase = &Component<ui::TLayout>(u"layoutCopyBase");
  rectCopied = &Component<ui::TRoundRect>(u"rectCopied");
  animOpacity = &Component<ui::TFloatAnimation>(u"animOpacity");
}

void TfrmCreateBIP::FormCreate() {
  rectCopied->Visible = false;
  memoResult->WordWrap = true;
  SetFocused(edtAddress);
  // The notice layer covers the whole window, above the other layouts.
  layoutCopyBase->Align = ui::TAlignLayout::Contents;
  // Applies the new alignment now, not at the next layout pass.
  Realign();
  for (std::u16string_view code : payment::CMC_CURRENCIES) cmbbxAmountType->Items.emplace_back(code);
  const auto& items = cmbbxAmountType->Items;
  // If the default currency is not in the list, no item is selected.
  const auto jpy = std::find(items.begin(), items.end(), kDefaultCurrency);
  cmbbxAmountType->ItemIndex = jpy == items.end() ? -1 : static_cast<int>(jpy - items.begin());
  // Brings the KIP21 controls and Generate into line with the box's initial state.
  chbxKIP21Change();
}

// caFree releases the window as it closes.
void TfrmCreateBIP::FormClose(ui::TCloseAction& Action) { Action = ui::TCloseAction::caFree; }

void TfrmCreateBIP::chbxKIP21Change() {
  const bool ticked = chbxKIP21->IsChecked();
  for (ui::TControl* c : {static_cast<ui::TControl*>(edtAmountExt), static_cast<ui::TControl*>(cmbbxAmountType),
                          static_cast<ui::TControl*>(lblAmountExt), static_cast<ui::TControl*>(lblAmountType)}) {
    c->Enabled = ticked;
    // Disabled controls are dimmed to the theme's disabled opacity, enabled ones drawn fully
    // opaque.
    c->Opacity = ticked ? kEnabledOpacity : ui::kDisabledOpacity;
  }
  CheckButtonEnabled();
  Invalidate();
}

void TfrmCreateBIP::CheckButtonEnabled() {
  btnGenerate->Enabled =
      CanGenerate(edtAddress->Text(), edtAmount->Text(), chbxKIP21->IsChecked(), edtAmountExt->Text());
  Invalidate();
}

void TfrmCreateBIP::edtAmountValidating(ui::TControl& Sender, std::u16string& Text) {
  bool zeroAdded = false;
  // The text is replaced in place before the edit takes it, so typing ".5" into an empty edit
  // leaves "0.5".
  Text = FilterAmount(Text, zeroAdded);
  if (!zeroAdded) return;
  // After the edit has taken the text: the caret steps over the added "0".
  auto* edit = dynamic_cast<ui::TCustomEdit*>(&Sender);
  if (!edit) return;
  // If the form is destroyed before the queued step runs, the lock fails and the edit is not
  // touched.
  ui::ForceQueue([edit, alive = std::weak_ptr<int>(FAlive)] {
    if (alive.lock()) edit->SetCaretPosition(edit->CaretPosition() + 1);
  });
}

void TfrmCreateBIP::btnGenerateClick() {
  // Unticked, both fields are empty, so the link is built without the currency amount.
  const TKIP21Fields ext =
      KIP21Fields(chbxKIP21->IsChecked(), edtAmountExt->Text(), cmbbxAmountType->ItemIndex, cmbbxAmountType->Text());
  memoResult->SetText(payment::TBIPUtils::CreateKIP21(edtAddress->Text(), edtAmount->Text(), edtLabel->Text(),
                                                      edtMessage->Text(), ext.AmountExt, ext.AmountType));
  // Copy is only enabled by a first Generate and stays enabled afterwards.
  btnCopy->Enabled = true;
  Invalidate();
}

void TfrmCreateBIP::btnCopyClick() {
  auto clipboard = ui::PlatformServices::Current().Get<ui::IClipboardService>();
  // Without a clipboard service nothing is copied and no notice is shown.
  if (!clipboard) return;
  clipboard->SetClipboard(memoResult->Text());
  rectCopied->Visible = true;
  animOpacity->Start();
  if (!FCopyWatch) return;
  // The watcher gets the copied link and a callback that hides the notice; the callback checks
  // FAlive, so a call after the form is gone does nothing.
  FCopyWatch(memoResult->Text(), [this, alive = std::weak_ptr<int>(FAlive)] {
    if (!alive.lock()) return;
    rectCopied->Visible = false;
    Invalidate();
  });
}

void TfrmCreateBIP::btnExitClick() { Close(); }

}  // namespace forms
