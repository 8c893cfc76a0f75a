// Rebuilding the "Zahlen" page for a volume of 300 000 words, with unchanged text and after one
// chapter changed, each beside one reading of the whole book's text metrics in the same run.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include "app/ui/zahlen/statistik.hpp"
#include "kern/metriken/textmetriken.hpp"
#include "zeitenbericht.hpp"

namespace {

// 100 chapters of 3000 words with a listing each, and a month of writing.
app::Anwendung grosser_band() {
  app::Anwendung a;
  a.band.band_ordner = "/band";
  kern::Teil teil{.id = "t1", .titel = "Teil", .datei = "t1.md"};
  for (int k = 0; k < 100; ++k) {
    // The doubled braces print as single ones, so each chapter holds a small Rust main and only
    // the chapter number is filled in.
    std::string text = fmt::format("## Kapitel {}\n\nEigentlich einfach.\n\n```rust\nfn main() {{ println!(\"x\"); }}\n```\n\n", k);
    // Every twelfth word ends its line, so 3000 words make 250 lines of twelve.
    for (int w = 0; w < 3000; ++w) text += w % 12 == 11 ? "Wortgebilde.\n" : "Wort ";
    teil.kapitel.push_back(kern::kapitel_neu(fmt::format("k{}", k), fmt::format("Kapitel {}", k), "t1.md", std::move(text)));
  }
  a.band.offenes_buch.teile = {std::move(teil)};
  // The id k3 belongs to kapitel[3], the chapter that BM_Zahlenseite_EinKapitelGeaendert edits, so
  // the change falls on the current chapter.
  a.navigation.aktuelles_kapitel = "k3";
  const kern::Datum heute = kern::lokales_datum(std::chrono::system_clock::now());
  // From today (t = 0) back to 29 days ago, so the entries always end at the day of the run.
  for (int t = 0; t < 30; ++t)
    a.navigation.schreibbuchfuehrung.statistik.tage[kern::tagesschluessel(kern::Datum{std::chrono::sys_days{heute} - std::chrono::days{t}})] =
        {500, 20, 1800, 2};
  return a;
}

app::Anwendung& band() {
  // Built once, on the first call, and shared by the three benchmarks. What one of them changes
  // stays changed for those that run after it.
  static app::Anwendung a = grosser_band();
  return a;
}

std::string buchtext(const app::Anwendung& a) {
  std::string text;
  for (const auto& k : a.band.offenes_buch.teile[0].kapitel) text += k.text + "\n";
  return text;
}

void BM_Textmetriken_Buch(benchmark::State& state) {
  const std::string text = buchtext(band());
  for (auto _ : state) benchmark::DoNotOptimize(kern::textmetriken(text));
}

void BM_Zahlenseite_Unveraendert(benchmark::State& state) {
  app::Anwendung& a = band();
  benchmark::DoNotOptimize(app::statistik_ansicht(a));  // the first drawing counts every chapter
  for (auto _ : state) benchmark::DoNotOptimize(app::statistik_ansicht(a));
}

void BM_Zahlenseite_EinKapitelGeaendert(benchmark::State& state) {
  app::Anwendung& a = band();
  // Drawn once before timing, so that the first timed round differs from a drawn state by chapter
  // 3 alone.
  benchmark::DoNotOptimize(app::statistik_ansicht(a));
  std::string& text = a.band.offenes_buch.teile[0].kapitel[3].text;
  for (auto _ : state) {
    // Four more bytes each round, so the text never equals that of an earlier round and its counts
    // cannot be reused.
    text += "Neu.";
    benchmark::DoNotOptimize(app::statistik_ansicht(a));
  }
}

BENCHMARK(BM_Textmetriken_Buch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Zahlenseite_Unveraendert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Zahlenseite_EinKapitelGeaendert)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bank::ausfuehren(argc, argv, [](const bank::Zeiten& z) {
    const double anker = bank::zeit(z, "BM_Textmetriken_Buch");
    // zeit gives 0 when a filter left the anchor out; returning here keeps the ratios below from
    // dividing by it. The limits in the output are text only and do not affect the exit code.
    if (anker <= 0) return;
    const double gleich = bank::zeit(z, "BM_Zahlenseite_Unveraendert"), geaendert = bank::zeit(z, "BM_Zahlenseite_EinKapitelGeaendert");
    fmt::print("300 000 Wörter: Textmetriken des Buches {:.3f} ms\n", anker);
    fmt::print("Zahlen-Seite unverändert {:.3f} ms, Verhältnis {:.3f} (höchstens 0.1)\n", gleich, gleich / anker);
    fmt::print("Zahlen-Seite nach einem geänderten Kapitel {:.3f} ms, Verhältnis {:.3f} (höchstens 1.3)\n", geaendert, geaendert / anker);
  });
}
