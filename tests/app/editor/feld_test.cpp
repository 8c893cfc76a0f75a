/*
 * Sends Qt events straight to one editor widget and checks the actions it reports, the resulting
 * content and the painted picture. Input becomes an action, the closure in the widget's data wraps
 * it in a std::any, and the fixture's senden records it and applies it to the content. The key and
 * click helpers then run the event loop, so that the next step meets an updated widget. Some tests
 * replace the fixture's data through daten_setzen() to switch on what they need, and must then
 * supply the content pointer and closures again.
 */
#include "app/editor/feld.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QScreen>
#include <QWindow>
#include <QImage>

#include "gemeinsam/fensterhilfe.hpp"
#include "gemeinsam/qt_anwendung.hpp"

namespace app {
namespace {

namespace h = texteditor::handlung;

// A window with the editor on the virtual display; every message is applied to the content
// the way the update step does it.
class EditorFeldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testhilfe::qt_anwendung().setQuitOnLastWindowClosed(false);
    umgebung.senden = [this](std::any n) {
      // Right clicks and actions share one channel. The pointer form of any_cast yields null for
      // another type and so tells them apart; the early return keeps a right click from the cast
      // below, which would throw.
      if (const auto* klick = std::any_cast<Rechtsklick>(&n)) return rechtsklicks.push_back(*klick);
      const auto handlung = std::any_cast<texteditor::EditorHandlung>(n);
      gesendet.push_back(handlung);
      texteditor::anwenden(*inhalt.schreiben(), handlung);
    };
    feld = std::make_unique<EditorFeld>(umgebung);
    EditorFeldDaten daten;
    daten.inhalt = &inhalt;
    daten.schrift = QFont("DejaVu Sans");
    daten.schrift.setPixelSize(16);
    daten.zeilenhoehe = 1.5f;
    daten.innenabstand = QMarginsF(10, 10, 10, 10);
    daten.platzhalter = "Hier beginnt dein Kapitel. Schreib einfach los …";
    daten.bei_aenderung = [](const texteditor::EditorHandlung& h) { return std::any(h); };
    daten.markierer_einstellungen = MarkiererEinstellungen{};
    // The chained assignment puts one shared object into both the widget's data and the
    // highlighter's settings. With two separate objects, marks set on one side would not be seen
    // on the other.
    daten.markierer_einstellungen->marken = daten.zeilen_marken = std::make_shared<ZeilenMarken>();
    daten.markierer_einstellungen->stil_marken = daten.stil_marken = std::make_shared<StilMarken>();
    feld->daten_setzen(daten);
    feld->resize(500, 300);
    feld->show();
    feld->activateWindow();
    verarbeiten();
  }
  // update() only requests a paint, which the event loop delivers later. The forced request would
  // hide a missing one from the widget itself, so the partial repaint test avoids this helper
  // while it counts paints.
  void verarbeiten() {
    feld->update();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  // sendEvent reaches the widget even when it has no focus, so ignoring such keys is the editor's
  // own job.
  void taste(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent druck(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(feld.get(), &druck);
    verarbeiten();
  }
  // Sends one event per UTF-16 unit, with the text but no key code. A character outside the basic
  // plane would arrive in two halves.
  void tippen(const QString& text) {
    for (const QChar c : text) taste(0, Qt::NoModifier, QString(c));
  }
  // Repeated calls at one spot count as a double or triple click, although only ordinary presses
  // are sent and not Qt's double-click event.
  void klicken(QPointF punkt) {
    QMouseEvent druck(QEvent::MouseButtonPress, punkt, feld->mapToGlobal(punkt), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(feld.get(), &druck);
    QMouseEvent los(QEvent::MouseButtonRelease, punkt, feld->mapToGlobal(punkt), Qt::LeftButton, Qt::NoButton,
                    Qt::NoModifier);
    QApplication::sendEvent(feld.get(), &los);
    verarbeiten();
  }

  oberflaeche::Umgebung umgebung;
  // Declared before feld because the widget's data holds its address: members are destroyed in
  // reverse order, so the widget goes first.
  EditorInhalt inhalt{""};
  std::unique_ptr<EditorFeld> feld;
  std::vector<texteditor::EditorHandlung> gesendet;
  std::vector<Rechtsklick> rechtsklicks;
};

TEST_F(EditorFeldTest, TippenUndAuswaehlenImFenster) {
  taste(0, Qt::NoModifier, "x");
  EXPECT_TRUE(gesendet.empty()) << "without focus a key does nothing";

  klicken({20, 20});
  ASSERT_TRUE(feld->fokus());
  tippen("Hallo Welt");
  taste(Qt::Key_Return);
  tippen("zwei");
  EXPECT_EQ(editor_text(inhalt), "Hallo Welt\nzwei");

  taste(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(auswahl_text(inhalt), "zwei");
  // The event carries the control character as its text, as a real Ctrl+C does; it must not
  // replace the selection.
  taste(Qt::Key_C, Qt::ControlModifier, "\x03");
  EXPECT_EQ(QApplication::clipboard()->text(), "zwei");
  // Deletes the selected "zwei" and leaves "Hallo Welt\n". The clipboard keeps its copy, so
  // pasting at the start gives "zweiHallo Welt\n".
  taste(Qt::Key_Backspace);
  taste(Qt::Key_Home, Qt::ControlModifier);
  taste(Qt::Key_V, Qt::ControlModifier, "\x16");
  EXPECT_EQ(editor_text(inhalt), "zweiHallo Welt\n");
  // With Alt held as well this is no longer the paste shortcut, and the control character is not
  // typed either.
  taste(Qt::Key_V, Qt::ControlModifier | Qt::AltModifier, "\x16");
  EXPECT_EQ(editor_text(inhalt), "zweiHallo Welt\n");

  taste(Qt::Key_Escape);
  EXPECT_FALSE(feld->fokus());
  taste(0, Qt::NoModifier, "y");
  EXPECT_EQ(editor_text(inhalt), "zweiHallo Welt\n");
}

TEST_F(EditorFeldTest, EingabemethodeSetztTotTastenUndVorschau) {
  klicken({20, 20});
  QInputMethodEvent vorschau("^", {});
  QApplication::sendEvent(feld.get(), &vorschau);
  verarbeiten();
  ASSERT_TRUE(feld->eingabe_vorschau());
  EXPECT_EQ(feld->eingabe_vorschau()->text, "^");
  // A default-built event has an empty preview text, so this one ends the preview and delivers the
  // finished character together. The "^" was only shown and never entered the content.
  QInputMethodEvent fertig;
  fertig.setCommitString("ê");
  QApplication::sendEvent(feld.get(), &fertig);
  verarbeiten();
  EXPECT_FALSE(feld->eingabe_vorschau());
  EXPECT_EQ(editor_text(inhalt), "ê");
}

TEST_F(EditorFeldTest, DoppelUndDreifachklickWaehlen) {
  inhalt = EditorInhalt("eins zwei\ndrei");
  verarbeiten();
  klicken({20, 20});
  klicken({20, 20});
  EXPECT_EQ(auswahl_text(inhalt), "eins");
  klicken({20, 20});
  EXPECT_EQ(auswahl_text(inhalt), "eins zwei");
  // The fourth click of the series goes back to selecting the word, not to a bare caret.
  klicken({20, 20});
  EXPECT_EQ(auswahl_text(inhalt), "eins");
}

TEST_F(EditorFeldTest, SchreibmaschineHaeltDieCursorzeileInDerMitte) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "Zeile\n";
  inhalt = EditorInhalt(text);
  EditorFeldDaten daten;
  daten.inhalt = &inhalt;
  daten.schrift = QFont("DejaVu Sans");
  daten.schrift.setPixelSize(16);
  daten.zeilenhoehe = 1.5f;
  daten.bei_aenderung = [](const texteditor::EditorHandlung& h) { return std::any(h); };
  daten.schreibmaschine = true;
  feld->daten_setzen(daten);
  verarbeiten();
  klicken({5, 5});
  // Thirty lines of 24 px are 720 px, far beyond the 300 px window, so the text has to scroll.
  // With 200 lines there is enough text below that its end does not get in the way.
  for (int i = 0; i < 30; ++i) taste(Qt::Key_Down);
  const auto editor = inhalt.lesen();
  const auto punkt = editor->anordnung.cursor_punkt(editor->puffer);
  ASSERT_TRUE(punkt);
  // Half the window height is 150, and half a line of 16 * 1.5 = 24 px is 12, so the caret line
  // should start near 138. The tolerance of half a line allows 126 to 150.
  EXPECT_NEAR(punkt->y(), 150 - 12, 12);
  EXPECT_GT(editor->anordnung.versatz(), 0);
}

TEST_F(EditorFeldTest, SchwebeUndRechtsklickAufEinerMarke) {
  inhalt = EditorInhalt("Ein Fehlr hier");
  auto daten = EditorFeldDaten{};
  daten.inhalt = &inhalt;
  daten.schrift = QFont("DejaVu Sans");
  daten.schrift.setPixelSize(16);
  daten.bei_aenderung = [](const texteditor::EditorHandlung& h) { return std::any(h); };
  daten.zeilen_marken = std::make_shared<ZeilenMarken>();
  // The range is half open: "Ein " fills positions 0 to 3, "Fehlr" 4 to 8, and 9 lies just behind
  // it.
  daten.zeilen_marken->zeilen = {{Marke{4, 9, {1, 0, 0, 1}, false}}};
  daten.hinweis = [](std::size_t, std::string_view wort, bool, std::size_t) { return std::optional<std::string>("Unbekannt: " + std::string(wort)); };
  daten.bei_rechtsklick = [](const Rechtsklick& k) { return std::optional<std::any>(k); };
  feld->daten_setzen(daten);
  verarbeiten();
  // The hover and the right click find the word in the drawn lines: wait until they are laid out.
  ASSERT_TRUE(testhilfe::warten_bis([&] {
    const auto editor = inhalt.lesen();
    return !editor->anordnung.sichtzeilen(editor->puffer).empty();
  }));
  const auto bewegen = [&](QPointF p) {
    QMouseEvent zug(QEvent::MouseMove, p, feld->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(feld.get(), &zug);
  };
  const auto rechts = [&](QPointF p) {
    QMouseEvent druck(QEvent::MouseButtonPress, p, feld->mapToGlobal(p), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(feld.get(), &druck);
  };
  // This point lies over the unmarked "Ein". The right-click closure would answer any call, so an
  // empty list shows that it is not asked outside a mark.
  bewegen({2, 8});
  EXPECT_FALSE(feld->schwebe());
  rechts({2, 8});
  EXPECT_TRUE(rechtsklicks.empty());

  // The word's middle is measured in the layout because its pixels depend on the font. The lambda
  // also ends the read access before the next event is sent.
  const double mitte = [&] {
    const auto editor = inhalt.lesen();
    const auto reihen = editor->anordnung.sichtzeilen(editor->puffer);
    const auto x = editor->anordnung.ausdehnung(editor->puffer, reihen.at(0), 4, 9);
    return (x->first + x->second) / 2;
  }();
  bewegen({mitte, 8});
  ASSERT_TRUE(feld->schwebe());
  EXPECT_EQ(feld->schwebe()->von, 4u);
  verarbeiten();
  rechts({mitte, 8});
  ASSERT_EQ(rechtsklicks.size(), 1u);
  EXPECT_EQ(rechtsklicks[0].wort, "Fehlr");
  EXPECT_EQ(rechtsklicks[0].bis, 9u);
  EXPECT_FALSE(feld->schwebe());

  // The right click ended the hover, so it has to be brought back; otherwise the check after Leave
  // would pass without proving anything.
  bewegen({mitte, 8});
  QEvent weg(QEvent::Leave);
  QApplication::sendEvent(feld.get(), &weg);
  EXPECT_FALSE(feld->schwebe());
}

TEST_F(EditorFeldTest, RadRolltMitBruchteilen) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "Zeile\n";
  inhalt = EditorInhalt(text);
  verarbeiten();
  const QPointF mitte(100, 100);
  // Each event moves one pixel. Three send nothing and the fourth sends one line, so fractions are
  // carried over between events; if they were dropped, slow touchpad scrolling would do nothing.
  for (int i = 0; i < 3; ++i) {
    QWheelEvent rad(mitte, feld->mapToGlobal(mitte), QPoint(0, -1), QPoint(0, 0), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
    QApplication::sendEvent(feld.get(), &rad);
  }
  EXPECT_TRUE(gesendet.empty());
  QWheelEvent rad(mitte, feld->mapToGlobal(mitte), QPoint(0, -1), QPoint(0, 0), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
  QApplication::sendEvent(feld.get(), &rad);
  ASSERT_EQ(gesendet.size(), 1u);
  EXPECT_EQ(gesendet[0], texteditor::EditorHandlung(h::Rollen{1}));
  // Without a pixel delta the angle counts. 12 is a tenth of a usual wheel notch of 120, yet still
  // scrolls a whole line; the positive Qt value becomes -1, as the signs are opposite.
  QWheelEvent zeilen(mitte, feld->mapToGlobal(mitte), QPoint(), QPoint(0, 12), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
  QApplication::sendEvent(feld.get(), &zeilen);
  EXPECT_EQ(gesendet.back(), texteditor::EditorHandlung(h::Rollen{-1}));
}

// A left press anywhere else in the program takes the focus away, through the one filter that
// serves every editor: another editor coming and going leaves this one listening.
TEST_F(EditorFeldTest, DruckAusserhalbGibtDenFokusAb) {
  klicken({60, 40});
  ASSERT_TRUE(feld->fokus());
  // If the second editor's end took the shared filter away, the press below would go unnoticed.
  std::make_unique<EditorFeld>(umgebung).reset();
  QWidget anderes;
  anderes.setGeometry(feld->geometry().right() + 100, 100, 100, 100);
  anderes.show();
  QMouseEvent druck(QEvent::MouseButtonPress, QPointF(10, 10), anderes.mapToGlobal(QPointF(10, 10)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&anderes, &druck);
  EXPECT_FALSE(feld->fokus());
}

// Typing repaints only the lines that changed; what reaches the screen must still be the
// whole frame as a full repaint draws it.
TEST_F(EditorFeldTest, TeilweisesNeuzeichnenZeigtDasGanzeBild) {
  std::string text;
  for (int i = 0; i < 12; ++i) text += "Zeile " + std::to_string(i) + " mit etwas Text\n";
  inhalt = EditorInhalt(text);
  EditorFeldDaten daten;
  daten.inhalt = &inhalt;
  daten.schrift = QFont("DejaVu Sans");
  daten.schrift.setPixelSize(16);
  daten.zeilenhoehe = 1.5f;
  daten.innenabstand = QMarginsF(10, 10, 10, 10);
  daten.bei_aenderung = [](const texteditor::EditorHandlung& h) { return std::any(h); };
  feld->daten_setzen(daten);
  // The screen itself is captured later, so the window must be on top and exposed.
  feld->raise();
  ASSERT_TRUE(testhilfe::warten_bis([&] {
    verarbeiten();
    return feld->windowHandle() && feld->windowHandle()->isExposed();
  }));
  verarbeiten();
  klicken({60, 40});
  // Counts the widget's paints: the toolkit paints a requested update on a timer of its own, so
  // a few rounds of the event loop may pass before it does.
  struct Maler : QObject {
    int gemalt = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      gemalt += e->type() == QEvent::Paint ? 1 : 0;
      return false;
    }
  } maler;
  feld->installEventFilter(&maler);
  // Without the fixture's forced repaint: only what the widget asks for is painted.
  const auto druecken = [&](int key, const QString& t) {
    // Taken before the event, so that a paint during its delivery counts as well.
    const int vorher = maler.gemalt;
    QKeyEvent druck(QEvent::KeyPress, key, Qt::NoModifier, t);
    QApplication::sendEvent(feld.get(), &druck);
    feld->daten_setzen(daten);  // the rebuild after the action
    ASSERT_TRUE(testhilfe::warten_bis([&] { return maler.gemalt > vorher; }));
  };
  for (const char* t : {"a", "b", "c"}) druecken(0, t);
  // The caret leaves one line and enters another, so both need repainting or a stale caret
  // remains. The "d" then lands on the other line and keeps "abc" in one piece.
  druecken(Qt::Key_Down, {});
  druecken(0, "d");
  EXPECT_NE(editor_text(inhalt).find("abc"), std::string::npos);
  // The painted frame is on its way to the X server; a round trip makes sure it has arrived.
  QGuiApplication::sync();
  // grabWindow() reads what the partial repaints left on the screen, while grab() makes the widget
  // paint itself anew. A line wrongly skipped differs between the two; the common format keeps
  // pixel encoding out of the comparison.
  const QImage bildschirm = QGuiApplication::primaryScreen()->grabWindow(feld->winId()).toImage().convertToFormat(QImage::Format_RGB32);
  const QImage ganz = feld->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(bildschirm.size(), ganz.size());
  int abweichend = 0;
  for (int y = 0; y < ganz.height(); ++y)
    for (int x = 0; x < ganz.width(); ++x) abweichend += bildschirm.pixel(x, y) != ganz.pixel(x, y) ? 1 : 0;
  // The caret may blink between the two pictures on a loaded machine: at most its strip differs.
  EXPECT_LE(abweichend, 3 * 30);
}

}  // namespace
}  // namespace app
