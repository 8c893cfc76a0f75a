#pragma once
// The calling thread's own CPU time: a time limit in a test measured with it holds on a loaded
// machine, where the wall clock would count the other programs' turns against the code.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <ctime>

namespace testhilfe {

inline std::chrono::nanoseconds rechenzeit() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

// How much longer the work takes on an input doubled twice: `arbeit` runs on `eingabe(n)` and on
// `eingabe(4 * n)`, each timed as the best of five runs. Work that grows with its input gives
// about 4, work that grows with its square about 16; a test asks for less than 8.
template <typename Eingabe, typename Arbeit>
double wachstum(std::size_t n, Eingabe eingabe, Arbeit arbeit) {
  const auto dauer = [&](std::size_t groesse) {
    const auto daten = eingabe(groesse);
    auto beste = std::chrono::nanoseconds::max();
    for (int lauf = 0; lauf < 5; ++lauf) {
      const auto beginn = rechenzeit();
      arbeit(daten);
      beste = std::min(beste, rechenzeit() - beginn);
    }
    return static_cast<double>(std::max<std::chrono::nanoseconds::rep>(beste.count(), 1));
  };
  const double klein = dauer(n);
  return dauer(4 * n) / klein;
}

}  // namespace testhilfe
