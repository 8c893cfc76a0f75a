// The settings page: the whole window's view over the demo book with the "Werkzeuge" tab and the
// Java instructions open (Windows chosen), beside the same state with the page closed; a toggle of the light
// appearance through the update step, which writes einstellungen.json, beside writing the file
// alone. Each pair is measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "app/design/design.hpp"
#include "app/einstellungen/datei.hpp"
#include "app/main/ansicht.hpp"
#include "app/shell/aktualisieren.hpp"
#include "app/shell/band_oeffnen.hpp"
#include "app/shell/einstellungen/nachrichten.hpp"
#include "kern/lib/demo.hpp"
#include "qt_anwendung.hpp"
#include "zeitenbericht.hpp"

namespace {

namespace fs = std::filesystem;

// A configuration folder of the run's own, so that the file written is not the user's.
const fs::path& konfig_ordner() {
  static const fs::path ordner = [] {
    fs::path p = fs::temp_directory_path() / "zandorel-bench-einstellungen";
    fs::create_directories(p);
    ::setenv("XDG_CONFIG_HOME", p.c_str(), 1);
    return p;
  }();
  return ordner;
}

app::Anwendung werkzeugseite() {
  app::Anwendung a;
  app::band_einsetzen(a, kern::demo_buch(), app::BandEintrag{"Demo-Buch", std::nullopt});
  a.einstellungen.werkzeugstand = {.java = "1.8.0_292", .rustc = "1.80.0", .shells = {"bash 5.2", "sh"}, .pandoc = "2.19.2", .geprueft = true};
  a.bedienung.einstellungen_seite = app::OffeneEinstellungen{
      .lt_system = app::Betriebssystem::Windows, .anleitung = 7, .reiter = app::EinstellungenSeite::Werkzeuge};
  return a;
}

void BM_Ansicht_Werkzeuge(benchmark::State& state) {
  bank::qt_anwendung();
  const app::Anwendung a = werkzeugseite();
  for (auto _ : state) benchmark::DoNotOptimize(app::ansicht(a));
}

void BM_Anker_Ansicht_ohne_Seite(benchmark::State& state) {
  bank::qt_anwendung();
  app::Anwendung a = werkzeugseite();
  a.bedienung.einstellungen_seite.reset();
  for (auto _ : state) benchmark::DoNotOptimize(app::ansicht(a));
}

void BM_Umschalten_Hell(benchmark::State& state) {
  konfig_ordner();
  app::Anwendung a;
  bool hell = false;
  for (auto _ : state) app::aktualisieren(a, app::nachrichten::HellSetzen{hell = !hell});
  app::darstellung() = {};
}

void BM_Anker_Schreiben(benchmark::State& state) {
  konfig_ordner();
  app::Einstellungen e = app::einstellungen_standard();
  bool unlesbar = false;
  for (auto _ : state) {
    e.hell = !e.hell;
    app::einstellungen_schreiben(e, unlesbar);
  }
}

}  // namespace

BENCHMARK(BM_Ansicht_Werkzeuge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Anker_Ansicht_ohne_Seite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Umschalten_Hell)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Anker_Schreiben)->Unit(benchmark::kMillisecond);

// Prints each figure as usual, then each measurement as a multiple of its anchor's time.
int main(int argc, char** argv) {
  return bank::ausfuehren(argc, argv, [](const bank::Zeiten& z) {
    bank::verhaeltnisse_drucken(z, "BM_Anker_Ansicht_ohne_Seite", {"BM_Ansicht_Werkzeuge"});
    bank::verhaeltnisse_drucken(z, "BM_Anker_Schreiben", {"BM_Umschalten_Hell"});
  });
}
