// The combo box's drop-down over real windows: an owned popup that leaves the
// form active, placed under the combo box or above it near the screen's
// bottom, animated on opening, and closed by a click outside, a pick, lost
// capture and the form's deactivation.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "base/MessageManager.h"
#include "support/MessagePump.Win.h"
#include "support/OpenPopup.h"
#include "support/OtherWindow.Win.h"
#include "support/SourceResources.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/ListBox.h"
#include "ui/form/PopupForm.h"
#include "ui/form/Screen.h"
#include "ui/win/Application.Win.h"
#include "ui/win/Host.Win.h"
#include "ui/win/WinWindowHandle.Win.h"

namespace {

using namespace std::chrono_literals;

// A 400 by 565 form holding one 385 by 22 combo box at y 346; the size test below expects its
// drop-down to show eight rows of 19 plus 2.
const char* const kLayout = R"({
  "form": {"caption": "Popup test", "clientWidth": 400, "clientHeight": 565, "borderStyle": "Single",
           "borderIcons": ["SystemMenu"], "placement": "ScreenCenter", "styleBook": "styleJet"},
  "children": [{"kind": "combobox", "name": "cmbbx", "position": [8, 346], "size": [385, 22]}]})";

// Dereferences the handle without a check, so call it only for a form that has a window.
HWND Wnd(const ui::Form& f) { return ui::TWinWindowHandle::Of(f)->Wnd(); }

RECT ScreenRect(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

class PopupWin : public ::testing::Test {
 protected:
  // Runs once before every test of the suite: the host and the resource reader must be installed
  // before SetUp creates a form.
  static void SetUpTestSuite() {
    ui::InstallWindowsHost();
    testsupport::InstallSourceResourceReader();
  }

  void SetUp() override {
    form = std::make_unique<ui::Form>();
    form->Create(nlohmann::json::parse(kLayout));
    // Twelve codes, so the list is longer than the eight rows the drop-down is expected to show;
    // index 8 is JPY, which the no-pick tests expect to stay selected.
    combo = &form->Component<ui::TComboBox>(u"cmbbx");
    for (const char16_t* code : {u"AUD", u"BRL", u"CAD", u"CHF", u"CNY", u"EUR", u"GBP", u"HKD", u"JPY", u"KRW",
                                 u"USD", u"ZAR"}) {
      combo->Items.emplace_back(code);
    }
    combo->ItemIndex = 8;
    form->Show();
    // The activation tests compare GetActiveWindow with this form, so each test starts only once
    // the form really is active.
    ASSERT_TRUE(testsupport::PumpUntil([&] { return GetActiveWindow() == Wnd(*form); }));
  }

  void TearDown() override {
    form->Destroy();
    form.reset();
    // Lets messages queued for the destroyed windows run before the next test creates its form.
    testsupport::PumpFor(50ms);
  }

  // The combo box's rectangle on the screen, in pixels.
  RECT ComboOnScreen() const {
    // AbsoluteRect is in form units; it is scaled by the window's scale and rounded to whole
    // pixels, for example a left of 8 at scale 1.5 gives 12, before being mapped from client to
    // screen coordinates.
    const float s = ui::TWinWindowHandle::Of(*form)->Scale();
    const ui::TRectF r = combo->AbsoluteRect();
    POINT a{static_cast<LONG>(std::lround(r.Left * s)), static_cast<LONG>(std::lround(r.Top * s))};
    POINT b{static_cast<LONG>(std::lround(r.Right * s)), static_cast<LONG>(std::lround(r.Bottom * s))};
    ClientToScreen(Wnd(*form), &a);
    ClientToScreen(Wnd(*form), &b);
    return {a.x, a.y, b.x, b.y};
  }

  HWND OpenPopup() {
    combo->DropDown();
    EXPECT_TRUE(combo->DroppedDown());
    // Gives nullptr when the drop-down did not open, so callers can stop with ASSERT_NE.
    return combo->DroppedDown() ? Wnd(*testsupport::OpenPopupForm()) : nullptr;
  }

  // A point of the popup's client area in its own pixels, as lParam.
  static LPARAM At(HWND popup, float x, float y) {
    // A window that has no form falls back to scale 1. The cast through short keeps negative
    // coordinates such as -20 in two's complement, so the receiver reads them back as negative.
    const float s = ui::TWinWindowHandle::FormOf(popup) ? ui::TWinWindowHandle::Of(*ui::TWinWindowHandle::FormOf(popup))->Scale() : 1;
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(std::lround(x * s))),
                      static_cast<WORD>(static_cast<short>(std::lround(y * s))));
  }

  std::unique_ptr<ui::Form> form;
  ui::TComboBox* combo = nullptr;
};

TEST_F(PopupWin, TheDropDownIsAnOwnedPopupUnderTheComboBoxAndTheFormStaysActive) {
  const ui::Form* announced = nullptr;
  auto& m = ui::TMessageManager::DefaultManager();
  // Subscribed before opening so the popup form's creation notice is caught; the handler captures
  // a local, so it is removed at once afterwards.
  const int id = m.SubscribeToMessage<ui::TAfterCreateFormHandle>(
      [&](const void*, const ui::TAfterCreateFormHandle& e) { announced = e.form; });
  const HWND popup = OpenPopup();
  m.Unsubscribe(id);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(announced, testsupport::OpenPopupForm());
  EXPECT_EQ(ui::TWinWindowHandle::FormOf(popup), testsupport::OpenPopupForm());
  EXPECT_TRUE(IsWindowVisible(popup));
  EXPECT_EQ(GetWindow(popup, GW_OWNER), Wnd(*form));
  EXPECT_TRUE(GetWindowLongPtrW(popup, GWL_STYLE) & WS_POPUP);
  const auto ex = GetWindowLongPtrW(popup, GWL_EXSTYLE);
  EXPECT_TRUE(ex & WS_EX_NOACTIVATE);
  EXPECT_TRUE(ex & WS_EX_TOOLWINDOW);
  // The popup holds the mouse capture, so clicks anywhere on the screen reach it first.
  EXPECT_EQ(GetCapture(), popup);
  // Gives any activation change time to happen before checking that the form is still the active
  // one.
  testsupport::PumpFor(100ms);
  EXPECT_EQ(GetActiveWindow(), Wnd(*form));
  EXPECT_EQ(ui::TScreen::Current().ActiveForm(), form.get());

  const RECT c = ComboOnScreen();
  const RECT p = ScreenRect(popup);
  const float s = ui::TWinWindowHandle::Of(*testsupport::OpenPopupForm())->Scale();
  EXPECT_EQ(p.left, c.left);
  EXPECT_EQ(p.top, c.bottom);
  // At scale 1 the width is 385 and the height 8 times 19 plus 2, 154 pixels; ceil rounds up any
  // fractional pixel at other scales.
  EXPECT_EQ(p.right - p.left, static_cast<LONG>(std::ceil(385 * s)));
  EXPECT_EQ(p.bottom - p.top, static_cast<LONG>(std::ceil((8 * 19 + 2) * s)));
}

TEST_F(PopupWin, NearTheScreensBottomTheDropDownOpensAboveTheComboBox) {
  MONITORINFO mi{sizeof(mi)};
  GetMonitorInfoW(MonitorFromWindow(Wnd(*form), MONITOR_DEFAULTTONEAREST), &mi);
  const RECT f = ScreenRect(Wnd(*form));
  // The combo box's bottom 40 pixels above the work area's bottom.
  const LONG shift = mi.rcWork.bottom - 40 - ComboOnScreen().bottom;
  // SWP_NOACTIVATE keeps the form's activation unchanged by the move.
  SetWindowPos(Wnd(*form), nullptr, f.left, f.top + shift, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  const HWND popup = OpenPopup();
  ASSERT_NE(popup, nullptr);
  // Measured again because the form has moved.
  const RECT c = ComboOnScreen();
  const RECT p = ScreenRect(popup);
  EXPECT_EQ(p.bottom, c.top);
  EXPECT_EQ(p.left, c.left);
}

TEST_F(PopupWin, TheOpeningAnimationTicksReachTheFormAndEnd) {
  const HWND popup = OpenPopup();
  ASSERT_NE(popup, nullptr);
  ui::TCustomPopupForm* popupForm = testsupport::OpenPopupForm();
  int ticks = 0;
  // Installed after the popup opened; each tick counts once and must name this popup form.
  popupForm->OnAniTimer = [&](ui::TCustomPopupForm& f) {
    EXPECT_EQ(&f, popupForm);
    ++ticks;
  };
  EXPECT_LT(popupForm->Content()->Opacity, 1.0f);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return popupForm->Content()->Opacity >= 1.0f; }, 2000ms));
  EXPECT_GE(ticks, 2);
  const int atEnd = ticks;
  testsupport::PumpFor(150ms);
  // One tick already queued may still arrive; more would mean the timer outlived the animation.
  EXPECT_LE(ticks, atEnd + 1) << "the timer stops with the animation";
}

TEST_F(PopupWin, HoverHighlightsAndAClickPicksARow) {
  const HWND popup = OpenPopup();
  ASSERT_NE(popup, nullptr);
  ui::TListBox& list = combo->ListBox();
  const ui::TStyleBook* style = testsupport::OpenPopupForm()->Style();
  // Scrolls the list to its first row so that item 2 is visible and ItemRect gives its place in
  // the popup.
  list.SetTopIndex(0, style);
  const ui::TRectF row = list.ItemRect(2, style);
  SendMessageW(popup, WM_MOUSEMOVE, 0, At(popup, row.Left + 10, row.Top + 5));
  EXPECT_EQ(list.HotIndex, 2);
  // A press and then a release over the row make the pick.
  SendMessageW(popup, WM_LBUTTONDOWN, MK_LBUTTON, At(popup, row.Left + 10, row.Top + 5));
  SendMessageW(popup, WM_LBUTTONUP, 0, At(popup, row.Left + 10, row.Top + 5));
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->ItemIndex, 2);
  EXPECT_FALSE(IsWindowVisible(popup));
  EXPECT_NE(GetCapture(), popup);
  // The closed popup's window is destroyed later, so messages are pumped until it goes.
  ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(popup); })) << "the closed popup's window goes";
}

TEST_F(PopupWin, AClickOutsideOrLostCaptureClosesWithoutAPick) {
  HWND popup = OpenPopup();
  ASSERT_NE(popup, nullptr);
  // A point left of the popup; because the popup holds the capture, it still receives the press.
  SendMessageW(popup, WM_LBUTTONDOWN, MK_LBUTTON, At(popup, -20, 10));
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->ItemIndex, 8);

  popup = OpenPopup();
  ASSERT_NE(popup, nullptr);
  // Taking the capture makes the popup lose it, which closes the drop-down before SetCapture
  // returns.
  SetCapture(Wnd(*form));  // someone else takes the mouse
  EXPECT_FALSE(combo->DroppedDown());
  // Gives the capture back so later steps start without it.
  ReleaseCapture();
  EXPECT_EQ(combo->ItemIndex, 8);
}

TEST_F(PopupWin, TheFormLosingActivationClosesTheDropDownAndIsToldSo) {
  const ui::UniqueWindow other = testsupport::OtherProgramWindow();
  ASSERT_TRUE(other);
  SetForegroundWindow(Wnd(*form));
  ASSERT_TRUE(testsupport::PumpUntil([&] { return GetActiveWindow() == Wnd(*form); }));
  const int activations = form->ActivateCount();
  const int deactivations = form->DeactivateCount();
  ASSERT_NE(OpenPopup(), nullptr);
  // Handing the foreground to another program deactivates the form while its drop-down is open.
  SetForegroundWindow(other.get());
  ASSERT_TRUE(testsupport::PumpUntil([&] { return !combo->DroppedDown(); }));
  // Exactly one deactivation, with no extra ones from the popup closing.
  EXPECT_EQ(form->DeactivateCount(), deactivations + 1);
  EXPECT_EQ(ui::TScreen::Current().ActiveForm(), nullptr);
  SetForegroundWindow(Wnd(*form));
  ASSERT_TRUE(testsupport::PumpUntil([&] { return form->ActivateCount() == activations + 1; }));
  EXPECT_EQ(ui::TScreen::Current().ActiveForm(), form.get());
}

TEST_F(PopupWin, FormsAreFoundByTheirWindowPropertyEvenWhenSubclassed) {
  const HWND hwnd = Wnd(*form);
  EXPECT_EQ(ui::TWinWindowHandle::FormOf(hwnd), form.get());
  // Static because the function-pointer lambda cannot capture; it forwards every message to the
  // previous procedure.
  static WNDPROC previous = nullptr;
  previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
      hwnd, GWLP_WNDPROC,
      reinterpret_cast<LONG_PTR>(+[](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        return CallWindowProcW(previous, w, m, wp, lp);
      })));
  // Still found after subclassing, so the lookup does not depend on the window procedure.
  EXPECT_EQ(ui::TWinWindowHandle::FormOf(hwnd), form.get());
  // The original procedure is restored before TearDown destroys the window.
  SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
  // Windows that belong to no form, the desktop and the application's own window, give nullptr.
  EXPECT_EQ(ui::TWinWindowHandle::FormOf(GetDesktopWindow()), nullptr);
  EXPECT_EQ(ui::TWinWindowHandle::FormOf(reinterpret_cast<HWND>(ui::Application::Current().Handle())), nullptr);
}

}  // namespace
