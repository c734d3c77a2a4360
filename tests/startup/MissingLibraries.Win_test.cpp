// A library loaded at its first use that cannot be loaded ends in the path
// that already exists for that failure, never in a crash. A copy of the
// program under its own name gets a Wine DLL override that disables the
// library for that name only.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "base/Text.h"
#include "base/win/WinText.Win.h"
#include "support/FakeWallet.Win.h"
#include "support/PriceSources.Win.h"
#include "support/Process.Win.h"
#include "support/RegistrySandbox.Win.h"
#include "support/Robot.Win.h"
#include "support/StubPriceServer.Win.h"
#include "ui/win/WinWindowHandle.Win.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kTimeout = 20s;
constexpr UINT kReplyTimeoutMs = 20000;
constexpr DWORD kCleanExit = 0;
constexpr auto kNoCopyWait = 2s;

// The program, copied as "krvl-without-<library>.exe", for which Wine finds no such library.
class ProgramWithout {
 public:
  explicit ProgramWithout(const std::u16string& library)
      : name_(u"krvl-without-" + library + u".exe"), path_(dir_.File(name_)) {
    copied_ = CopyFileW(ui::W(testsupport::BinPath(u"krvl-scheme.exe")), ui::W(path_), FALSE) != FALSE;
    // An empty load order disables the library.
    overrides_ = testsupport::CreateVolatileKey(HKEY_CURRENT_USER, AppKey() + u"\\DllOverrides");
    constexpr wchar_t kDisabled[] = L"";
    set_ = overrides_ && RegSetValueExW(overrides_.get(), ui::W(library), 0, REG_SZ,
                                        reinterpret_cast<const BYTE*>(kDisabled), sizeof(kDisabled)) == ERROR_SUCCESS;
  }
  ~ProgramWithout() {
    overrides_.reset();
    RegDeleteTreeW(HKEY_CURRENT_USER, ui::W(AppKey()));
  }
  ProgramWithout(const ProgramWithout&) = delete;
  ProgramWithout& operator=(const ProgramWithout&) = delete;

  bool Ready() const { return copied_ && set_; }
  std::u16string Quoted() const { return u"\"" + path_ + u"\""; }

 private:
  std::u16string AppKey() const { return u"Software\\Wine\\AppDefaults\\" + name_; }

  testsupport::TempDir dir_;
  std::u16string name_;
  std::u16string path_;
  ui::UniqueKey overrides_;
  bool copied_ = false;
  bool set_ = false;
};

TEST(MissingLibraries, NoHttpLibraryIsAFailedLookup) {
  testsupport::TempDir dir;
  testsupport::FakeWallet wallet = testsupport::StartFakeWallet(dir.File(u"wallet.log"));
  testsupport::StubPriceServer price(u"ok", u"2.5");
  ASSERT_TRUE(wallet.window && price.Started());
  const testsupport::ScopedPriceSources sources({u"ticker " + price.BaseURL()});
  ASSERT_TRUE(sources.Ok());
  ProgramWithout program(u"winhttp");
  ASSERT_TRUE(program.Ready());
  testsupport::Child child =
      testsupport::StartProcess(program.Quoted() + u" \"korvalcoin:ADDR?amountExt=1000&amountType=JPY\"");
  ASSERT_TRUE(child.Started());
  const testsupport::DialogSeen seen = testsupport::AnswerNextDialog(child.Pid(), testsupport::RobotClick::No, kTimeout);
  ASSERT_TRUE(seen.Clicked());
  // The plain question, as after any failed lookup: the yen figure is never shown as KRVL.
  EXPECT_TRUE(seen.text.ends_with(u"\r\n\r\nkorvalcoin:ADDR")) << ui::ToUtf8(seen.text);
  EXPECT_TRUE(price.Requests().empty());
  ASSERT_TRUE(child.WaitExit(kTimeout));
  EXPECT_EQ(child.ExitCode(), kCleanExit);
}

// (Wine drops an exception escaping the paint, so this shows the window works
// without GDI+ rather than catching a missing check.)
TEST(MissingLibraries, NoGdiplusLeavesTheWindowUnpaintedAndWorking) {
  ProgramWithout program(u"gdiplus");
  ASSERT_TRUE(program.Ready());
  testsupport::Child child = testsupport::StartProcess(program.Quoted() + u" dummy");
  ASSERT_TRUE(child.Started());
  const HWND window = testsupport::WaitForVisibleWindow(child.Pid(), ui::kFormWindowClass, kTimeout);
  ASSERT_NE(window, nullptr);
  // Back in its message loop after the first paint.
  ASSERT_NE(SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_BLOCK, kReplyTimeoutMs, nullptr), 0);
  ASSERT_TRUE(testsupport::WaitUntil(
      [&] {
        testsupport::DismissMessageBoxes(child.Pid());
        if (IsWindowVisible(window) && IsWindowEnabled(window)) PostMessageW(window, WM_CLOSE, 0, 0);
        return child.WaitExit(0ms);
      },
      kTimeout));
  EXPECT_EQ(child.ExitCode(), kCleanExit);
}

TEST(MissingLibraries, NoShellMakesTheRelaunchFailSilently) {
  ProgramWithout program(u"shell32");
  ASSERT_TRUE(program.Ready());
  testsupport::Child child = testsupport::StartProcess(program.Quoted());
  ASSERT_TRUE(child.Started());
  ASSERT_TRUE(child.WaitExit(kTimeout));
  EXPECT_EQ(child.ExitCode(), kCleanExit);
  // No elevated copy came up (had one, it is closed again).
  HWND copy = nullptr;
  EXPECT_FALSE(testsupport::WaitUntil([&] { return (copy = FindWindowW(ui::kFormWindowClass, nullptr)) != nullptr; },
                                      kNoCopyWait));
  if (copy) PostMessageW(copy, WM_CLOSE, 0, 0);
}

}  // namespace
