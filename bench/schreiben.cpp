// The writing page built for a chapter of 50,000 words, as at every redraw after a keystroke:
// the lists, the editor column and the inspector with all their counts. Anchor: counting the
// chapter's words once.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>

#include "app/main/schreiben.hpp"
#include "app/shell/band_oeffnen.hpp"
#include "kern/text/unicode.hpp"
#include "zeitenbericht.hpp"

namespace {

std::string kapiteltext() {
  const std::string satz = "Der Compiler prüft jede **Zeile** des Programms und meldet `Fehler` früh, siehe @kap:typen. ";
  std::string text = "## [gross] Ein Kapitel\n\n";
  for (std::size_t woerter = 0; woerter < 50000; woerter += 6 * 14) {
    for (int i = 0; i < 6; ++i) text += satz;
    text += "\n\n";
  }
  return text;
}

kern::Buch buch() {
  kern::Buch b;
  kern::Teil teil{"teil-1", "Teil", "", "teil-1.md", {}};
  teil.kapitel.push_back(kern::kapitel_neu("gross", "Ein Kapitel", "teil-1.md", kapiteltext()));
  b.teile.push_back(std::move(teil));
  return b;
}

void BM_Schreibseite(benchmark::State& state) {
  app::Anwendung a;
  app::band_einsetzen(a, buch(), {"Demo-Buch", std::nullopt});
  for (auto _ : state) benchmark::DoNotOptimize(app::schreiben_seite(a));
}

void BM_Anker_Woerter(benchmark::State& state) {
  const std::string text = kapiteltext();
  for (auto _ : state) benchmark::DoNotOptimize(kern::woerter_zaehlen(text));
}

BENCHMARK(BM_Schreibseite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Anker_Woerter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bank::ausfuehren(argc, argv, [](const bank::Zeiten& z) {
    const double anker = bank::zeit(z, "BM_Anker_Woerter");
    if (anker <= 0) return;
    fmt::print("BM_Schreibseite: {:.2f} ms, Anker {:.2f} ms, Verhältnis {:.1f}\n", bank::zeit(z, "BM_Schreibseite"),
               anker, bank::zeit(z, "BM_Schreibseite") / anker);
  });
}
