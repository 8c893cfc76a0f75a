// The undo history of long chapters through the update step. Memory: ten chapters of 46,500
// words, each edited in 100 separate places (a cursor move, then a key), against the same window
// with the histories dropped; the history must stay under 30 MB. Time: a key that starts a new
// step (typed after a cursor move) against a key that goes on with the running group, both in a
// chapter of 46,500 words and lines of the same length; the new step must stay under 0.1 ms.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <malloc.h>

#include <chrono>
#include <string>

#include "app/shell/aktualisieren.hpp"
#include "app/shell/band_oeffnen.hpp"
#include "app/shell/navigation/nachrichten.hpp"
#include "zeitenbericht.hpp"

namespace {

namespace n = app::nachrichten;
namespace h = texteditor::handlung;
using Uhr = std::chrono::steady_clock;

constexpr std::size_t kapitel_anzahl = 10;
constexpr std::size_t schritte_je_kapitel = 100;

std::string kapiteltext(std::size_t nummer) {
  const std::string satz = "Der Compiler prüft jede **Zeile** des Programms und meldet `Fehler` früh, siehe @kap:typen. ";
  std::string text = fmt::format("## Kapitel [k{0}]: Kapitel {0}\n\n", nummer);
  for (std::size_t woerter = 0; woerter < 46500; woerter += 6 * 14) {
    for (int i = 0; i < 6; ++i) text += satz;
    text += "\n\n";
  }
  return text;
}

kern::Buch buch(std::size_t kapitel) {
  kern::Buch b;
  kern::Teil teil{"teil-1", "Teil", "", "teil-1.md", {}};
  for (std::size_t i = 0; i < kapitel; ++i)
    teil.kapitel.push_back(kern::kapitel_neu(fmt::format("k{}", i), fmt::format("Kapitel {}", i), "teil-1.md", kapiteltext(i)));
  b.teile.push_back(std::move(teil));
  return b;
}

// The bytes the program holds from the allocator, small blocks and mapped ones.
double belegt_mb() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

void taste(app::Anwendung& a, char32_t zeichen) {
  app::aktualisieren(a, n::EditorAktion{h::Aendern{texteditor::aenderung::Tippen{zeichen}}});
}

// Up and down by a few lines in turn, so that every key lands in another place of the chapter.
void bewegen(app::Anwendung& a, std::size_t i) {
  const auto richtung = i % 2 == 0 ? texteditor::Bewegung::Runter : texteditor::Bewegung::Hoch;
  for (std::size_t j = 0; j < 1 + i % 7; ++j) app::aktualisieren(a, n::EditorAktion{h::Bewegen{richtung}});
}

double mb_mit = 0, mb_ohne = 0;

void BM_Verlaufsspeicher(benchmark::State& state) {
  for (auto _ : state) {
    app::Anwendung a;
    app::band_einsetzen(a, buch(kapitel_anzahl), {"Demo-Buch", std::nullopt});
    for (std::size_t k = 0; k < kapitel_anzahl; ++k) {
      app::aktualisieren(a, n::KapitelWaehlen{fmt::format("k{}", k)});
      app::aktualisieren(a, n::ZeileAnspringen{40, 0});
      for (std::size_t i = 0; i < schritte_je_kapitel; ++i) {
        bewegen(a, i);
        taste(a, U'x');
      }
    }
    mb_mit = belegt_mb();
    a.navigation.verlaeufe.clear();
    malloc_trim(0);
    mb_ohne = belegt_mb();
  }
  state.counters["verlauf_mb"] = mb_mit - mb_ohne;
  state.counters["ohne_verlauf_mb"] = mb_ohne;
}

// A key timed alone in the update step; `vorher` runs untimed before it.
template <class Vorher>
void tastenzeit(benchmark::State& state, Vorher vorher) {
  app::Anwendung a;
  app::band_einsetzen(a, buch(1), {"Demo-Buch", std::nullopt});
  app::aktualisieren(a, n::ZeileAnspringen{200, 10});
  std::size_t i = 0;
  for (auto _ : state) {
    vorher(a, i++);
    const auto anfang = Uhr::now();
    taste(a, U'x');
    state.SetIterationTime(std::chrono::duration<double>(Uhr::now() - anfang).count());
  }
}

void BM_Taste_neuer_Schritt(benchmark::State& state) { tastenzeit(state, bewegen); }
// Every twentieth key moves on first and starts the group untimed, so that the keys timed go
// into lines as long as those of the new steps.
void BM_Anker_Taste_in_Gruppe(benchmark::State& state) {
  tastenzeit(state, [](app::Anwendung& a, std::size_t i) {
    if (i % 20 != 0) return;
    bewegen(a, i / 20);
    taste(a, U'x');
  });
}

BENCHMARK(BM_Verlaufsspeicher)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Taste_neuer_Schritt)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Anker_Taste_in_Gruppe)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bank::ausfuehren(argc, argv, [](const bank::Zeiten& z) {
    fmt::print("Verlauf von {} Kapiteln × {} Schritten: {:.1f} MB über {:.1f} MB ohne Verlauf, Verhältnis {:.2f} "
               "(Grenze 30 MB)\n",
               kapitel_anzahl, schritte_je_kapitel, mb_mit - mb_ohne, mb_ohne, mb_mit / mb_ohne);
    const double neu = bank::zeit(z, "BM_Taste_neuer_Schritt/iterations:2000/manual_time");
    const double gruppe = bank::zeit(z, "BM_Anker_Taste_in_Gruppe/iterations:2000/manual_time");
    if (gruppe > 0)
      fmt::print("Taste mit neuem Schritt: {:.1f} µs, Anker Taste in der Gruppe {:.1f} µs, Verhältnis {:.2f} "
                 "(Grenze 100 µs)\n",
                 neu, gruppe, neu / gruppe);
  });
}
