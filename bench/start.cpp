// From the start of the runtime to the first painted window, with a volume of 300,000 words as
// the last folder: boot (settings, loading the volume, project data), the first view and its
// paint. Anchor: loading the same volume alone. The resident memory after the first paint is
// reported as "rss_mb".
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/shell/fenster.hpp"
#include "app/programm.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "kern/speicher/laden.hpp"
#include "qt_anwendung.hpp"
#include "zeitenbericht.hpp"

namespace {

// 12 parts of 10 chapters of 2,500 words each.
const testhilfe::TempOrdner& band() {
  static testhilfe::TempOrdner t;
  static const bool angelegt = [] {
    const std::string satz = "Der Compiler prüft jede Zeile des Programms und meldet Fehler sehr früh. ";
    std::string absatz;
    for (int i = 0; i < 25; ++i) absatz += satz;  // 300 words
    for (int teil = 1; teil <= 12; ++teil) {
      std::string text = fmt::format("# Teil {}\n\n", teil);
      for (int kapitel = 1; kapitel <= 10; ++kapitel) {
        text += fmt::format("## Kapitel {}.{}\n\n", teil, kapitel);
        for (int a = 0; a < 8; ++a) text += absatz + "\n\n";
        text += absatz.substr(0, absatz.size() * 1 / 3) + "\n\n";
      }
      testhilfe::datei_schreiben(t / "Grosser_Band" / fmt::format("teil-{}.md", teil), text);
    }
    testhilfe::datei_schreiben(t / "konfig/zandorel/letzter-ordner", (t / "Grosser_Band").string());
    return true;
  }();
  (void)angelegt;
  return t;
}

double rss_mb() {
  std::ifstream status("/proc/self/status");
  std::string zeile;
  while (std::getline(status, zeile))
    if (zeile.starts_with("VmRSS:")) return std::stod(zeile.substr(6)) / 1024.0;
  return 0;
}

class Malmelder : public QObject {
 public:
  bool gemalt = false;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) gemalt = true;
    return false;
  }
};

void BM_StartBisZumErstenBild(benchmark::State& state) {
  QApplication& qt = bank::qt_anwendung();
  app::anwendung_einrichten(qt);
  ::setenv("XDG_CONFIG_HOME", (band() / "konfig").c_str(), 1);
  for (auto _ : state) {
    const auto beginn = std::chrono::steady_clock::now();
    oberflaeche::Laufzeit<app::Anwendung, app::Nachricht> laufzeit(app::programm());
    Malmelder melder;
    laufzeit.fenster().installEventFilter(&melder);
    app::fenster_einrichten(laufzeit.fenster());
    while (!melder.gemalt) QApplication::processEvents(QEventLoop::AllEvents, 5);
    const auto dauer = std::chrono::steady_clock::now() - beginn;
    state.SetIterationTime(std::chrono::duration<double>(dauer).count());
    state.counters["rss_mb"] = rss_mb();
    laufzeit.fenster().removeEventFilter(&melder);
  }
  ::unsetenv("XDG_CONFIG_HOME");
}

void BM_Anker_BandLaden(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(kern::buch_laden(band() / "Grosser_Band"));
}

BENCHMARK(BM_StartBisZumErstenBild)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Anker_BandLaden)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bank::ausfuehren(argc, argv, [](const bank::Zeiten& z) {
    const double anker = bank::zeit(z, "BM_Anker_BandLaden");
    if (anker <= 0) return;
    fmt::print("Start bis zum ersten Bild: {:.1f} ms, Band laden {:.1f} ms\n",
               bank::zeit(z, "BM_StartBisZumErstenBild/iterations:5/manual_time"), anker);
  });
}
