#pragma once
// Helpers shared by the benchmark programs.
#include <algorithm>
#include <cstdio>
#include <vector>

namespace testsupport {

// The middle value of the runs (the upper one of an even count); 0 for none.
inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// How far the runs spread: the machine is shared, so a median alone can mislead.
struct Spread {
  double min = 0;
  double q1 = 0;
  double median = 0;
  double q3 = 0;
  double max = 0;
};

inline Spread SpreadOf(std::vector<double> values) {
  if (values.empty()) return {};
  std::sort(values.begin(), values.end());
  const auto at = [&](double fraction) { return values[static_cast<std::size_t>(fraction * (values.size() - 1) + 0.5)]; };
  return {values.front(), at(0.25), Median(values), at(0.75), values.back()};
}

// One line: "name  median  (quartiles q1..q3, range min..max)" in the unit given.
inline void PrintSpread(const char* name, const std::vector<double>& values, const char* unit) {
  const Spread s = SpreadOf(values);
  std::printf("  %-28s %8.1f %s  (quartiles %.1f..%.1f, range %.1f..%.1f)\n", name, s.median, unit, s.q1, s.q3, s.min,
              s.max);
}

// A goal line: the figure, the limit and whether it was met.
inline void PrintGoal(const char* what, double value, double limit, const char* unit) {
  std::printf("  %-52s %7.2f %-3s (goal <= %.2f) %s\n", what, value, unit, limit, value <= limit ? "met" : "NOT MET");
}

}  // namespace testsupport
