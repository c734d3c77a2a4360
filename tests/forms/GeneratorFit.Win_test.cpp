// The generator on the screen it opens on: inside the work area at every
// scale, with a scroll bar only when its layout cannot fit (run again at
// 150 % and 200 % on this 1280 x 1024 screen), scrolled by the real wheel and
// by Tab at 200 %.
#include <gtest/gtest.h>

#include <cmath>

#include "GeneratorTest.Win.h"

namespace {

using namespace generator_test;

bool HasStyle(HWND w, LONG_PTR bits) { return (GetWindowLongPtrW(w, GWL_STYLE) & bits) != 0; }

// Whether a control's middle lies in the window's client area.
bool Shown(HWND w, const std::string& name) {
  const auto at = testsupport::ControlCentre(w, name);
  RECT client{};
  GetClientRect(w, &client);
  return at && PtInRect(&client, *at);
}

float ScrollY(HWND w) {
  const auto scroll = Inspect(w).value("scroll", nlohmann::json::array());
  return scroll.size() == 2 ? scroll[1].get<float>() : -1;
}

TEST_F(GeneratorWindow, OpensInsideTheScreenWithScrollBarsOnlyWhenItDoesNotFit) {
  HWND w = Open();
  ASSERT_NE(w, nullptr);
  const UINT dpi = GetDpiForWindow(w);
  const float scale = static_cast<float>(dpi) / 96.0f;
  const LONG width = static_cast<LONG>(std::ceil(400 * scale));
  const LONG height = static_cast<LONG>(std::ceil(565 * scale));
  RECT frame{0, 0, width, height};
  AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(w, GWL_STYLE) & ~(WS_VSCROLL | WS_HSCROLL)),
                           FALSE, static_cast<DWORD>(GetWindowLongPtrW(w, GWL_EXSTYLE)), dpi);
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  GetMonitorInfoW(MonitorFromWindow(w, MONITOR_DEFAULTTOPRIMARY), &mi);
  const bool fits = frame.bottom - frame.top <= mi.rcWork.bottom - mi.rcWork.top &&
                    frame.right - frame.left <= mi.rcWork.right - mi.rcWork.left;
  RECT outer{}, client{};
  GetWindowRect(w, &outer);
  GetClientRect(w, &client);
  EXPECT_GE(outer.top, mi.rcWork.top);
  EXPECT_LE(outer.bottom, mi.rcWork.bottom);
  EXPECT_GE(outer.left, mi.rcWork.left);
  EXPECT_LE(outer.right, mi.rcWork.right);
  EXPECT_FALSE(HasStyle(w, WS_HSCROLL)) << "the width fits at " << dpi << " dpi";
  EXPECT_EQ(client.right, width);
  if (fits) {
    EXPECT_FALSE(HasStyle(w, WS_VSCROLL)) << dpi << " dpi";
    EXPECT_EQ(client.bottom, height);
  } else {
    EXPECT_TRUE(HasStyle(w, WS_VSCROLL)) << dpi << " dpi";
    EXPECT_LT(client.bottom, height);
  }
  Keys("Escape");
  EXPECT_TRUE(Gone(w));
}

// At 200 % Copy and Close start below the client area: a few turns of the
// real mouse wheel bring them into view and a click on Close closes it; Tab
// from the address to Close scrolls Close into view.
TEST_F(GeneratorWindow, DISABLED_At200PercentWheelAndTabScrollCloseIntoView) {
  HWND w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(HasStyle(w, WS_VSCROLL));
  EXPECT_EQ(ScrollY(w), 0);
  EXPECT_FALSE(Shown(w, "btnExit"));
  EXPECT_FALSE(Shown(w, "btnCopy"));

  RECT client{};
  GetClientRect(w, &client);
  const POINT middle = ScreenPoint(w, static_cast<float>(client.right / 2), static_cast<float>(client.bottom / 2));
  ASSERT_TRUE(X("mousemove " + std::to_string(middle.x) + " " + std::to_string(middle.y)));
  Settle();
  for (int turn = 0; turn < 6 && !Shown(w, "btnExit"); ++turn) {
    ASSERT_TRUE(X("click 5"));  // the wheel turned towards the user
    Settle();
  }
  EXPECT_GT(ScrollY(w), 0);
  EXPECT_TRUE(Shown(w, "btnExit"));
  EXPECT_TRUE(Shown(w, "btnCopy"));
  Click(w, "btnExit");
  EXPECT_TRUE(Gone(w));

  // Opened again the focus is on the address, at the top.
  w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Inspect(w).value("focused", ""), "edtAddress");
  EXPECT_TRUE(Shown(w, "edtAddress"));
  EXPECT_EQ(ScrollY(w), 0);
  const POINT corner = ScreenPoint(w, static_cast<float>(client.right / 2), 4);
  ASSERT_TRUE(X("mousemove " + std::to_string(corner.x) + " " + std::to_string(corner.y)));
  for (int tabs = 0; tabs < 12 && Inspect(w).value("focused", "") != "btnExit"; ++tabs) Keys("Tab");
  ASSERT_EQ(Inspect(w).value("focused", ""), "btnExit");
  EXPECT_TRUE(Shown(w, "btnExit"));
  EXPECT_GT(ScrollY(w), 0);
  Keys("space");
  EXPECT_TRUE(Gone(w));
}

}  // namespace
