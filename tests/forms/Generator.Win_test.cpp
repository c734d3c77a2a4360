// The link generator as a person uses it: opened from the main window with
// the mouse, filled in with real X keyboard and mouse input, the label pasted
// from a clipboard that this process filled, Generate and Copy, and the link
// read back from the clipboard here; closed by Escape, the close command
// (Alt+F4) and Close, and empty again at each opening.
#include <gtest/gtest.h>

#include "GeneratorTest.Win.h"

namespace {

using namespace generator_test;

TEST_F(GeneratorWindow, FilledInByKeyboardMouseAndPasteItCopiesTheExactLink) {
  HWND w = Open();
  ASSERT_NE(w, nullptr);
  RECT client{};
  GetClientRect(w, &client);
  EXPECT_EQ(client.right, 400);
  EXPECT_EQ(client.bottom, 565);
  // Centred on the main window.
  RECT outer{}, mainRect{};
  GetWindowRect(w, &outer);
  GetWindowRect(main, &mainRect);
  EXPECT_NEAR((outer.left + outer.right) / 2, (mainRect.left + mainRect.right) / 2, 1);
  EXPECT_NEAR((outer.top + outer.bottom) / 2, (mainRect.top + mainRect.bottom) / 2, 1);
  EXPECT_EQ(Inspect(w).value("focused", ""), "edtAddress");

  // The pointer over the window gives it the X focus; the address has the caret.
  const POINT corner = ScreenPoint(w, 200, 2);
  ASSERT_TRUE(X("mousemove " + std::to_string(corner.x) + " " + std::to_string(corner.y)));
  Type("KAbc123");
  EXPECT_EQ(TextOf(w, "edtAddress"), "KAbc123");
  EXPECT_FALSE(ControlOf(Inspect(w), "btnGenerate").value("enabled", true));

  Keys("Tab");
  Type(".5");
  EXPECT_EQ(TextOf(w, "edtAmount"), "0.5");
  EXPECT_TRUE(ControlOf(Inspect(w), "btnGenerate").value("enabled", false));

  ui::TWinClipboardService().SetClipboard(kLabel);
  Click(w, "edtLabel");
  Keys("ctrl+v");
  EXPECT_EQ(ui::FromUtf8(TextOf(w, "edtLabel")), kLabel);

  Click(w, "chbxKIP21");
  EXPECT_TRUE(ControlOf(Inspect(w), "chbxKIP21").value("checked", false));
  EXPECT_TRUE(ControlOf(Inspect(w), "edtAmountExt").value("enabled", false));
  Click(w, "edtAmountExt");
  Type("1000");
  EXPECT_EQ(TextOf(w, "edtAmountExt"), "1000");

  // The currency: the keyboard steps from JPY to the next code and back; the
  // mouse opens the list and picks a row; a letter jumps back to JPY.
  Keys("Tab Down");
  EXPECT_EQ(TextOf(w, "cmbbxAmountType"), "KRW");
  Keys("Up");
  EXPECT_EQ(TextOf(w, "cmbbxAmountType"), "JPY");
  Click(w, "cmbbxAmountType");
  HWND list = WaitForList(app.Pid(), w, main);
  ASSERT_NE(list, nullptr);
  Settle();
  // The row under the first shown one: its code comes from the list's own rows.
  const nlohmann::json rows = Inspect(list)["controls"];
  nlohmann::json box;
  std::vector<std::string> codes;
  for (const auto& row : rows) {
    if (row.value("kind", "") == "listbox") box = row;
    if (row.value("kind", "") == "listboxitem") codes.push_back(row.value("text", ""));
  }
  ASSERT_TRUE(box.is_object()) << rows.dump();
  // The open list shows its full count of rows.
  const float rowHeight = (box["bounds"][3].get<float>() - box["bounds"][1].get<float>()) / ui::TComboBox::kDropDownCount;
  const int index = box.value("topIndex", 0) + 1;
  ASSERT_LT(index, static_cast<int>(codes.size()));
  const std::string picked = codes[static_cast<std::size_t>(index)];
  const auto& lb = box["bounds"];
  ClickAt(ScreenPoint(list, (lb[0].get<float>() + lb[2].get<float>()) / 2, lb[1].get<float>() + rowHeight * 1.5f));
  EXPECT_TRUE(Gone(list));
  EXPECT_EQ(TextOf(w, "cmbbxAmountType"), picked);
  Keys("J");
  EXPECT_EQ(TextOf(w, "cmbbxAmountType"), "JPY");

  Click(w, "btnGenerate");
  EXPECT_EQ(ui::FromUtf8(TextOf(w, "memoResult")), kLink);
  // The result's context menu opens from the keyboard and from the mouse,
  // and Escape closes the menu, not the window.
  Click(w, "memoResult");
  Keys("ctrl+a shift+F10");
  HWND menu = OpenMenu(app.Pid());
  EXPECT_NE(menu, nullptr);
  Keys("Escape");
  EXPECT_TRUE(testsupport::WaitUntil([&] { return !IsWindowVisible(menu); }, kTimeout));
  const nlohmann::json m = ControlOf(Inspect(w), "memoResult")["bounds"];
  ASSERT_TRUE(m.is_array());
  const POINT inMemo = ScreenPoint(w, m[0].get<float>() + 10, m[1].get<float>() + 10);
  ASSERT_TRUE(X("mousemove " + std::to_string(inMemo.x) + " " + std::to_string(inMemo.y) + " click 3"));
  menu = OpenMenu(app.Pid());
  EXPECT_NE(menu, nullptr);
  Keys("Escape");
  EXPECT_TRUE(testsupport::WaitUntil([&] { return !IsWindowVisible(menu); }, kTimeout));
  EXPECT_TRUE(IsWindowVisible(w));

  ui::TWinClipboardService().SetClipboard(u"before");
  Click(w, "btnCopy");
  EXPECT_TRUE(ControlOf(Inspect(w), "rectCopied").value("visible", false));
  const std::u16string copied = ui::TWinClipboardService().GetClipboard();
  EXPECT_EQ(copied, kLink) << ui::ToUtf8(copied);

  // Escape closes it; it opens again empty, with JPY and the group disabled.
  Keys("Escape");
  EXPECT_TRUE(Gone(w));
  w = Open();
  ASSERT_NE(w, nullptr);
  const auto fresh = Inspect(w);
  for (const char* name : {"edtAddress", "edtAmount", "edtLabel", "edtMessage", "edtAmountExt", "memoResult"}) {
    EXPECT_EQ(ControlOf(fresh, name).value("text", "?"), "") << name;
  }
  EXPECT_FALSE(ControlOf(fresh, "chbxKIP21").value("checked", true));
  EXPECT_FALSE(ControlOf(fresh, "edtAmountExt").value("enabled", true));
  EXPECT_EQ(ControlOf(fresh, "cmbbxAmountType").value("text", ""), "JPY");
  EXPECT_FALSE(ControlOf(fresh, "rectCopied").value("visible", true));

  // The close box: Xvfb has no window manager to draw one, so its keyboard
  // twin Alt+F4, which reaches the window as the same close command.
  Keys("alt+F4");
  EXPECT_TRUE(Gone(w));
  w = Open();
  ASSERT_NE(w, nullptr);
  Click(w, "btnExit");
  EXPECT_TRUE(Gone(w));
  // The main window has the keyboard again: Escape there ends the program.
  EXPECT_TRUE(testsupport::WaitUntil([&] { return IsWindowEnabled(main) != FALSE; }, kTimeout));
  const POINT title = ScreenPoint(main, 135, 10);
  ASSERT_TRUE(X("mousemove " + std::to_string(title.x) + " " + std::to_string(title.y)));
  Keys("Escape");
  EXPECT_TRUE(app.WaitExit(kTimeout));
}

// Centred on a main window at the screen's corner, the generator would reach
// past the screen's edge: it is kept on the screen instead.
TEST_F(GeneratorWindow, CentredOnAMainWindowAtTheCornerItStaysOnTheScreen) {
  ASSERT_TRUE(SetWindowPos(main, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
  Settle();
  HWND w = Open();
  ASSERT_NE(w, nullptr);
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  GetMonitorInfoW(MonitorFromWindow(main, MONITOR_DEFAULTTOPRIMARY), &mi);
  RECT outer{};
  GetWindowRect(w, &outer);
  EXPECT_GE(outer.left, mi.rcWork.left);
  EXPECT_GE(outer.top, mi.rcWork.top);
  EXPECT_LE(outer.right, mi.rcWork.right);
  EXPECT_LE(outer.bottom, mi.rcWork.bottom);
  Keys("Escape");
  EXPECT_TRUE(Gone(w));
}

}  // namespace
