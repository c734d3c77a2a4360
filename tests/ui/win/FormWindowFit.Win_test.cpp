// Form windows taller than the screen's work area: cut to it with the
// system's scroll bar, their native edits and drop-downs placed where their
// controls show, the bar and the form's offset in step, and the fit decided
// again when the window's DPI changes.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>

#include "support/MessagePump.Win.h"
#include "support/OpenPopup.h"
#include "support/SourceResources.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/Edit.h"
#include "ui/win/Host.Win.h"
#include "ui/win/WinWindowHandle.Win.h"

namespace {

using namespace std::chrono_literals;

nlohmann::json Layout(int height) {
  return nlohmann::json::parse(R"({
    "form": {"caption": "Fit test", "clientWidth": 400, "clientHeight": )" + std::to_string(height) + R"(,
             "borderStyle": "Single", "borderIcons": ["SystemMenu"], "placement": "ScreenCenter",
             "styleBook": "styleJet"},
    "children": [
      {"kind": "edit", "name": "edtTop", "position": [8, 20], "size": [384, 22], "tabOrder": 0},
      {"kind": "combobox", "name": "cmbbx", "position": [8, )" + std::to_string(height - 100) + R"(],
       "size": [385, 22], "tabOrder": 1},
      {"kind": "edit", "name": "edtBottom", "position": [8, )" + std::to_string(height - 60) + R"(],
       "size": [384, 22], "tabOrder": 2}]})");
}

HWND Wnd(const ui::Form& f) { return ui::TWinWindowHandle::Of(f)->Wnd(); }
bool HasVScroll(HWND w) { return (GetWindowLongPtrW(w, GWL_STYLE) & WS_VSCROLL) != 0; }

RECT WorkArea(HWND w) {
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  GetMonitorInfoW(MonitorFromWindow(w, MONITOR_DEFAULTTOPRIMARY), &mi);
  return mi.rcWork;
}

void ExpectInside(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  const RECT work = WorkArea(w);
  EXPECT_GE(r.top, work.top);
  EXPECT_LE(r.bottom, work.bottom);
  EXPECT_GE(r.left, work.left);
  EXPECT_LE(r.right, work.right);
}

// Where a control shows on the screen, in pixels.
RECT ShownOnScreen(const ui::Form& f, const ui::TControl& c) {
  const float s = f.Scale();
  const ui::TRectF r = f.ModelToClient(c.AbsoluteRect());
  POINT a{static_cast<LONG>(std::lround(r.Left * s)), static_cast<LONG>(std::lround(r.Top * s))};
  POINT b{static_cast<LONG>(std::lround(r.Right * s)), static_cast<LONG>(std::lround(r.Bottom * s))};
  ClientToScreen(Wnd(f), &a);
  ClientToScreen(Wnd(f), &b);
  return {a.x, a.y, b.x, b.y};
}

// The native edit child whose middle lies in `area` (screen pixels).
HWND EditWithin(HWND form, const RECT& area) {
  for (HWND child = GetWindow(form, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    RECT r{};
    GetWindowRect(child, &r);
    const POINT mid{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    if (IsWindowVisible(child) && PtInRect(&area, mid)) return child;
  }
  return nullptr;
}

int BarPos(HWND w) {
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_POS;
  GetScrollInfo(w, SB_VERT, &si);
  return si.nPos;
}

class FormWindowFit : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ui::InstallWindowsHost();
    testsupport::InstallSourceResourceReader();
  }
  void Open(int height) {
    form = std::make_unique<ui::Form>();
    form->Create(Layout(height));
    form->Show();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return GetActiveWindow() == Wnd(*form); }));
  }
  void TearDown() override {
    if (form) form->Destroy();
    form.reset();
    testsupport::PumpFor(50ms);
  }
  std::unique_ptr<ui::Form> form;
};

TEST_F(FormWindowFit, ATallFormScrollsAndItsEditsAndDropDownFollow) {
  Open(3000);
  const HWND w = Wnd(*form);
  ASSERT_TRUE(HasVScroll(w));
  EXPECT_FALSE(GetWindowLongPtrW(w, GWL_STYLE) & WS_HSCROLL);
  ExpectInside(w);
  ASSERT_TRUE(form->Scrolls());

  // The focus moving down scrolls; the bar, the native edit and the drop-down follow.
  auto& bottom = form->Component<ui::TCustomEdit>(u"edtBottom");
  form->SetFocused(&bottom);
  testsupport::PumpFor(100ms);
  EXPECT_GT(form->ScrollOffset().Y, 0);
  EXPECT_EQ(BarPos(w), std::lround(form->ScrollOffset().Y * form->Scale()));
  const RECT shown = ShownOnScreen(*form, bottom);
  RECT client{};
  GetClientRect(w, &client);
  MapWindowPoints(w, nullptr, reinterpret_cast<POINT*>(&client), 2);
  EXPECT_GE(shown.top, client.top);
  EXPECT_LE(shown.bottom, client.bottom);
  EXPECT_NE(EditWithin(w, shown), nullptr) << "no native edit where the box shows";

  auto& combo = form->Component<ui::TComboBox>(u"cmbbx");
  combo.Items = {u"EUR", u"JPY", u"USD"};
  combo.DropDown();
  ASSERT_TRUE(combo.DroppedDown());
  RECT popup{};
  GetWindowRect(Wnd(*testsupport::OpenPopupForm()), &popup);
  const RECT at = ShownOnScreen(*form, combo);
  // Under the box, or above it near the screen's bottom.
  EXPECT_TRUE(std::abs(popup.top - at.bottom) <= 1 || std::abs(popup.bottom - at.top) <= 1)
      << "popup " << popup.top << ".." << popup.bottom << ", box " << at.top << ".." << at.bottom;
  EXPECT_NEAR(popup.left, at.left, 1);
  combo.CloseUp(false);
  testsupport::PumpFor(50ms);

  // The bar moves the form: to the top, a page down, and dragged.
  SendMessageW(w, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(form->ScrollOffset().Y, 0);
  SendMessageW(w, WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_NEAR(form->ScrollOffset().Y * form->Scale(), client.bottom - client.top, 1);
  SendMessageW(w, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 123), 0);
  EXPECT_NEAR(form->ScrollOffset().Y * form->Scale(), 123, 1);
  EXPECT_EQ(BarPos(w), 123);
}

// Wine never sends the message (one DPI for all monitors): sent here as the
// system would when the window reaches a monitor of another scale.
TEST_F(FormWindowFit, ADpiChangeDecidesTheFitAgain) {
  Open(700);
  const HWND w = Wnd(*form);
  if (GetDpiForWindow(w) != 96) GTEST_SKIP() << "made for a display at 100 %";
  ASSERT_FALSE(HasVScroll(w));
  const auto moveTo = [&](UINT dpi) {
    RECT now{};
    GetWindowRect(w, &now);
    SendMessageW(w, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&now));
    testsupport::PumpFor(50ms);
  };
  moveTo(192);
  EXPECT_TRUE(HasVScroll(w));
  EXPECT_TRUE(form->Scrolls());
  ExpectInside(w);
  form->SetFocused(&form->Component<ui::TCustomEdit>(u"edtBottom"));
  EXPECT_GT(form->ScrollOffset().Y, 0);

  moveTo(96);
  EXPECT_FALSE(HasVScroll(w));
  EXPECT_FALSE(form->Scrolls());
  EXPECT_EQ(form->ScrollOffset().Y, 0);
  RECT client{};
  GetClientRect(w, &client);
  EXPECT_EQ(client.right, 400);
  EXPECT_EQ(client.bottom, 700);
}

}  // namespace
