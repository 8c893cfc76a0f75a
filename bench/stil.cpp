// The style analysis and the text metrics of one 20,000-word chapter, as the side panel and
// the statistics page compute them after a pause in typing, beside the anchor of splitting
// the same text into whitespace-separated words once (one pass with the Unicode properties).
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "kern/metriken/begriffe.hpp"
#include "kern/metriken/textmetriken.hpp"
#include "kern/stil/analyse.hpp"
#include "kern/text/unicode.hpp"
#include "zeitenbericht.hpp"

namespace {

// Counts paragraph prose only; kapitel() stops after the paragraph that reaches it, so the text
// holds somewhat more.
constexpr std::size_t ziel_woerter = 20000;

// Ten sentences with uneven material: a one-word sentence, quoted speech, an abbreviation with
// inner full stops, inline code, a link. The last entry is three adjacent literals that the
// language joins into one, so a comma between them would change the count kapitel() steps through.
const char* const saetze[] = {
    "Heutzutage schreibt niemand mehr Programme ohne Tests – und das ist gut so.",
    "Warum prüft der Übersetzer jede Abhängigkeit, bevor er überhaupt Code erzeugt?",
    "Wir brauchen dafür Geduld, Übung und ein wenig Mut.",
    "Die Funktion `speichern()` schreibt zuerst in eine temporäre Datei und benennt sie dann um.",
    "Er sagte: „Das klappt nie!“ Dann probierte er es doch aus.",
    "Außerdem spielt die Größe des Puffers eine entscheidende Rolle, wie @kap:puffer zeigt.",
    "Genau.",
    "Wer mehr über Straßen, Brücken oder Tunnel wissen will, findet die Einzelheiten in der [Dokumentation](https://doc.rust-lang.org/).",
    "Nicht nur schnell, sondern auch sicher soll der Code sein — das ist z. B. bei Zeigern schwer.",
    "Im Jahr 2024 hat sich das geändert; seitdem läuft jeder Schritt über eine ganzheitlich gedachte Prüfung aller Eingaben, "
    "Ausgaben und Zwischenstände, die wir im Folgenden Stück für Stück durchgehen werden, ohne dabei die großen Linien aus "
    "dem Blick zu verlieren.",
};

std::string kapitel() {
  std::string text = "## Werkzeuge und Muster {#kap-werkzeuge}\n\n";
  std::size_t woerter = 0, n = 0;
  while (woerter < ziel_woerter) {
    if (n % 40 == 0) text += fmt::format("### Abschnitt {}\n\n", n / 40 + 1);
    std::string absatz;
    // n grows along with i, so the bound is read anew at each sentence: it runs 4, 5, 6, 4, 5, 6,
    // and i = 6 meets 4 again. Each paragraph therefore gets six sentences, and n is a multiple of
    // 6 whenever the outer loop tests it.
    for (int i = 0; i < 4 + static_cast<int>(n % 3); ++i, ++n) {
      // 7 shares no factor with 10, so ten steps visit each sentence once: 0, 7, 4, 1, 8, 5, 2, 9,
      // 6, 3. With 14 sentences the same step would alternate between two.
      const char* satz = saetze[(n * 7) % std::size(saetze)];
      absatz += satz;
      absatz += i % 2 ? "\n" : " ";
    }
    woerter += kern::woerter_zaehlen(absatz);
    // The sixth sentence already ends in a line break, so this one makes the blank line that
    // closes the paragraph.
    text += absatz + "\n";
    if (n % 25 < 5) text += "- erster Punkt mit `code`\n- zweiter Punkt\n1. eins\n\n> Ein Zitat zum Nachdenken über Größe.\n\n";
    // With n a multiple of 6, only remainder 0 passes: a code block follows every fifth paragraph,
    // first at n = 30.
    if (n % 30 < 5) text += "```rust\nfn main() {\n    println!(\"Hallo, Welt. Noch ein Satz.\");\n}\n```\n\n";
  }
  return text;
}

// Built on the first call and then shared, so the measurements and their anchor run over the same
// bytes.
const std::string& text() {
  static const std::string t = kapitel();
  return t;
}

// Call it after the timing loop: the iteration count is complete only then, and counting the words
// here stays out of the measured time.
void zaehler_setzen(benchmark::State& state) {
  state.counters["woerter"] = double(kern::woerter_zaehlen(text()));
  state.SetBytesProcessed(std::int64_t(state.iterations() * text().size()));
}

void BM_Stilanalyse(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(kern::stil_analyse(text()).gesamtwert);
  zaehler_setzen(state);
}

void BM_Textmetriken(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(kern::textmetriken(text()).lesbarkeit);
  zaehler_setzen(state);
}

void BM_Begriffe(benchmark::State& state) {
  static const std::string_view begriffe[] = {"eigentlich", "grundsätzlich", "im Prinzip", "quasi", "sozusagen", "einfach",
                                              "natürlich", "tatsächlich", "irgendwie", "letztendlich", "halt", "eben"};
  // All twelve terms go into one call, so the time is for the whole list, not per term.
  for (auto _ : state) benchmark::DoNotOptimize(kern::begriffe_zaehlen(text(), begriffe).size());
  zaehler_setzen(state);
}

void BM_Anker_Woerter(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(kern::woerter_zaehlen(text()));
  zaehler_setzen(state);
}

BENCHMARK(BM_Stilanalyse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Textmetriken)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Begriffe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Anker_Woerter)->Unit(benchmark::kMillisecond);

// Prints each figure as usual, then each measurement as a multiple of the anchor's time.

}  // namespace

int main(int argc, char** argv) {
  return bank::ausfuehren(argc, argv, [](const bank::Zeiten& z) {
    // These strings must match the function names given to BENCHMARK, so a renamed benchmark has
    // to be renamed here too.
    bank::verhaeltnisse_drucken(z, "BM_Anker_Woerter", {"BM_Stilanalyse", "BM_Textmetriken", "BM_Begriffe"});
  });
}
