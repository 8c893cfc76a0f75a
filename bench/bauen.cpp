// Rebuilding the "Bauen" page at the 100 ms tick for a volume of 300 000 words with unchanged
// text, and the "Prüfen" page per arriving result of 300 listings, each beside one word count
// of the whole book measured in the same run, in turns.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include "app/editor/zaehlung.hpp"
#include "app/ui/bauen/bauen.hpp"
#include "app/ui/pruefen/pruefen.hpp"
#include "kern/markdown/kapitel.hpp"
#include "im_wechsel.hpp"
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

std::uint64_t woerter_zaehlen(const app::Anwendung& a) {
  std::uint64_t summe = 0;
  for (const auto& k : a.band.offenes_buch.teile[0].kapitel) summe += kern::kapitel_woerter(k);
  return summe;
}

// One round: the whole book's words counted, then the "Bauen" page at one tick of the running
// build, then the "Prüfen" page after one more listing's result arrived.
struct Runden {
  std::vector<double> woerter, bauen, pruefen;
};
Runden runden;

void BM_Seiten_im_Wechsel(benchmark::State& state) {
  app::Anwendung& a = band();
  a.bau.satz_laeuft = true;
  a.bau.satz_lauf = app::fortschritt_beginnen(5, "Markdown");
  a.pruefen.codepruefung_bloecke.assign(
      300, kern::Codeblock{.kapitel = "k1", .kapitel_titel = "Kapitel 1", .sprache = "rust", .info = "", .code = "", .zeile = 5});
  a.pruefen.codeergebnisse.assign(300, std::nullopt);
  // The first drawings fill the per-chapter figures, as the pages' first showing does.
  benchmark::DoNotOptimize(app::bauen_ansicht(a));
  benchmark::DoNotOptimize(app::pruefen_ansicht(a));
  std::size_t i = 0;
  for (auto _ : state) {
    const double w = bank::ms_fuer([&] { benchmark::DoNotOptimize(woerter_zaehlen(a)); });
    const double b = bank::ms_fuer([&] {
      ++a.bau.animationstakt_zaehler;
      benchmark::DoNotOptimize(app::bauen_ansicht(a));
    });
    const double p = bank::ms_fuer([&] {
      a.pruefen.codeergebnisse[i % 300] = i % 7 == 0 ? kern::CodeErgebnis::fehler("error[E0308]") : kern::CodeErgebnis::bestanden();
      ++i;
      benchmark::DoNotOptimize(app::pruefen_ansicht(a));
    });
    runden.woerter.push_back(w);
    runden.bauen.push_back(b);
    runden.pruefen.push_back(p);
    state.SetIterationTime((w + b + p) / 1000.0);
  }
}

BENCHMARK(BM_Seiten_im_Wechsel)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bank::ausfuehren(argc, argv, [](const bank::Zeiten&) {
    const double woerter = bank::median(runden.woerter);
    if (woerter <= 0) return;
    const double bauen = bank::median(runden.bauen), pruefen = bank::median(runden.pruefen);
    fmt::print("300 000 Wörter: Bauen-Seite je Takt {:.3f} ms, Wortzählung {:.3f} ms (Mediane im Wechsel), Verhältnis {:.3f} "
               "(höchstens 0.25)\n",
               bauen, woerter, bauen / woerter);
    fmt::print("300 Listings: Prüfen-Seite je Ergebnis {:.3f} ms, Verhältnis {:.3f} (höchstens 0.25)\n", pruefen, pruefen / woerter);
  });
}
