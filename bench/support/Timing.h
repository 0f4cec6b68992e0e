// Milliseconds as the window benchmarks take them, and the median of several.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench_support {

using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

inline double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace bench_support
