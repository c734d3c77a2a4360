// The real program in GUI mode, driven from outside as a user would.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <vector>

#include "base/Text.h"
#include "base/win/UniqueHandle.Win.h"
#include "base/win/WinText.Win.h"
#include "support/FormInspection.Win.h"
#include "support/GuiProgram.Win.h"
#include "support/Process.Win.h"
#include "support/Robot.Win.h"
#include "ui/win/WinWindowHandle.Win.h"

namespace {

using namespace std::chrono_literals;
using testsupport::ControlOf;

// One limit serves every wait for a window to show, so a slow start of the GUI fails the test only
// after twenty seconds.
constexpr auto kShowTimeout = 20s;
constexpr auto kExitTimeout = 20s;

// The path is quoted so that spaces in the build directory stay inside one argument; "dummy" is
// passed as the program's only argument.
testsupport::Child StartGui() {
  return testsupport::StartProcess(u"\"" + testsupport::BinPath(u"krvl-scheme.exe") + u"\" dummy");
}

// A visible form window that is not among `known`.
HWND WaitForNewForm(const std::set<HWND>& known) {
  // The window found on the last try is kept. If no window turns up before the timeout, this stays
  // null and callers assert on it.
  HWND found = nullptr;
  testsupport::WaitUntil(
      [&] {
        // Top-level windows of the form class are walked one after another: each call starts after
        // the window found before it, and windows already in `known` or still hidden are skipped.
        found = FindWindowExW(nullptr, nullptr, ui::kFormWindowClass, nullptr);
        while (found && (known.contains(found) || !IsWindowVisible(found))) {
          found = FindWindowExW(nullptr, found, ui::kFormWindowClass, nullptr);
        }
        return found != nullptr;
      },
      kShowTimeout);
  return found;
}

// A missing control gives "<missing>" and a control without a text gives "<no text>", so a failing
// compare prints which of the two cases it met.
std::string TextOf(const nlohmann::json& inspection, const std::string& name) {
  const auto c = ControlOf(inspection, name);
  return c.is_null() ? std::string("<missing>") : c.value("text", "<no text>");
}

// Both processes run at once, so one start covers both ways of ending. Each must quit with exit
// code 0 within the exit timeout.
TEST(MainWindow, GuiModeShowsTheFixedWindowAndEscapeOrCloseBoxEndIt) {
  testsupport::Child viaEscape = StartGui();
  testsupport::Child viaCloseBox = StartGui();
  ASSERT_TRUE(viaEscape.Started() && viaCloseBox.Started());
  // Each window is looked up by its own process id, so the two programs' windows cannot be mixed
  // up.
  HWND window = testsupport::WaitForVisibleWindow(viaEscape.Pid(), ui::kFormWindowClass, kShowTimeout);
  HWND other = testsupport::WaitForVisibleWindow(viaCloseBox.Pid(), ui::kFormWindowClass, kShowTimeout);
  ASSERT_NE(window, nullptr);
  ASSERT_NE(other, nullptr);
  // Nothing is registered in the test prefix: each asks to register first.
  ASSERT_TRUE(testsupport::AnswerNextDialog(viaEscape.Pid(), testsupport::RobotClick::No).Clicked());
  ASSERT_TRUE(testsupport::AnswerNextDialog(viaCloseBox.Pid(), testsupport::RobotClick::No).Clicked());

  RECT client{};
  GetClientRect(window, &client);
  // The client area must be exactly 270 by 263. The style checks that follow show the user cannot
  // resize, maximise or minimise it, but the system menu with its close box stays.
  EXPECT_EQ(client.right - client.left, 270);
  EXPECT_EQ(client.bottom - client.top, 263);
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_MINIMIZEBOX);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_EQ(testsupport::WindowText(window), u"Register KRVL SCHEME");

  const auto inspection = testsupport::InspectForm(window);
  ASSERT_TRUE(inspection.has_value());
  // rfind with position 0 only matches at the very start, so this is a starts-with check on
  // "Version 1.0.3 ".
  EXPECT_EQ(TextOf(*inspection, "lblCreated").rfind("Version 1.0.3 ", 0), 0u) << TextOf(*inspection, "lblCreated");
  EXPECT_EQ(TextOf(*inspection, "btnReg"), "Register KORVALCOIN Scheme");
  EXPECT_EQ(ControlOf(*inspection, "btnReg").value("opacity", 0.0), 1.0);

  // Escape arrives as a posted key press to the form, and the other window gets the close-box
  // command through WM_SYSCOMMAND.
  PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
  PostMessageW(other, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(viaEscape.WaitExit(kExitTimeout));
  EXPECT_TRUE(viaCloseBox.WaitExit(kExitTimeout));
  EXPECT_EQ(viaEscape.ExitCode(), 0u);
  EXPECT_EQ(viaCloseBox.ExitCode(), 0u);
}

TEST(MainWindow, ControlTextsFollowTheUserInterfaceLanguage) {
  // The de_DE case expects the same texts as en_US.
  struct Case {
    const char* locale;
    const char* btnReg;
    const char* btnExit;
  } cases[] = {
      {"ja_JP.UTF-8", "KORVALCOIN スキームを登録", "終了"},
      {"de_DE.UTF-8", "Register KORVALCOIN Scheme", "Exit"},
      {"en_US.UTF-8", "Register KORVALCOIN Scheme", "Exit"},
  };
  // Windows found in earlier cases may still be closing, so they are remembered and skipped when
  // the next case looks for its window.
  std::set<HWND> seen;
  std::vector<ui::UniqueHandle> processes;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    // Wine gives no process handle for a Unix program; the window tells.
    testsupport::StartGuiProgramUnderLocale(ui::FromAscii(c.locale));
    HWND window = WaitForNewForm(seen);
    ASSERT_NE(window, nullptr);
    seen.insert(window);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    // The handle only needs SYNCHRONIZE, because it is used just to wait for the process to end.
    // All the waits come after the loop, so the cases close in parallel.
    processes.emplace_back(OpenProcess(SYNCHRONIZE, FALSE, pid));
    ASSERT_TRUE(testsupport::AnswerNextDialog(pid, testsupport::RobotClick::No).Clicked());
    const auto inspection = testsupport::InspectForm(window);
    ASSERT_TRUE(inspection.has_value());
    EXPECT_EQ(TextOf(*inspection, "btnReg"), c.btnReg);
    EXPECT_EQ(TextOf(*inspection, "btnExit"), c.btnExit);
    // Texts without an entry stay as designed in every language.
    EXPECT_EQ(TextOf(*inspection, "lblTitle"), "Register KRVL Scheme");
    PostMessageW(window, WM_CLOSE, 0, 0);
  }
  for (auto& p : processes) {
    // The timeout becomes 20000 milliseconds for WaitForSingleObject; WAIT_OBJECT_0 means the
    // process ended in time.
    EXPECT_EQ(WaitForSingleObject(p.get(), static_cast<DWORD>(std::chrono::milliseconds(kExitTimeout).count())),
              WAIT_OBJECT_0);
  }
}

}  // namespace
