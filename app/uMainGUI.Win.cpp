/*
 * Runs the main form. FormCreate builds the custom-scheme helper and the payment dispatcher, then
 * picks a mode from the command line. With no argument, it relaunches itself as administrator with
 * the "dummy" switch and closes. With that switch, it shows the window with its register,
 * unregister and link-generator buttons. With anything else, it hides from the taskbar, disables
 * the buttons, hands argument 1 to the dispatcher and closes when the dispatcher calls back. The
 * button and label pointers stay null until Loaded sets them, and FormCreate and ProcCommand use
 * them.
 */
#include "app/uMainGUI.h"

#include <windows.h>

#include "app/uBIPPlatform.Win.h"
#include "app/uClipboardGuard.Win.h"
#include "app/uMessages.h"
#include "app/uSchemeDialogs.h"
#include "base/ForcedQueue.h"
#include "base/win/CommandLine.Win.h"
#include "forms/uCreateBIPForm.h"
#include "qx/utils/QX.Utils.Application.Win.h"
#include "qx/utils/QX.Utils.Dialogs.h"
#include "qx/utils/QX.Utils.Form.h"
#include "qx/utils/QX.Utils.RunAsAdmin.Win.h"
#include "qx/utils/QX.Utils.Shutdown.Win.h"
#include "ui/win/Application.Win.h"

namespace {

// Reads the three command owners in the field order of TSchemeOwners.
app::TSchemeOwners ReadOwners(const qx::utils::TCustomScheme& iScheme) {
  using qx::utils::TSchemeCommand;
  return {iScheme.Owner(TSchemeCommand::MachineScheme), iScheme.Owner(TSchemeCommand::UserScheme),
          iScheme.Owner(TSchemeCommand::Application)};
}

// Switch that selects window mode; the administrator relaunch passes it.
constexpr char16_t kGuiSwitch[] = u"dummy";
constexpr char16_t kScheme[] = u"korvalcoin";
}  // namespace

// Binds the form's named events to members; Loaded wires the buttons by component name.
TfrmMain::TfrmMain() {
  BindHandler(u"FormCreate", [this] { FormCreate(); });
  BindHandler(u"FormDestroy", [this] { FormDestroy(); });
  BindHandler(u"btnExitClick", [this] { btnExitClick(); });
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::Loaded() {
  btnReg = &Component<ui::TButton>(u"btnReg");
  btnUnreg = &Component<ui::TButton>(u"btnUnreg");
  btnReg->OnClick = [this] { btnRegClick(); };
  btnUnreg->OnClick = [this] { btnUnregClick(); };
  btnCreateParam = &Component<ui::TButton>(u"btnCreateParam");
  btnCreateParam->OnClick = [this] { btnCreateParamClick(); };
  btnExit = &Component<ui::TButton>(u"btnExit");
  lblCreated = &Component<ui::TLabel>(u"lblCreated");
}

void TfrmMain::FormCreate() {
  FCustomScheme = std::make_unique<qx::utils::TCustomScheme>(kScheme, ui::ParamStr(0));
  FBIP = std::make_unique<payment::TBIPUtils>(app::CreateBIPPlatform());
  ui::Application& app = ui::Application::Current();
  // Prefixes the label's designed text; for example, a version V and a designed text T give
  // "Version V T".
  lblCreated->Text = u"Version " + qx::utils::GetApplicationVersion(app) + u" " + lblCreated->Text;
  if (ui::ParamCount() == 0) {
    // The relaunch and Close are queued, like the start question below, so they run after creation
    // has finished rather than from inside it.
    ui::ForceQueue([this] {
      qx::utils::RunSelfAsAdmin(kGuiSwitch, true);
      Close();
    });
    return;
  }
  ProcCommand();
}

void TfrmMain::ProcCommand() {
  if (qx::utils::GetCommandSwitch() == kGuiSwitch) {
    FCanVisible = true;
    // The start question is offered only while the scheme is not registered.
    if (!UpdateSchemeButtons()) {
      // After the window's creation has finished.
      ui::ForceQueue([this] {
        const auto question = app::StartQuestion(ReadOwners(*FCustomScheme), app::MessageCatalogue());
        // nullopt means all three commands already start this exe and pass it the link, so there
        // is nothing to ask.
        if (!question) return;
        qx::utils::QueryMessageDialog(*question, [this](bool iYes) {
          if (iYes) btnRegClick();
        });
      });
    }
    return;
  }
  // URI mode: no window, no taskbar button.
  {
    qx::utils::TFormUtils formUtils;
    formUtils.HideTaskbar();
  }
  btnReg->Enabled = false;
  btnUnreg->Enabled = false;
  btnCreateParam->Enabled = false;
  // Argument 1 is the link; the form closes once the dispatcher calls back.
  FBIP->SendToAddress(ui::ParamStr(1), [this] { Close(); });
}

void TfrmMain::btnCreateParamClick() {
  forms::TfrmCreateBIP::ShowSelf(StyleBook(), [this](const std::u16string& iLink, std::function<void()> iWithdraw) {
    // Created at the first copy and reused afterwards, so one watch exists and the timer's static
    // pointer stays on it.
    if (!FClipboardWatch) FClipboardWatch = std::make_unique<app::TClipboardWatch>();
    FClipboardWatch->Watch(iLink, std::move(iWithdraw));
  });
}

void TfrmMain::FormDestroy() {
  // The watch is released first, so its timer and static pointer are gone before the dispatcher
  // and the scheme helper.
  FClipboardWatch.reset();
  FBIP.reset();
  FCustomScheme.reset();
}

// Only window mode allows showing; the other modes stay hidden.
bool TfrmMain::CanShow() { return FCanVisible && Form::CanShow(); }

// Only the window mode shows the main window; the relaunch and a link's
// hand-off make its native window only when they close it.
bool TfrmMain::CreatesWindowAtOnce() const { return qx::utils::GetCommandSwitch() == kGuiSwitch; }

void TfrmMain::btnExitClick() { Close(); }

bool TfrmMain::UpdateSchemeButtons() {
  const bool registered = FCustomScheme->Registered();
  SetButtonEnabled(*btnReg, !registered);
  // Whatever of ours is there can be removed, also beside another program's keys.
  bool anyOurs = false;
  // Unregister stays available when any single command starts this exe, even if another program
  // owns the rest.
  for (auto c : qx::utils::kSchemeCommands) anyOurs |= FCustomScheme->Owner(c).Kind == qx::utils::TOwnerKind::ThisExe;
  SetButtonEnabled(*btnUnreg, anyOurs);
  return registered;
}

void TfrmMain::btnRegClick() {
  // A failed Register leaves the buttons unchanged.
  if (!FCustomScheme->Register()) {
    qx::utils::ShowErrorDialog(app::GetMessageText(app::MSG_REGISTER_FAILED));
    return;
  }
  UpdateSchemeButtons();
  // A non-empty foreign choice means Windows' per-user choice still sends links elsewhere; the
  // restart question follows in either case.
  app::AfterRegister(FCustomScheme->ForeignUserChoice(), app::MessageCatalogue(), [this] { AskRestart(); });
}

void TfrmMain::AskRestart() {
  qx::utils::QueryMessageDialog(app::GetMessageText(app::MSG_REGISTER_SUCCEEDED_ASK_RESTART), [](bool iYes) {
    // Reboots only on yes; no just closes the dialog.
    if (iYes) qx::utils::RebootWindows();
  });
}

void TfrmMain::btnUnregClick() {
  // Unregister runs first; the report then reads the scheme's key locations to name what was left.
  const auto report = app::UnregisterReport(*FCustomScheme, FCustomScheme->Unregister(), app::MessageCatalogue());
  if (report.Error) {
    qx::utils::ShowErrorDialog(report.Text);
    return;
  }
  UpdateSchemeButtons();
  qx::utils::ShowInfoDialog(report.Text);
}
