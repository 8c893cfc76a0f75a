// One keystroke in the running program, in a chapter of 50,000 words: from the key event handed
// to the window to the end of the window's next painted frame (the update step, the view rebuilt
// and reconciled, the editor laid out and drawn, the frame flushed). Needs a display (DISPLAY);
// reports the median of single keystrokes, their spread and how the time splits. Keys are typed
// with the editor alone (the anchor) and with the text view of the live preview beside it, which
// is rebuilt from the editor's text at every key, in turns of a few keys in one program: the
// machine's speed drifts over seconds, and keys timed side by side compare like for like. The
// ratio of the two medians ends the run.
// Beside it a key typed into the command palette over a volume of 300 chapters, against a plain
// key typed into the editor of the same program, in turns; and keys typed into the editor of a
// volume of 300 chapters in one part and of one of 12 parts of 25 chapters against keys typed
// into one of 2 chapters, in turns, both the plain keys that go on with the running undo step and
// the keys that start a new one.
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

#include "app/shell/bedienung/nachrichten.hpp"
#include "app/shell/navigation/nachrichten.hpp"
#include "app/programm.hpp"
#include "app/shell/pruefen/nachrichten.hpp"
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

// The short chapters of part `teil` (from 1), their ids unique in the volume.
std::string kurze_kapitel(std::size_t teil, std::size_t anzahl) {
  std::string text;
  for (std::size_t i = 0; i < anzahl; ++i)
    text += fmt::format("\n## Kapitel [k{0}-{1}]: Abschnitt {0}.{1}\n\nText {1}, zwei Worte.\n", teil, i);
  return text;
}

// How the chapters of a volume are cut into parts.
struct Aufteilung {
  std::size_t teile = 1, kapitel_je_teil = 2;
};

// The program on a volume whose first part begins with one long chapter and the short ones after
// it, the other parts of short chapters only; its editor focused with the cursor in the text.
struct Programm {
  explicit Programm(Aufteilung aufteilung = {}) {
    testhilfe::datei_schreiben(tmp / "buch/teil-1.md",
                               "# Erster Teil\n\n## Kapitel [lang]: Ein langes Kapitel\n\n" + kapiteltext() +
                                   kurze_kapitel(1, aufteilung.kapitel_je_teil - 1));
    for (std::size_t t = 2; t <= aufteilung.teile; ++t)
      testhilfe::datei_schreiben(tmp / fmt::format("buch/teil-{}.md", t),
                                 fmt::format("# Teil {}\n", t) + kurze_kapitel(t, aufteilung.kapitel_je_teil));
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

  bool bereit() {
    auto& f = l->fenster();
    if (!warten_bis([&] { return f.windowHandle() && f.windowHandle()->isExposed(); })) return fehler("Fenster nicht sichtbar");
    if (!warten_bis([&] { return l->zustand().navigation.aktuelles_kapitel == "lang"; }))
      return fehler("Kapitel nicht offen: " + l->zustand().navigation.aktuelles_kapitel);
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

  // Shows the preview column with its text view beside the editor, or hides the column; the
  // editor keeps the keyboard and its cursor.
  bool textvorschau_zeigen(bool zeigen) {
    if ((l->baum().finde("text-vorschau") != nullptr) != zeigen) {
      l->senden(app::nachrichten::VorschauUmschalten{});
      if (zeigen) l->senden(app::nachrichten::TextvorschauSetzen{true});
      if (!warten_bis([&] { return (l->baum().finde("text-vorschau") != nullptr) == zeigen; }))
        return fehler(zeigen ? "keine Text-Vorschau" : "Text-Vorschau bleibt");
    }
    editor = l->baum().finde("kapitel-editor");
    if (!editor) return fehler("kein Kapitel-Editor");
    if (!editor->hasFocus()) editor->setFocus();
    return warten_bis([&] { return editor->hasFocus(); }) || fehler("Kapitel-Editor ohne Fokus");
  }
  static bool fehler(const std::string& was) {
    fmt::print(stderr, "{}\n", was);
    return false;
  }

  // One key through the window, waited for until its frame is out; the time in milliseconds.
  std::optional<double> taste(QChar c) { return taste(0, QString(c)); }
  std::optional<double> taste(int code, const QString& text) {
    Beobachtung& b = beobachtung;
    b.ansicht_gebaut = b.gemalt = b.bild_fertig = false;
    b.aktiv = true;
    const auto anfang = Uhr::now();
    QKeyEvent druck(QEvent::KeyPress, code, Qt::NoModifier, text);
    QApplication::sendEvent(l->fenster().windowHandle(), &druck);
    const bool fertig = warten_bis([&] { return b.bild_fertig; }, 2000);
    const double dauer = ms(Uhr::now() - anfang);
    b.aktiv = false;
    QKeyEvent los(QEvent::KeyRelease, code, Qt::NoModifier, text);
    QApplication::sendEvent(l->fenster().windowHandle(), &los);
    if (!fertig) return std::nullopt;
    return dauer;
  }

  testhilfe::TempOrdner tmp;
  std::optional<oberflaeche::Laufzeit<app::Anwendung, app::Nachricht>> l;
  QWidget* editor = nullptr;
};

// What the keys of one state took: each key's time and the sums of its parts.
struct Zustandszeiten {
  std::vector<double> zeiten;
  double ansicht_ms = 0, stapel_ms = 0, bild_ms = 0;
};

double median_ohne = 0, median_mit = 0;

void BM_Tastendruck(benchmark::State& state) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) return state.SkipWithError("keine Anzeige (DISPLAY)");
  Programm programm;
  if (!programm.bereit()) return state.SkipWithError("Fenster oder Kapitel-Editor nicht bereit");
  // A few keys first, so that caches and the first layouts are not counted.
  for (QChar c : QString("warm ")) programm.taste(c);
  const QString zeichen = "abcdefghij ";
  std::size_t getippt = 0;
  Zustandszeiten zustaende[2];
  // Each round types a turn of keys with the editor alone, then one with the text view beside it.
  for (auto _ : state) {
    double runde_ms = 0;
    for (const bool textvorschau : {false, true}) {
      if (!programm.textvorschau_zeigen(textvorschau)) return state.SkipWithError("Vorschau nicht umgeschaltet");
      // The first keys after the switch lay the new column out; they are not counted.
      for (int i = 0; i < 2; ++i) programm.taste(zeichen[static_cast<qsizetype>(getippt++ % 11)]);
      QApplication::processEvents();
      Zustandszeiten& z = zustaende[textvorschau];
      for (int i = 0; i < 10; ++i) {
        beobachtung.ansicht_ms = beobachtung.stapel_ms = beobachtung.bild_ms = 0;
        const auto t = programm.taste(zeichen[static_cast<qsizetype>(getippt++ % 11)]);
        if (!t) return state.SkipWithError("kein Bild nach dem Tastendruck");
        z.zeiten.push_back(*t);
        z.ansicht_ms += beobachtung.ansicht_ms;
        z.stapel_ms += beobachtung.stapel_ms;
        z.bild_ms += beobachtung.bild_ms;
        runde_ms += *t;
        // Whatever the key left queued (timers, late messages) is handled before the next one.
        QApplication::processEvents();
      }
    }
    state.SetIterationTime(runde_ms / 1000.0);
  }
  // The keys reached the chapter's editor, not some other widget.
  const app::Anwendung& a = programm.l->zustand();
  if (a.navigation.aktuelles_kapitel != "lang" ||
      app::editor_text(a.navigation.kapitel_inhalt).find("warm abcdefghij") == std::string::npos)
    return state.SkipWithError("die Tasten kamen nicht im Kapitel an");
  for (const bool textvorschau : {false, true}) {
    const Zustandszeiten& z = zustaende[textvorschau];
    const std::string zusatz = textvorschau ? "_mit" : "_ohne";
    const double n = static_cast<double>(z.zeiten.size());
    state.counters["median" + zusatz] = anteil(z.zeiten, 0.5);
    state.counters["p10" + zusatz] = anteil(z.zeiten, 0.1);
    state.counters["p90" + zusatz] = anteil(z.zeiten, 0.9);
    state.counters["max" + zusatz] = anteil(z.zeiten, 1.0);
    state.counters["ansicht" + zusatz] = z.ansicht_ms / n;
    state.counters["stapel" + zusatz] = z.stapel_ms / n;
    state.counters["bild" + zusatz] = z.bild_ms / n;
  }
  median_ohne = anteil(zustaende[0].zeiten, 0.5);
  median_mit = anteil(zustaende[1].zeiten, 0.5);
}

// Fifteen rounds: 150 counted keys in each state, about as many keys in all as one chapter took
// when each state had a program of its own.
BENCHMARK(BM_Tastendruck)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

// Keys typed and taken back: the query stays short, so every frame filters all entries and draws
// a full list of hits.
std::optional<double> tippen_und_loeschen(Programm& p, std::size_t i) {
  return i % 2 == 0 ? p.taste(Qt::Key_A, "a") : p.taste(Qt::Key_Backspace, "");
}

// Plain keys: letters that go on with the running undo step.
std::optional<std::vector<double>> schreiben(Programm& p, std::size_t anzahl) {
  std::vector<double> zeiten;
  for (std::size_t i = 0; i < anzahl; ++i) {
    const auto t = p.taste(QChar(u'a' + static_cast<char16_t>(i % 26)));
    if (!t) return std::nullopt;
    zeiten.push_back(*t);
    QApplication::processEvents();
  }
  return zeiten;
}

// The palette opened over the editor, its search input holding the keyboard.
bool palette_oeffnen(Programm& p) {
  p.l->senden(app::nachrichten::BefehlspaletteOeffnen{});
  return warten_bis([&] {
    QWidget* suche = p.l->baum().finde("befehlspalette-suche");
    return p.l->zustand().bedienung.befehlspalette && suche && QApplication::focusWidget() &&
           suche->isAncestorOf(QApplication::focusWidget());
  });
}

// The palette closed again, the editor holding the keyboard.
bool palette_schliessen(Programm& p) {
  p.l->senden(app::nachrichten::BefehlspaletteSchliessen{});
  if (!warten_bis([&] { return !p.l->zustand().bedienung.befehlspalette; })) return false;
  p.editor = p.l->baum().finde("kapitel-editor");
  if (!p.editor) return false;
  if (!p.editor->hasFocus()) p.editor->setFocus();
  return warten_bis([&] { return p.editor->hasFocus(); });
}

// One turn of keys in the palette or in the editor: two keys first that are not counted (the
// switch lays out and paints the layer anew), then ten counted ones.
bool tastenrunde(Programm& p, bool in_palette, std::vector<double>& zeiten, double& runde_ms) {
  for (std::size_t i = 0; i < 12; ++i) {
    const auto t = in_palette ? tippen_und_loeschen(p, i) : p.taste(QChar(u'a' + static_cast<char16_t>(i % 26)));
    if (!t) return false;
    QApplication::processEvents();
    if (i < 2) continue;
    zeiten.push_back(*t);
    runde_ms += *t;
  }
  return true;
}

void BM_PaletteTastendruck(benchmark::State& state) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) return state.SkipWithError("keine Anzeige (DISPLAY)");
  Programm programm({.teile = 1, .kapitel_je_teil = 300});
  if (!programm.bereit()) return state.SkipWithError("Fenster oder Kapitel-Editor nicht bereit");
  if (!schreiben(programm, 10)) return state.SkipWithError("kein Bild nach dem Tastendruck im Editor");
  std::vector<double> palette, editor;
  double palette_ansicht_ms = 0, palette_stapel_ms = 0, palette_bild_ms = 0;
  int runde = 0;
  // Each round types a turn of keys into the palette and one into the editor, taking turns at
  // going first, so that a drift of the machine's speed falls on both alike.
  for (auto _ : state) {
    double runde_ms = 0;
    const bool palette_zuerst = runde++ % 2 == 0;
    for (const bool in_palette : {palette_zuerst, !palette_zuerst}) {
      if (in_palette && !palette_oeffnen(programm)) return state.SkipWithError("Befehlspalette nicht offen");
      beobachtung.ansicht_ms = beobachtung.stapel_ms = beobachtung.bild_ms = 0;
      if (!tastenrunde(programm, in_palette, in_palette ? palette : editor, runde_ms))
        return state.SkipWithError("kein Bild nach dem Tastendruck");
      if (!in_palette) continue;
      palette_ansicht_ms += beobachtung.ansicht_ms;
      palette_stapel_ms += beobachtung.stapel_ms;
      palette_bild_ms += beobachtung.bild_ms;
      const auto& p = programm.l->zustand().bedienung.befehlspalette;
      if (!p || !p->anfrage.empty()) return state.SkipWithError("die Tasten kamen nicht in der Befehlspalette an");
      if (!palette_schliessen(programm)) return state.SkipWithError("Befehlspalette nicht geschlossen");
    }
    state.SetIterationTime(runde_ms / 1000.0);
  }
  if (app::editor_text(programm.l->zustand().navigation.kapitel_inhalt).find("abcdefghijkl") == std::string::npos)
    return state.SkipWithError("die Tasten kamen nicht im Kapitel an");
  const double palette_ms = anteil(palette, 0.5), editor_ms = anteil(editor, 0.5);
  state.counters["palette_ms"] = palette_ms;
  state.counters["editor_ms"] = editor_ms;
  state.counters["p90_palette_ms"] = anteil(palette, 0.9);
  state.counters["verhaeltnis"] = palette_ms / editor_ms;
  const double n = static_cast<double>(palette.size());
  state.counters["ansicht_ms"] = palette_ansicht_ms / n;
  state.counters["stapel_ms"] = palette_stapel_ms / n;
  state.counters["bild_ms"] = palette_bild_ms / n;
  fmt::print("Befehlspalette: {:.2f} ms, Anker Editor {:.2f} ms, Verhältnis {:.2f}\n", palette_ms, editor_ms,
             palette_ms / editor_ms);
}

// Fifteen rounds: 150 counted keys in the palette and as many in the editor.
BENCHMARK(BM_PaletteTastendruck)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

struct Bandzeiten {
  Aufteilung aufteilung;
  std::vector<double> schlicht = {}, schritt = {};
};

// One turn of keys in a fresh program: x y z Backspace, over and over. The letter after a
// Backspace and the Backspace after letters each start a new undo step; y and z go on with it.
bool band_runde(std::size_t tasten, Bandzeiten& zeiten) {
  Programm programm(zeiten.aufteilung);
  if (!programm.bereit()) return false;
  for (QChar c : QString("warm")) programm.taste(c);
  QApplication::processEvents();
  for (std::size_t i = 0; i < tasten; ++i) {
    const auto t = i % 4 == 3 ? programm.taste(Qt::Key_Backspace, "") : programm.taste(QChar(u'x' + static_cast<char16_t>(i % 4)));
    if (!t) return false;
    (i % 4 == 0 || i % 4 == 3 ? zeiten.schritt : zeiten.schlicht).push_back(*t);
    QApplication::processEvents();
  }
  return app::editor_text(programm.l->zustand().navigation.kapitel_inhalt).find("warmxy") != std::string::npos;
}

void BM_TasteNachKapitelzahl(benchmark::State& state) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) return state.SkipWithError("keine Anzeige (DISPLAY)");
  // The anchor (2 chapters), 300 chapters in one part (the list keeps live cards only near
  // sight) and 12 parts of 25 chapters (the shown part's list is built whole).
  Bandzeiten baende[] = {{{1, 2}}, {{1, 300}}, {{12, 25}}};
  const char* namen[] = {"2", "300", "12x25"};
  const char* gezeigt[] = {"2 Kapiteln", "300 Kapiteln", "12 Teilen × 25 Kapiteln"};
  std::size_t runde = 0;
  for (auto _ : state) {
    const auto anfang = Uhr::now();
    // The volumes take turns at going first, so that a drift of the machine's speed within a
    // round falls on all alike.
    for (std::size_t i = 0; i < 3; ++i)
      if (!band_runde(40, baende[(runde + i) % 3])) return state.SkipWithError("die Tasten kamen nicht im Kapitel an");
    ++runde;
    state.SetIterationTime(std::chrono::duration<double>(Uhr::now() - anfang).count());
  }
  const Bandzeiten& klein = baende[0];
  const double schlicht_klein = anteil(klein.schlicht, 0.5), schritt_klein = anteil(klein.schritt, 0.5);
  for (std::size_t i = 0; i < 3; ++i) {
    const Bandzeiten& b = baende[i];
    state.counters[fmt::format("{}_schlicht_ms", namen[i])] = anteil(b.schlicht, 0.5);
    state.counters[fmt::format("{}_schritt_ms", namen[i])] = anteil(b.schritt, 0.5);
    state.counters[fmt::format("p90_{}_schlicht_ms", namen[i])] = anteil(b.schlicht, 0.9);
    if (i == 0) continue;
    const double schlicht = anteil(b.schlicht, 0.5), schritt = anteil(b.schritt, 0.5);
    fmt::print("Taste bei {}: {:.2f}× der Taste bei 2 Kapiteln (Median {:.2f} ms zu {:.2f} ms, p90 {:.2f} ms); "
               "Taste mit neuem Rückgängig-Schritt: {:.2f}× ({:.2f} ms zu {:.2f} ms)\n",
               gezeigt[i], schlicht / schlicht_klein, schlicht, schlicht_klein, anteil(b.schlicht, 0.9),
               schritt / schritt_klein, schritt, schritt_klein);
  }
}

BENCHMARK(BM_TasteNachKapitelzahl)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Without a display the program starts off screen only to report that it cannot measure.
  if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
  Messanwendung qt(argc, argv);
  qt.setQuitOnLastWindowClosed(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (median_ohne > 0 && median_mit > 0)
    fmt::print("Text-Vorschau neben dem Editor: {:.2f}× der Taste ohne Vorschau (Median {:.2f} ms zu {:.2f} ms)\n",
               median_mit / median_ohne, median_mit, median_ohne);
  return 0;
}
