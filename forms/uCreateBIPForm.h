#pragma once
// The link generator window: address, amount, label, message and, with the
// KIP21 box ticked, an amount in another currency; Generate builds the link,
// Copy puts it on the clipboard with a fading notice.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ui/controls/Label.h"
#include "ui/controls/Layout.h"
#include "ui/form/Form.h"

namespace ui {
class TButton;
class TCheckBox;
class TComboBox;
class TCustomEdit;
class TFloatAnimation;
class TLabel;
class TLayout;
class TMemo;
class TRoundRect;
class TStyleBook;
}  // namespace ui

namespace forms {

// The amount filter: keeps the digits 0-9 and the first "."; a text that then
// begins with "." gets a "0" in front, and `zeroAdded` tells so.
std::u16string FilterAmount(std::u16string_view text, bool& zeroAdded);

// Generate is enabled when the address is not empty and either the amount is
// not empty or the KIP21 box is ticked with an amount in currency.
bool CanGenerate(std::u16string_view address, std::u16string_view amount, bool kip21, std::u16string_view amountExt);

// The amount in currency and the currency code that Generate passes on:
// both empty unless the box is ticked; the code only with an item selected.
struct TKIP21Fields {
  std::u16string AmountExt;
  std::u16string AmountType;
};
TKIP21Fields KIP21Fields(bool kip21, const std::u16string& amountExt, int itemIndex, const std::u16string& itemText);

// Told of each link Copy put on the clipboard, with a way to take the
// "Copied" notice back.
using TCopyWatch = std::function<void(const std::u16string& iLink, std::function<void()> iWithdrawNotice)>;

class TfrmCreateBIP : public ui::Form {
 public:
  TfrmCreateBIP();
  ~TfrmCreateBIP() override;

  // Opens a new window modally with the style book and returns when it has
  // closed; the window is freed exactly once.
  static void ShowSelf(std::shared_ptr<ui::TStyleBook> iStyleBook, TCopyWatch iCopyWatch = {});

 protected:
  void Loaded() override;

 private:
  void FormCreate();
  void FormClose(ui::TCloseAction& Action);
  void chbxKIP21Change();
  void CheckButtonEnabled();
  void edtAmountValidating(ui::TControl& Sender, std::u16string& Text);
  void btnGenerateClick();
  void btnCopyClick();
  void btnExitClick();
  // The result box's QR code commands, beside its standard ones (Windows only).
  void AddQRCodeMenu();

  ui::TLayout* layoutEditBase = nullptr;
  ui::TLabel* lblAmountExt = nullptr;
  ui::TLabel* lblAmountType = nullptr;
  ui::TCustomEdit* edtAddress = nullptr;
  ui::TCustomEdit* edtAmount = nullptr;
  ui::TCustomEdit* edtLabel = nullptr;
  ui::TCustomEdit* edtMessage = nullptr;
  ui::TCustomEdit* edtAmountExt = nullptr;
  ui::TCheckBox* chbxKIP21 = nullptr;
  ui::TComboBox* cmbbxAmountType = nullptr;
  ui::TMemo* memoResult = nullptr;
  ui::TButton* btnCopy = nullptr;
  ui::TButton* btnExit = nullptr;
  ui::TButton* btnGenerate = nullptr;
  ui::TLayout* layoutCopyBase = nullptr;
  ui::TRoundRect* rectCopied = nullptr;
  ui::TFloatAnimation* animOpacity = nullptr;
  TCopyWatch FCopyWatch;
  // Queued steps hold it weakly, so they do nothing once the window is gone.
  std::shared_ptr<int> FAlive = std::make_shared<int>();
};

}  // namespace forms
