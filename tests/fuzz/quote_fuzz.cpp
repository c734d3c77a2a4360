// Quotes any argument list onto a command line and splits it again: every
// argument comes back whole, in order, under the rules of the programs we start.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/CommandLine.h"
#include "fuzz/FuzzInput.h"
#include "qx/cli/QX.CLI.Quote.h"
#include "support/CommandLineSplit.h"

using fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first field is the program, which a Windows path never quotes; every
  // further NUL starts an argument (a command line cannot hold NUL).
  auto expected = fuzz::SplitAtNul(fuzz::Utf16(data, size), SIZE_MAX);
  std::erase(expected.front(), u'"');
  const std::vector<std::u16string> args(expected.begin() + 1, expected.end());
  const std::u16string line = qx::cli::BuildCommandLine(expected.front(), args);
  Require(testsupport::SplitLikeWindows(line) == expected);

  // Our own runtime has no escape and never counts an empty argument: what it
  // can hold at all, it reads back the same.
  const bool holdable = std::all_of(expected.begin(), expected.end(), [](const std::u16string& a) {
    return !a.empty() && a.find(u'"') == std::u16string::npos;
  });
  if (holdable) Require(ui::SplitCommandLine(line) == expected);
  return 0;
}
