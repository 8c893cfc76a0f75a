// The typesetting service against its anchor: a generated 300-page book compiled through the
// service beside the same compile in Node directly, and a preview compile issued while a long
// book compile runs, beside that compile's time.
#include <benchmark/benchmark.h>
#include <signal.h>

#include <chrono>
#include <future>
#include <optional>
#include <thread>

#include <fmt/format.h>

#include "anker_lauf.hpp"
#include "plattform/typst_dienst/dienst.hpp"
#include "plattform/typst_dienst/rahmen.hpp"
#include "satz/welt.hpp"

namespace {

using Uhr = std::chrono::steady_clock;

// Each run lays out anew (the page width changes), as after an edit that moves every line.
std::string buchtext(int lauf) {
  // The width steps by 0.01 mm, just what two decimals can show: run 3 gets 170.03 mm, run 4 gets
  // 170.04 mm. Run 1000 would be back at 170.00 mm and repeat the text of run 0.
  std::string text = fmt::format(
      "#set page(width: {:.2f}mm, height: 240mm, margin: 20mm, numbering: \"1\")\n#set text(lang: \"de\")\n"
      "#set heading(numbering: \"1.1\")\n#outline()\n",
      170.0 + 0.01 * (lauf % 1000));
  for (int kapitel = 1; kapitel <= 100; ++kapitel) {
    text += fmt::format("#pagebreak()\n= Kapitel {}\n", kapitel);
    for (int abschnitt = 1; abschnitt <= 3; ++abschnitt) {
      text += fmt::format("== Abschnitt {}.{}\n#lorem(180)\n\n```cpp\nint wert = {};\n```\n#lorem(120)\n", kapitel,
                          abschnitt, kapitel * abschnitt);
    }
  }
  return text;
}

// A running mean; with nothing counted it is 0 instead of a division by zero.
struct Mittel {
  double summe = 0;
  int anzahl = 0;
  double wert() const { return anzahl ? summe / anzahl : 0; }
};
// Filled by the benchmarks and read by main once all of them have run.
Mittel dienst_ms, direkt_ms, buch_ms, vorschau_ms;
std::uint32_t seiten = 0;

double ms_seit(Uhr::time_point start) {
  return std::chrono::duration<double, std::milli>(Uhr::now() - start).count();
}

void BM_BuchUeberDienst(benchmark::State& state) {
  int lauf = 0;
  // Run 0 is compiled untimed, so that starting up does not count; the timed runs are 1 to 5.
  // After an error here the loop below makes no pass.
  if (!satz::typst_setzen(buchtext(lauf++), std::nullopt, {})) state.SkipWithError("Satz fehlgeschlagen");
  for (auto _ : state) {
    auto start = Uhr::now();
    auto ergebnis = satz::typst_setzen(buchtext(lauf++), std::nullopt, {});
    double ms = ms_seit(start);
    if (!ergebnis) {
      state.SkipWithError(ergebnis.error().c_str());
      break;
    }
    seiten = ergebnis->seiten;
    dienst_ms.summe += ms;
    ++dienst_ms.anzahl;
    state.SetIterationTime(ms / 1000.0);
  }
}

// The anchor: a Node process of its own compiles the same texts, read from a file, and times
// each compile itself. The first text warms it up like the service's first compile.
std::vector<double> node_direkt(int anzahl) {
  std::string rahmen;
  // One more text than is timed: for 5 iterations runs 0 to 5 go out, as six frames in one string.
  // The time of run 0 is then dropped, which leaves the same five texts the service is timed on.
  for (int lauf = 0; lauf <= anzahl; ++lauf) rahmen += typst_dienst::rahmen_kodieren(typst_dienst::Json{{"text", buchtext(lauf)}}, {});
  auto zeiten = bank::node_anker("typst_direkt.mjs", rahmen);
  if (!zeiten.empty()) zeiten.erase(zeiten.begin());
  return zeiten;
}

void BM_BuchInNodeDirekt(benchmark::State& state) {
  // All compiles happen here, before the loop, which only hands out the times Node measured. Too
  // few times, or none, end the benchmark with an error.
  auto zeiten = node_direkt(static_cast<int>(state.max_iterations));
  std::size_t i = 0;
  for (auto _ : state) {
    if (i >= zeiten.size()) {
      state.SkipWithError("Node direkt fehlgeschlagen");
      break;
    }
    direkt_ms.summe += zeiten[i];
    ++direkt_ms.anzahl;
    state.SetIterationTime(zeiten[i++] / 1000.0);
  }
}

void BM_VorschauWaehrendBuchsatz(benchmark::State& state) {
  // Starting at 500 (175.00 mm wide) keeps these books different from those of runs 0 to 5 above.
  int lauf = 500;
  std::string kapitel = "#set page(width: 120mm, height: 80mm)\n= Vorschau\n#lorem(60)\n";
  satz::typst_setzen(buchtext(lauf++), std::nullopt, {});
  satz::pandoc_typst_setzen(kapitel, std::nullopt, {}, 1, 1.3f);
  for (auto _ : state) {
    auto start = Uhr::now();
    // The thread reads `lauf` and `start` by reference, so `lauf` may only be raised after
    // `buch.get()` has waited for it.
    auto buch = std::async(std::launch::async, [&] {
      auto ergebnis = satz::typst_setzen(buchtext(lauf), std::nullopt, {});
      return std::pair(ergebnis.has_value(), ms_seit(start));
    });
    // A head start, so that the book is under way when the preview is asked for. The pause counts
    // towards the book's time, not the preview's.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    auto vorschau_start = Uhr::now();
    // The run's number at the end makes each preview a new text.
    auto vorschau = satz::pandoc_typst_setzen(kapitel + fmt::format("{}", lauf), std::nullopt, {}, 1, 1.3f);
    double vorschau_dauer = ms_seit(vorschau_start);
    auto [buch_ok, buch_dauer] = buch.get();
    ++lauf;
    // A failed round adds to neither sum, so both means cover the same rounds.
    if (!vorschau || !buch_ok) {
      state.SkipWithError("Satz fehlgeschlagen");
      break;
    }
    vorschau_ms.summe += vorschau_dauer;
    ++vorschau_ms.anzahl;
    buch_ms.summe += buch_dauer;
    ++buch_ms.anzahl;
    state.SetIterationTime(vorschau_dauer / 1000.0);
  }
}

BENCHMARK(BM_BuchUeberDienst)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuchInNodeDirekt)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VorschauWaehrendBuchsatz)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  ::signal(SIGPIPE, SIG_IGN);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // A benchmark that was filtered out or failed at once leaves its count at 0, and its line is not
  // printed.
  if (dienst_ms.anzahl && direkt_ms.anzahl) {
    fmt::print("Buch mit {} Seiten: Dienst {:.1f} ms, Node direkt {:.1f} ms, Verhältnis {:.3f} (Ziel höchstens 1,10)\n",
               seiten, dienst_ms.wert(), direkt_ms.wert(), dienst_ms.wert() / direkt_ms.wert());
  }
  if (vorschau_ms.anzahl) {
    fmt::print("Vorschau während des Buchsatzes: {:.1f} ms, Buchsatz {:.1f} ms, Verhältnis {:.3f} (Ziel unter 0,5)\n",
               vorschau_ms.wert(), buch_ms.wert(), vorschau_ms.wert() / buch_ms.wert());
  }
}
