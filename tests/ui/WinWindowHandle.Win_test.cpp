/*
 * Checks that the forced scale is held by the class rather than an instance, and that values below
 * one become 1.0.
 */
#include "ui/win/WinWindowHandle.Win.h"

#include <gtest/gtest.h>

namespace {

TEST(WinWindowHandle, ForcedScaleIsClassWideAndNeverBelowOne) {
  ui::TWinWindowHandle::SetForcedScale(0.5f);
  EXPECT_EQ(ui::TWinWindowHandle::ForcedScale(), 1.0f);
  ui::TWinWindowHandle::SetForcedScale(1.5f);
  EXPECT_EQ(ui::TWinWindowHandle::ForcedScale(), 1.5f);
}

}  // namespace
