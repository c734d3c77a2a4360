#include <gtest/gtest.h>

#include "base/win/UniqueHandle.Win.h"
#include "base/win/WinText.Win.h"
#include "support/Process.Win.h"
#include "ui/win/WinWindowHandle.Win.h"

namespace {

using namespace std::chrono_literals;

// The close box and the owner: modal to the window that opened it, closed by
// the system command a click on the close box sends.
TEST(QRCodeWindow, IsModalToItsOwnerAndClosesWithTheCloseBox) {
  testsupport::TempDir dir;
  const std::u16string linkFile = dir.File(u"link.txt");
  {
    ui::UniqueFile file(CreateFileW(ui::W(linkFile), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    const char link[] = "korvalcoin:KAbc?amount=1";
    DWORD done = 0;
    ASSERT_TRUE(WriteFile(file.get(), link, sizeof(link) - 1, &done, nullptr));
  }
  auto tool = testsupport::StartProcess(u"\"" + testsupport::BinPath(u"qr_window.exe") + u"\" \"" + linkFile + u"\"");
  ASSERT_TRUE(tool.Started());
  // The tool's owner is no form: its one form window is the QR window.
  HWND window = testsupport::WaitForVisibleWindow(tool.Pid(), ui::kFormWindowClass, 20s);
  ASSERT_NE(window, nullptr);
  HWND owner = GetWindow(window, GW_OWNER);
  ASSERT_NE(owner, nullptr);
  EXPECT_FALSE(IsWindowEnabled(owner));
  EXPECT_EQ(testsupport::WindowText(window), u"QR Code");

  PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(testsupport::WaitUntil([&] { return !IsWindow(window) || !IsWindowVisible(window); }, 10s));
  EXPECT_TRUE(tool.WaitExit(20s));
  EXPECT_EQ(tool.ExitCode(), 0u);
}

}  // namespace
