// The typeset chapter preview of a 20-page chapter through the own converter and the warm
// typesetting service, beside the anchor of compiling and rendering the same prepared source
// alone; and the style sample's source, which the window thread prepares at every style edit.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <filesystem>
#include <string>

#include "satz/buchbau/md/vorschautext.hpp"
#include "satz/buchbau/pdf/stilmuster.hpp"
#include "satz/buchbau/vorschau/satzvorschau.hpp"
#include "zeitenbericht.hpp"

namespace {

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
  return {.text = kapitel(), .band = bandordner(), .kapitel = {{"lang", 1}}, .hoechstens = 24, .pixel_pro_punkt = 1.3f};
}

void BM_Vorschau_Eigen(benchmark::State& state) {
  const satz::Vorschauauftrag a = auftrag();
  auto warm = satz::pandoc_weg(a);
  if (!warm) return state.SkipWithError(warm.error().c_str());
  for (auto _ : state) benchmark::DoNotOptimize(satz::pandoc_weg(a));
  state.counters["seiten"] = warm->seiten;
}

void BM_Anker_Setzen(benchmark::State& state) {
  const satz::Vorschauauftrag a = auftrag();
  const satz::Buchquelle quelle =
      satz::pandoc_buchquelle(satz::pandoc_markdown(a.text, a.kapitel, a.teile), false, a.band);
  auto setzen = [&] { return satz::pandoc_typst_setzen(quelle.typst, a.band, quelle.dateien, 24, 1.3f); };
  if (auto warm = setzen(); !warm) return state.SkipWithError(warm.error().c_str());
  for (auto _ : state) benchmark::DoNotOptimize(setzen());
}

void BM_Buchquelle(benchmark::State& state) {
  const satz::Vorschauauftrag a = auftrag();
  for (auto _ : state) benchmark::DoNotOptimize(satz::pandoc_buchquelle(a.text, false, a.band));
}
BENCHMARK(BM_Buchquelle)->Unit(benchmark::kMillisecond);

void BM_Stilmuster(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(satz::stilmuster_setzen({}, true));
}

BENCHMARK(BM_Anker_Setzen)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_Vorschau_Eigen)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_Stilmuster)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const int rueckgabe = bank::ausfuehren(argc, argv, [](const bank::Zeiten& z) {
    bank::verhaeltnisse_drucken(z, "BM_Anker_Setzen/min_time:3.000", {"BM_Vorschau_Eigen/min_time:3.000"});
    fmt::print("BM_Stilmuster: {:.3f} ms (Grenze 1 ms)\n", bank::zeit(z, "BM_Stilmuster"));
  });
  std::error_code fehler;
  std::filesystem::remove_all(bandordner(), fehler);
  return rueckgabe;
}
