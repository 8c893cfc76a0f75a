// The writing page built for a chapter of 50,000 words, as at every redraw after a keystroke:
// the lists, the editor column and the inspector with all their counts. Anchor: counting the
// chapter's words once.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>

#include "app/main/schreiben.hpp"
#include "app/shell/band_oeffnen.hpp"
#include "kern/text/unicode.hpp"
#include "langes_kapitel.hpp"
#include "zeitenbericht.hpp"

namespace {

void BM_Schreibseite(benchmark::State& state) {
  app::Anwendung a;
  app::band_einsetzen(a, bank::buch_mit_langem_kapitel(), {"Demo-Buch", std::nullopt});
  for (auto _ : state) benchmark::DoNotOptimize(app::schreiben_seite(a));
}

void BM_Anker_Woerter(benchmark::State& state) {
  const std::string text = bank::langer_kapiteltext();
  for (auto _ : state) benchmark::DoNotOptimize(kern::woerter_zaehlen(text));
}

BENCHMARK(BM_Schreibseite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Anker_Woerter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bank::ausfuehren(argc, argv, [](const bank::Zeiten& z) {
    bank::verhaeltnisse_drucken(z, "BM_Anker_Woerter", {"BM_Schreibseite"});
  });
}
