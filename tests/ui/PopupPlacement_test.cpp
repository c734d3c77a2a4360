#include "ui/core/PopupPlacement.h"

#include <gtest/gtest.h>

namespace {

TEST(PopupPlacement, UnderTheTargetAboveItNearTheBottomAndInsideTheWorkArea) {
  const ui::TRect work{0, 0, 1280, 1000};
  struct Case {
    ui::TRect target;
    int width, height;
    ui::TRect expected;
  };
  for (const Case& c : {
           Case{{100, 300, 485, 322}, 385, 154, {100, 322, 485, 476}},   // room below
           Case{{100, 900, 485, 922}, 385, 154, {100, 746, 485, 900}},   // above, near the bottom
           Case{{1100, 300, 1485, 322}, 385, 154, {895, 322, 1280, 476}},  // pulled in from the right
           Case{{-50, 300, 335, 322}, 385, 154, {0, 322, 385, 476}},     // and from the left
           Case{{100, 60, 485, 82}, 385, 990, {100, 10, 485, 1000}},     // too tall for either side
       }) {
    const ui::TRect r = ui::PlacePopup(c.target, c.width, c.height, work);
    EXPECT_EQ(r.Left, c.expected.Left);
    EXPECT_EQ(r.Top, c.expected.Top);
    EXPECT_EQ(r.Right, c.expected.Right);
    EXPECT_EQ(r.Bottom, c.expected.Bottom);
  }
}

}  // namespace
