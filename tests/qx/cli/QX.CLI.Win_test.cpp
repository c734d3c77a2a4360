// The runner against real child programs (tools/cli_child).
#include "qx/cli/QX.CLI.Win.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <vector>

#include "base/Text.h"
#include "base/win/UniqueHandle.Win.h"
#include "base/win/WinText.Win.h"
#include "support/Process.Win.h"
#include "support/ScopedService.h"

namespace qx::cli {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Lines = std::vector<std::u16string>;

constexpr DWORD kStoppedExitCode = 7;  // cli_child's answer to a stop byte
constexpr int kFloodKilobytes = 200;
constexpr int kFloodLinesPerWrite = 64;
constexpr int kFloodLineBytes = 13;

std::u16string ChildCommand(const std::u16string& mode) {
  return u"\"" + testsupport::BinPath(u"cli_child.exe") + u"\" " + mode;
}

DWORD HandleCount() {
  DWORD count = 0;
  GetProcessHandleCount(GetCurrentProcess(), &count);
  return count;
}

// The child's process from its "pid N" line.
ui::UniqueHandle OpenChild(const std::u16string& pidLine) {
  const DWORD pid = static_cast<DWORD>(std::stoul(ui::ToUtf8(pidLine.substr(4))));
  return ui::UniqueHandle(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, FALSE, pid));
}

// Set by the stubborn child once all its output is written.
ui::UniqueHandle WrittenEvent(const std::u16string& pidLine) {
  const std::u16string name = u"krvl-cli-child-written-" + pidLine.substr(4);
  return ui::UniqueHandle(CreateEventW(nullptr, TRUE, FALSE, ui::W(name)));
}

DWORD ExitCodeOf(HANDLE process) {
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process, &code);
  return code;
}

// Tests leave no child running, whatever failed.
struct KillOnExit {
  ui::UniqueHandle& child;
  ~KillOnExit() {
    if (child && WaitForSingleObject(child.get(), 0) == WAIT_TIMEOUT) TerminateProcess(child.get(), 1);
  }
};

TEST(CLIWin, ExecuteGivesEveryLineWithItsBreak) {
  const struct {
    const char16_t* mode;
    const char16_t* expected;
  } cases[] = {
      // The unterminated last line comes too; standard error shares the pipe.
      {u"lines", u"one\r\ntwo\r\nthree\r\n"},
      {u"silent", u""},
      // Lines end at CR LF only.
      {u"lf", u"a\nb\nc\r\n"},
  };
  for (const auto& c : cases) {
    TCLIWin cli;
    EXPECT_EQ(cli.Execute(ChildCommand(c.mode)), c.expected) << ui::ToUtf8(c.mode);
  }
  TCLIWin cli;
  cli.WhileExec(ChildCommand(u"lines"), nullptr);
}

TEST(CLIWin, AFloodArrivesWholeAndInOrder) {
  TCLIWin cli;
  int next = 0;
  bool inOrder = true;
  cli.WhileExec(ChildCommand(u"flood " + ui::FromAscii(std::to_string(kFloodKilobytes))),
                [&](const std::u16string& iLine) {
                  char expected[32];
                  std::snprintf(expected, sizeof(expected), "line %06d", next++);
                  if (iLine != ui::FromAscii(expected)) inOrder = false;
                  return true;
                });
  const int chunkBytes = kFloodLinesPerWrite * kFloodLineBytes;
  const int chunks = (kFloodKilobytes * 1024 + chunkBytes - 1) / chunkBytes;
  EXPECT_EQ(next, chunks * kFloodLinesPerWrite);
  EXPECT_TRUE(inOrder);
}

// The handler stops at the first line of a batch: the batch is still
// delivered, then what the final read found, and a child that ignores the
// stop bytes is ended soon after.
TEST(CLIWin, StoppingEndsAStubbornChildAfterTheFinalRead) {
  for (const bool viaWhileBreak : {false, true}) {
    SCOPED_TRACE(viaWhileBreak ? "WhileBreak" : "handler answers false");
    TCLIWin cli;
    Lines lines;
    ui::UniqueHandle child, written;
    KillOnExit guard{child};
    Clock::time_point batchDone;
    cli.WhileExec(ChildCommand(u"stubborn"), [&](const std::u16string& iLine) {
      lines.push_back(iLine);
      if (lines.size() == 1) {
        child = OpenChild(iLine);
        written = WrittenEvent(iLine);
        if (!viaWhileBreak) return false;
        cli.WhileBreak();
      }
      if (iLine == u"c") {
        // The batch ends once the child's later output is in the pipe.
        EXPECT_EQ(WaitForSingleObject(written.get(), 10000), WAIT_OBJECT_0);
        batchDone = Clock::now();
      }
      return true;
    });
    const auto afterLoop = Clock::now() - batchDone;
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(Lines(lines.begin() + 1, lines.end()), (Lines{u"b", u"c", u"late", u"tail"}));
    EXPECT_LT(afterLoop, 1s);
    ASSERT_TRUE(child);
    EXPECT_EQ(WaitForSingleObject(child.get(), 0), WAIT_OBJECT_0);
    EXPECT_EQ(ExitCodeOf(child.get()), 0u);
  }
}

TEST(CLIWin, AChildThatHonoursTheStopByteEndsByItself) {
  TCLIWin cli;
  ui::UniqueHandle child;
  KillOnExit guard{child};
  cli.WhileExec(ChildCommand(u"until-stop"), [&](const std::u16string& iLine) {
    child = OpenChild(iLine);
    return false;
  });
  ASSERT_TRUE(child);
  EXPECT_EQ(WaitForSingleObject(child.get(), 0), WAIT_OBJECT_0);
  EXPECT_EQ(ExitCodeOf(child.get()), kStoppedExitCode);
}

TEST(CLIWin, AThrowingHandlerLeavesTheChildRunningAndNoHandles) {
  TCLIWin cli;
  ui::UniqueHandle child;
  KillOnExit guard{child};
  const DWORD before = HandleCount();
  EXPECT_THROW(cli.WhileExec(ChildCommand(u"stubborn"),
                             [&](const std::u16string& iLine) -> bool {
                               child = OpenChild(iLine);
                               throw std::runtime_error("handler failed");
                             }),
               std::runtime_error);
  ASSERT_TRUE(child);
  EXPECT_EQ(WaitForSingleObject(child.get(), 0), WAIT_TIMEOUT);
  TerminateProcess(child.get(), 1);
  WaitForSingleObject(child.get(), INFINITE);
  child.reset();
  EXPECT_EQ(HandleCount(), before);
}

TEST(CLIWin, AMissingProgramReturnsAtOnceWithoutLeaks) {
  TCLIWin cli;
  const std::u16string missing = u"\"C:\\no\\such\\folder\\wallet.exe\" korvalcoin:x";
  int calls = 0;
  const DWORD before = HandleCount();
  for (int i = 0; i < 300; ++i) {
    EXPECT_EQ(cli.Execute(missing), u"");
    cli.WhileExec(missing, [&](const std::u16string&) { return ++calls, true; });
  }
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(HandleCount(), before);
}

TEST(CLIWin, RunsLeaveNoHandles) {
  TCLIWin cli;
  cli.Execute(ChildCommand(u"silent"));
  const DWORD before = HandleCount();
  for (int i = 0; i < 5; ++i) cli.Execute(ChildCommand(u"lines"));
  EXPECT_EQ(HandleCount(), before);
}

TEST(CLIWin, FacadeUsesTheRegisteredRunner) {
  testsupport::ScopedService<ICLIFactory> registered;
  cli_win::UnitStart();
  TCLI cli;
  EXPECT_EQ(cli.Execute(ChildCommand(u"lines")), u"one\r\ntwo\r\nthree\r\n");
}

// Run only by the CTest entry qx_cli_japanese, whose Wine process has a
// Japanese ANSI code page (it follows the Unix LC_CTYPE).
TEST(CLIWinJapanese, DISABLED_OutputInTheAnsiCodePageArrivesAsText) {
  ASSERT_EQ(GetACP(), 932u);
  TCLIWin cli;
  EXPECT_EQ(cli.Execute(ChildCommand(u"cp932")), u"ab\u65E5\u672C\u8A9E\r\nend\r\n");
}

}  // namespace
}  // namespace qx::cli
