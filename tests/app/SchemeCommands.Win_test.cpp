// The registration commands of the real program in GUI mode, its dialogs
// answered by the dialog robot. The restart question is only ever answered
// No: the test prefix must never see a restart.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <memory>

#include "app/uMessages.h"
#include "app/uSchemeDialogs.h"
#include "base/Text.h"
#include "base/win/LocaleService.Win.h"
#include "base/win/UniqueHandle.Win.h"
#include "base/win/WinText.Win.h"
#include "qx/utils/QX.Utils.CustomScheme.h"
#include "qx/utils/QX.Utils.Registry.Win.h"
#include "support/Click.Win.h"
#include "support/FormInspection.Win.h"
#include "support/Process.Win.h"
#include "support/RegistrySandbox.Win.h"
#include "support/Robot.Win.h"
#include "support/ScopedService.h"
#include "ui/win/WinWindowHandle.Win.h"

namespace {

using namespace std::chrono_literals;
using testsupport::RobotClick;

constexpr auto kShowTimeout = 20s;
constexpr auto kExitTimeout = 20s;

// The scheme key is checked and removed under both HKLM and HKCU. Its command subkey's default
// value holds the command line that opens the scheme.
const std::u16string kSchemeKey = u"SOFTWARE\\Classes\\korvalcoin\\";
const std::u16string kAppKey = u"SOFTWARE\\Classes\\Applications\\krvl-scheme.exe\\";
const std::u16string kCommandKey = kSchemeKey + u"shell\\open\\command\\";
const std::u16string kUserChoice =
    u"Software\\Microsoft\\Windows\\Shell\\Associations\\UrlAssociations\\korvalcoin";

// RegDeleteTreeW removes a key's subkeys and values but keeps the key itself, so RegDeleteKeyW
// follows to drop the now-empty key. Results are ignored, because keys that are already missing
// are the normal case.
void RemoveRegistration() {
  RegDeleteTreeW(HKEY_CURRENT_USER, ui::W(kUserChoice));
  for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
    RegDeleteTreeW(root, ui::W(kSchemeKey));
    RegDeleteKeyW(root, ui::W(kSchemeKey));
  }
  RegDeleteTreeW(HKEY_LOCAL_MACHINE, ui::W(kAppKey));
  RegDeleteKeyW(HKEY_LOCAL_MACHINE, ui::W(kAppKey));
}

// Looks at the scheme key in both hives and at the application key under HKLM; the UserChoice key
// is not counted.
bool AnyRegistrationKey() {
  return qx::utils::RegKeyExists(HKEY_LOCAL_MACHINE, kSchemeKey) ||
         qx::utils::RegKeyExists(HKEY_CURRENT_USER, kSchemeKey) || qx::utils::RegKeyExists(HKEY_LOCAL_MACHINE, kAppKey);
}

// window stays null when the process did not start or showed no form within the show timeout.
struct Gui {
  testsupport::Child process;
  HWND window = nullptr;
};

Gui StartGui() {
  Gui gui;
  gui.process = testsupport::StartProcess(u"\"" + testsupport::BinPath(u"krvl-scheme.exe") + u"\" dummy");
  if (gui.process.Started()) {
    gui.window = testsupport::WaitForVisibleWindow(gui.process.Pid(), ui::kFormWindowClass, kShowTimeout);
  }
  return gui;
}

// Equality and printing let EXPECT_EQ compare whole button states and show both sides when they
// differ.
struct Buttons {
  bool regEnabled, unregEnabled;
  double regOpacity, unregOpacity;
  friend bool operator==(const Buttons&, const Buttons&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Buttons& b) {
    return os << "reg " << b.regEnabled << "/" << b.regOpacity << ", unreg " << b.unregEnabled << "/"
              << b.unregOpacity;
  }
};
// Unregistered means Register is usable at full opacity and Unregister is disabled at half;
// registered is the mirror image.
constexpr Buttons kUnregisteredButtons{true, false, 1.0, 0.5};
constexpr Buttons kRegisteredButtons{false, true, 0.5, 1.0};

Buttons ButtonsOf(HWND window) {
  const auto inspection = testsupport::InspectForm(window);
  // A failed inspection gives all false and 0.0, which equals neither constant, so the compare
  // that follows fails.
  if (!inspection) return {};
  const auto reg = testsupport::ControlOf(*inspection, "btnReg");
  const auto unreg = testsupport::ControlOf(*inspection, "btnUnreg");
  // A control or field missing from the inspection reads as disabled with opacity 0.0.
  return {reg.value("enabled", false), unreg.value("enabled", false), reg.value("opacity", 0.0),
          unreg.value("opacity", 0.0)};
}

// A mouse click on the middle of a windowless button, as the user gives it.
void Click(HWND window, const std::string& name) {
  const auto centre = testsupport::ControlCentre(window, name);
  // ASSERT in a void function only returns from it; the calling test goes on and fails on its next
  // check.
  ASSERT_TRUE(centre.has_value());
  testsupport::PostClick(window, *centre);
}

class SchemeCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // Leftover keys from an earlier run would change which question the program asks first, so
    // they are removed before each test.
    RemoveRegistration();
    // The texts the program shows, in the language the prefix gives it.
    testsupport::ScopedService<ui::ILocaleService> locale(std::make_shared<ui::TWinLocaleService>());
    app::TMessageCatalogue catalogue;
    // Only these four ids are filled; every other entry of texts stays empty.
    for (auto id : {app::MSG_ASK_REGISTER, app::MSG_REGISTER_SUCCEEDED_ASK_RESTART, app::MSG_REGISTER_FAILED,
                    app::MSG_UNREGISTER_SUCCEEDED}) {
      texts[id] = catalogue.GetMessageText(id);
    }
  }
  void TearDown() override { RemoveRegistration(); }

  // A text of the catalogue with its argument, in the program's language.
  static std::u16string Format(app::TMessageId id, const std::u16string& argument) {
    // A fresh scoped locale service is installed for each call, so the catalogue formats in the
    // same language the program uses.
    testsupport::ScopedService<ui::ILocaleService> locale(std::make_shared<ui::TWinLocaleService>());
    return app::TMessageCatalogue().FormatMessageText(id, {argument});
  }
  static std::u16string Text(app::TMessageId id) {
    testsupport::ScopedService<ui::ILocaleService> locale(std::make_shared<ui::TWinLocaleService>());
    return app::TMessageCatalogue().GetMessageText(id);
  }
  static std::u16string Notepad() {
    // notepad.exe in the Windows directory serves as a program that exists and is not this one.
    wchar_t windows[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);
    return ui::U16(windows) + u"\\notepad.exe";
  }

  // Indexed by message id, with room for every id up to MSG_CONFIRM_SEND_CONVERTED.
  std::u16string texts[app::MSG_CONFIRM_SEND_CONVERTED + 1];
};

// The phases run one after another on the shared registry. Each GUI is sent WM_CLOSE when its
// phase ends, but all three are waited on only at the end.
TEST_F(SchemeCommands, StartQuestionRegisterRestartQuestionAndUnregister) {
  // No to the start question: nothing is written.
  Gui declined = StartGui();
  ASSERT_NE(declined.window, nullptr);
  // The question belongs to the shown main window.
  const HWND box = testsupport::WaitForVisibleWindow(declined.process.Pid(), L"#32770", kShowTimeout);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(GetWindow(box, GW_OWNER), declined.window);
  auto seen = testsupport::AnswerNextDialog(declined.process.Pid(), RobotClick::No);
  ASSERT_TRUE(seen.Clicked());
  EXPECT_TRUE(seen.text == texts[app::MSG_ASK_REGISTER]);
  EXPECT_EQ(seen.buttons, (std::vector<int>{IDYES, IDNO}));
  EXPECT_FALSE(AnyRegistrationKey());
  EXPECT_EQ(ButtonsOf(declined.window), kUnregisteredButtons);
  PostMessageW(declined.window, WM_CLOSE, 0, 0);

  // A failing write: under a volatile per-user scheme key no lasting subkey
  // can be made. The error is shown and the buttons stay.
  ui::UniqueKey blocker = testsupport::CreateVolatileKey(HKEY_CURRENT_USER, kSchemeKey);
  ASSERT_TRUE(blocker);
  ASSERT_FALSE(qx::utils::RegKeyExists(HKEY_LOCAL_MACHINE, kSchemeKey));  // so the first box asks to register
  Gui failing = StartGui();
  ASSERT_NE(failing.window, nullptr);
  ASSERT_TRUE(testsupport::AnswerNextDialog(failing.process.Pid(), RobotClick::Yes).Clicked());
  seen = testsupport::AnswerNextDialog(failing.process.Pid(), RobotClick::Ok);
  ASSERT_TRUE(seen.Clicked());
  EXPECT_TRUE(seen.text == texts[app::MSG_REGISTER_FAILED]);
  EXPECT_EQ(ButtonsOf(failing.window), kUnregisteredButtons);
  PostMessageW(failing.window, WM_CLOSE, 0, 0);
  // The blocking key is closed before RemoveRegistration deletes it, leaving the next phase with
  // no keys at all.
  blocker.reset();
  RemoveRegistration();

  // Yes registers and asks to restart; No keeps everything running.
  ASSERT_FALSE(AnyRegistrationKey());  // so the first box is the start question
  Gui accepted = StartGui();
  ASSERT_NE(accepted.window, nullptr);
  ASSERT_TRUE(testsupport::AnswerNextDialog(accepted.process.Pid(), RobotClick::Yes).Clicked());
  seen = testsupport::AnswerNextDialog(accepted.process.Pid(), RobotClick::No);
  ASSERT_TRUE(seen.Clicked());
  EXPECT_TRUE(seen.text == texts[app::MSG_REGISTER_SUCCEEDED_ASK_RESTART]);
  EXPECT_EQ(seen.buttons, (std::vector<int>{IDYES, IDNO}));
  const std::u16string exe = testsupport::BinPath(u"krvl-scheme.exe");
  EXPECT_TRUE(qx::utils::TCustomScheme(u"korvalcoin", exe).Registered());
  EXPECT_TRUE(qx::utils::TCustomScheme::GetAppPath(u"korvalcoin") == exe);
  EXPECT_EQ(ButtonsOf(accepted.window), kRegisteredButtons);
  // STILL_ACTIVE as the exit code means the process is still running, so answering No to the
  // restart question did not end it.
  EXPECT_EQ(accepted.process.ExitCode(), static_cast<DWORD>(STILL_ACTIVE));

  // Unregister removes it, says so and swaps the buttons back.
  Click(accepted.window, "btnUnreg");
  seen = testsupport::AnswerNextDialog(accepted.process.Pid(), RobotClick::Ok);
  ASSERT_TRUE(seen.Clicked());
  EXPECT_TRUE(seen.text == texts[app::MSG_UNREGISTER_SUCCEEDED]);
  EXPECT_EQ(seen.buttons, std::vector<int>{IDOK});
  EXPECT_FALSE(AnyRegistrationKey());
  EXPECT_EQ(ButtonsOf(accepted.window), kUnregisteredButtons);
  PostMessageW(accepted.window, WM_CLOSE, 0, 0);

  // Each of the three processes must have ended on its WM_CLOSE with exit code 0.
  for (auto* gui : {&declined, &failing, &accepted}) {
    EXPECT_TRUE(gui->process.WaitExit(kExitTimeout));
    EXPECT_EQ(gui->process.ExitCode(), 0u);
  }
}

TEST_F(SchemeCommands, TheStartQuestionNamesAnotherProgramOrAMissingOneWhole) {
  // Another program for this user: No leaves its command as it was.
  const std::u16string other = u"\"" + Notepad() + u"\" \"%1\"";
  ASSERT_TRUE(qx::utils::WriteRegString(HKEY_CURRENT_USER, kCommandKey, u"", other));
  Gui declined = StartGui();
  ASSERT_NE(declined.window, nullptr);
  auto seen = testsupport::AnswerNextDialog(declined.process.Pid(), RobotClick::No);
  ASSERT_TRUE(seen.Clicked());
  // Comparing as UTF-8 lets EXPECT_EQ print both texts when they differ; the expected text uses
  // the same DisplayText form of the path as the program's message.
  EXPECT_EQ(ui::ToUtf8(seen.text), ui::ToUtf8(Format(app::MSG_ASK_REGISTER_OTHER_PROGRAM, app::DisplayText(Notepad()))));
  EXPECT_TRUE(qx::utils::ReadRegText(HKEY_CURRENT_USER, kCommandKey, u"").Text == other);
  // Declining creates no machine-wide key.
  EXPECT_FALSE(qx::utils::RegKeyExists(HKEY_LOCAL_MACHINE, kSchemeKey));
  PostMessageW(declined.window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(declined.process.WaitExit(kExitTimeout));

  // A long path of odd characters that no longer exists: shown whole; Yes registers this program.
  RemoveRegistration();
  // The 300 'w' characters push the path past the 260-character MAX_PATH. The katakana, ampersand,
  // quotes, "%1" and "%s" sit in the path as plain characters, and the expected text is built
  // through the same Format, so both sides must carry them unchanged.
  const std::u16string gone = u"C:\\Gone Wallet\\" + std::u16string(300, u'w') + u"\\\u30A6\u30A9 & 'x' %1 %s.exe";
  // This time the stale command is written machine-wide, not per user.
  ASSERT_TRUE(qx::utils::WriteRegString(HKEY_LOCAL_MACHINE, kCommandKey, u"", u"\"" + gone + u"\" \"%1\""));
  Gui accepted = StartGui();
  ASSERT_NE(accepted.window, nullptr);
  seen = testsupport::AnswerNextDialog(accepted.process.Pid(), RobotClick::Yes);
  ASSERT_TRUE(seen.Clicked());
  EXPECT_EQ(ui::ToUtf8(seen.text), ui::ToUtf8(Format(app::MSG_ASK_REGISTER_MISSING_PROGRAM, app::DisplayText(gone))));
  seen = testsupport::AnswerNextDialog(accepted.process.Pid(), RobotClick::No);
  EXPECT_TRUE(seen.text == texts[app::MSG_REGISTER_SUCCEEDED_ASK_RESTART]);
  EXPECT_TRUE(qx::utils::TCustomScheme(u"korvalcoin", testsupport::BinPath(u"krvl-scheme.exe")).Registered());
  EXPECT_EQ(ButtonsOf(accepted.window), kRegisteredButtons);
  PostMessageW(accepted.window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(accepted.process.WaitExit(kExitTimeout));
}

TEST_F(SchemeCommands, UnregisterLeavesAnotherProgramsKeyAndSaysWhich) {
  const std::u16string exe = testsupport::BinPath(u"krvl-scheme.exe");
  // The library registers this program directly, and the per-user command is then pointed at
  // another program.
  ASSERT_TRUE(qx::utils::TCustomScheme(u"korvalcoin", exe).Register());
  const std::u16string other = u"\"" + Notepad() + u"\" \"%1\"";
  ASSERT_TRUE(qx::utils::WriteRegString(HKEY_CURRENT_USER, kCommandKey, u"", other));
  Gui gui = StartGui();
  ASSERT_NE(gui.window, nullptr);
  ASSERT_TRUE(testsupport::AnswerNextDialog(gui.process.Pid(), RobotClick::No).Clicked());
  // Not registered, yet the machine's keys are ours and can go.
  EXPECT_EQ(ButtonsOf(gui.window), (Buttons{true, true, 1.0, 1.0}));
  Click(gui.window, "btnUnreg");
  const auto seen = testsupport::AnswerNextDialog(gui.process.Pid(), RobotClick::Ok);
  ASSERT_TRUE(seen.Clicked());
  // The expected report puts the key left behind on one line, then CRLF and two spaces, then the
  // line naming its owner.
  const std::u16string left = u"HKEY_CURRENT_USER\\SOFTWARE\\Classes\\korvalcoin\r\n  " +
                              Format(app::MSG_OWNER_OTHER_PROGRAM, app::DisplayText(Notepad()));
  EXPECT_EQ(ui::ToUtf8(seen.text), ui::ToUtf8(Format(app::MSG_UNREGISTER_LEFT_KEYS, left)));
  EXPECT_FALSE(qx::utils::RegKeyExists(HKEY_LOCAL_MACHINE, kSchemeKey));
  EXPECT_FALSE(qx::utils::RegKeyExists(HKEY_LOCAL_MACHINE, kAppKey));
  EXPECT_TRUE(qx::utils::ReadRegText(HKEY_CURRENT_USER, kCommandKey, u"").Text == other);
  // The per-user key is left whole, its DefaultIcon subkey included, not just its command.
  EXPECT_TRUE(qx::utils::RegKeyExists(HKEY_CURRENT_USER, kSchemeKey + u"DefaultIcon\\"));
  EXPECT_EQ(ButtonsOf(gui.window), kUnregisteredButtons);
  PostMessageW(gui.window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(gui.process.WaitExit(kExitTimeout));
}

TEST_F(SchemeCommands, AfterRegisterWindowsOwnChoiceElsewhereIsToldBeforeTheRestartQuestion) {
  // A per-user UserChoice ProgId naming another handler is present before the program starts.
  ASSERT_TRUE(qx::utils::WriteRegString(HKEY_CURRENT_USER, kUserChoice + u"\\UserChoice", u"ProgId", u"OtherWallet.Url"));
  Gui gui = StartGui();
  ASSERT_NE(gui.window, nullptr);
  // Yes to the start question registers; the next box is the question about that choice, asked
  // before the restart question.
  ASSERT_TRUE(testsupport::AnswerNextDialog(gui.process.Pid(), RobotClick::Yes).Clicked());
  // No: nothing is launched, the restart question follows.
  auto seen = testsupport::AnswerNextDialog(gui.process.Pid(), RobotClick::No);
  ASSERT_TRUE(seen.Clicked());
  EXPECT_EQ(ui::ToUtf8(seen.text), ui::ToUtf8(Format(app::MSG_DEFAULT_APP_ELSEWHERE, u"OtherWallet.Url")));
  EXPECT_EQ(seen.buttons, (std::vector<int>{IDYES, IDNO}));
  seen = testsupport::AnswerNextDialog(gui.process.Pid(), RobotClick::No);
  EXPECT_TRUE(seen.text == texts[app::MSG_REGISTER_SUCCEEDED_ASK_RESTART]);
  // The system's choice is never written.
  EXPECT_TRUE(qx::utils::ReadRegText(HKEY_CURRENT_USER, kUserChoice + u"\\UserChoice", u"ProgId").Text ==
              u"OtherWallet.Url");
  PostMessageW(gui.window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(gui.process.WaitExit(kExitTimeout));
}

}  // namespace
