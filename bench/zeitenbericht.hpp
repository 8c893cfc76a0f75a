#pragma once
// Runs a benchmark program's benchmarks and hands their times (by name, in the time unit of
// each benchmark) to a closing function that prints the figures as ratios to their anchors.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace bank {

using Zeiten = std::map<std::string, double>;

class Zeitenbericht : public benchmark::ConsoleReporter {
 public:
  explicit Zeitenbericht(std::function<void(const Zeiten&)> schluss) : schluss_(std::move(schluss)) {}
  void ReportRuns(const std::vector<Run>& laeufe) override {
    ConsoleReporter::ReportRuns(laeufe);
    for (const Run& lauf : laeufe) zeiten_[lauf.benchmark_name()] = lauf.GetAdjustedRealTime();
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    schluss_(zeiten_);
  }

 private:
  std::function<void(const Zeiten&)> schluss_;
  Zeiten zeiten_;
};

inline int ausfuehren(int argc, char** argv, std::function<void(const Zeiten&)> schluss) {
  benchmark::Initialize(&argc, argv);
  Zeitenbericht bericht(std::move(schluss));
  benchmark::RunSpecifiedBenchmarks(&bericht);
  benchmark::Shutdown();
  return 0;
}

// The time of a benchmark, 0 when it did not run.
inline double zeit(const Zeiten& zeiten, const std::string& name) {
  auto it = zeiten.find(name);
  return it == zeiten.end() ? 0.0 : it->second;
}

// One line per measurement: its time, the anchor's and their ratio; nothing when the anchor
// did not run.
inline void verhaeltnisse_drucken(const Zeiten& zeiten, const std::string& anker, std::initializer_list<const char*> namen) {
  const double a = zeit(zeiten, anker);
  if (a <= 0) return;
  for (const char* name : namen)
    fmt::print("{}: {:.2f} ms, Anker {:.2f} ms, Verhältnis {:.2f}\n", name, zeit(zeiten, name), a, zeit(zeiten, name) / a);
}

}  // namespace bank
