// The chapter editor on a chapter of 50,000 words: one typed character applied, the changed
// line laid out and highlighted and the visible lines drawn; and opening that chapter.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <string>

#include "app/editor/eingabeoptik.hpp"
#include "app/editor/feld.hpp"
#include "app/rechtschreibung/laden.hpp"
#include "qt_anwendung.hpp"

namespace {

// The counter rises by 84 a paragraph, so the loop ends after 596 paragraphs, at 50,064. Bold,
// code and a reference in each sentence give the highlighter something to mark.
std::string kapitel() {
  const std::string satz = "Der Compiler prüft jede **Zeile** des Programms und meldet `Fehler` früh, siehe @kap:typen. ";
  std::string text = "# Ein Kapitel\n\n";
  std::size_t woerter = 0;
  while (woerter < 50000) {
    for (int i = 0; i < 6; ++i) text += satz;
    text += "\n\n";
    woerter += 6 * 14;
  }
  return text;
}

// Members are built in the order they are declared, whatever the initialiser list says: the
// application, then the environment the field is given, then the field. einrichten() runs last,
// when all of them exist.
struct Aufbau {
  Aufbau() : inhalt(kapitel()), feld(umgebung), bild(1000, 800, QImage::Format_ARGB32_Premultiplied) { einrichten(); }
  void einrichten() {
    app::EditorFeldDaten daten;
    // The field data points at this object's own member, so an Aufbau must stay where it is while
    // the field is in use.
    daten.inhalt = &inhalt;
    daten.schrift = QFont("Libertinus Serif");
    daten.schrift.setPixelSize(17);
    daten.zeilenhoehe = 1.55f;
    daten.innenabstand = QMarginsF(40, 32, 40, 32);
    daten.eingabe_optik = app::eingabeoptik::editor;
    // The action travels as std::any; taste_im_fenster casts it back to exactly this type, and
    // another type would make the cast throw.
    daten.bei_aenderung = [](const texteditor::EditorHandlung& h) { return std::any(h); };
    app::MarkiererEinstellungen e;
    // The field and the highlighter share the same mark objects, here and for the style marks
    // below.
    e.marken = daten.zeilen_marken = std::make_shared<app::ZeilenMarken>();
    e.stil_marken = daten.stil_marken = std::make_shared<app::StilMarken>();
    e.eigene_woerter = std::make_shared<app::Woertermenge>();
    e.stil_arten = std::make_shared<std::vector<std::uint8_t>>(std::vector<std::uint8_t>{0, 1, 2, 3, 4});
    // Without a German dictionary the checker keeps its default, so figures from machines with and
    // without one cover different work.
    if (auto pruefer = app::woerterbuch_laden("de-DE", "")) e.pruefer = *pruefer;
    daten.markierer_einstellungen = e;
    feld.daten_setzen(daten);
    feld.resize(1000, 800);
    // Kept so that taste_im_fenster can hand the same data over again.
    this->daten = daten;
  }
  void zeichnen() { feld.render(&bild); }

  // The application comes before any widget.
  QApplication& qt = bank::qt_anwendung();
  oberflaeche::Umgebung umgebung;
  app::EditorInhalt inhalt;
  app::EditorFeld feld;
  QImage bild;
  app::EditorFeldDaten daten;
};

void tippen(benchmark::State& s) {
  Aufbau aufbau;
  // The first drawing happens before the loop, so that laying out the fresh chapter is not counted
  // as typing.
  aufbau.zeichnen();
  texteditor::anwenden(*aufbau.inhalt.schreiben(), texteditor::handlung::Klicken{QPointF(200, 100)});
  for (auto _ : s) {
    // The text is not reset between rounds, so the line grows by one character each time.
    texteditor::anwenden(*aufbau.inhalt.schreiben(), texteditor::handlung::Aendern{texteditor::aenderung::Tippen{U'x'}});
    aufbau.zeichnen();
  }
}
BENCHMARK(tippen)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The widget's own path in a shown window: the key event, its action applied as the update
// step does, the widget's data handed over again as at a rebuild, and the frame painted.
void taste_im_fenster(benchmark::State& s) {
  Aufbau aufbau;
  aufbau.umgebung.senden = [&](std::any n) {
    texteditor::anwenden(*aufbau.inhalt.schreiben(), std::any_cast<texteditor::EditorHandlung>(n));
  };
  aufbau.feld.show();
  // Lets the events from showing the window run before anything is timed.
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
  const QPointF punkt(240, 132);
  QMouseEvent klick(QEvent::MouseButtonPress, punkt, aufbau.feld.mapToGlobal(punkt), Qt::LeftButton, Qt::LeftButton, {});
  QApplication::sendEvent(&aufbau.feld, &klick);
  aufbau.feld.repaint();
  const std::size_t vorher = app::editor_text(aufbau.inhalt).size();
  for (auto _ : s) {
    QKeyEvent taste(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    QApplication::sendEvent(&aufbau.feld, &taste);
    aufbau.feld.daten_setzen(aufbau.daten);
    QApplication::processEvents();
  }
  // Each "x" adds one byte, so 100 rounds must add exactly 100. Otherwise the benchmark would have
  // timed keys that changed nothing.
  if (app::editor_text(aufbau.inhalt).size() != vorher + static_cast<std::size_t>(s.iterations()))
    s.SkipWithError("the keys did not reach the editor");
}
BENCHMARK(taste_im_fenster)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void oeffnen(benchmark::State& s) {
  const std::string text = kapitel();
  Aufbau aufbau;
  for (auto _ : s) {
    // The new content is assigned into the same member, so the field's pointer to it stays valid.
    // The chapter text itself is built once, outside the timing.
    aufbau.inhalt = app::EditorInhalt(text);
    aufbau.zeichnen();
  }
}
BENCHMARK(oeffnen)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
