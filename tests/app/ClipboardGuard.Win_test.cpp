// The clipboard guard of the real program: a link copied in the generator and
// replaced a moment later by another program (tools/clipboard_tool replace)
// brings a warning instead of the "Copied" notice; a plain copy brings none.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/uMessages.h"
#include "base/Text.h"
#include "base/win/ClipboardService.Win.h"
#include "base/win/LocaleService.Win.h"
#include "base/win/WinText.Win.h"
#include "support/Click.Win.h"
#include "support/FormInspection.Win.h"
#include "support/GuiProgram.Win.h"
#include "support/Process.Win.h"
#include "support/Robot.Win.h"
#include "support/ScopedService.h"
#include "ui/win/WinWindowHandle.Win.h"

namespace {

using namespace std::chrono_literals;
using testsupport::RobotClick;

// Bounds every wait for the program, its windows and its helper process.
constexpr auto kTimeout = 20s;
// Past the guard's two seconds: a warning would have come by then.
constexpr auto kNoWarningWait = 4s;
// The link the helper process puts on the clipboard in place of the copied one.
const std::u16string kAttacker = u"korvalcoin:KAttacker?amount=0.5";

// The click is posted, not sent, so this returns before the program handles it. A failed ASSERT
// here ends only this helper.
void Click(HWND window, const std::string& name) {
  const auto centre = testsupport::ControlCentre(window, name);
  ASSERT_TRUE(centre.has_value()) << name;
  testsupport::PostClick(window, *centre);
}

// Types into the native edit of a control, as the keyboard would.
void Type(HWND window, const std::string& name, std::u16string_view text) {
  auto centre = testsupport::ControlCentre(window, name);
  ASSERT_TRUE(centre.has_value()) << name;
  // The native edit is the child window under the control's centre; getting the form itself back
  // means there is no edit there.
  const HWND edit = ChildWindowFromPointEx(window, *centre, CWP_SKIPINVISIBLE);
  ASSERT_NE(edit, window) << name;
  // Each character goes in as WM_CHAR with a repeat count of 1, one keystroke at a time.
  for (char16_t c : text) SendMessageW(edit, WM_CHAR, c, 1);
}

std::string TextOf(HWND window, const std::string& name) {
  const auto inspection = testsupport::InspectForm(window);
  // The two placeholder texts tell a failed inspection apart from a control without text.
  return inspection ? testsupport::ControlOf(*inspection, name).value("text", "<no text>") : "<none>";
}

bool CopiedShown(HWND window) {
  const auto inspection = testsupport::InspectForm(window);
  // False as well when the form cannot be inspected.
  return inspection && testsupport::ControlOf(*inspection, "rectCopied").value("visible", false);
}

class ClipboardGuardInTheGenerator : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test starts its own copy of the program and then opens the generator from the main
    // window.
    main = testsupport::StartGuiProgram(app, kTimeout);
    ASSERT_NE(main, nullptr);
    Click(main, "btnCreateParam");
    ASSERT_TRUE(testsupport::WaitUntil(
        [&] {
          // The generator is a visible form of the same process other than the main window.
          for (HWND w : testsupport::WindowsOfProcess(app.Pid(), ui::kFormWindowClass)) {
            if (w != main && IsWindowVisible(w)) generator = w;
          }
          return generator != nullptr;
        },
        kTimeout));
    Type(generator, "edtAddress", u"KAbc123");
    Type(generator, "edtAmount", u"1");
    Click(generator, "btnGenerate");
    // The result memo is filled only after Generate has run, so its text is the link that a copy
    // puts on the clipboard.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !TextOf(generator, "memoResult").empty(); }, kTimeout));
    link = ui::FromUtf8(TextOf(generator, "memoResult"));
    // The expected warning is looked up with a Windows locale service in place for the duration of
    // the lookup.
    testsupport::ScopedService<ui::ILocaleService> locale(std::make_shared<ui::TWinLocaleService>());
    warning = app::TMessageCatalogue().GetMessageText(app::MSG_CLIPBOARD_CHANGED);
  }
  void TearDown() override {
    if (IsWindow(main)) PostMessageW(main, WM_CLOSE, 0, 0);
    if (IsWindow(generator)) PostMessageW(generator, WM_CLOSE, 0, 0);
    // Both windows are asked to close, and the program is then awaited so the next test starts a
    // fresh one.
    app.WaitExit(kTimeout);
  }

  testsupport::Child app;
  HWND main = nullptr;
  HWND generator = nullptr;
  std::u16string link;
  std::u16string warning;
};

TEST_F(ClipboardGuardInTheGenerator, ALinkReplacedByAnotherProgramIsWarnedOf) {
  testsupport::TempDir dir;
  const std::u16string replacement = dir.File(u"attacker.txt");
  // Written as UTF-8 in binary mode, so the helper reads exactly these bytes.
  std::ofstream(std::filesystem::path(ui::WView(replacement)), std::ios::binary) << ui::ToUtf8(kAttacker);
  testsupport::Child hijacker = testsupport::StartProcess(u"\"" + testsupport::BinPath(u"clipboard_tool.exe") +
                                                          u"\" replace \"" + replacement + u"\"");
  // The helper creates the .ready file beside its input once it is waiting, so the copy must come
  // only after that.
  ASSERT_TRUE(testsupport::WaitUntil(
      [&] { return GetFileAttributesW(ui::W(replacement + u".ready")) != INVALID_FILE_ATTRIBUTES; }, kTimeout));

  Click(generator, "btnCopy");
  // Clicks OK on the next dialog of the program and reports its text and buttons.
  const auto seen = testsupport::AnswerNextDialog(app.Pid(), RobotClick::Ok);
  ASSERT_TRUE(seen.Clicked());
  EXPECT_EQ(ui::ToUtf8(seen.text), ui::ToUtf8(warning));
  EXPECT_EQ(seen.buttons, std::vector<int>{IDOK});
  EXPECT_TRUE(hijacker.WaitExit(kTimeout));
  EXPECT_EQ(hijacker.ExitCode(), 0u);
  // The clipboard still holds the replacement, and the Copied notice stays hidden: the warning
  // takes its place.
  EXPECT_EQ(ui::TWinClipboardService().GetClipboard(), kAttacker);
  EXPECT_FALSE(CopiedShown(generator));
}

TEST_F(ClipboardGuardInTheGenerator, APlainCopyBringsNoWarning) {
  Click(generator, "btnCopy");
  // The click is posted; the inspection is sent, and would be answered first.
  EXPECT_TRUE(testsupport::WaitUntil([&] { return CopiedShown(generator); }, kTimeout));
  // Waits past the guard's window; no dialog may appear in that time.
  EXPECT_FALSE(testsupport::AnswerNextDialog(app.Pid(), RobotClick::Ok, kNoWarningWait).Clicked());
  EXPECT_EQ(ui::ToUtf8(ui::TWinClipboardService().GetClipboard()), ui::ToUtf8(link));
  // A second copy in this tool is the user's own change, not a warning.
  Click(generator, "btnCopy");
  // Two copies back to back from this tool are its own changes and must not trigger the guard
  // either.
  Click(generator, "btnCopy");
  EXPECT_FALSE(testsupport::AnswerNextDialog(app.Pid(), RobotClick::Ok, kNoWarningWait).Clicked());
}

}  // namespace
