#pragma once
// The main window. It decides while being created what this process is:
// the relaunch with administrator rights (no argument), the window with its
// commands ("dummy"), or the hand-off of a payment link (anything else).
#include <memory>

#include "payment/uBIP.Dispatch.h"
#include "qx/utils/QX.Utils.CustomScheme.h"
#include "ui/controls/Button.h"
#include "ui/controls/Label.h"
#include "ui/form/Form.h"

// Enabled state and the opacity that shows it: 1.0 enabled, 0.5 disabled.
void SetButtonEnabled(ui::TButton& button, bool enabled);

namespace app {
class TClipboardWatch;
}

class TfrmMain : public ui::Form {
 public:
  TfrmMain();
  ~TfrmMain() override;
  bool CanShow() override;
  bool CreatesWindowAtOnce() const override;

 protected:
  void Loaded() override;

 private:
  void FormCreate();
  void FormDestroy();
  void ProcCommand();
  void btnExitClick();
  void btnRegClick();
  void btnUnregClick();
  void btnCreateParamClick();
  // Register while not registered, Unregister while any command starts this
  // exe; returns whether the scheme is registered.
  bool UpdateSchemeButtons();
  // After a successful Register: the default-apps notice when it applies, then the restart question.
  void AskRestart();

  ui::TButton* btnReg = nullptr;
  ui::TButton* btnUnreg = nullptr;
  ui::TButton* btnCreateParam = nullptr;
  ui::TButton* btnExit = nullptr;
  ui::TLabel* lblCreated = nullptr;
  bool FCanVisible = false;
  std::unique_ptr<payment::TBIPUtils> FBIP;
  std::unique_ptr<qx::utils::TCustomScheme> FCustomScheme;
  // Watches the generator's copied links; made at the first copy.
  std::unique_ptr<app::TClipboardWatch> FClipboardWatch;
};
