// The cover designer: one keystroke in a cover field through the update step (set, save
// cover.json, ask for a preview) beside writing that cover.json once; and 20 title keystrokes
// 50 ms apart, each starting its whole-cover preview job as the runtime does, until the last
// key's preview is there, beside one whole-cover render.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "app/hintergrund/cover_vorschau.hpp"
#include "app/shell/aktualisieren.hpp"
#include "app/shell/band_oeffnen.hpp"
#include "app/shell/cover/nachrichten.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "kern/io/atomar.hpp"
#include "kern/speicher/laden.hpp"
#include "zeitenbericht.hpp"

namespace {

namespace fs = std::filesystem;
namespace n = app::nachrichten;
using Uhr = std::chrono::steady_clock;

// A small book in a temporary folder, loaded and put into an application state. The folder is
// declared before the state, so it is removed only after the state is gone.
struct Band {
  testhilfe::TempOrdner ordner;
  app::Anwendung a;
  Band() {
    testhilfe::datei_schreiben(ordner / "teil-1.md", "# Teil\n\n## Kapitel [k]: Kapitel\n\nEin Text.\n");
    testhilfe::datei_schreiben(ordner / "klappentext.md", "# Eine Schlagzeile\n\nEin Absatz über das Buch.\n");
    auto buch = kern::buch_laden(ordner.pfad());
    app::band_einsetzen(a, std::move(*buch), {"band", ordner.pfad()});
  }
};

void BM_Cover_Taste(benchmark::State& state) {
  Band b;
  long i = 0;
  // The counter gives every keystroke a new title, so no step sets the value already there. The
  // returned task is not started here, so rendering stays out of the figure.
  for (auto _ : state) benchmark::DoNotOptimize(app::aktualisieren(b.a, n::CoverFeldSetzen{fmt::format("Titel {}", i++), 0}));
}
// Wall time, because waiting for the disk does not show up as CPU time.
BENCHMARK(BM_Cover_Taste)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_Anker_CoverJson(benchmark::State& state) {
  Band b;
  const fs::path ziel = b.ordner / ".zandorel/cover.json";
  fs::create_directories(ziel.parent_path());
  long i = 0;
  for (auto _ : state) {
    b.a.cover.cover_daten.titel = fmt::format("Titel {}", i++);
    // Building the JSON is timed together with the write, and the title changes each round as in
    // the keystroke benchmark.
    benchmark::DoNotOptimize(kern::atomar_schreiben(ziel, kern::cover_daten_json(b.a.cover.cover_daten, b.ordner.pfad())));
  }
}
BENCHMARK(BM_Anker_CoverJson)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Runs the job of a task on its own thread, as the runtime does with one-shot jobs.
std::thread job(oberflaeche::Aufgabe<app::Nachricht> aufgabe) {
  // The work is copied out of the task, so the thread owns it after the task is gone. A task of
  // another kind makes std::get throw.
  auto arbeit = std::get<oberflaeche::AufgabeKern::Einmal>(aufgabe.k.art).arbeit;
  // A default stop token never reports a stop, so the job runs until it returns by itself.
  return std::thread([arbeit]() mutable { arbeit(std::stop_token()); });
}

void BM_Vorschau_nach_20_Tasten(benchmark::State& state) {
  Band b;
  b.a.cover.gesamtumschlag_zeigen = true;
  for (auto _ : state) {
    std::vector<std::thread> jobs;
    for (int t = 0; t < 20; ++t) {
      const auto anfang = Uhr::now();
      jobs.push_back(job(app::aktualisieren(b.a, n::CoverFeldSetzen{fmt::format("Titel {}", t), 0})));
      // The wait counts from the start of the keystroke, so the update step's own time is part of
      // the 50 ms. After the last key there is no wait, and the measurement can begin at once.
      if (t < 19) std::this_thread::sleep_until(anfang + std::chrono::milliseconds(50));
    }
    const auto letzte = Uhr::now();
    // Only the last key's job is waited for inside the measured time.
    jobs.back().join();
    state.SetIterationTime(std::chrono::duration<double>(Uhr::now() - letzte).count());
    // The earlier jobs are joined after the time is taken. Destroying a thread that is still
    // joinable would end the program, and leftover jobs would disturb the next round.
    for (std::size_t i = 0; i + 1 < jobs.size(); ++i) jobs[i].join();
  }
}
BENCHMARK(BM_Vorschau_nach_20_Tasten)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

void BM_Anker_Gesamtumschlag(benchmark::State& state) {
  Band b;
  const app::Vorschauauftrag auftrag{b.a.cover.cover_daten, b.a.cover.portalregeln.portale.at(0), b.ordner.pfad(), std::nullopt, 200, true};
  for (auto _ : state) benchmark::DoNotOptimize(app::umschlag_vorschau_rendern(auftrag));
}
BENCHMARK(BM_Anker_Gesamtumschlag)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void verhaeltnis(const bank::Zeiten& zeiten, const char* name, const char* anker, double grenze) {
  // Options such as UseRealTime append to the reported name, so "BM_Cover_Taste" has to find
  // "BM_Cover_Taste/real_time". Requiring the slash keeps longer names with the same beginning
  // out. A name that is not found gives 0.
  const auto zeit = [&](const std::string& n) {
    for (const auto& [lauf, z] : zeiten)
      if (lauf == n || lauf.starts_with(n + "/")) return z;
    return 0.0;
  };
  const double a = zeit(anker), z = zeit(name);
  // A missing anchor gives 0 and prints nothing. With 30 against 20 the ratio is 1.500; the bound
  // is only printed beside it.
  if (a > 0) fmt::print("{}: {:.3f}, Anker {} {:.3f}, Verhältnis {:.3f} (höchstens {})\n", name, z, anker, a, z / a, grenze);
}

}  // namespace

int main(int argc, char** argv) {
  return bank::ausfuehren(argc, argv, [](const bank::Zeiten& zeiten) {
    verhaeltnis(zeiten, "BM_Cover_Taste", "BM_Anker_CoverJson", 1.5);
    verhaeltnis(zeiten, "BM_Vorschau_nach_20_Tasten", "BM_Anker_Gesamtumschlag", 1.5);
  });
}
