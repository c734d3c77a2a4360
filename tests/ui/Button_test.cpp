#include "ui/controls/Button.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/SourceResources.h"
#include "ui/controls/Layout.h"
#include "ui/style/StyleBook.h"

namespace {

// Hands the style book to the controls of a tree, as a form does.
class StyleOwner : public ui::IControlOwner {
 public:
  explicit StyleOwner(const ui::TStyleBook* book) : book_(book) {}
  void InvalidateControl(const ui::TControl&) override {}
  ui::TControl* FocusedControl() const override { return nullptr; }
  void FocusControl(ui::TControl*) override {}
  void CaptureControl(ui::TControl*) override {}
  const ui::TStyleBook* OwnerStyle() const override { return book_; }
  float OwnerScale() const override { return 1.0f; }
  ui::TAlphaColor OwnerBackground() const override { return 0; }
  bool RouteKey(ui::TKeyEvent&) override { return false; }
  bool HasAbove(const ui::TControl&) const override { return false; }
  void PaintAbove(const ui::TControl&, ui::ICanvas&, double) const override {}
  std::unique_ptr<ui::IPopupWindow> OpenPopup(ui::TPopupRequest&&) override { return nullptr; }

 private:
  const ui::TStyleBook* book_;
};

TEST(ButtonFace, ColourChangesGlideOverTheStyleDuration) {
  auto jet = ui::TStyleBook::FromJson(testsupport::SourceResourceJson(u"styleJet"));
  StyleOwner owner(jet.get());
  ui::TLayout root;
  root.SetOwner(&owner);
  auto& b = static_cast<ui::TButton&>(root.AddChild(std::make_unique<ui::TButton>()));
  b.MouseEnter(10.0);
  // The face starts at its normal colour and reaches the hover colour after 0.2 s.
  struct Probe {
    double now;
    bool animating;
  } probes[] = {{10.0, true}, {10.1, true}, {10.25, false}, {11.0, false}};
  for (const auto& p : probes) EXPECT_EQ(b.Animating(p.now), p.animating) << p.now;

  ui::TMouseEvent down{{}, ui::TMouseButton::Left, 0, false, 11.0};
  b.MouseDown(down);
  EXPECT_TRUE(b.Animating(11.1));
  // Released outside half-way: glides back from where it is.
  ui::TMouseEvent up{{-1, -1}, ui::TMouseButton::Left, 0, false, 11.1};
  b.MouseUp(up);
  EXPECT_TRUE(b.Animating(11.2));
  EXPECT_FALSE(b.Animating(11.31));
}

}  // namespace
