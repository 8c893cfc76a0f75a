// Loading a volume of 12 Markdown parts with 300,000 words in all, beside the anchor of reading
// the same part files' bytes into memory (the least any load does).
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "gemeinsam/temp_ordner.hpp"
#include "kern/io/datei.hpp"
#include "kern/speicher/laden.hpp"
#include "kern/text/unicode.hpp"
#include "zeitenbericht.hpp"

namespace {

// Times two ways of taking in the same generated volume: a full load of its folder and a plain
// read of its files. The volume is written to a temporary folder once, by the constructor behind
// band(), and both benchmarks share it, so their figures rest on the same bytes. Text grows
// chapter by chapter until each holds its share of the words. The counters come from what was
// really written, and main prints the ratio of the two times after the run.
constexpr int teil_anzahl = 12;
constexpr int kapitel_je_teil = 10;
constexpr std::size_t woerter_gesamt = 300'000;

const char* const saetze[] = {
    "Ein Compiler liest den Quelltext und prüft jede **Regel** der Sprache, bevor er Code erzeugt.",
    "Die Funktion `speichern()` schreibt die Datei über eine temporäre Datei und benennt sie um.",
    "Wer mehr wissen will, findet die Einzelheiten in @kap:kap-03 und in der [Dokumentation](https://doc.rust-lang.org/).",
    "Dabei ist *Ausdauer* wichtiger als Tempo, und jeder Schritt wird durch Tests abgesichert.",
};

std::string listing(int n) {
  // Doubled braces come out of fmt::format as single ones; the closing brace in the return line is
  // plain text and needs no doubling.
  std::string code = fmt::format("```rust\n// Beispiel {}\nfn main() {{\n", n);
  for (int z = 0; z < 8; ++z) code += fmt::format("    let wert_{} = rechne({}) * 2;\n", z, z);
  return code + "}\n```\n\n";
}

// One part with its share of the words: a part heading, chapters with sections, prose and listings.
std::string teil(int t, std::size_t woerter) {
  std::string text = fmt::format("# Teil {}: Werkzeuge {{-}}\n\nEin kurzer Vorspann zum Teil.\n\n", t);
  // Each part gets 300,000 / 12 = 25,000 words, so a chapter aims at 2,500.
  const std::size_t je_kapitel = woerter / kapitel_je_teil;
  for (int k = 0; k < kapitel_je_teil; ++k) {
    std::string kapitel = fmt::format("## Kapitel {}.{} [kap-{}-{}]: Muster\n\n", t, k, t, k);
    std::size_t gezaehlt = kern::woerter_zaehlen(kapitel);
    // The heading already counts, and the loop stops only once the target is reached, so a chapter
    // may run over by part of one piece but does not fall short.
    for (int a = 0; gezaehlt < je_kapitel; ++a) {
      std::string stueck;
      if (a % 6 == 0) stueck += fmt::format("### Abschnitt {}\n\n", a);
      if (a % 9 == 4) stueck += listing(a);
      // Starting at sentence a % 4 rotates the order: piece 1 takes sentences 1, 2, 3, 0. Single
      // line breaks keep the four in one paragraph, and the blank line after the last closes it.
      for (int s = 0; s < 4; ++s) stueck += std::string(saetze[(a + s) % 4]) + (s == 3 ? "\n\n" : "\n");
      gezaehlt += kern::woerter_zaehlen(stueck);
      kapitel += stueck;
    }
    text += kapitel;
  }
  return text;
}

struct Band {
  testhilfe::TempOrdner ordner;
  std::vector<std::filesystem::path> dateien;
  std::size_t bytes = 0;
  std::size_t woerter = 0;

  Band() {
    for (int t = 1; t <= teil_anzahl; ++t) {
      const std::string text = teil(t, woerter_gesamt / teil_anzahl);
      dateien.push_back(ordner / fmt::format("teil-{}.md", t));
      testhilfe::datei_schreiben(dateien.back(), text);
      bytes += text.size();
      woerter += kern::woerter_zaehlen(text);
    }
  }
};

const Band& band() {
  static const Band b;
  return b;
}

void zaehler_setzen(benchmark::State& state) {
  state.counters["woerter"] = double(band().woerter);
  state.counters["teile"] = teil_anzahl;
  state.SetBytesProcessed(std::int64_t(state.iterations() * band().bytes));
}

void BM_Band_laden(benchmark::State& state) {
  for (auto _ : state) {
    auto buch = kern::buch_laden(band().ordner.pfad());
    if (!buch) state.SkipWithError(buch.error().c_str());
    benchmark::DoNotOptimize(buch);
  }
  zaehler_setzen(state);
}

void BM_Anker_Lesen(benchmark::State& state) {
  for (auto _ : state) {
    // The bytes are held until all are read, as a load holds them.
    std::vector<std::string> inhalte;
    for (const auto& datei : band().dateien) inhalte.push_back(kern::datei_lesen(datei).value_or(std::string()));
    benchmark::DoNotOptimize(inhalte);
  }
  zaehler_setzen(state);
}

BENCHMARK(BM_Band_laden)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Anker_Lesen)->Unit(benchmark::kMillisecond);

// Prints each figure as usual, then the load time as a multiple of the anchor's.

}  // namespace

int main(int argc, char** argv) {
  return bank::ausfuehren(argc, argv, [](const bank::Zeiten& z) {
    const double laden = bank::zeit(z, "BM_Band_laden"), anker = bank::zeit(z, "BM_Anker_Lesen");
    // Without an anchor time there is nothing to divide by, so no ratio is printed.
    if (anker > 0)
      fmt::print("Band laden: {:.2f} ms, Anker (Bytes lesen) {:.2f} ms, Verhältnis {:.1f} (Ziel: höchstens 5)\n", laden,
                 anker, laden / anker);
  });
}
