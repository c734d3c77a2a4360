// High contrast in a painted window: when the setting changes, the form and
// its native edit repaint in the system colours, and in the dark style again
// when it is turned off. Wine cannot turn the mode on (SPI_SETHIGHCONTRAST
// fails with ERROR_INVALID_SPI_VALUE and SPI_GETHIGHCONTRAST always reads
// off), so the setting comes from a stand-in while the system's colours and
// the change messages are real.
#include "ui/win/HighContrast.Win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/MessagePump.Win.h"
#include "support/SourceResources.h"
#include "ui/form/Form.h"
#include "ui/style/StyleBook.h"
#include "ui/win/GdiPalette.Win.h"
#include "ui/win/Host.Win.h"
#include "ui/win/WinWindowHandle.Win.h"

namespace {

using namespace std::chrono_literals;

const char* kLayout = R"({
  "form": {"caption": "contrast", "clientWidth": 200, "clientHeight": 120},
  "children": [
    {"kind": "button", "name": "ok", "position": [10, 10], "size": [120, 30], "text": "OK"},
    {"kind": "edit", "name": "amount", "position": [10, 60], "size": [180, 24]}
  ]
})";

// Sample points, in client pixels: bare form, a button's face beside its text,
// the native edit's inside right of its text.
constexpr POINT kForm{195, 110};
constexpr POINT kButtonFace{14, 25};
constexpr POINT kEditInside{170, 72};

using ui::ToColorRef;

class HighContrastWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::InstallWindowsHost();
    // The sample points are at 100 %, whatever scale another test forced.
    ui::TWinWindowHandle::SetForcedScale(1.0f);
    ui::SetHighContrastSource([this] { return on ? std::optional(ui::SystemPalette()) : std::nullopt; });
    form.Create(nlohmann::json::parse(kLayout));
    form.SetStyleBook(ui::TStyleBook::FromJson(testsupport::SourceResourceJson(u"styleJet")));
    form.Show();
    window = reinterpret_cast<HWND>(form.Handle());
    ASSERT_NE(window, nullptr);
    edit = FindWindowExW(window, nullptr, L"EDIT", nullptr);
    ASSERT_NE(edit, nullptr);
    testsupport::PumpFor(300ms);
  }
  void TearDown() override {
    on = false;
    ui::FollowSystemContrast();
    ui::SetHighContrastSource(nullptr);
  }
  // The colour at a client point of the form as it is on screen now.
  COLORREF At(POINT p) {
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    POINT screen = p;
    ClientToScreen(window, &screen);
    HWND target = ChildWindowFromPoint(window, p) == edit ? edit : window;
    POINT local = screen;
    ScreenToClient(target, &local);
    HDC dc = GetDC(target);
    const COLORREF c = GetPixel(dc, local.x, local.y);
    ReleaseDC(target, dc);
    return c;
  }
  // The colours settle within a few paints.
  bool Shows(POINT p, COLORREF expected) {
    return testsupport::PumpUntil([&] { return At(p) == expected; }, 2000ms);
  }

  bool on = false;
  ui::Form form;
  HWND window = nullptr;
  HWND edit = nullptr;
};

TEST_F(HighContrastWindow, FollowsTheSettingWhileRunning) {
  const COLORREF darkForm = RGB(0x50, 0x50, 0x50), darkEdit = RGB(0x3C, 0x3C, 0x3C);
  EXPECT_TRUE(Shows(kForm, darkForm)) << std::hex << At(kForm);
  EXPECT_TRUE(Shows(kEditInside, darkEdit)) << std::hex << At(kEditInside);

  // What Wine refuses (Windows turns the mode on and broadcasts WM_SETTINGCHANGE).
  HIGHCONTRASTW setting{sizeof setting, HCF_HIGHCONTRASTON, nullptr};
  EXPECT_FALSE(SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof setting, &setting, 0));

  on = true;
  SendMessageW(window, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
  const ui::THighContrastPalette system = ui::SystemPalette();
  EXPECT_TRUE(Shows(kForm, ToColorRef(system.Window))) << std::hex << At(kForm);
  EXPECT_TRUE(Shows(kButtonFace, ToColorRef(system.ButtonFace))) << std::hex << At(kButtonFace);
  EXPECT_TRUE(Shows(kEditInside, ToColorRef(system.Window))) << std::hex << At(kEditInside);

  on = false;
  SendMessageW(window, WM_SYSCOLORCHANGE, 0, 0);
  EXPECT_TRUE(Shows(kForm, darkForm)) << std::hex << At(kForm);
  EXPECT_TRUE(Shows(kEditInside, darkEdit)) << std::hex << At(kEditInside);
}

}  // namespace
