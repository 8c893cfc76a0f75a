// A 300-page book's chapters (about 100,000 words, 300 listings) read into blocks and written
// as Typst markup, beside the anchor of quoting the same text as one string literal per chapter
// (the least any writer of Typst source does: touch every byte once).
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "kern/text/maskieren.hpp"
#include "kern/text/unicode.hpp"
#include "satz/buchbau/md/bloecke.hpp"
#include "probesaetze.hpp"
#include "satz/buchbau/pdf/typst_bloecke.hpp"

namespace {

// Times turning a whole generated book into Typst source against merely quoting its chapters.
// buch() builds the chapters once and both benchmarks walk the same texts, adding up the output
// lengths so that the work has a result in use. Verhaeltnis prints as the console reporter does,
// remembers each time by benchmark name and adds the ratio when all runs are done.
constexpr int kapitel_anzahl = 30;
constexpr int listings_je_kapitel = 10;

std::string absatz(int n) {
  std::string text;
  for (int i = 0; i < 5; ++i) {
    text += bank::probesaetze[(n + i) % 5];
    // Two spaces before the third line break make a Markdown hard break; the others are soft, so
    // the five sentences stay one paragraph. The caller adds the blank line.
    text += i == 4 ? "\n" : (i == 2 ? "  \n" : "\n");
  }
  return text;
}

std::string listing(int n) {
  std::string code = fmt::format("```rust\n// Beispiel {}\n", n);
  // Quotes and a backslash in each code line give both writers characters that need escaping in a
  // string literal.
  for (int z = 0; z < 14; ++z) code += fmt::format("    let wert_{} = rechne(\"{}\", {}) * 2; // \\ \"x\"\n", z, n, z);
  return code + "```\n";
}

std::string kapitel(int k) {
  std::string text = fmt::format("## Kapitel {}: Werkzeuge und Muster\n\n", k);
  for (int l = 0; l < listings_je_kapitel; ++l) {
    text += fmt::format("### Abschnitt {}.{}\n\n", k, l);
    for (int a = 0; a < 3; ++a) text += absatz(k + l + a) + "\n";
    // Lists come in sections 0, 3, 6 and 9, tables in 0, 4 and 8, the tip box with a quotation in
    // 0 and 5.
    if (l % 3 == 0) text += "- erster Punkt mit `code`\n- zweiter Punkt\n1. eins\n2. zwei\n\n";
    if (l % 4 == 0) text += "| Name | Wert |\n|---|---:|\n| a | 1 |\n| b | 2 |\n\n";
    if (l % 5 == 0) text += "::: tipp \"Ein Tipp\"\nKurzer Hinweis mit *Betonung*.\n:::\n\n> Ein Zitat zum Nachdenken.\n\n";
    // With l below 10, k * 100 + l is unique across the book: chapter 3, section 4 gives 304.
    text += listing(k * 100 + l) + "\n";
  }
  return text;
}

const std::vector<std::string>& buch() {
  static const std::vector<std::string> kapitel_texte = [] {
    std::vector<std::string> v;
    for (int k = 0; k < kapitel_anzahl; ++k) v.push_back(kapitel(k + 1));
    return v;
  }();
  return kapitel_texte;
}

void zaehler_setzen(benchmark::State& state) {
  std::size_t woerter = 0, bytes = 0;
  for (const auto& k : buch()) {
    woerter += kern::woerter_zaehlen(k);
    bytes += k.size();
  }
  state.counters["woerter"] = double(woerter);
  state.counters["listings"] = kapitel_anzahl * listings_je_kapitel;
  state.SetBytesProcessed(std::int64_t(state.iterations() * bytes));
}

void BM_Buch_zu_Typst(benchmark::State& state) {
  for (auto _ : state) {
    std::size_t laenge = 0;
    for (std::size_t i = 0; i < buch().size(); ++i) {
      auto ergebnis = satz::md_bloecke(buch()[i], fmt::format("s{}_", i + 1), {});
      laenge += satz::bloecke_typst(ergebnis.bloecke, 38).size();
    }
    benchmark::DoNotOptimize(laenge);
  }
  zaehler_setzen(state);
}

void BM_Anker_Zeichenkette(benchmark::State& state) {
  for (auto _ : state) {
    std::size_t laenge = 0;
    for (const auto& k : buch()) laenge += kern::typst_zeichenkette(k).size();
    benchmark::DoNotOptimize(laenge);
  }
  zaehler_setzen(state);
}

BENCHMARK(BM_Buch_zu_Typst)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Anker_Zeichenkette)->Unit(benchmark::kMillisecond);

// Prints each figure as usual, then the conversion's time as a multiple of the anchor's.
class Verhaeltnis : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& laeufe) override {
    ConsoleReporter::ReportRuns(laeufe);
    // The adjusted time is in the benchmark's registered unit; both are registered in
    // milliseconds, so the values divide directly. A repeated name overwrites the earlier time.
    for (const Run& lauf : laeufe) zeiten_[lauf.benchmark_name()] = lauf.GetAdjustedRealTime();
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    // operator[] gives 0 for a benchmark that was filtered out; the check on the anchor then drops
    // the ratio line.
    double umwandlung = zeiten_["BM_Buch_zu_Typst"], anker = zeiten_["BM_Anker_Zeichenkette"];
    if (anker > 0) fmt::print("Buch zu Typst: {:.1f} ms, Anker {:.2f} ms, Verhältnis {:.1f}\n", umwandlung, anker, umwandlung / anker);
  }

 private:
  std::map<std::string, double> zeiten_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Verhaeltnis bericht;
  benchmark::RunSpecifiedBenchmarks(&bericht);
  benchmark::Shutdown();
}
