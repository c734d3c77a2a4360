// The combo box model with a stand-in window: selection by keyboard, letters
// and wheel, the drop-down as a popup form made anew at each opening, and the
// screen's popup closing.
#include "support/OpenPopup.h"
#include "ui/controls/ComboBox.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "base/ForcedQueue.h"
#include "base/MessageManager.h"
#include "support/SourceResources.h"
#include "support/StandInWindow.h"
#include "ui/controls/ListBox.h"
#include "ui/form/PopupForm.h"
#include "ui/form/Screen.h"

namespace {

// Twelve items, indexes 0 to 11. The C codes sit at 2 to 6, EUR at 8 and JPY alone at 11; the
// letter, step and wheel cases below depend on this order.
const std::vector<std::u16string> kCodes{u"AUD", u"BRL", u"CAD", u"CHF", u"CLP", u"CNY",
                                         u"CZK", u"DKK", u"EUR", u"GBP", u"HKD", u"JPY"};

// Builds one form with the combo box near the bottom and two buttons. Cancel answers Escape and OK
// answers Enter. Each button click and each OnChange is recorded so a test can tell who took a
// key.
class ComboBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::InstallSourceResourceReader();
    form.BindHandler(u"cancelClick", ui::TNotifyEvent([this] { buttons.push_back("cancel"); }));
    form.BindHandler(u"okClick", ui::TNotifyEvent([this] { buttons.push_back("ok"); }));
    // The combo box is 385 wide, and its drop-down takes that width. The buttons' cancel and
    // default flags make Escape and Enter reach them whenever the combo box does not consume the
    // key.
    form.Create(nlohmann::json::parse(R"({
      "form": {"caption": "t", "clientWidth": 400, "clientHeight": 400, "styleBook": "styleJet"},
      "children": [{"kind": "combobox", "name": "cmbbx", "position": [8, 346], "size": [385, 22], "tabOrder": 0},
                   {"kind": "button", "name": "btnCancel", "position": [8, 8], "size": [80, 22], "tabOrder": 1,
                    "cancel": true, "onClick": "cancelClick"},
                   {"kind": "button", "name": "btnOk", "position": [100, 8], "size": [80, 22], "tabOrder": 2,
                    "default": true, "onClick": "okClick"}]})"));
    combo = &form.Component<ui::TComboBox>(u"cmbbx");
    combo->Items = kCodes;
    // Records the selection as it is when OnChange fires, so `changes` lists each committed index
    // in order.
    combo->OnChange = [this] { changes.push_back(combo->ItemIndex); };
  }
  // Drains work queued during the test before the members, and with them the form, are destroyed.
  void TearDown() override { ui::RunForcedQueue(); }

  testsupport::ScopedStandInWindows windows;
  ui::Form form;
  ui::TComboBox* combo = nullptr;
  std::vector<int> changes;
  std::vector<std::string> buttons;

  // Returns whether the form reported the key as handled. Every step of the keyboard test expects
  // true.
  bool Key(ui::TVirtualKey key, ui::TShiftState shift = 0) {
    ui::TKeyEvent e{key, shift, 0};
    return form.KeyDown(e);
  }
  bool Char(char16_t c) {
    ui::TCharEvent e{c, 0, 0};
    return form.KeyChar(e);
  }
};

TEST_F(ComboBoxTest, KeysReachTheFocusedComboBoxBeforeTheFormsButtons) {
  using K = ui::TVirtualKey;
  combo->SetFocus();
  ASSERT_TRUE(combo->IsFocused());
  combo->ItemIndex = 5;
  struct Step {
    K key;
    ui::TShiftState shift;
    bool open;
    int selected;
    int highlighted;  // -2: not open
  };
  // Closed: arrows select. Alt+Down opens; arrows move the highlight; Enter
  // picks; F4 opens, Escape closes unchanged; Alt+Up picks.
  const Step steps[] = {
      {K::Down, 0, false, 6, -2},        {K::Up, 0, false, 5, -2},         {K::End, 0, false, 11, -2},
      {K::Home, 0, false, 0, -2},        {K::PageDown, 0, false, 8, -2},   {K::Down, ui::ssAlt, true, 8, 8},
      {K::Down, 0, true, 8, 9},          {K::Enter, 0, false, 9, -2},      {K::F4, 0, true, 9, 9},
      {K::Up, 0, true, 9, 8},            {K::Escape, 0, false, 9, -2},     {K::F4, 0, true, 9, 9},
      {K::PageUp, 0, true, 9, 1},        {K::Up, ui::ssAlt, false, 1, -2}, {K::Down, ui::ssAlt, true, 1, 1},
      {K::F4, 0, false, 1, -2},
  };
  for (const Step& s : steps) {
    EXPECT_TRUE(Key(s.key, s.shift)) << static_cast<int>(s.key);
    EXPECT_EQ(combo->DroppedDown(), s.open) << static_cast<int>(s.key);
    EXPECT_EQ(combo->ItemIndex, s.selected) << static_cast<int>(s.key);
    if (s.open) {
      EXPECT_EQ(combo->ListBox().ItemIndex, s.highlighted) << static_cast<int>(s.key);
    }
    // Lets work queued by an opening or closing run before the next key.
    ui::RunForcedQueue();
  }
  EXPECT_TRUE(buttons.empty()) << "Enter and Escape went to the open list";
  // Closed, Enter and Escape are the form's again.
  EXPECT_TRUE(Key(K::Escape));
  EXPECT_TRUE(Key(K::Enter));
  EXPECT_EQ(buttons, (std::vector<std::string>{"cancel", "ok"}));

  // The selection is 1 (BRL) here. 'c' finds the next C code, 2 (CAD). 'x' and space match no item
  // and are not consumed. A wheel notch towards the user then moves down one, to 3 (CHF).
  EXPECT_TRUE(Char(u'c'));
  EXPECT_EQ(combo->Text(), u"CAD");
  EXPECT_FALSE(Char(u'x'));
  EXPECT_FALSE(Char(u' '));
  ui::TMouseWheelEvent wheel{{0, 0}, -1.0f, 0, 0};
  EXPECT_TRUE(form.MouseWheel(wheel));
  EXPECT_EQ(combo->Text(), u"CHF");

  // Tab with the list open keeps the highlighted row and moves on.
  Key(K::F4);
  Key(K::Down);
  EXPECT_TRUE(Key(K::Tab));
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->Text(), u"CLP");
  EXPECT_FALSE(combo->IsFocused());
}

TEST_F(ComboBoxTest, AClickTogglesTheListAndTheFormKeepsNoCapture) {
  const ui::TRectF r = combo->AbsoluteRect();
  // A point just inside the closed box's own rectangle.
  ui::TMouseEvent down{{r.Left + 10, r.Top + 5}, ui::TMouseButton::Left, 0, false, 0};
  EXPECT_TRUE(form.MouseDown(down));
  EXPECT_TRUE(combo->DroppedDown());
  EXPECT_TRUE(combo->IsFocused());
  EXPECT_EQ(form.Captured(), nullptr) << "the popup holds the mouse, not the form";
}

TEST_F(ComboBoxTest, ClosedStepsMoveTheSelectionWithinTheList) {
  struct Case {
    int from;
    int delta;
    int to;
  };
  // Steps clamp to 0 and 11 rather than wrapping. From none selected (-1), either direction lands
  // on 0. 11 by -8 gives 3.
  for (const Case c : {Case{-1, 1, 0}, {-1, -1, 0}, {0, 1, 1}, {3, -1, 2}, {0, -1, 0}, {11, 1, 11}, {11, -8, 3}}) {
    combo->ItemIndex = c.from;
    changes.clear();
    EXPECT_TRUE(combo->Step(c.delta));
    EXPECT_EQ(combo->ItemIndex, c.to) << c.from << " by " << c.delta;
    // OnChange only when the selection really changed.
    EXPECT_EQ(changes.size(), c.from == c.to ? 0u : 1u) << c.from << " by " << c.delta;
  }
  combo->ItemIndex = 11;
  EXPECT_EQ(combo->Text(), u"JPY");
  // An index outside the items gives empty text rather than failing.
  combo->ItemIndex = 40;
  EXPECT_EQ(combo->Text(), u"");
  combo->Items.clear();
  EXPECT_FALSE(combo->Step(1));
}

TEST_F(ComboBoxTest, ALetterJumpsToTheNextItemStartingWithItAndWraps) {
  struct Case {
    int from;
    char16_t letter;
    int to;
  };
  // Matching ignores case, starts after the current item and wraps. From 6 (CZK), 'c' returns to
  // 2. A letter with a single match, such as 'j' at 11, stays there and still reports success.
  for (const Case c : {Case{1, u'c', 2}, {2, u'C', 3}, {3, u'c', 4}, {5, u'c', 6}, {6, u'c', 2}, {-1, u'j', 11},
                       {11, u'j', 11}, {0, u'e', 8}}) {
    combo->ItemIndex = c.from;
    EXPECT_TRUE(combo->JumpTo(c.letter));
    EXPECT_EQ(combo->ItemIndex, c.to) << c.from << " " << static_cast<char>(c.letter);
  }
  combo->ItemIndex = 4;
  EXPECT_FALSE(combo->JumpTo(u'x'));
  // A letter no item starts with returns false and leaves the selection alone.
  EXPECT_FALSE(combo->JumpTo(u'\u65e5'));
  EXPECT_EQ(combo->ItemIndex, 4);
}

TEST_F(ComboBoxTest, WheelMovesTheSelectionWhenClosedAndScrollsTheOpenList) {
  combo->ItemIndex = 5;
  EXPECT_TRUE(combo->Wheel(1));  // away from the user: up the list
  EXPECT_EQ(combo->ItemIndex, 4);
  EXPECT_TRUE(combo->Wheel(-1));
  EXPECT_EQ(combo->ItemIndex, 5);
  // Zero notches move nothing and report the wheel as unhandled.
  EXPECT_FALSE(combo->Wheel(0));
  EXPECT_EQ(changes, (std::vector<int>{4, 5}));

  changes.clear();
  combo->ItemIndex = 0;
  combo->DropDown();
  ASSERT_TRUE(combo->DroppedDown());
  ui::TListBox& list = combo->ListBox();
  const ui::TStyleBook* style = testsupport::OpenPopupForm()->Style();
  EXPECT_EQ(list.VisibleRows(style), ui::TComboBox::kDropDownCount);
  EXPECT_EQ(list.TopIndex(), 0);
  // With the list open, the wheel scrolls the rows instead of changing the selection.
  combo->Wheel(-1);  // three rows per notch
  EXPECT_EQ(list.TopIndex(), 3);
  combo->Wheel(-5);  // stops at the last full page
  // 3 + 5 × 3 = 18 is clamped to 12 items less 8 visible rows, which is 4.
  EXPECT_EQ(list.TopIndex(), 12 - 8);
  combo->Wheel(2);
  // 4 − 2 × 3 = −2 is clamped to 0.
  EXPECT_EQ(list.TopIndex(), 0);
  EXPECT_EQ(combo->ItemIndex, 0) << "scrolling the open list selects nothing";
  EXPECT_TRUE(changes.empty());
}

TEST_F(ComboBoxTest, TheOpenListHighlightsAndOnlyAPickChangesTheSelection) {
  combo->ItemIndex = 11;
  combo->DropDown();
  ui::TListBox& list = combo->ListBox();
  EXPECT_EQ(list.ItemIndex, 11);
  // Opening on 11 scrolls so that row is the last visible one: 11 − 8 + 1 = 4.
  EXPECT_EQ(list.TopIndex(), 4) << "the selected row is scrolled into view";
  combo->Step(-2);
  // The step highlights 9. 'c' then wraps from 9 to 2, which is above the visible rows, so the top
  // row becomes 2.
  combo->JumpTo(u'c');
  EXPECT_EQ(list.ItemIndex, 2);
  EXPECT_EQ(list.TopIndex(), 2);
  EXPECT_EQ(combo->ItemIndex, 11);
  combo->CloseUp(false);  // Escape
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->ItemIndex, 11);
  EXPECT_TRUE(changes.empty());

  combo->DropDown();
  EXPECT_EQ(list.ItemIndex, 11) << "a new opening starts from the selection";
  combo->Step(-1);
  combo->CloseUp(true);  // Enter
  EXPECT_EQ(combo->ItemIndex, 10);
  EXPECT_EQ(changes, std::vector<int>{10});
}

TEST_F(ComboBoxTest, TheMouseHighlightsARowAndAClickPicksIt) {
  combo->ItemIndex = 0;
  combo->DropDown();
  ui::TListBox& list = combo->ListBox();
  const ui::TStyleBook* style = testsupport::OpenPopupForm()->Style();
  // The third row's rectangle, taken from the open popup's style, so the hover point lands inside
  // that row.
  const ui::TRectF third = list.ItemRect(2, style);
  const ui::TPointF inThird{third.Left + 5, third.Top + 3};
  combo->ListHover(inThird);
  EXPECT_EQ(list.HotIndex, 2);
  combo->ListHover({-5, -5});
  EXPECT_EQ(list.HotIndex, -1);
  const ui::TRectF last = list.AbsoluteRect();
  // A click below the list is refused and leaves the list open.
  EXPECT_FALSE(combo->ListClick({last.Left + 2, last.Bottom + 10}));
  EXPECT_TRUE(combo->DroppedDown());
  EXPECT_TRUE(combo->ListClick(inThird));
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->ItemIndex, 2);
  EXPECT_EQ(changes, std::vector<int>{2});
}

TEST_F(ComboBoxTest, EachOpeningMakesANewPopupFormAroundTheSameListBox) {
  std::vector<const ui::Form*> announced;
  auto& m = ui::TMessageManager::DefaultManager();
  // Counts the form-creation messages, to show that each DropDown creates and announces a form of
  // its own.
  const int id = m.SubscribeToMessage<ui::TAfterCreateFormHandle>(
      [&](const void*, const ui::TAfterCreateFormHandle& e) { announced.push_back(e.form); });
  ui::TListBox* list = &combo->ListBox();
  for (int i = 0; i < 3; ++i) {
    combo->DropDown();
    ui::TCustomPopupForm* popup = testsupport::OpenPopupForm();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->FormStyle(), ui::TFormStyle::Popup);
    EXPECT_EQ(&popup->Owner(), &form);
    EXPECT_EQ(popup->Settings().ClientSize.Width, 385);
    // Eight rows of 19 plus 2.
    EXPECT_EQ(popup->Settings().ClientSize.Height, 8 * 19 + 2);
    ASSERT_NE(popup->Content(), nullptr);
    EXPECT_EQ(popup->Content()->Children().front().get(), list);
    // The one list box is lent to each popup while it is open and has no owner once closed.
    EXPECT_EQ(list->Owner(), popup);
    combo->CloseUp(false);
    EXPECT_EQ(list->Owner(), nullptr);
    ui::RunForcedQueue();
  }
  m.Unsubscribe(id);
  ASSERT_EQ(announced.size(), 3u);
  EXPECT_EQ(&combo->ListBox(), list);
}

TEST_F(ComboBoxTest, TheScreenClosesOpenPopupsAndKeepsTheActiveForm) {
  ui::TScreen& screen = ui::TScreen::Current();
  form.Activate();
  EXPECT_EQ(screen.ActiveForm(), &form);
  combo->DropDown();
  ASSERT_EQ(screen.PopupForms().size(), 1u);
  // A popup kept for itself stays open.
  screen.PrepareClosePopups(&screen.PopupForms()[0]->AsForm());
  screen.ClosePopupForms();
  EXPECT_TRUE(combo->DroppedDown());
  screen.PrepareClosePopups(nullptr);
  form.Deactivate();
  EXPECT_EQ(screen.ActiveForm(), nullptr);
  screen.ClosePopupForms();
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_TRUE(screen.PopupForms().empty());
  // Opening and closing the popup did not activate or deactivate the owning form again.
  EXPECT_EQ(form.ActivateCount(), 1);
  EXPECT_EQ(form.DeactivateCount(), 1);
}

TEST_F(ComboBoxTest, ADisabledOrWindowlessComboBoxDoesNotOpen) {
  combo->Enabled = false;
  combo->DropDown();
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_FALSE(combo->Step(1));
  combo->Enabled = true;
  // This combo box belongs to no form, so it has no window and DropDown does nothing.
  ui::TComboBox loose;
  loose.Items = kCodes;
  loose.DropDown();
  EXPECT_FALSE(loose.DroppedDown());
}

}  // namespace
