/*
 * Builds command lines with the qx::cli quoting and splits them back, checking every argument
 * returns whole under the Windows-rules model and, for trailing backslashes, under
 * ui::SplitCommandLine too.
 */
#include "qx/cli/QX.CLI.Quote.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/CommandLine.h"
#include "base/Text.h"
#include "qx/cli/HostileArguments.h"
#include "support/CommandLineSplit.h"

namespace {

using quotecases::HostileArguments;
using quotecases::kProgram;

TEST(Quote, EveryArgumentComesBackWhole) {
  for (const auto& link : HostileArguments()) {
    const std::u16string line = qx::cli::BuildCommandLine(kProgram, {link});
    const auto args = testsupport::SplitLikeWindows(line);
    ASSERT_EQ(args.size(), 2u) << ui::ToUtf8(line);
    EXPECT_EQ(args[0], kProgram);
    EXPECT_EQ(args[1], link) << ui::ToUtf8(line);
  }
}

TEST(Quote, SeveralArgumentsStayApart) {
  const std::vector<std::u16string> args = {u"a b", u"", u"c\\", u"\"d\""};
  // Program plus four arguments, one empty and one wrapped in quotes, so the split must give five.
  auto split = testsupport::SplitLikeWindows(qx::cli::BuildCommandLine(u"p.exe", args));
  ASSERT_EQ(split.size(), 5u);
  split.erase(split.begin());
  EXPECT_EQ(split, args);
}

TEST(Quote, OurOwnRulesReadBackEveryArgumentTheyCanHold) {
  // No escapes there: a doubled trailing backslash would come back doubled.
  const std::vector<std::u16string> args = {u"C:\\dir\\", u"\\\\server\\share\\", u"\\", u"a b\\\\", u"dummy"};
  for (const auto& arg : args) {
    const auto split = ui::SplitCommandLine(qx::cli::BuildCommandLine(kProgram, {arg}));
    EXPECT_EQ(split, (std::vector<std::u16string>{kProgram, arg})) << ui::ToUtf8(arg);
  }
  const std::vector<std::u16string> all = {kProgram, u"x\\", u"\\", u"y"};
  // all[0] is the program, so only the rest is quoted, and the whole list must come back.
  EXPECT_EQ(ui::SplitCommandLine(qx::cli::BuildCommandLine(kProgram, {all.begin() + 1, all.end()})), all);
}

TEST(Quote, PlainTextIsOnlyWrappedInQuotes) {
  EXPECT_EQ(qx::cli::QuoteArgument(u"korvalcoin:ADDR?amount=1.5"), u"\"korvalcoin:ADDR?amount=1.5\"");
  EXPECT_EQ(qx::cli::QuoteArgument(u"a\\b"), u"\"a\\b\"");
  EXPECT_EQ(qx::cli::BuildCommandLine(u"C:\\w.exe", {u"x"}), u"\"C:\\w.exe\" \"x\"");
  // "C:\dir\" becomes "C:\dir"\: the trailing backslash follows the closing quote, so no backslash
  // precedes a quote and none needs doubling.
  EXPECT_EQ(qx::cli::QuoteArgument(u"C:\\dir\\"), u"\"C:\\dir\"\\");
}

}  // namespace
