// Start-up of GUI mode: time from process start to the main window being
// visible, against a minimal program that shows one window, in interleaved
// runs of the same prefix; the peak working sets and the executable's size.
//   launch_bench.exe [runs]        timed runs, medians and spread, the goals
//   launch_bench.exe --trace       one run each, with the GetTickCount marks
//                                  that bench/breakdown.awk lines up with
//                                  Wine's trace
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "base/win/WinText.Win.h"
#include "support/Bench.Win.h"
#include "support/Bench.h"
#include "support/Process.Win.h"
#include "ui/win/WinWindowHandle.Win.h"

namespace {

constexpr int kDefaultRuns = 41;
constexpr double kGuiRatioGoal = 1.3;
constexpr double kExeGoalMiB = 2.0;
constexpr double kBytesPerMiB = 1024.0 * 1024.0;

struct Program {
  const char* name;
  std::u16string commandLine;
  const wchar_t* windowClass;
  std::vector<testsupport::Shown> runs;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const bool trace = argc > 1 && std::wcscmp(argv[1], L"--trace") == 0;
  const int runs = trace ? 1 : argc > 1 ? std::max(1, _wtoi(argv[1])) : kDefaultRuns;
  const std::u16string exePath = testsupport::BinPath(u"krvl-scheme.exe");
  std::vector<Program> programs = {
      {"minimal", u"\"" + testsupport::BinPath(u"minimal_window.exe") + u"\"", L"KrvlBenchMinimal", {}},
      {"gui", u"\"" + exePath + u"\" dummy", ui::kFormWindowClass, {}},
  };

  // Interleaved, and each round in another order, so a slow moment of the
  // shared machine falls on both alike.
  for (int i = 0; i < runs; ++i) {
    for (std::size_t k = 0; k < programs.size(); ++k) {
      Program& p = programs[(k + static_cast<std::size_t>(i)) % programs.size()];
      p.runs.push_back(testsupport::TimeToWindow(p.commandLine, p.windowClass));
    }
  }
  if (trace) {
    for (const Program& p : programs) {
      const testsupport::Shown& r = p.runs.front();
      std::printf("mark %s pid %04lx start %lu shown %lu\n", p.name, r.pid, r.startTick, r.shownTick);
    }
    return 0;
  }

  WIN32_FILE_ATTRIBUTE_DATA attributes{};
  GetFileAttributesExW(ui::W(exePath), GetFileExInfoStandard, &attributes);
  const double exeMiB = static_cast<double>(attributes.nFileSizeLow) / kBytesPerMiB;
  std::printf("%d interleaved runs, process start to the window visible:\n", runs);
  for (const Program& p : programs) testsupport::PrintSpread(p.name, testsupport::Ms(p.runs), "ms");
  std::printf("peak working set at the window:\n");
  for (const Program& p : programs) testsupport::PrintSpread(p.name, testsupport::PeakMiB(p.runs), "MiB");
  std::printf("goals:\n");
  testsupport::PrintGoal("GUI mode / minimal window",
                         testsupport::Median(testsupport::Ms(programs[1].runs)) /
                             testsupport::Median(testsupport::Ms(programs[0].runs)),
                         kGuiRatioGoal, "x");
  testsupport::PrintGoal("  the same, median of each round's own",
                         testsupport::Median(testsupport::RoundRatios(programs[1].runs, programs[0].runs)),
                         kGuiRatioGoal, "x");
  testsupport::PrintGoal("  the same, fastest quarters (q1 / q1)",
                         testsupport::SpreadOf(testsupport::Ms(programs[1].runs)).q1 /
                             testsupport::SpreadOf(testsupport::Ms(programs[0].runs)).q1,
                         kGuiRatioGoal, "x");
  testsupport::PrintGoal("executable size", exeMiB, kExeGoalMiB, "MiB");
  return 0;
}
