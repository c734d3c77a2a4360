/*
 * Tests a colour transition's per-channel linear blend and that retargeting starts from the colour
 * shown at that moment.
 */
#include "ui/core/Animation.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorTransition, InterpolatesPerChannelAndRestartsFromTheCurrentValue) {
  ui::TColorTransition t(0xFF000000);
  t.SetTarget(0xFFC8C8C8, 0.0, 0.2);
  EXPECT_EQ(t.Value(0.0), 0xFF000000u);
  // 0.1 of 0.2 s is half-way, so each channel going from 0 to 200 (0xC8) is at 100 (0x64).
  EXPECT_EQ(t.Value(0.1), 0xFF646464u);
  EXPECT_EQ(t.Value(0.2), 0xFFC8C8C8u);
  EXPECT_EQ(t.Value(5.0), 0xFFC8C8C8u);
  t.SetTarget(0xFF000000, 5.0, 0.2);
  t.SetTarget(0xFFC8C8C8, 5.1, 0.2);  // reversed half-way, at 0x64
  EXPECT_EQ(t.Value(5.1), 0xFF646464u);
  EXPECT_EQ(t.Value(5.3), 0xFFC8C8C8u);
}

}  // namespace
