// The generator used with the keyboard alone, as a person who cannot use a
// mouse would: opened from the main window by Tab and Enter, every field and
// command reached by Tab in the layout's order, the check box by Space, the
// currency list opened by Alt+Down and F4, picked by arrows and Enter,
// Generate, the result's menu, Copy and Close, and Escape.
#include <gtest/gtest.h>

#include "GeneratorTest.Win.h"

namespace {

using namespace generator_test;

constexpr int kMaxTabs = 8;

// Tabs through the main window until `name` has the focus; false when it never did.
bool TabTo(HWND window, const std::string& name) {
  for (int i = 0; i < kMaxTabs && FocusedIn(window) != name; ++i) Keys("Tab");
  return FocusedIn(window) == name;
}

TEST_F(GeneratorWindow, EveryCommandIsUsedWithTheKeyboardAlone) {
  PointAt(main, 135);
  ASSERT_TRUE(TabTo(main, "btnCreateParam"));
  Keys("Return");
  HWND w = WaitForGenerator(app.Pid());
  ASSERT_NE(w, nullptr);
  PointAt(w, 200);
  EXPECT_EQ(FocusedIn(w), "edtAddress");

  // Tab walks the layout's order; the disabled fields and Generate are passed over.
  Type("KAbc123");
  Keys("Tab");
  EXPECT_EQ(FocusedIn(w), "edtAmount");
  Type(".5");
  Keys("Tab");
  EXPECT_EQ(FocusedIn(w), "edtLabel");
  Type("Tea");
  Keys("Tab");
  EXPECT_EQ(FocusedIn(w), "edtMessage");
  Keys("Tab");
  EXPECT_EQ(FocusedIn(w), "chbxKIP21");
  Keys("space");
  EXPECT_TRUE(ControlOf(Inspect(w), "chbxKIP21").value("checked", false));
  Keys("Tab");
  EXPECT_EQ(FocusedIn(w), "edtAmountExt");
  Type("1000");
  Keys("Tab");
  EXPECT_EQ(FocusedIn(w), "cmbbxAmountType");

  // The currency list: Alt+Down opens it, Down moves the highlight and Enter
  // picks it; F4 opens it again and Escape leaves the choice as it was.
  Keys("alt+Down");
  HWND list = WaitForList(app.Pid(), w, main);
  ASSERT_NE(list, nullptr);
  Keys("Down Return");
  EXPECT_TRUE(Gone(list));
  EXPECT_EQ(TextOf(w, "cmbbxAmountType"), "KRW");
  Keys("F4");
  list = WaitForList(app.Pid(), w, main);
  ASSERT_NE(list, nullptr);
  Keys("Down Escape");
  EXPECT_TRUE(Gone(list));
  EXPECT_EQ(TextOf(w, "cmbbxAmountType"), "KRW");
  EXPECT_TRUE(IsWindowVisible(w));

  Keys("Tab");
  EXPECT_EQ(FocusedIn(w), "btnGenerate");
  Keys("Return");
  const std::string link = "korvalcoin:KAbc123?amount=0.5&amountExt=1000&amountType=KRW&label=Tea";
  EXPECT_EQ(TextOf(w, "memoResult"), link);

  // The result's context menu from the keyboard; Escape closes the menu only.
  Keys("Tab");
  EXPECT_EQ(FocusedIn(w), "memoResult");
  Keys("shift+F10");
  HWND menu = OpenMenu(app.Pid());
  EXPECT_NE(menu, nullptr);
  Keys("Escape");
  EXPECT_TRUE(testsupport::WaitUntil([&] { return !IsWindowVisible(menu); }, kTimeout));
  EXPECT_TRUE(IsWindowVisible(w));

  // Then Close and Copy, the layout's order in the row of buttons.
  Keys("Tab");
  EXPECT_EQ(FocusedIn(w), "btnExit");
  Keys("Tab");
  ASSERT_EQ(FocusedIn(w), "btnCopy");
  ui::TWinClipboardService().SetClipboard(u"before");
  Keys("space");
  EXPECT_TRUE(ControlOf(Inspect(w), "rectCopied").value("visible", false));
  EXPECT_EQ(ui::ToUtf8(ui::TWinClipboardService().GetClipboard()), link);

  // Close by Space; opened again by Space on the main window, closed by Escape.
  Keys("shift+Tab");
  ASSERT_EQ(FocusedIn(w), "btnExit");
  Keys("space");
  EXPECT_TRUE(Gone(w));
  PointAt(main, 135);
  ASSERT_TRUE(TabTo(main, "btnCreateParam"));
  Keys("space");
  w = WaitForGenerator(app.Pid());
  ASSERT_NE(w, nullptr);
  PointAt(w, 200);
  Keys("Escape");
  EXPECT_TRUE(Gone(w));
  // And the main window's Escape ends the program.
  PointAt(main, 135);
  Keys("Escape");
  EXPECT_TRUE(app.WaitExit(kTimeout));
}

}  // namespace
