// What the real program has loaded once it reaches its question or shows its
// window, read from outside. A clicked link costs only what it uses: the HTTP
// library comes in with a price lookup, drawing, the shell and a window of its
// own not at all; the window's first paint needs no image decoder.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

#include "support/FakeWallet.Win.h"
#include "support/Modules.Win.h"
#include "support/PriceSources.Win.h"
#include "support/Process.Win.h"
#include "support/StubPriceServer.Win.h"
#include "ui/win/Application.Win.h"
#include "ui/win/WinWindowHandle.Win.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kTimeout = 20s;
constexpr UINT kReplyTimeoutMs = 20000;
constexpr char16_t kHttp[] = u"winhttp.dll";
constexpr char16_t kDrawing[] = u"gdiplus.dll";
constexpr char16_t kShell[] = u"shell32.dll";
constexpr char16_t kImageDecoder[] = u"windowscodecs.dll";
constexpr char16_t kScreenReader[] = u"oleacc.dll";

std::u16string Exe() { return u"\"" + testsupport::BinPath(u"krvl-scheme.exe") + u"\" "; }

bool Has(const std::set<std::u16string>& modules, const char16_t* name) { return modules.count(name) > 0; }

// The modules of the process once its question is on screen; empty when none came.
std::set<std::u16string> ModulesAtQuestion(const testsupport::Child& child) {
  if (!testsupport::WaitForVisibleWindow(child.Pid(), L"#32770", kTimeout)) return {};
  return testsupport::LoadedModules(child.Pid());
}

void EndAll(testsupport::Child& child) {
  testsupport::WaitUntil(
      [&] {
        testsupport::DismissMessageBoxes(child.Pid());
        for (HWND w : testsupport::WindowsOfProcess(child.Pid(), ui::kFormWindowClass)) {
          if (IsWindowVisible(w) && IsWindowEnabled(w)) PostMessageW(w, WM_CLOSE, 0, 0);
        }
        return child.WaitExit(0ms);
      },
      kTimeout);
}

TEST(LoadedLibraries, OnlyALookupBringsInTheHttpLibrary) {
  testsupport::TempDir dir;
  testsupport::FakeWallet wallet = testsupport::StartFakeWallet(dir.File(u"wallet.log"));
  testsupport::StubPriceServer price(u"ok", u"2.5");
  ASSERT_TRUE(wallet.window && price.Started());
  const testsupport::ScopedPriceSources sources({u"ticker " + price.BaseURL()});
  ASSERT_TRUE(sources.Ok());

  // Side by side, as every GUI process takes a while to end.
  testsupport::Child plain = testsupport::StartProcess(Exe() + u"\"korvalcoin:ADDR?amount=1.5\"");
  testsupport::Child converted =
      testsupport::StartProcess(Exe() + u"\"korvalcoin:ADDR?amountExt=1000&amountType=JPY\"");
  testsupport::Child gui = testsupport::StartProcess(Exe() + u"dummy");
  ASSERT_TRUE(plain.Started() && converted.Started() && gui.Started());

  const std::set<std::u16string> atPlain = ModulesAtQuestion(plain);
  ASSERT_TRUE(Has(atPlain, u"user32.dll")) << "no module list of the plain link's process";
  EXPECT_FALSE(Has(atPlain, kHttp));
  EXPECT_FALSE(Has(atPlain, kDrawing));
  EXPECT_FALSE(Has(atPlain, kShell));
  EXPECT_FALSE(Has(atPlain, kScreenReader));
  EXPECT_TRUE(testsupport::WindowsOfProcess(plain.Pid(), ui::kFormWindowClass).empty());
  EXPECT_TRUE(testsupport::WindowsOfProcess(plain.Pid(), ui::kAppWindowClass).empty());

  const std::set<std::u16string> atConverted = ModulesAtQuestion(converted);
  EXPECT_TRUE(Has(atConverted, kHttp));
  EXPECT_FALSE(Has(atConverted, kDrawing));

  // The window has painted (GDI+ is in) without a lookup, and its logo
  // without the system's image decoder.
  const HWND window = testsupport::WaitForVisibleWindow(gui.Pid(), ui::kFormWindowClass, kTimeout);
  ASSERT_NE(window, nullptr);
  // Answered once the program is back in its message loop: its first paint is done.
  ASSERT_NE(SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_BLOCK, kReplyTimeoutMs, nullptr), 0);
  const std::set<std::u16string> atWindow = testsupport::LoadedModules(gui.Pid());
  EXPECT_TRUE(Has(atWindow, kDrawing));
  EXPECT_FALSE(Has(atWindow, kHttp));
  EXPECT_FALSE(Has(atWindow, kImageDecoder));
  EXPECT_FALSE(Has(atWindow, kScreenReader));

  EndAll(plain);
  EndAll(converted);
  EndAll(gui);
}

}  // namespace
