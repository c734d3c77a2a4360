// The quoting rule read back through the system's own splitter.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include "base/Text.h"
#include "base/win/UniqueHandle.Win.h"
#include "base/win/WinText.Win.h"
#include "qx/cli/HostileArguments.h"
#include "qx/cli/QX.CLI.Quote.h"
#include "support/CommandLineSplit.h"

namespace {

using quotecases::HostileArguments;
using quotecases::kProgram;

std::vector<std::u16string> CommandLineToArgs(const std::u16string& line) {
  int count = 0;
  ui::UniqueLocal argv(reinterpret_cast<HLOCAL>(CommandLineToArgvW(ui::W(line), &count)));
  std::vector<std::u16string> args;
  const auto* list = reinterpret_cast<wchar_t**>(argv.get());
  for (int i = 0; list && i < count; ++i) args.push_back(ui::U16(list[i]));
  return args;
}

TEST(QuoteWin, CommandLineToArgvWGivesBackTheLink) {
  for (const auto& link : HostileArguments()) {
    const auto args = CommandLineToArgs(qx::cli::BuildCommandLine(kProgram, {link}));
    ASSERT_EQ(args.size(), 2u) << ui::ToUtf8(link);
    EXPECT_EQ(args[0], kProgram);
    EXPECT_EQ(args[1], link);
  }
}

// Argument lists from the quoting fuzzer's grown corpus that reach the most
// distinct paths: empty arguments side by side, runs of quotes, backslash runs
// before quotes and at the end, controls and lone surrogates.
TEST(QuoteWin, TheFuzzCorpusCasesSplitBackThroughTheSystem) {
  const std::u16string high(1, char16_t(0xD800)), low(1, char16_t(0xDC00));
  const std::vector<std::vector<std::u16string>> lists = {
      {u"", u"", u""},
      {u"", u"\"\"\""},
      {u"\\\\"},
      {u"\\", u"\\", u"\\", u"x"},
      {u"\\\\\\\"", u"\\\\\\\"C"},
      {u"a\"", u"\\"},
      {u"e\\", u"\\\\", u"\\", u"\\\\", u"\\s"},
      {u"\n\"\"\"\"", u"", u"\"\"a\\\\\"\"", u"a\"\\\"\\", u"a\\a", u"\"\"\"\"", u"\u0080\"\"\\\"x"},
      {u"\r", u"\x01", u"\b", u"\t", u"\x1F\x7F"},
      {high, u"x" + low, u"\U0001F600", low + high},
      {u"tab\there", u" lead and trail ", u"line\r\nbreak", u"%1 ^& | < >"},
  };
  for (const auto& args : lists) {
    std::vector<std::u16string> expected{kProgram};
    expected.insert(expected.end(), args.begin(), args.end());
    const std::u16string line = qx::cli::BuildCommandLine(kProgram, args);
    SCOPED_TRACE(ui::ToUtf8(line));
    EXPECT_EQ(CommandLineToArgs(line), expected);
    // The model the fuzzer checks against agrees with the system.
    EXPECT_EQ(testsupport::SplitLikeWindows(line), expected);
  }
}

}  // namespace
