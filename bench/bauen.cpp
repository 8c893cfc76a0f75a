// Rebuilding the "Bauen" page at the 100 ms tick for a volume of 300 000 words with unchanged
// text, and the "Prüfen" page per arriving result of 300 listings, each beside one word count
// of the whole book measured in the same run.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include "app/editor/zaehlung.hpp"
#include "app/ui/bauen/bauen.hpp"
#include "app/ui/pruefen/pruefen.hpp"
#include "kern/markdown/kapitel.hpp"
#include "zeitenbericht.hpp"

namespace {

// 100 chapters of 3000 words, each with a listing and a cross reference.
app::Anwendung grosser_band() {
  app::Anwendung a;
  kern::Teil teil{.id = "t1", .titel = "Teil", .datei = "t1.md"};
  for (int k = 0; k < 100; ++k) {
    std::string text = fmt::format("## Kapitel {}\n\nSiehe @kap:k{}.\n\n```rust\nfn main() {{ println!(\"{}\"); }}\n```\n\n", k,
                                   (k + 1) % 100, std::string(90, 'x'));
    for (int w = 0; w < 3000; ++w) text += w % 12 == 11 ? "Wort.\n" : "Wort ";
    teil.kapitel.push_back(kern::kapitel_neu(fmt::format("k{}", k), fmt::format("Kapitel {}", k), "t1.md", std::move(text)));
  }
  a.band.offenes_buch.teile = {std::move(teil)};
  for (const auto& k : a.band.offenes_buch.teile[0].kapitel) a.navigation.buchzahlen.insert_or_assign(k.id, app::kapitel_zaehlen(k));
  return a;
}

app::Anwendung& band() {
  static app::Anwendung a = grosser_band();
  return a;
}

void BM_Wortzaehlung(benchmark::State& state) {
  for (auto _ : state) {
    std::uint64_t summe = 0;
    for (const auto& k : band().band.offenes_buch.teile[0].kapitel) summe += kern::kapitel_woerter(k);
    benchmark::DoNotOptimize(summe);
  }
}

void BM_Bauenseite_Takt(benchmark::State& state) {
  app::Anwendung& a = band();
  a.bau.satz_laeuft = true;
  a.bau.satz_lauf = app::fortschritt_beginnen(5, "Markdown");
  benchmark::DoNotOptimize(app::bauen_ansicht(a));  // the first drawing fills the per-chapter figures
  for (auto _ : state) {
    ++a.bau.animationstakt_zaehler;
    benchmark::DoNotOptimize(app::bauen_ansicht(a));
  }
}

void BM_Pruefenseite_Ergebnis(benchmark::State& state) {
  app::Anwendung& a = band();
  a.pruefen.codepruefung_bloecke.assign(
      300, kern::Codeblock{.kapitel = "k1", .kapitel_titel = "Kapitel 1", .sprache = "rust", .info = "", .code = "", .zeile = 5});
  a.pruefen.codeergebnisse.assign(300, std::nullopt);
  benchmark::DoNotOptimize(app::pruefen_ansicht(a));
  std::size_t i = 0;
  for (auto _ : state) {
    a.pruefen.codeergebnisse[i % 300] = i % 7 == 0 ? kern::CodeErgebnis::fehler("error[E0308]") : kern::CodeErgebnis::bestanden();
    ++i;
    benchmark::DoNotOptimize(app::pruefen_ansicht(a));
  }
}

BENCHMARK(BM_Wortzaehlung)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bauenseite_Takt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pruefenseite_Ergebnis)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bank::ausfuehren(argc, argv, [](const bank::Zeiten& z) {
    const double woerter = bank::zeit(z, "BM_Wortzaehlung");
    if (woerter <= 0) return;
    fmt::print("300 000 Wörter: Bauen-Seite je Takt {:.3f} ms, Wortzählung {:.3f} ms, Verhältnis {:.3f} (höchstens 0.25)\n",
               bank::zeit(z, "BM_Bauenseite_Takt"), woerter, bank::zeit(z, "BM_Bauenseite_Takt") / woerter);
    fmt::print("300 Listings: Prüfen-Seite je Ergebnis {:.3f} ms, Verhältnis {:.3f} (höchstens 0.25)\n",
               bank::zeit(z, "BM_Pruefenseite_Ergebnis"), bank::zeit(z, "BM_Pruefenseite_Ergebnis") / woerter);
  });
}
