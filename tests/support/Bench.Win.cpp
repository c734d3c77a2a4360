/*
 * Times how long a started program takes to show a visible top-level window of a given class. It
 * polls from outside every 2 ms for at most 30 s, then reads the child's peak working set before
 * ending it. Each run yields a Shown. Ms and PeakMiB pull one figure from the runs that saw their
 * window. RoundRatios and RoundDifferences pair two run lists by index into per-round figures.
 */
#include "support/Bench.Win.h"

#include <psapi.h>

#include <chrono>
#include <thread>

namespace testsupport {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPoll = std::chrono::milliseconds(2);
constexpr auto kTimeout = std::chrono::seconds(30);
constexpr double kBytesPerMiB = 1024.0 * 1024.0;

// Collects one field, chosen by member pointer, from every run whose ms is not negative, so runs
// that timed out or never started drop out of both Ms and PeakMiB.
std::vector<double> Figures(const std::vector<Shown>& runs, double Shown::*figure) {
  std::vector<double> values;
  for (const Shown& r : runs) {
    if (r.ms >= 0) values.push_back(r.*figure);
  }
  return values;
}

template <class F>
std::vector<double> PerRound(const std::vector<Shown>& a, const std::vector<Shown>& b, F combine) {
  std::vector<double> values;
  // Pairs runs by index and stops at the shorter list. A round counts only when its b time is
  // above zero, which keeps the ratio from dividing by zero: a = 12 ms and b = 10 ms give 1.2 as a
  // ratio or 2 as a difference.
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i].ms >= 0 && b[i].ms > 0) values.push_back(combine(a[i].ms, b[i].ms));
  }
  return values;
}

}  // namespace

Shown TimeToWindow(const std::u16string& commandLine, const wchar_t* windowClass, const std::vector<EnvVar>& env) {
  Shown result;
  result.startTick = GetTickCount();
  const auto start = Clock::now();
  Child child = StartProcess(commandLine, env);
  if (!child.Started()) return result;
  result.pid = child.Pid();
  // The loop ends at the first sighting, because ms then turns non-negative, or at kTimeout. A run
  // that never shows its window keeps ms at -1 but still records its pid and peak working set.
  while (Clock::now() - start < kTimeout && result.ms < 0) {
    if (VisibleWindowOf(child.Pid(), windowClass)) {
      result.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      result.shownTick = GetTickCount();
    } else {
      std::this_thread::sleep_for(kPoll);
    }
  }
  // Read before Kill, so the peak covers the run up to the window or the timeout.
  result.peakWorkingSetMiB = PeakWorkingSetMiB(child.Handle());
  // Ended at once: a closed GUI program lingers for seconds under Wine, which
  // would only make the runs fewer.
  child.Kill();
  return result;
}

HWND VisibleWindowOf(DWORD pid, const wchar_t* windowClass, const wchar_t* caption) {
  // FindWindowEx filters by class and caption in one call: polling every few
  // milliseconds must not load the machine it measures.
  for (HWND w = FindWindowExW(nullptr, nullptr, windowClass, caption); w;
       w = FindWindowExW(nullptr, w, windowClass, caption)) {
    DWORD owner = 0;
    GetWindowThreadProcessId(w, &owner);
    if (owner == pid && IsWindowVisible(w)) return w;
  }
  return nullptr;
}

bool Painted(HWND window) {
  // A pending update region on the window itself means not painted. The callback then stops
  // enumeration at the first visible child that has one, clearing the flag through lp.
  if (GetUpdateRect(window, nullptr, FALSE)) return false;
  bool painted = true;
  EnumChildWindows(
      window,
      [](HWND child, LPARAM lp) noexcept -> BOOL {
        if (IsWindowVisible(child) && GetUpdateRect(child, nullptr, FALSE)) {
          *reinterpret_cast<bool*>(lp) = false;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&painted));
  return painted;
}

double PeakWorkingSetMiB(HANDLE process) {
  PROCESS_MEMORY_COUNTERS counters{};
  if (!GetProcessMemoryInfo(process, &counters, sizeof(counters))) return 0;
  // PeakWorkingSetSize is in bytes, so 52428800 bytes gives 50.0 MiB. A failed query gives 0, the
  // same as Shown's default.
  return static_cast<double>(counters.PeakWorkingSetSize) / kBytesPerMiB;
}

std::vector<double> Ms(const std::vector<Shown>& runs) { return Figures(runs, &Shown::ms); }

std::vector<double> PeakMiB(const std::vector<Shown>& runs) { return Figures(runs, &Shown::peakWorkingSetMiB); }

std::vector<double> RoundRatios(const std::vector<Shown>& a, const std::vector<Shown>& b) {
  return PerRound(a, b, [](double x, double y) { return x / y; });
}

std::vector<double> RoundDifferences(const std::vector<Shown>& a, const std::vector<Shown>& b) {
  return PerRound(a, b, [](double x, double y) { return x - y; });
}

}  // namespace testsupport
