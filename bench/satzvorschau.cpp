// The typeset chapter preview of a 20-page chapter through the own converter and the warm
// typesetting service, beside the anchor of compiling and rendering the same prepared source
// alone, the two timed in turns so that the machine's drifting load falls on both alike; and the
// style sample's source, which the window thread prepares at every style edit.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>
#include <string>

#include "satz/buchbau/md/vorschautext.hpp"
#include "satz/buchbau/pdf/stilmuster.hpp"
#include "satz/buchbau/vorschau/satzvorschau.hpp"
#include "zeitenbericht.hpp"

namespace {

// Times a chapter's full preview against typesetting its prepared source alone, and two smaller
// preparation steps by themselves. The chapter is generated, and its benchmarks share one
// temporary folder, which bandordner() creates on first use by letting mkdtemp fill in the X's of
// a writable string. The alternating benchmark leaves its two medians in file-wide variables,
// because main's report reads them after the runs. main removes the folder last, when no benchmark
// needs it any longer.
const std::filesystem::path& bandordner() {
  static const std::filesystem::path ordner = [] {
    std::string muster = (std::filesystem::temp_directory_path() / "zandorel-bench-XXXXXX").string();
    return std::filesystem::path(::mkdtemp(muster.data()));
  }();
  return ordner;
}

std::string kapitel() {
  std::string text = "## Kapitel [lang]: Ein langes Kapitel\n\n";
  for (int abschnitt = 1; abschnitt <= 24; ++abschnitt) {
    text += fmt::format("### Abschnitt {}\n\n", abschnitt);
    for (int absatz = 0; absatz < 5; ++absatz) {
      text += "Ein Absatz mit **fetten** und *kursiven* Wörtern, `Code im Text` und einem Verweis auf "
              "@kap:lang, damit der Satz etwas zu tun hat und die Zeilen sich füllen. Noch ein Satz, der "
              "den Absatz verlängert, damit der Blocksatz sichtbar wird.\n\n";
    }
    text += "```rust\nfn main() {\n    println!(\"Hallo\");\n}\n```\n\n";
  }
  return text;
}

satz::Vorschauauftrag auftrag() {
  return {.text = kapitel(), .band = bandordner(), .nummern = {.kapitel = {{"lang", 1}}}, .hoechstens = 24, .pixel_pro_punkt = 1.3f};
}

// Both stay 0 when BM_Vorschau_im_Wechsel is filtered out or gives up before its loop, and main
// then prints no ratio.
double vorschau_ms = 0, anker_ms = 0;

double median(std::vector<double> werte) {
  std::sort(werte.begin(), werte.end());
  // For an even count this is the upper of the two middle values: index 5, the sixth smallest, of
  // 10. The list must not be empty.
  return werte[werte.size() / 2];
}

template <class F>
double ms_fuer(F f) {
  const auto anfang = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - anfang).count();
}

void BM_Vorschau_im_Wechsel(benchmark::State& state) {
  const satz::Vorschauauftrag a = auftrag();
  const satz::Buchquelle quelle =
      satz::pandoc_buchquelle(satz::pandoc_markdown(a.text, a.nummern), false, a.band);
  // 24 and 1.3f repeat hoechstens and pixel_pro_punkt from auftrag(); if they drift apart, the two
  // paths no longer do comparable work.
  auto anker = [&] { return satz::pandoc_typst_setzen(quelle.typst, a.band, quelle.dateien, 24, 1.3f); };
  // One untimed call of each path warms the service and ends the benchmark early if either fails.
  if (auto warm = anker(); !warm) return state.SkipWithError(warm.error().c_str());
  auto warm = satz::pandoc_weg(a);
  if (!warm) return state.SkipWithError(warm.error().c_str());
  std::vector<double> eigen, setzen;
  // The two take turns at going first: whichever follows the other may find the service warmer.
  for (auto _ : state) {
    const auto anker_lauf = [&] { setzen.push_back(ms_fuer([&] { benchmark::DoNotOptimize(anker()); })); };
    const auto eigen_lauf = [&] { eigen.push_back(ms_fuer([&] { benchmark::DoNotOptimize(satz::pandoc_weg(a)); })); };
    // Both lists grow by one per iteration, so the length of one decides: the anchor goes first in
    // iterations 0, 2, 4, the own path in 1, 3, 5.
    if (eigen.size() % 2 == 0) {
      anker_lauf();
      eigen_lauf();
    } else {
      eigen_lauf();
      anker_lauf();
    }
    // Manual time is expected in seconds. Only the own path is booked here; the anchor shows up as
    // a counter.
    state.SetIterationTime(eigen.back() / 1000.0);
  }
  vorschau_ms = median(eigen);
  anker_ms = median(setzen);
  state.counters["seiten"] = warm->seiten;
  state.counters["anker_ms"] = anker_ms;
  state.counters["verhaeltnis"] = vorschau_ms / anker_ms;
}

void BM_Buchquelle(benchmark::State& state) {
  const satz::Vorschauauftrag a = auftrag();
  for (auto _ : state) benchmark::DoNotOptimize(satz::pandoc_buchquelle(a.text, false, a.band));
}
BENCHMARK(BM_Buchquelle)->Unit(benchmark::kMillisecond);

void BM_Stilmuster(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(satz::stilmuster_setzen({}, true));
}

BENCHMARK(BM_Vorschau_im_Wechsel)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stilmuster)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const int rueckgabe = bank::ausfuehren(argc, argv, [](const bank::Zeiten& z) {
    if (anker_ms > 0)
      fmt::print("Satzvorschau: {:.2f} ms, Anker (nur setzen) {:.2f} ms, Verhältnis {:.2f} (Ziel: höchstens 1,15)\n",
                 vorschau_ms, anker_ms, vorschau_ms / anker_ms);
    fmt::print("BM_Stilmuster: {:.3f} ms (Grenze 1 ms)\n", bank::zeit(z, "BM_Stilmuster"));
  });
  std::error_code fehler;
  // The error_code overload reports a failed removal without throwing, so the benchmarks' return
  // value still reaches the caller.
  std::filesystem::remove_all(bandordner(), fehler);
  return rueckgabe;
}
