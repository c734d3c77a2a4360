// Start-up of a clicked link: time from process start to the question being
// shown, for a plain link and for a converted link against the stub price
// server on 127.0.0.1, against a minimal program that shows one message box,
// in interleaved runs of the same prefix; and the peak working set at the
// question against that of the minimal program. The same minimal program
// under the tool's manifest shows what the themed box itself costs.
//   question_bench.exe [runs]        timed runs, medians and spread, the goals
//   question_bench.exe --trace       one run each, with the GetTickCount marks
//                                    that bench/breakdown.awk lines up with
//                                    Wine's trace
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "support/Bench.Win.h"
#include "support/Bench.h"
#include "support/FakeWallet.Win.h"
#include "support/PriceSources.Win.h"
#include "support/Process.Win.h"
#include "support/StubPriceServer.Win.h"

namespace {

constexpr int kDefaultRuns = 41;
constexpr double kPlainRatioGoal = 1.15;
constexpr double kLookupGoalMs = 25;
constexpr double kWorkingSetRatioGoal = 1.3;
constexpr wchar_t kMessageBoxClass[] = L"#32770";

struct Program {
  const char* name;
  std::u16string commandLine;
  std::vector<testsupport::Shown> runs;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const bool trace = argc > 1 && std::wcscmp(argv[1], L"--trace") == 0;
  const int runs = trace ? 1 : argc > 1 ? std::max(1, _wtoi(argv[1])) : kDefaultRuns;
  testsupport::TempDir dir;
  testsupport::FakeWallet wallet = testsupport::StartFakeWallet(dir.File(u"wallet.log"));
  testsupport::StubPriceServer price(u"ok", u"2.5");
  if (!wallet.window || !price.Started()) {
    std::fputs("could not start the stand-in wallet or the stub price server\n", stderr);
    return 1;
  }
  const std::u16string exe = u"\"" + testsupport::BinPath(u"krvl-scheme.exe") + u"\" ";
  // Put back as it was when the bench ends.
  const testsupport::ScopedPriceSources sources({u"ticker " + price.BaseURL()});
  std::vector<Program> programs = {
      {"minimal", u"\"" + testsupport::BinPath(u"minimal_msgbox.exe") + u"\"", {}},
      {"themed", u"\"" + testsupport::BinPath(u"minimal_msgbox_themed.exe") + u"\"", {}},
      {"plain", exe + u"\"korvalcoin:ADDR?amount=1.5\"", {}},
      {"converted", exe + u"\"korvalcoin:ADDR?amountExt=1000&amountType=JPY\"", {}},
  };

  // Interleaved, and each round in another order, so a slow moment of the
  // shared machine falls on all alike.
  for (int i = 0; i < runs; ++i) {
    for (std::size_t k = 0; k < programs.size(); ++k) {
      Program& p = programs[(k + static_cast<std::size_t>(i)) % programs.size()];
      p.runs.push_back(testsupport::TimeToWindow(p.commandLine, kMessageBoxClass));
    }
  }
  if (trace) {
    for (const Program& p : programs) {
      const testsupport::Shown& r = p.runs.front();
      std::printf("mark %s pid %04lx start %lu shown %lu\n", p.name, r.pid, r.startTick, r.shownTick);
    }
    return 0;
  }

  const Program& minimal = programs[0];
  const Program& themed = programs[1];
  const Program& plain = programs[2];
  const Program& converted = programs[3];
  std::printf("%d interleaved runs, process start to the question:\n", runs);
  for (const Program& p : programs) testsupport::PrintSpread(p.name, testsupport::Ms(p.runs), "ms");
  std::printf("peak working set at the question:\n");
  for (const Program& p : programs) testsupport::PrintSpread(p.name, testsupport::PeakMiB(p.runs), "MiB");
  const double base = testsupport::Median(testsupport::Ms(minimal.runs));
  const double plainMs = testsupport::Median(testsupport::Ms(plain.runs));
  const double convertedMs = testsupport::Median(testsupport::Ms(converted.runs));
  std::printf("goals:\n");
  testsupport::PrintGoal("plain link / minimal message box", plainMs / base, kPlainRatioGoal, "x");
  testsupport::PrintGoal("  the same, median of each round's own",
                         testsupport::Median(testsupport::RoundRatios(plain.runs, minimal.runs)), kPlainRatioGoal, "x");
  testsupport::PrintGoal("  the same, fastest quarters (q1 / q1)",
                         testsupport::SpreadOf(testsupport::Ms(plain.runs)).q1 /
                             testsupport::SpreadOf(testsupport::Ms(minimal.runs)).q1,
                         kPlainRatioGoal, "x");
  std::printf("  for comparison: plain link / the themed box (minimal program, the tool's manifest)  %.2f x,"
              " per round %.2f x\n",
              plainMs / testsupport::Median(testsupport::Ms(themed.runs)),
              testsupport::Median(testsupport::RoundRatios(plain.runs, themed.runs)));
  testsupport::PrintGoal("converted link - plain link", convertedMs - plainMs, kLookupGoalMs, "ms");
  testsupport::PrintGoal("  the same, median of each round's own",
                         testsupport::Median(testsupport::RoundDifferences(converted.runs, plain.runs)), kLookupGoalMs,
                         "ms");
  testsupport::PrintGoal("peak working set, plain link / minimal message box",
                         testsupport::Median(testsupport::PeakMiB(plain.runs)) /
                             testsupport::Median(testsupport::PeakMiB(minimal.runs)),
                         kWorkingSetRatioGoal, "x");
  return 0;
}
