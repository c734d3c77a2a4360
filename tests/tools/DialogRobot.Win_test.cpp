// The dialog robot answers the message boxes of the end-to-end tests: it
// tells a missing button and a missing box apart from a click.
#include <gtest/gtest.h>

#include <chrono>

#include "support/Process.Win.h"
#include "support/Robot.Win.h"

namespace {

using testsupport::RobotClick;

constexpr auto kExitTimeout = std::chrono::milliseconds(15000);

TEST(DialogRobot, ReportsAMissingButtonAndAMissingBox) {
  testsupport::TempDir dir;
  auto probe = testsupport::StartProcess(u"\"" + testsupport::BinPath(u"dialog_probe.exe") + u"\" info \"" +
                                         dir.File(u"log") + u"\" hello");
  ASSERT_TRUE(probe.Started());
  const auto wrong = testsupport::AnswerNextDialog(probe.Pid(), RobotClick::Yes);
  EXPECT_EQ(wrong.exitCode, 3);
  EXPECT_TRUE(wrong.text == u"hello");
  EXPECT_TRUE(testsupport::AnswerNextDialog(probe.Pid(), RobotClick::Ok).Clicked());
  ASSERT_TRUE(probe.WaitExit(kExitTimeout));
  // The process is gone: nothing to answer.
  EXPECT_EQ(testsupport::AnswerNextDialog(probe.Pid(), RobotClick::Ok, std::chrono::milliseconds(200)).exitCode, 2);
}

}  // namespace
