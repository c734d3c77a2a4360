// The taskbar icon click fix in-process, over real windows and messages:
// form windows subclassed at their first activation, activation handled
// without the deactivation notice, the skipped cases, the focus step, the
// application window's close during termination, odd parameters, and unit
// end with subclassed windows still alive.
#include "qx/fix/QX.Fix.TaskbarIconClick.Win.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "base/ForcedQueue.h"
#include "base/MessageManager.h"
#include "support/MessagePump.Win.h"
#include "support/OpenPopup.h"
#include "support/OtherWindow.Win.h"
#include "support/SourceResources.h"
#include "ui/controls/ComboBox.h"
#include "ui/form/PopupForm.h"
#include "ui/form/Screen.h"
#include "ui/win/Application.Win.h"
#include "ui/win/Host.Win.h"
#include "ui/win/WinWindowHandle.Win.h"

namespace {

using namespace std::chrono_literals;
namespace fix = qx::fix::taskbar_icon_click;

const char* const kLayout = R"({
  "form": {"caption": "Fix test", "clientWidth": 400, "clientHeight": 300, "borderStyle": "Single",
           "borderIcons": ["SystemMenu", "Minimize"], "placement": "ScreenCenter", "styleBook": "styleJet"},
  "children": [{"kind": "combobox", "name": "cmbbx", "position": [8, 100], "size": [200, 22]}]})";

HWND Wnd(const ui::Form& f) { return reinterpret_cast<HWND>(f.Handle()); }
LONG_PTR ProcOf(HWND hwnd) { return GetWindowLongPtrW(hwnd, GWLP_WNDPROC); }
LONG_PTR FixProc() { return reinterpret_cast<LONG_PTR>(&fix::WndProc); }

struct TestForm {
  std::unique_ptr<ui::Form> form = std::make_unique<ui::Form>();
  ui::TComboBox* combo = nullptr;
  explicit TestForm(bool show = true) {
    form->Create(nlohmann::json::parse(kLayout));
    combo = &form->Component<ui::TComboBox>(u"cmbbx");
    combo->Items = {u"EUR", u"JPY", u"USD"};
    if (show) form->Show();
  }
  ~TestForm() {
    form->Destroy();
    form.reset();
    testsupport::PumpFor(20ms);
  }
  HWND hwnd() const { return Wnd(*form); }
};

class TaskbarIconClick : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ui::InstallWindowsHost();
    testsupport::InstallSourceResourceReader();
    fix::UnitStart();
  }
  static void TearDownTestSuite() { fix::UnitEnd(); }

  void SetUp() override {
    a = std::make_unique<TestForm>();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return GetActiveWindow() == a->hwnd(); }));
  }
  void TearDown() override { a.reset(); }

  std::unique_ptr<TestForm> a;
};

TEST_F(TaskbarIconClick, AFormWindowIsSubclassedAtItsFirstActivationAndStillFound) {
  EXPECT_EQ(ProcOf(a->hwnd()), FixProc());
  EXPECT_EQ(ui::TWinWindowHandle::FormOf(a->hwnd()), a->form.get());
  // Windows without a form are left alone, the application window too.
  const ui::UniqueWindow other = testsupport::OtherProgramWindow();
  SetForegroundWindow(other.get());
  testsupport::PumpFor(50ms);
  EXPECT_NE(ProcOf(other.get()), FixProc());
  const HWND app = reinterpret_cast<HWND>(ui::Application::Current().Handle());
  SendMessageW(app, WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_NE(ProcOf(app), FixProc());
}

TEST_F(TaskbarIconClick, LosingActivationClosesThePopupsButTheFormIsNotDeactivated) {
  const ui::UniqueWindow other = testsupport::OtherProgramWindow();
  SetForegroundWindow(a->hwnd());
  ASSERT_TRUE(testsupport::PumpUntil([&] { return GetActiveWindow() == a->hwnd(); }));
  const int activations = a->form->ActivateCount();
  a->combo->DropDown();
  ASSERT_TRUE(a->combo->DroppedDown());
  SetForegroundWindow(other.get());
  ASSERT_TRUE(testsupport::PumpUntil([&] { return !a->combo->DroppedDown(); }));
  EXPECT_EQ(a->form->DeactivateCount(), 0);
  EXPECT_EQ(ui::TScreen::Current().ActiveForm(), a->form.get());

  SetForegroundWindow(a->hwnd());
  ASSERT_TRUE(testsupport::PumpUntil([&] { return a->form->ActivateCount() == activations + 1; }));
  // Activated while minimised: not told.
  EXPECT_EQ(SendMessageW(a->hwnd(), WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 1), 0), 0);
  EXPECT_EQ(SendMessageW(a->hwnd(), WM_ACTIVATE, MAKEWPARAM(WA_CLICKACTIVE, 1), 0), 0);
  EXPECT_EQ(a->form->ActivateCount(), activations + 1);
  EXPECT_EQ(SendMessageW(a->hwnd(), WM_ACTIVATE, MAKEWPARAM(WA_CLICKACTIVE, 0), 0), 0);
  EXPECT_EQ(a->form->ActivateCount(), activations + 2);
}

TEST_F(TaskbarIconClick, PopupRecreatingAndFlaggedFormsAreLeftAlone) {
  const auto inactive = MAKEWPARAM(WA_INACTIVE, 0);
  a->combo->DropDown();
  ASSERT_TRUE(a->combo->DroppedDown());
  const HWND popup = Wnd(*testsupport::OpenPopupForm());
  const auto counts = [&] { return std::make_pair(a->form->ActivateCount(), a->form->DeactivateCount()); };
  const auto before = counts();

  // The popup form's own window.
  EXPECT_EQ(SendMessageW(popup, WM_ACTIVATE, inactive, 0), 0);
  EXPECT_EQ(SendMessageW(popup, WM_ACTIVATE, WA_ACTIVE, 0), 0);
  EXPECT_EQ(ProcOf(popup), FixProc());
  EXPECT_TRUE(a->combo->DroppedDown());

  // A form whose window handle has the disable-deactivate flag.
  ui::TWinWindowHandle::Of(*a->form)->SetDisableDeactivate(true);
  EXPECT_EQ(SendMessageW(a->hwnd(), WM_ACTIVATE, inactive, 0), 0);
  EXPECT_EQ(SendMessageW(a->hwnd(), WM_ACTIVATE, WA_ACTIVE, 0), 0);
  ui::TWinWindowHandle::Of(*a->form)->SetDisableDeactivate(false);
  EXPECT_TRUE(a->combo->DroppedDown());

  // A form being recreated (hidden, so activation stays where it is): its
  // new window is told while the state holds.
  TestForm b(false);
  LRESULT duringRecreation = -1;
  bool recreating = false;
  auto& m = ui::TMessageManager::DefaultManager();
  const int id = m.SubscribeToMessage<ui::TAfterCreateFormHandle>([&](const void*, const ui::TAfterCreateFormHandle& e) {
    if (e.form != b.form.get()) return;
    recreating = e.form->HasFormState(ui::TFormState::Recreating);
    duringRecreation = SendMessageW(Wnd(*e.form), WM_ACTIVATE, inactive, 0);
  });
  a->combo->DropDown();
  ASSERT_TRUE(a->combo->DroppedDown());
  b.form->RecreateHandle();
  m.Unsubscribe(id);
  EXPECT_TRUE(recreating);
  EXPECT_EQ(duringRecreation, 0);
  EXPECT_TRUE(a->combo->DroppedDown());
  EXPECT_EQ(counts(), before);
  EXPECT_EQ(b.form->DeactivateCount(), 0);

  // The same message to a form in none of these states closes the popups.
  EXPECT_EQ(SendMessageW(b.hwnd(), WM_ACTIVATE, inactive, 0), 0);
  EXPECT_FALSE(a->combo->DroppedDown());
  EXPECT_EQ(b.form->DeactivateCount(), 0);
}

TEST_F(TaskbarIconClick, AShownActiveFormGetsTheFocusAfterTheEvent) {
  testsupport::PumpFor(30ms);
  ASSERT_TRUE(ui::ForcedQueueEmpty());
  ui::TScreen::Current().SetActiveForm(a->form.get());
  // Hiding, and showing a window that is not the active form's: nothing queued.
  SendMessageW(a->hwnd(), WM_SHOWWINDOW, FALSE, 0);
  EXPECT_TRUE(ui::ForcedQueueEmpty());
  TestForm b;
  testsupport::PumpFor(30ms);
  ui::TScreen::Current().SetActiveForm(a->form.get());
  SendMessageW(b.hwnd(), WM_SHOWWINDOW, TRUE, 0);
  EXPECT_TRUE(ui::ForcedQueueEmpty());

  SetForegroundWindow(a->hwnd());
  testsupport::PumpFor(30ms);
  SetFocus(nullptr);
  SendMessageW(a->hwnd(), WM_SHOWWINDOW, TRUE, 0);
  EXPECT_FALSE(ui::ForcedQueueEmpty());
  EXPECT_NE(GetFocus(), a->hwnd()) << "not before the current event ends";
  ASSERT_TRUE(testsupport::PumpUntil([&] { return GetFocus() == a->hwnd(); }));
}

TEST_F(TaskbarIconClick, OddParametersNeitherCrashNorBreakTheChain) {
  for (WPARAM w : {WPARAM{0}, WPARAM{1}, WPARAM{2}, WPARAM{3}, WPARAM{0x10000}, WPARAM{0xFFFF}, ~WPARAM{0},
                   WPARAM{0x7FFFFFFF}}) {
    EXPECT_EQ(SendMessageW(a->hwnd(), WM_ACTIVATE, w, 0x1234), 0) << w;
  }
  // A hook call with a negative code, or without a record, is passed on.
  fix::HookProc(-1, 0, 0);
  fix::HookProc(HC_ACTION, 0, 0);
  // WM_SHOWWINDOW to a window of another thread: not this thread's hook.
  std::thread other([] {
    const ui::UniqueWindow w = testsupport::OtherProgramWindow();
    SendMessageW(w.get(), WM_SHOWWINDOW, TRUE, 0);
    SendMessageW(w.get(), WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_NE(ProcOf(w.get()), FixProc());
  });
  other.join();
  EXPECT_TRUE(ui::ForcedQueueEmpty());
  // The chain still works: a new form is subclassed and activation still counts.
  TestForm b;
  ASSERT_TRUE(testsupport::PumpUntil([&] { return ProcOf(b.hwnd()) == FixProc(); }));
  SetForegroundWindow(b.hwnd());
  EXPECT_TRUE(testsupport::PumpUntil([&] { return ui::TScreen::Current().ActiveForm() == b.form.get(); }));
}

TEST_F(TaskbarIconClick, AtUnitEndSubclassedWindowsGetTheirProceduresBack) {
  const HWND hwnd = a->hwnd();
  ASSERT_EQ(ProcOf(hwnd), FixProc());
  fix::UnitEnd();
  EXPECT_NE(ProcOf(hwnd), FixProc());
  // Messages reach the toolkit's own procedure again: it tells the form of
  // the deactivation, which the fix would not.
  const int deactivations = a->form->DeactivateCount();
  SendMessageW(hwnd, WM_ACTIVATE, WA_INACTIVE, 0);
  EXPECT_EQ(a->form->DeactivateCount(), deactivations + 1);
  EXPECT_EQ(ui::TWinWindowHandle::FormOf(hwnd), a->form.get());
  // A new form is not subclassed any more.
  TestForm b;
  SendMessageW(b.hwnd(), WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_NE(ProcOf(b.hwnd()), FixProc());
  fix::UnitStart();
}

// A main window that will not close, so closing the application window
// does not end the application by itself.
class StayingMainForm : public ui::Form {
 public:
  StayingMainForm() {
    BindHandler(u"FormCreate", ui::TNotifyEvent([] {}));
    BindHandler(u"FormDestroy", ui::TNotifyEvent([] {}));
    BindHandler(u"btnExitClick", ui::TNotifyEvent([] {}));
    OnClose = [](ui::TCloseAction& action) { action = ui::TCloseAction::caNone; };
  }
  bool CanShow() override { return false; }
};

// Last: the application stays terminated.
TEST_F(TaskbarIconClick, TheApplicationWindowGoesWhenClosedDuringTermination) {
  ui::Application& app = ui::Application::Current();
  app.CreateForm<StayingMainForm>(u"frmMain");
  const HWND appWindow = reinterpret_cast<HWND>(app.Handle());
  SendMessageW(appWindow, WM_CLOSE, 0, 0);
  testsupport::PumpFor(100ms);
  EXPECT_TRUE(IsWindow(appWindow)) << "not terminating: the step does nothing";
  app.Terminate();
  SendMessageW(appWindow, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(appWindow)) << "after the current event";
  ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(appWindow); }));
  app.Run();  // returns at once, freeing the forms
}

}  // namespace
