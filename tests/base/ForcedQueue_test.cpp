/*
 * Tests the forced queue. Queued work runs only when RunForcedQueue is called, and it runs in
 * queue order. Work queued during a run waits for the next call, and each call returns how many
 * items it ran.
 */
#include "base/ForcedQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ForcedQueue, RunsLaterInOrderAndDefersWorkQueuedWhileRunning) {
  std::vector<int> ran;
  ui::ForceQueue([&] {
    ran.push_back(1);
    ui::ForceQueue([&] { ran.push_back(3); });
  });
  ui::ForceQueue([&] { ran.push_back(2); });
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(ui::RunForcedQueue(), 2);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(ui::RunForcedQueue(), 1);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(ui::ForcedQueueEmpty());
}

}  // namespace
