// The shell in a real window on the virtual display: Ctrl+S reaches the save, and the close
// request saves and closes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QWindow>
#include <cstdlib>

#include "app/shell/programm.hpp"
#include "gemeinsam/qt_anwendung.hpp"
#include "gemeinsam/temp_ordner.hpp"

namespace {

template <class F>
bool warten_bis(F bedingung) {
  QElapsedTimer uhr;
  uhr.start();
  while (!bedingung() && uhr.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 10);
  return bedingung();
}

TEST(Fenster, StrgSSpeichertUndSchliessenBeendet) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "keine Anzeige";
  testhilfe::qt_anwendung().setQuitOnLastWindowClosed(false);
  testhilfe::TempOrdner tmp;
  testhilfe::datei_schreiben(tmp / "buch/teil-1.md", "# Teil\n\n## Kapitel [k]: Eins\n\nText.\n");
  testhilfe::datei_schreiben(tmp / "konfig/zandorel/letzter-ordner", (tmp / "buch").string());
  ::setenv("XDG_CONFIG_HOME", (tmp / "konfig").c_str(), 1);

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

}  // namespace
