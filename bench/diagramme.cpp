// A redraw of the text preview with ten rendered Mermaid diagrams in sight, against the same
// chapter without them (the anchor, in the same run): one paragraph changed, the view built and
// reconciled, and the frame the window then paints (what changed). Beside it the same with the
// whole preview painted afresh, as after an expose. The diagrams come from the view's diagram
// store, fed with an SVG fixture the way the tests feed it, so only drawing is measured, never
// the renderer. The ratios of the medians end the run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <fmt/format.h>
#include <string>
#include <vector>

#include "app/ui/vorschau/blockvorrat.hpp"
#include "app/ui/vorschau/bloecke.hpp"
#include "app/ui/vorschau/diagrammvorrat.hpp"
#include "app/ui/vorschau/markdown_vorschau.hpp"
#include "plattform/oberflaeche/abgleich.hpp"
#include "qt_anwendung.hpp"

namespace {

// A flowchart as the renderer writes one: boxes, edges with arrow heads and labelled nodes.
std::string diagramm_svg() {
  std::string s = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="600" height="240" viewBox="0 0 600 240">)svg"
                  R"svg(<defs><marker id="pfeil" viewBox="0 0 10 10" refX="9" refY="5" markerWidth="8" markerHeight="8" orient="auto">)svg"
                  R"svg(<path d="M0,0 L10,5 L0,10 z" fill="#333"/></marker></defs>)svg";
  for (int i = 0; i < 6; ++i) {
    const int x = 20 + i * 95, y = 40 + (i % 2) * 110;
    s += fmt::format(R"svg(<g><rect x="{}" y="{}" width="80" height="44" rx="6" fill="#ececff" stroke="#9370db"/>)svg"
                     R"svg(<text x="{}" y="{}" font-family="sans-serif" font-size="13" text-anchor="middle">Schritt {}</text></g>)svg",
                     x, y, x + 40, y + 27, i + 1);
    if (i > 0)
      s += fmt::format(R"svg(<path d="M{},{} C{},{} {},{} {},{}" fill="none" stroke="#333" marker-end="url(#pfeil)"/>)svg",
                       x - 15, y + 22, x - 10, y - 20, x - 5, y + 60, x, y + 22);
  }
  return s + "</svg>";
}

std::string kapitel(bool mit_diagrammen, int stand) {
  std::string text;
  for (int i = 0; i < 10; ++i) {
    text += fmt::format("## Abschnitt {}\n\nDer Ablauf {} in einem Satz, der die Abbildung darunter einleitet{}.\n\n", i + 1,
                        i + 1, i == 0 ? std::string(static_cast<std::size_t>(stand % 2), '!') : "");
    if (mit_diagrammen) text += fmt::format("```mermaid\n%% Abbildung {}\ngraph LR\n  A --> B\n```\n\n", i + 1);
  }
  return text;
}

// The medians by whether the whole preview was painted and whether it had diagrams.
double mediane[2][2] = {{0, 0}, {0, 0}};

void vorschau_neu_zeichnen(benchmark::State& state, bool ganz) {
  bank::qt_anwendung();
  const bool mit_diagrammen = state.range(0) != 0;
  const auto svg = std::make_shared<const std::string>(diagramm_svg());
  app::Diagrammvorrat diagramme({}, [svg](std::string_view) -> app::DiagrammErgebnis { return svg; });
  app::Blockvorrat bloecke;
  QWidget traeger;
  traeger.resize(900, 3600);
  oberflaeche::Baum baum(&traeger);
  traeger.show();
  int stand = 0;
  const auto neu_zeichnen = [&] {
    app::MarkdownVorschau e = app::live_vorschau_eingaben(
        app::geteilt(app::vorschau_bloecke(kapitel(mit_diagrammen, stand++))), 0, {},
        [&](std::string_view quelle) { return diagramme.abrufen(quelle); });
    e.vorrat = &bloecke;
    baum.anwenden(app::markdown_vorschau(std::move(e)).k);
    QApplication::processEvents();
    if (ganz) benchmark::DoNotOptimize(traeger.grab());
  };
  neu_zeichnen();
  QElapsedTimer uhr;
  uhr.start();
  while (diagramme.wartet() && uhr.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 5);
  if (diagramme.wartet()) return state.SkipWithError("die Diagramme wurden nicht fertig");
  for (int i = 0; i < 5; ++i) neu_zeichnen();
  std::vector<double> zeiten;
  for (auto _ : state) {
    uhr.restart();
    neu_zeichnen();
    const double ms = static_cast<double>(uhr.nsecsElapsed()) / 1e6;
    state.SetIterationTime(ms / 1000.0);
    zeiten.push_back(ms);
  }
  std::sort(zeiten.begin(), zeiten.end());
  state.counters["median_ms"] = mediane[ganz][mit_diagrammen] = zeiten[zeiten.size() / 2];
}

void BM_VorschauNachEingabe(benchmark::State& state) { vorschau_neu_zeichnen(state, false); }
void BM_VorschauGanzGemalt(benchmark::State& state) { vorschau_neu_zeichnen(state, true); }

BENCHMARK(BM_VorschauNachEingabe)->ArgName("diagramme")->Arg(0)->Arg(1)->UseManualTime()->Iterations(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VorschauGanzGemalt)->ArgName("diagramme")->Arg(0)->Arg(1)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const char* wie[2] = {"nach einer Eingabe", "ganz gemalt"};
  for (int ganz = 0; ganz < 2; ++ganz)
    if (mediane[ganz][0] > 0 && mediane[ganz][1] > 0)
      fmt::print("Text-Vorschau mit zehn Diagrammen, {}: {:.2f}× des Neuzeichnens ohne (Median {:.2f} ms zu {:.2f} ms)\n",
                 wie[ganz], mediane[ganz][1] / mediane[ganz][0], mediane[ganz][1], mediane[ganz][0]);
  return 0;
}
