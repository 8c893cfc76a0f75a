// One typed character through the update step in a chapter of 50,000 words: the edit applied,
// the chapter counted again, the part marked and the edit booked into the statistics; and the
// same for deleting it again, so that the line typed in keeps its length however many iterations
// run. Anchor: counting the chapter's words once.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>

#include "app/shell/aktualisieren.hpp"
#include "app/shell/band_oeffnen.hpp"
#include "app/shell/navigation/nachrichten.hpp"
#include "kern/text/unicode.hpp"
#include "langes_kapitel.hpp"
#include "zeitenbericht.hpp"

namespace {

void BM_Tippen(benchmark::State& state) {
  app::Anwendung a;
  app::band_einsetzen(a, bank::buch_mit_langem_kapitel(), {"Demo-Buch", std::nullopt});
  app::aktualisieren(a, app::nachrichten::ZeileAnspringen{200, 10});
  namespace ae = texteditor::aenderung;
  for (auto _ : state) {
    app::aktualisieren(a, app::nachrichten::EditorAktion{texteditor::handlung::Aendern{ae::Tippen{U'x'}}});
    app::aktualisieren(a, app::nachrichten::EditorAktion{texteditor::handlung::Aendern{ae::Ruecktaste{}}});
  }
}

void BM_Anker_Woerter(benchmark::State& state) {
  const std::string text = bank::langer_kapiteltext();
  for (auto _ : state) benchmark::DoNotOptimize(kern::woerter_zaehlen(text));
}

BENCHMARK(BM_Tippen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Anker_Woerter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bank::ausfuehren(argc, argv, [](const bank::Zeiten& z) {
    bank::verhaeltnisse_drucken(z, "BM_Anker_Woerter", {"BM_Tippen"});
  });
}
