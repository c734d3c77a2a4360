#pragma once
// Timing a program from its start to a visible window of a class, from
// outside, for the benchmark programs.
#include <windows.h>

#include <string>
#include <vector>

#include "support/Process.Win.h"

namespace testsupport {

struct Shown {
  double ms = -1;  // negative: no such window in time
  double peakWorkingSetMiB = 0;
  // GetTickCount at the start and at the window, the clock of Wine's trace
  // time stamps: a traced run lines up with them.
  DWORD startTick = 0;
  DWORD shownTick = 0;
  DWORD pid = 0;
};

// Starts the command line and waits for a visible top-level window of the
// class; the process is then ended.
Shown TimeToWindow(const std::u16string& commandLine, const wchar_t* windowClass,
                   const std::vector<EnvVar>& env = {});

// A visible top-level window of the process of that class (and, unless null,
// that caption); nullptr when there is none.
HWND VisibleWindowOf(DWORD pid, const wchar_t* windowClass, const wchar_t* caption = nullptr);
// True once the window and its visible child windows have nothing left to
// paint: a window just shown has, until its first WM_PAINT.
bool Painted(HWND window);
// The process's peak working set so far.
double PeakWorkingSetMiB(HANDLE process);

// The times and the peak working sets of the runs that saw their window.
std::vector<double> Ms(const std::vector<Shown>& runs);
std::vector<double> PeakMiB(const std::vector<Shown>& runs);
// Each round's own a / b (or a - b) of the times, for the rounds where both
// saw their window: a slow moment that hits one round hits both of its runs.
std::vector<double> RoundRatios(const std::vector<Shown>& a, const std::vector<Shown>& b);
std::vector<double> RoundDifferences(const std::vector<Shown>& a, const std::vector<Shown>& b);

}  // namespace testsupport
