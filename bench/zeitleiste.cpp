// Opening the timeline for a chapter of a 12-part volume with 200 stored versions per part,
// again and for the first time after the volume opened, beside reading that part's version
// files once; the worker's counting ahead; choosing a version of a 50 KB chapter (read,
// extract, compare).
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/aktualisieren.hpp"
#include "app/shell/band_oeffnen.hpp"
#include "app/shell/zeitleiste/nachrichten.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "kern/io/datei.hpp"
#include "kern/speicher/laden.hpp"
#include "kern/speicher/sichern.hpp"
#include "kern/speicher/versionen.hpp"
#include "kern/speicher/versionswortzahlen.hpp"
#include "zeitenbericht.hpp"

namespace {

namespace fs = std::filesystem;
namespace n = app::nachrichten;

constexpr int teil_anzahl = 12;
constexpr int staende_je_teil = 200;

std::string absaetze(std::size_t bytes, int saat) {
  std::string text;
  for (int a = 0; text.size() < bytes; ++a)
    text += fmt::format("Absatz {} in Fassung {}: Der Compiler prüft jede Regel der Sprache, bevor er Code erzeugt.\n\n", a,
                        (a % 9 == 0) ? saat : 0);
  return text;
}

// Each part's chapter saved 200 times, a little changed each time.
struct Band {
  testhilfe::TempOrdner ordner;
  kern::Buch buch;
  Band(std::size_t kapitel_bytes, int teile, int staende) {
    for (int t = 1; t <= teile; ++t)
      testhilfe::datei_schreiben(ordner / fmt::format("teil-{:02}.md", t),
                                 fmt::format("# Teil {}\n\n## Kapitel [k{}]: Kapitel {}\n\n{}", t, t, t, absaetze(kapitel_bytes, 0)));
    buch = *kern::buch_laden(ordner.pfad());
    for (int s = 1; s <= staende; ++s)
      for (kern::Teil& teil : buch.teile) {
        teil.kapitel[0].text = fmt::format("## Kapitel [{}]: Titel\n\n{}", teil.kapitel[0].id, absaetze(kapitel_bytes, s));
        (void)kern::teil_sichern(buch, teil.id);
      }
  }
  app::Anwendung anwendung() const {
    app::Anwendung a;
    app::band_einsetzen(a, buch, {"band", ordner.pfad()});
    return a;
  }
};

const Band& grosser_band() {
  static const Band b(4 * 1024, teil_anzahl, staende_je_teil);
  return b;
}

void BM_Zeitleiste_oeffnen(benchmark::State& state) {
  app::Anwendung a = grosser_band().anwendung();
  for (auto _ : state) {
    app::aktualisieren(a, n::ZeitleisteOeffnen{});
    if (a.zeitleiste.zeitleiste_panel->staende.size() != staende_je_teil) state.SkipWithError("versions missing");
  }
}
BENCHMARK(BM_Zeitleiste_oeffnen)->Unit(benchmark::kMillisecond);

// The first opening after the program starts: a state fresh from opening the volume, with
// nothing of an earlier opening kept. Once the volume is open a worker counts the versions'
// words, done long before an author opens the timeline; that the state holds before it is
// measured. Without it is the author who opens the timeline within milliseconds of the start.
app::Anwendung frisch_geoeffnet(bool vorgezaehlt) {
  const Band& b = grosser_band();
  app::Anwendung a = b.anwendung();
  if (vorgezaehlt)
    app::aktualisieren(a, n::WortzahlenVorgezaehlt{b.ordner.pfad(), std::make_shared<kern::Wortzahlvorrat>(
                                                                         kern::wortzahlen_vorzaehlen(b.buch))});
  return a;
}

void erstmals_oeffnen(benchmark::State& state, bool vorgezaehlt) {
  std::optional<app::Anwendung> a;
  for (auto _ : state) {
    state.PauseTiming();
    a.emplace(frisch_geoeffnet(vorgezaehlt));
    state.ResumeTiming();
    app::aktualisieren(*a, n::ZeitleisteOeffnen{});
    if (a->zeitleiste.zeitleiste_panel->staende.size() != staende_je_teil) state.SkipWithError("versions missing");
  }
}

void BM_Zeitleiste_erstmals_oeffnen(benchmark::State& state) { erstmals_oeffnen(state, true); }
BENCHMARK(BM_Zeitleiste_erstmals_oeffnen)->Unit(benchmark::kMillisecond);

void BM_Zeitleiste_erstmals_vor_dem_Vorzaehlen(benchmark::State& state) { erstmals_oeffnen(state, false); }
BENCHMARK(BM_Zeitleiste_erstmals_vor_dem_Vorzaehlen)->Unit(benchmark::kMillisecond);

// The worker's part: every version of every part read and counted once.
void BM_Woerter_vorzaehlen(benchmark::State& state) {
  const Band& b = grosser_band();
  for (auto _ : state) benchmark::DoNotOptimize(kern::wortzahlen_vorzaehlen(b.buch));
}
BENCHMARK(BM_Woerter_vorzaehlen)->Unit(benchmark::kMillisecond);

void BM_Anker_Staende_lesen(benchmark::State& state) {
  const Band& b = grosser_band();
  std::vector<fs::path> dateien;
  for (const kern::Stand& s : kern::staende_eines_teils(b.buch, b.buch.teile[0])) dateien.push_back(s.pfad);
  for (auto _ : state) {
    std::vector<std::string> inhalte;
    for (const fs::path& d : dateien) inhalte.push_back(kern::datei_lesen(d).value_or(std::string()));
    benchmark::DoNotOptimize(inhalte);
  }
}
BENCHMARK(BM_Anker_Staende_lesen)->Unit(benchmark::kMillisecond);

void BM_Stand_waehlen_50KB(benchmark::State& state) {
  static const Band b(50 * 1024, 1, 2);
  app::Anwendung a = b.anwendung();
  app::aktualisieren(a, n::ZeitleisteOeffnen{});
  for (auto _ : state) {
    app::aktualisieren(a, n::StandWaehlen{1});
    if (!a.zeitleiste.zeitleiste_panel->vergleich) state.SkipWithError("no comparison");
  }
}
BENCHMARK(BM_Stand_waehlen_50KB)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bank::ausfuehren(argc, argv, [](const bank::Zeiten& z) {
    const double oeffnen = bank::zeit(z, "BM_Zeitleiste_oeffnen"), anker = bank::zeit(z, "BM_Anker_Staende_lesen");
    if (anker > 0)
      fmt::print("Zeitleiste öffnen: {:.2f} ms, Anker (Stände des Teils lesen) {:.2f} ms, Verhältnis {:.2f} (Ziel: höchstens 2)\n",
                 oeffnen, anker, oeffnen / anker);
    const double erstmals = bank::zeit(z, "BM_Zeitleiste_erstmals_oeffnen"),
                 vorher = bank::zeit(z, "BM_Zeitleiste_erstmals_vor_dem_Vorzaehlen");
    if (anker > 0) {
      fmt::print("Zeitleiste erstmals nach dem Programmstart öffnen: {:.2f} ms, Verhältnis {:.2f} (Ziel: höchstens 2)\n",
                 erstmals, erstmals / anker);
      fmt::print("… bevor die Wörter der Stände gezählt sind: {:.2f} ms, Verhältnis {:.2f}; das Vorzählen selbst: {:.2f} ms\n",
                 vorher, vorher / anker, bank::zeit(z, "BM_Woerter_vorzaehlen"));
    }
    fmt::print("Stand wählen (50 KB): {:.2f} ms (Ziel: unter 10)\n", bank::zeit(z, "BM_Stand_waehlen_50KB"));
  });
}
