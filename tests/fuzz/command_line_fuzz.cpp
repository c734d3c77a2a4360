// Splits any UTF-16 text as our runtime splits the command line, and checks
// that the arguments survive being quoted onto a new command line.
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
  const auto args = ui::SplitCommandLine(fuzz::Utf16(data, size));
  if (args.empty()) return 0;
  for (const auto& arg : args) {
    // The rules drop quotes, stop at NUL and never count an empty argument.
    Require(!arg.empty() && arg.find(u'"') == std::u16string::npos && arg.find(u'\0') == std::u16string::npos);
  }
  const std::u16string line =
      qx::cli::BuildCommandLine(args.front(), std::vector<std::u16string>(args.begin() + 1, args.end()));
  // Read back by our own rules, and by the rules of the programs we start.
  Require(ui::SplitCommandLine(line) == args);
  Require(testsupport::SplitLikeWindows(line) == args);
  return 0;
}
