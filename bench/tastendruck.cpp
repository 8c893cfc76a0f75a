// One keystroke in the running program, in a chapter of 50,000 words: from the key event handed
// to the window to the end of the window's next painted frame (the update step, the view rebuilt
// and reconciled, the editor laid out and drawn, the frame flushed). Needs a display (DISPLAY);
// reports the median of single keystrokes, their spread and how the time splits. Run once with
// the editor alone (the anchor) and once with the text view of the live preview beside it,
// which is rebuilt from the editor's text at every key; the ratio of their medians ends the run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <fmt/format.h>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/nachrichten/navigation.hpp"
#include "app/shell/nachrichten/pruefen.hpp"
#include "app/shell/programm.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "gemeinsam/umgebung.hpp"

namespace {

using Uhr = std::chrono::steady_clock;

double ms(Uhr::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// What happened since the key went out: the view built, the queued batch handled, a frame painted.
struct Beobachtung {
  QObject* fenster = nullptr;
  QObject* kern = nullptr;
  bool aktiv = false;
  bool ansicht_gebaut = false;
  bool gemalt = false;
  bool bild_fertig = false;
  double ansicht_ms = 0, stapel_ms = 0, bild_ms = 0;
};

Beobachtung beobachtung;

// Times the runtime's batches and the window's frames as the events that carry them are handled.
class Messanwendung : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* o, QEvent* e) override {
    Beobachtung& b = beobachtung;
    if (!b.aktiv) return QApplication::notify(o, e);
    const auto typ = e->type();
    const auto anfang = Uhr::now();
    if (typ == QEvent::Paint) b.gemalt = true;
    const bool erg = QApplication::notify(o, e);
    const double dauer = ms(Uhr::now() - anfang);
    if (o == b.kern && typ == QEvent::MetaCall) b.stapel_ms += dauer;
    if (o == b.fenster && typ == QEvent::UpdateRequest && b.ansicht_gebaut && b.gemalt) {
      b.bild_ms += dauer;
      b.bild_fertig = true;
    }
    return erg;
  }
};

std::string kapiteltext() {
  const std::string satz = "Der Compiler prüft jede **Zeile** des Programms und meldet `Fehler` früh, siehe @kap:typen. ";
  std::string text;
  for (std::size_t woerter = 0; woerter < 50000; woerter += 6 * 14) {
    for (int i = 0; i < 6; ++i) text += satz;
    text += "\n\n";
  }
  return text;
}

template <class F>
bool warten_bis(F bedingung, int hoechstens_ms = 10000) {
  QElapsedTimer uhr;
  uhr.start();
  while (!bedingung() && uhr.elapsed() < hoechstens_ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
  return bedingung();
}

void klicken(QWidget* w, QPointF lokal) {
  const QPointF global(w->mapToGlobal(lokal));
  QMouseEvent druck(QEvent::MouseButtonPress, lokal, global, Qt::LeftButton, Qt::LeftButton, {});
  QMouseEvent los(QEvent::MouseButtonRelease, lokal, global, Qt::LeftButton, Qt::NoButton, {});
  QApplication::sendEvent(w, &druck);
  QApplication::sendEvent(w, &los);
}

double anteil(std::vector<double> werte, double q) {
  std::sort(werte.begin(), werte.end());
  return werte[static_cast<std::size_t>(q * static_cast<double>(werte.size() - 1))];
}

// The program on a volume with one long chapter, its editor focused with the cursor in the text.
struct Programm {
  Programm() {
    testhilfe::datei_schreiben(tmp / "buch/teil-1.md",
                               "# Erster Teil\n\n## Kapitel [lang]: Ein langes Kapitel\n\n" + kapiteltext() +
                                   "## Kapitel [kurz]: Ein kurzes Kapitel\n\nZwei Worte.\n");
    testhilfe::datei_schreiben(tmp / "konfig/zandorel/letzter-ordner", (tmp / "buch").string());
    testhilfe::datei_schreiben(tmp / "konfig/zandorel/einstellungen.json",
                               R"({"stil": "zandorel", "autospeichern": false, "sprachpruefung": false})");
    auto p = app::programm();
    p.ansicht = [ansicht = p.ansicht](const app::Anwendung& a) {
      const auto anfang = Uhr::now();
      auto e = ansicht(a);
      beobachtung.ansicht_ms += ms(Uhr::now() - anfang);
      beobachtung.ansicht_gebaut = true;
      return e;
    };
    testhilfe::Umgebung u;
    u.setzen("XDG_CONFIG_HOME", (tmp / "konfig").string());
    u.setzen("XDG_DATA_HOME", (tmp / "daten").string());
    l.emplace(std::move(p));
  }
  ~Programm() {
    l.reset();
    QApplication::processEvents();
  }

  bool bereit(bool textvorschau) {
    auto& f = l->fenster();
    if (!warten_bis([&] { return f.windowHandle() && f.windowHandle()->isExposed(); })) return fehler("Fenster nicht sichtbar");
    if (!warten_bis([&] { return l->zustand().navigation.aktuelles_kapitel == "lang"; }))
      return fehler("Kapitel nicht offen: " + l->zustand().navigation.aktuelles_kapitel);
    if (textvorschau) {
      l->senden(app::nachrichten::VorschauUmschalten{});
      l->senden(app::nachrichten::TextvorschauSetzen{true});
      if (!warten_bis([&] { return l->baum().finde("text-vorschau") != nullptr; })) return fehler("keine Text-Vorschau");
    }
    editor = l->baum().finde("kapitel-editor");
    if (!editor) return fehler("kein Kapitel-Editor");
    // Without a window manager on the display the window takes the keyboard only when asked.
    f.activateWindow();
    warten_bis([&] { return f.isActiveWindow(); });
    klicken(editor, QPointF(120, 90));
    warten_bis([&] { return editor->hasFocus(); });
    beobachtung.fenster = &f;
    beobachtung.kern = &l->kern();
    return editor->hasFocus() || fehler("Kapitel-Editor ohne Fokus");
  }
  static bool fehler(const std::string& was) {
    fmt::print(stderr, "{}\n", was);
    return false;
  }

  // One key through the window, waited for until its frame is out; the time in milliseconds.
  std::optional<double> taste(QChar c) {
    Beobachtung& b = beobachtung;
    b.ansicht_gebaut = b.gemalt = b.bild_fertig = false;
    b.aktiv = true;
    const auto anfang = Uhr::now();
    QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(l->fenster().windowHandle(), &druck);
    const bool fertig = warten_bis([&] { return b.bild_fertig; }, 2000);
    const double dauer = ms(Uhr::now() - anfang);
    b.aktiv = false;
    QKeyEvent los(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(l->fenster().windowHandle(), &los);
    if (!fertig) return std::nullopt;
    return dauer;
  }

  testhilfe::TempOrdner tmp;
  std::optional<oberflaeche::Laufzeit<app::Anwendung, app::Nachricht>> l;
  QWidget* editor = nullptr;
};

// The medians of both runs, by whether the text view was shown.
double mediane[2] = {0, 0};

void BM_Tastendruck(benchmark::State& state) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) return state.SkipWithError("keine Anzeige (DISPLAY)");
  const bool textvorschau = state.range(0) != 0;
  Programm programm;
  if (!programm.bereit(textvorschau)) return state.SkipWithError("Fenster oder Kapitel-Editor nicht bereit");
  // A few keys first, so that caches and the first layouts are not counted.
  for (QChar c : QString("warm ")) programm.taste(c);
  beobachtung.ansicht_ms = beobachtung.stapel_ms = beobachtung.bild_ms = 0;
  const QString zeichen = "abcdefghij ";
  std::vector<double> zeiten;
  for (auto _ : state) {
    const auto t = programm.taste(zeichen[static_cast<qsizetype>(zeiten.size()) % zeichen.size()]);
    if (!t) return state.SkipWithError("kein Bild nach dem Tastendruck");
    state.SetIterationTime(*t / 1000.0);
    zeiten.push_back(*t);
    // Whatever the key left queued (timers, late messages) is handled before the next one.
    QApplication::processEvents();
  }
  // The keys reached the chapter's editor, not some other widget.
  const app::Anwendung& a = programm.l->zustand();
  if (a.navigation.aktuelles_kapitel != "lang" ||
      app::editor_text(a.navigation.kapitel_inhalt).find("warm abcdefghij") == std::string::npos)
    return state.SkipWithError("die Tasten kamen nicht im Kapitel an");
  const double n = static_cast<double>(zeiten.size());
  state.counters["median_ms"] = mediane[textvorschau] = anteil(zeiten, 0.5);
  state.counters["p10_ms"] = anteil(zeiten, 0.1);
  state.counters["p90_ms"] = anteil(zeiten, 0.9);
  state.counters["max_ms"] = anteil(zeiten, 1.0);
  state.counters["ansicht_ms"] = beobachtung.ansicht_ms / n;
  state.counters["stapel_ms"] = beobachtung.stapel_ms / n;
  state.counters["bild_ms"] = beobachtung.bild_ms / n;
}

BENCHMARK(BM_Tastendruck)->ArgName("textvorschau")->Arg(0)->Arg(1)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Without a display the program starts off screen only to report that it cannot measure.
  if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
  Messanwendung qt(argc, argv);
  qt.setQuitOnLastWindowClosed(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (mediane[0] > 0 && mediane[1] > 0)
    fmt::print("Text-Vorschau neben dem Editor: {:.2f}× der Taste ohne Vorschau (Median {:.2f} ms zu {:.2f} ms)\n",
               mediane[1] / mediane[0], mediane[1], mediane[0]);
  return 0;
}
