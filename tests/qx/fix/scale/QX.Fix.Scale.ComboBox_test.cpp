// The popup scaling fix's arithmetic and list enlargement, without windows.
#include "qx/fix/QX.Fix.Scale.ComboBox.h"

#include <gtest/gtest.h>

#include <memory>

#include "ui/controls/Layout.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/Popup.h"

namespace {

using qx::fix::RoundHalfEven;

// Ties go to the even neighbour, so 277.5 gives 278 but 276.5 gives 276, and -2.5 gives -2; values
// off the half round normally.
TEST(ScaleComboBoxFix, SizesRoundHalfToEvenAndTheTopDropsItsFraction) {
  for (const auto& [value, expected] : std::initializer_list<std::pair<double, int>>{
           {277.5, 278}, {276.5, 276}, {180.0, 180}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {2.5001, 3}, {-0.5, 0},
           {-1.5, -2}, {-2.5, -2}, {0.0, 0}}) {
    EXPECT_EQ(RoundHalfEven(value), expected) << value;
  }
  // The rect reads left, top, right, bottom: 195-10=185 wide times 1.5 is 277.5, rounded to 278,
  // and 220-100=120 high gives 180.
  const ui::TSizeF client = qx::fix::ScaledClientSize({10, 100, 195, 220}, 1.5f);
  EXPECT_EQ(client.Width, 278);
  EXPECT_EQ(client.Height, 180);
  const ui::TSizeF twice = qx::fix::ScaledClientSize({0, 0, 185, 120}, 2.0f);
  EXPECT_EQ(twice.Width, 370);
  EXPECT_EQ(twice.Height, 240);
  // Each expected top is top plus 2 times scale, with the fraction dropped toward zero:
  // 100+2.5=102.5 gives 102, and -10+2.5=-7.5 gives -7.
  for (const auto& [top, scale, expected] : std::initializer_list<std::tuple<int, float, float>>{
           {100, 1.5f, 103}, {100, 1.25f, 102}, {100, 1.75f, 103}, {100, 2.0f, 104}, {-10, 1.25f, -7}, {-1, 1.5f, 2}}) {
    EXPECT_EQ(qx::fix::ScaledTop(top, scale), expected) << top << " at " << scale;
  }
}

// A popup form's children: a TPopup with two list boxes and a stray list box beside it.
struct PopupTree {
  ui::TLayout root;
  ui::TListBox* first = nullptr;
  ui::TListBox* second = nullptr;
  ui::TListBox* outside = nullptr;
  // Every list gets the same ItemHeight, one item at the style's size and one set to 10, so both
  // kinds of size are checked.
  PopupTree(float itemHeight) {
    auto& popup = root.AddChild(std::make_unique<ui::TPopup>());
    first = &static_cast<ui::TListBox&>(popup.AddChild(std::make_unique<ui::TListBox>()));
    second = &static_cast<ui::TListBox&>(popup.AddChild(std::make_unique<ui::TListBox>()));
    outside = &static_cast<ui::TListBox&>(root.AddChild(std::make_unique<ui::TListBox>()));
    for (ui::TListBox* l : {first, second, outside}) {
      l->ItemHeight = itemHeight;
      l->AddItem(u"EUR");
      l->AddItem(u"JPY").TextSettings.Size = 10;
    }
  }
};

TEST(ScaleComboBoxFix, OnlyThePopupsFirstListBoxIsEnlargedAndOnlyOncePerOpening) {
  PopupTree t(19);
  qx::fix::TListEnlargement e;
  // Five Apply calls with no Restore between stand for the ticks of one opening; values enlarged
  // only once show the repeats change nothing.
  for (int tick = 0; tick < 5; ++tick) e.Apply(t.root, 1.5f);
  EXPECT_FLOAT_EQ(t.first->ItemHeight, 28.5f);
  EXPECT_FLOAT_EQ(t.first->Item(0).TextSettings.Size, 18);
  EXPECT_FLOAT_EQ(t.first->Item(1).TextSettings.Size, 15);
  for (int i = 0; i < 2; ++i) {
    // Enlarged items drop ssSize from their styled settings so their own size wins over the
    // style's; the untouched list keeps every flag.
    EXPECT_EQ(t.first->Item(i).StyledSettings, ui::kAllStyledSettings & ~ui::ssSize);
    EXPECT_EQ(t.second->Item(i).StyledSettings, ui::kAllStyledSettings);
  }
  EXPECT_FLOAT_EQ(t.second->ItemHeight, 19);
  EXPECT_FLOAT_EQ(t.outside->ItemHeight, 19);
  EXPECT_FLOAT_EQ(t.second->Item(0).TextSettings.Size, 12);

  // Given back at the popup's hiding, so five openings come out alike.
  for (int opening = 0; opening < 5; ++opening) {
    // Restore gives back height, size and styled settings, so each Apply starts again from 19 and
    // 12.
    e.Restore();
    EXPECT_FLOAT_EQ(t.first->ItemHeight, 19);
    EXPECT_FLOAT_EQ(t.first->Item(0).TextSettings.Size, 12);
    EXPECT_EQ(t.first->Item(0).StyledSettings, ui::kAllStyledSettings);
    e.Apply(t.root, 1.5f);
    EXPECT_FLOAT_EQ(t.first->ItemHeight, 28.5f);
    EXPECT_FLOAT_EQ(t.first->Item(1).TextSettings.Size, 15);
  }
}

TEST(ScaleComboBoxFix, ItemHeightZeroStaysZeroWhileItsItemsAreStillEnlarged) {
  // Height 0 stays 0 after Apply, yet the items still go from the style's 12 to 12 times 1.25 = 15
  // and lose ssSize.
  PopupTree t(0);
  qx::fix::TListEnlargement e;
  e.Apply(t.root, 1.25f);
  EXPECT_EQ(t.first->ItemHeight, 0);
  EXPECT_FLOAT_EQ(t.first->Item(0).TextSettings.Size, 15);
  EXPECT_EQ(t.first->Item(0).StyledSettings & ui::ssSize, 0u);
}

}  // namespace
