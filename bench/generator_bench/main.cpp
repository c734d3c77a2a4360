// Opening the generator window: time from the click on the main window's
// "Create BIP21 URI..." to the generator window visible and painted once,
// against a minimal program that opens a dialog of native controls on a
// button's click, in interleaved runs of the same prefix. Each run starts the
// program, waits until its window is shown, painted and quiet (the tool's
// register question answered No), clicks, times the opening, closes the
// window and times a second opening.
//   generator_bench.exe [runs]     timed runs, medians and spread, the goal
//   generator_bench.exe --trace    one run each, with the GetTickCount marks
//                                  (click, painted) that bench/breakdown.awk
//                                  lines up with Wine's trace
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/Bench.Win.h"
#include "support/Bench.h"
#include "support/Click.Win.h"
#include "support/FormInspection.Win.h"
#include "support/Process.Win.h"
#include "ui/win/WinWindowHandle.Win.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kDefaultRuns = 15;
constexpr double kRatioGoal = 1.2;
constexpr auto kPoll = 2ms;
constexpr auto kSettlePoll = 20ms;  // untimed: no need to load the machine
constexpr auto kTimeout = 30s;
// How long the main window must stay shown, painted, enabled and without a
// message box before the click: the start-up's tail stays out of the timing.
constexpr auto kQuiet = 500ms;
constexpr wchar_t kMessageBoxClass[] = L"#32770";

struct Program {
  const char* name;
  std::u16string commandLine;
  const wchar_t* mainClass;
  std::function<std::optional<POINT>(HWND)> button;  // its middle, client pixels of the main window
  const wchar_t* openedClass;
  const wchar_t* openedCaption;
  std::vector<testsupport::Shown> visible, painted, reopened;
};

std::u16string QuotedBinPath(const std::u16string& exeName) {
  std::u16string quoted(1, u'"');
  quoted += testsupport::BinPath(exeName);
  quoted += u'"';
  return quoted;
}

std::optional<POINT> NativeButton(HWND main) {
  HWND button = FindWindowExW(main, nullptr, L"Button", nullptr);
  if (!button) return std::nullopt;
  RECT r{};
  GetWindowRect(button, &r);
  MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&r), 2);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

std::optional<POINT> CreateParamButton(HWND main) { return testsupport::ControlCentre(main, "btnCreateParam"); }

// Answers the register question (No) and waits until the main window has
// been quiet for kQuiet.
bool Settle(const testsupport::Child& child, HWND main) {
  const auto end = Clock::now() + kTimeout;
  auto quietSince = Clock::now();
  while (Clock::now() < end && !child.WaitExit(0ms)) {
    testsupport::DismissMessageBoxes(child.Pid());
    const bool quiet = IsWindowEnabled(main) && !testsupport::VisibleWindowOf(child.Pid(), kMessageBoxClass) &&
                       testsupport::Painted(main);
    if (!quiet) quietSince = Clock::now();
    if (Clock::now() - quietSince >= kQuiet) return true;
    std::this_thread::sleep_for(kSettlePoll);
  }
  return false;
}

struct Opening {
  testsupport::Shown visible;
  testsupport::Shown painted;
  HWND window = nullptr;
};

// Clicks the program's button and times its new window to visible and to
// painted once; negative times when it did not get there.
Opening Open(const Program& p, const testsupport::Child& child, HWND main) {
  Opening o;
  const auto at = p.button(main);
  if (!at) return o;
  o.visible.pid = o.painted.pid = child.Pid();
  o.visible.startTick = o.painted.startTick = GetTickCount();
  const auto start = Clock::now();
  testsupport::PostClick(main, *at);
  const auto since = [&] { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); };
  while (Clock::now() - start < kTimeout) {
    if (HWND w = testsupport::VisibleWindowOf(child.Pid(), p.openedClass, p.openedCaption)) {
      if (o.visible.ms < 0) {
        o.visible.ms = since();
        o.visible.shownTick = GetTickCount();
        o.window = w;
      }
      if (testsupport::Painted(w)) {
        o.painted.ms = since();
        o.painted.shownTick = GetTickCount();
        o.painted.peakWorkingSetMiB = testsupport::PeakWorkingSetMiB(child.Handle());
        break;
      }
    }
    std::this_thread::sleep_for(kPoll);
  }
  return o;
}

void Close(HWND window) {
  PostMessageW(window, WM_CLOSE, 0, 0);
  testsupport::WaitUntil([&] { return !IsWindow(window); }, kTimeout);
}

// One run: start, settle, open, close, settle, open again; the process is
// then ended at once (Child's destructor), as nothing of it is timed.
void Run(Program& p) {
  testsupport::Child child = testsupport::StartProcess(p.commandLine);
  HWND main = child.Started() ? testsupport::WaitForVisibleWindow(child.Pid(), p.mainClass, kTimeout) : nullptr;
  Opening first, second;
  if (main && Settle(child, main)) first = Open(p, child, main);
  if (first.window) {
    Close(first.window);
    if (Settle(child, main)) second = Open(p, child, main);
  }
  p.visible.push_back(first.visible);
  p.painted.push_back(first.painted);
  p.reopened.push_back(second.painted);
}

// A goal line for a / b, or why there is no figure.
void PrintRatioGoal(const char* what, double a, double b) {
  if (a > 0 && b > 0) {
    testsupport::PrintGoal(what, a / b, kRatioGoal, "x");
  } else {
    std::printf("  %-52s no figure: a window never opened\n", what);
  }
}

double MedianMs(const std::vector<testsupport::Shown>& runs) { return testsupport::Median(testsupport::Ms(runs)); }
double Q1Ms(const std::vector<testsupport::Shown>& runs) { return testsupport::SpreadOf(testsupport::Ms(runs)).q1; }

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const bool trace = argc > 1 && std::wcscmp(argv[1], L"--trace") == 0;
  const int runs = trace ? 1 : argc > 1 ? std::max(1, _wtoi(argv[1])) : kDefaultRuns;
  std::vector<Program> programs = {
      {"minimal", QuotedBinPath(u"minimal_dialog.exe"), L"KrvlBenchDialogOwner", NativeButton,
       kMessageBoxClass, L"bench dialog", {}, {}, {}},
      {"generator", QuotedBinPath(u"krvl-scheme.exe") + u" dummy", ui::kFormWindowClass,
       CreateParamButton, ui::kFormWindowClass, L"BIP21 URI Generator", {}, {}, {}},
  };

  // Interleaved, and each round in another order, so a slow moment of the
  // shared machine falls on both alike.
  for (int i = 0; i < runs; ++i) {
    for (std::size_t k = 0; k < programs.size(); ++k) Run(programs[(k + static_cast<std::size_t>(i)) % programs.size()]);
  }
  if (trace) {
    for (const Program& p : programs) {
      const testsupport::Shown& r = p.painted.front();
      std::printf("mark %s pid %04lx start %lu shown %lu from click\n", p.name, r.pid, r.startTick, r.shownTick);
    }
    return 0;
  }

  const Program& minimal = programs[0];
  const Program& generator = programs[1];
  std::printf("%d interleaved runs, click to the window visible, to painted once, and a second opening:\n", runs);
  for (const Program& p : programs) {
    std::printf(" %s (opened in %zu of %d runs)\n", p.name, testsupport::Ms(p.painted).size(), runs);
    testsupport::PrintSpread("visible", testsupport::Ms(p.visible), "ms");
    testsupport::PrintSpread("painted", testsupport::Ms(p.painted), "ms");
    testsupport::PrintSpread("second opening, painted", testsupport::Ms(p.reopened), "ms");
  }
  std::printf("peak working set with the window open:\n");
  for (const Program& p : programs) testsupport::PrintSpread(p.name, testsupport::PeakMiB(p.painted), "MiB");
  std::printf("goals:\n");
  PrintRatioGoal("generator / minimal dialog, to painted", MedianMs(generator.painted), MedianMs(minimal.painted));
  PrintRatioGoal("  the same, median of each round's own",
                 testsupport::Median(testsupport::RoundRatios(generator.painted, minimal.painted)), 1);
  PrintRatioGoal("  the same, fastest quarters (q1 / q1)", Q1Ms(generator.painted), Q1Ms(minimal.painted));
  PrintRatioGoal("  to visible only", MedianMs(generator.visible), MedianMs(minimal.visible));
  PrintRatioGoal("  second opening, to painted", MedianMs(generator.reopened), MedianMs(minimal.reopened));
  return 0;
}
