// The shell in a real window on the virtual display: typing into the chapter editor, Ctrl+S
// writing the part with its numbered backup, and the close request asking first.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>
#include <cstdlib>

#include "app/main/ansicht.hpp"
#include "app/shell/fenster.hpp"
#include "app/programm.hpp"
#include "gemeinsam/qt_anwendung.hpp"
#include "gemeinsam/fensterhilfe.hpp"
#include "gemeinsam/programmstart.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "gemeinsam/umgebung.hpp"
#include "plattform/oberflaeche/abgleich.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace {

using testhilfe::klicken;
using testhilfe::warten_bis;

// Drives real Qt widgets and checks the application state, the window title and the files on disk.
// The first two tests run the whole program, which finds its book through the letzter-ordner file
// in a temporary configuration folder; the last one only sets up a bare widget. Input takes effect
// through the event loop, so the tests wait with warten_bis for a state before they go on. Without
// a display each test is skipped.
TEST(Fenster, StrgSSpeichertUndSchliessenBeendet) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "keine Anzeige";
  // By default Qt quits the application when its last window closes, which would disturb later
  // tests in the same process.
  testhilfe::qt_anwendung().setQuitOnLastWindowClosed(false);
  testhilfe::TempOrdner tmp;
  testhilfe::datei_schreiben(tmp / "buch/teil-1.md", "# Teil\n\n## Kapitel [k]: Eins\n\nText.\n");
  testhilfe::datei_schreiben(tmp / "konfig/zandorel/letzter-ordner", (tmp / "buch").string());
  ::setenv("XDG_CONFIG_HOME", (tmp / "konfig").c_str(), 1);

  // The variable is set only around this line, so the program must find its configuration folder
  // while the runtime is being constructed.
  oberflaeche::Laufzeit<app::Anwendung, app::Nachricht> l(app::programm());
  ::unsetenv("XDG_CONFIG_HOME");
  auto& f = l.fenster();
  ASSERT_TRUE(warten_bis([&] { return f.isVisible(); }));
  EXPECT_EQ(f.windowTitle().toStdString(), "Zandorel – buch");
  EXPECT_EQ(l.zustand().status, "„buch“ geöffnet");

  QKeyEvent druck(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier, "s");
  // Keys reach the runtime through the native window, as from the keyboard.
  QApplication::sendEvent(f.windowHandle(), &druck);
  ASSERT_TRUE(warten_bis([&] { return l.zustand().status == "Keine Änderungen – alles ist schon gespeichert"; }));

  f.close();
  EXPECT_TRUE(warten_bis([&] { return !f.isVisible(); }));
}

using Laufzeit = oberflaeche::Laufzeit<app::Anwendung, app::Nachricht>;

// Sends one press per character with key code 0, so the editor has only the text to go by.
// Handling events after each press lets its effects run before the next one.
void tippen(QWidget* editor, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(editor, &druck);
    QApplication::processEvents();
  }
}

TEST(Fenster, TippenSpeichernUndBeendenMitRueckfrage) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "keine Anzeige";
  testhilfe::qt_anwendung().setQuitOnLastWindowClosed(false);
  testhilfe::TempOrdner tmp;
  const std::string alt = "# Teil\n\n## Kapitel [k]: Eins\n\nText.\n";
  testhilfe::datei_schreiben(tmp / "buch/teil-1.md", alt);
  testhilfe::datei_schreiben(tmp / "konfig/zandorel/letzter-ordner", (tmp / "buch").string());
  // With autosave off the typed text stays unsaved until Ctrl+S, and closing with changes has to
  // ask.
  testhilfe::datei_schreiben(tmp / "konfig/zandorel/einstellungen.json",
                             R"({"autospeichern": false, "sprachpruefung": false})");
  auto l = testhilfe::programm_starten(tmp.pfad());
  ASSERT_TRUE(l);
  auto& f = l->fenster();

  QWidget* editor = l->baum().finde("kapitel-editor");
  ASSERT_NE(editor, nullptr);
  klicken(editor);
  // Ctrl+End moves the cursor behind the final line break, so "Neu." starts a line of its own, as
  // the file check expects.
  QKeyEvent ende(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
  QApplication::sendEvent(editor, &ende);
  tippen(editor, "Neu.");
  ASSERT_TRUE(warten_bis([&] { return f.windowTitle().startsWith(QString::fromUtf8("● ")); }));

  QKeyEvent speichern(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier, "s");
  QApplication::sendEvent(f.windowHandle(), &speichern);
  ASSERT_TRUE(warten_bis([&] { return l->zustand().status.starts_with("Gespeichert um "); }));
  EXPECT_THAT(l->zustand().status, ::testing::EndsWith("(1 Datei) · alter Stand gesichert"));
  EXPECT_THAT(testhilfe::datei_lesen(tmp / "buch/teil-1.md"), ::testing::HasSubstr("Text.\nNeu."));
  // The first backup has number 0001 and holds the part as it was before this save.
  EXPECT_EQ(testhilfe::datei_lesen(tmp / "buch/.zandorel/backups/teil-1/teil-1-0001.md"), alt);
  EXPECT_EQ(f.windowTitle().toStdString(), "Zandorel – buch");

  // Unsaved again, the close request asks; "Speichern" writes and ends.
  tippen(editor, "!");
  // The change must have reached the state before the close request; otherwise the window could
  // close without asking.
  ASSERT_TRUE(warten_bis([&] { return app::ungespeichert(l->zustand()); }));
  f.close();
  ASSERT_TRUE(warten_bis([&] { return l->zustand().dialoge.rueckfrage.has_value(); }));
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(l->zustand().dialoge.rueckfrage->titel, "Ungespeicherte Änderungen");
  oberflaeche::Lebend* knopf = testhilfe::live_knopf(l->baum(), app::ansicht(l->zustand()), "Speichern");
  ASSERT_NE(knopf, nullptr);
  klicken(knopf);
  EXPECT_TRUE(warten_bis([&] { return !f.isVisible(); }));
  EXPECT_THAT(testhilfe::datei_lesen(tmp / "buch/teil-1.md"), ::testing::HasSubstr("Neu.!"));
  l.reset();
}

TEST(Fenster, SymbolAusDemProgramm) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "keine Anzeige";
  // Qt needs an application object before the first QWidget is created.
  testhilfe::qt_anwendung();
  QWidget w;
  app::fenster_einrichten(w);
  ASSERT_FALSE(w.windowIcon().isNull());
  EXPECT_EQ(w.windowIcon().availableSizes().front(), QSize(256, 256));
}

}  // namespace
