/*
 * Tests the process-wide service registry, keyed by each interface's kGuid. Get returns null until
 * Add. A second Add for the same interface throws DuplicateServiceError and keeps the first, and
 * Remove frees the key again.
 */
#include "base/PlatformServices.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct IFake {
  static constexpr ui::Guid kGuid = ui::Guid::Parse("{00000000-0000-0000-0000-0000000000AB}");
  int value = 7;
};

TEST(PlatformServices, AnswersOnlyWhatWasRegistered) {
  auto& reg = ui::PlatformServices::Current();
  EXPECT_FALSE(reg.SupportsService(IFake::kGuid));
  EXPECT_EQ(reg.Get<IFake>(), nullptr);
  reg.Add(std::make_shared<IFake>());
  ASSERT_NE(reg.Get<IFake>(), nullptr);
  EXPECT_EQ(reg.Get<IFake>()->value, 7);
  // Removed before the test ends, since Current() is shared by every test in the process.
  reg.Remove<IFake>();
  EXPECT_FALSE(reg.SupportsService(IFake::kGuid));
}

TEST(PlatformServices, ASecondRegistrationIsAnErrorAndChangesNothing) {
  auto& reg = ui::PlatformServices::Current();
  auto first = std::make_shared<IFake>();
  reg.Add(first);
  auto second = std::make_shared<IFake>();
  second->value = 8;
  EXPECT_THROW(reg.Add(second), ui::DuplicateServiceError);
  EXPECT_EQ(reg.Get<IFake>(), first);
  reg.Remove<IFake>();
  reg.Add(second);
  EXPECT_EQ(reg.Get<IFake>()->value, 8);
  reg.Remove<IFake>();
}

}  // namespace
