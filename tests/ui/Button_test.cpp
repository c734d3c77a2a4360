#include "ui/controls/Button.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/SourceResources.h"
#include "support/StyleOwner.h"
#include "ui/controls/Layout.h"
#include "ui/style/StyleBook.h"

namespace {

using testsupport::StyleOwner;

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
