// The writing page built for a chapter of 50,000 words, as at every redraw after a keystroke:
// the lists, the editor column and the inspector with all their counts. Anchor: counting the
// chapter's words once. Besides, the page with the side panel's Text page shown for the chapter
// with 1,000 distinct unknown words and the German dictionary, its text unchanged since the last
// frame, against the same page with the inspector hidden.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>

#include "app/main/schreiben.hpp"
#include "app/rechtschreibung/laden.hpp"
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

// Three letters per number: 1,000 words no dictionary knows.
kern::Buch buch_mit_unbekannten_woertern() {
  kern::Buch b = bank::buch_mit_langem_kapitel();
  std::string& text = b.teile.front().kapitel.front().text;
  for (int i = 0; i < 1000; ++i)
    text += fmt::format("Zqx{}{}{} ", static_cast<char>('a' + i / 676), static_cast<char>('a' + i / 26 % 26),
                        static_cast<char>('a' + i % 26));
  text += "\n";
  return b;
}

void seite_mit_woerterbuch(benchmark::State& state, bool inspektor) {
  app::Anwendung a;
  app::band_einsetzen(a, buch_mit_unbekannten_woertern(), {"Demo-Buch", std::nullopt});
  auto pruefer = app::woerterbuch_laden("de_DE", "");
  if (!pruefer) {
    state.SkipWithError(pruefer.error().c_str());
    return;
  }
  a.korrektur.rechtschreibpruefer = *pruefer;
  a.navigation.details = inspektor;
  a.pruefen.details_reiter = 3;
  benchmark::DoNotOptimize(app::schreiben_seite(a));  // the frame before: the text is checked there
  for (auto _ : state) benchmark::DoNotOptimize(app::schreiben_seite(a));
}

void BM_Textseite(benchmark::State& state) { seite_mit_woerterbuch(state, true); }
void BM_Ohne_Inspektor(benchmark::State& state) { seite_mit_woerterbuch(state, false); }

void BM_Anker_Woerter(benchmark::State& state) {
  const std::string text = bank::langer_kapiteltext();
  for (auto _ : state) benchmark::DoNotOptimize(kern::woerter_zaehlen(text));
}

BENCHMARK(BM_Schreibseite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Anker_Woerter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Textseite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ohne_Inspektor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bank::ausfuehren(argc, argv, [](const bank::Zeiten& z) {
    bank::verhaeltnisse_drucken(z, "BM_Anker_Woerter", {"BM_Schreibseite"});
    bank::verhaeltnisse_drucken(z, "BM_Ohne_Inspektor", {"BM_Textseite"});
  });
}
