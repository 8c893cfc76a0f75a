#pragma once
// Timings taken in turns within one run, so that the machine's moods fall on a figure and its
// anchor alike; each is reported by its median.
#include <algorithm>
#include <chrono>
#include <vector>

namespace bank {

inline double median(std::vector<double> werte) {
  std::ranges::sort(werte);
  return werte.empty() ? 0.0 : werte[werte.size() / 2];
}

// Milliseconds one call of f takes.
template <typename F>
double ms_fuer(F&& f) {
  const auto anfang = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - anfang).count();
}

}  // namespace bank
