// The writing page in the program's real window on the virtual display: a press on a chapter of
// the list opens it, and typing in the chapter editor changes the word counts and marks the book
// unsaved.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QWindow>
#include <fmt/format.h>

#include "app/main/ansicht.hpp"
#include "app/shell/programm.hpp"
#include "gemeinsam/live_baum.hpp"
#include "gemeinsam/qt_anwendung.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "gemeinsam/umgebung.hpp"

namespace {

using Laufzeit = oberflaeche::Laufzeit<app::Anwendung, app::Nachricht>;

bool zeigt(const Laufzeit& l, std::string_view t) {
  return oberflaeche::finde_text(app::ansicht(l.zustand()), t).has_value();
}

void tippen(QWidget* w, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent druck(QEvent::KeyPress, c == ' ' ? Qt::Key_Space : Qt::Key_A + (c.toLower().unicode() - 'a'),
                    Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &druck);
  }
}

TEST(SchreibenFenster, KapitelWaehlenUndTippen) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "keine Anzeige";
  testhilfe::qt_anwendung().setQuitOnLastWindowClosed(false);
  testhilfe::TempOrdner tmp;
  testhilfe::datei_schreiben(tmp / "konfig/zandorel/einstellungen.json",
                             R"({"stil": "zandorel", "sprachpruefung": false})");
  std::optional<Laufzeit> l;
  {
    testhilfe::Umgebung u;
    u.setzen("XDG_CONFIG_HOME", (tmp / "konfig").string());
    u.setzen("XDG_DATA_HOME", (tmp / "daten").string());
    l.emplace(app::programm());
  }
  auto& f = l->fenster();
  ASSERT_TRUE(testhilfe::warten_bis([&] { return f.windowHandle() && f.windowHandle()->isExposed(); }));

  const auto ansicht = app::ansicht(l->zustand());
  const auto eintrag = oberflaeche::finde_text(ansicht, "Kapitel 2: Variablen und Bindungen");
  ASSERT_TRUE(eintrag);
  const auto live = testhilfe::live_suchen(l->baum(), *eintrag);
  ASSERT_NE(live.knopf, nullptr);
  testhilfe::klicken(live.knopf);
  ASSERT_TRUE(testhilfe::warten_bis([&] { return l->zustand().aktuelles_kapitel == "kap-02"; }));
  EXPECT_TRUE(testhilfe::warten_bis([&] { return zeigt(*l, "Ziel 130 / 2\u202f000"); }));
  EXPECT_FALSE(app::ungespeichert(l->zustand()));

  QWidget* editor = l->baum().finde("kapitel-editor");
  ASSERT_NE(editor, nullptr);
  // A press in the editor gives it the focus and leaves the cursor where it lands; Ctrl+Home
  // takes it back to the start of the text.
  testhilfe::klicken(editor);
  QKeyEvent anfang(QEvent::KeyPress, Qt::Key_Home, Qt::ControlModifier);
  QApplication::sendEvent(editor, &anfang);
  tippen(editor, "neue worte ");
  EXPECT_TRUE(testhilfe::warten_bis([&] { return zeigt(*l, "Ziel 132 / 2\u202f000"); }));
  EXPECT_TRUE(zeigt(*l, "132 Wörter"));
  EXPECT_TRUE(zeigt(*l, "132 / 2\u202f000"));
  EXPECT_TRUE(app::ungespeichert(l->zustand()));
  EXPECT_TRUE(l->zustand().offenes_buch.teile[0].kapitel[1].text.starts_with("neue worte "));
  f.close();
  EXPECT_TRUE(testhilfe::warten_bis([&] { return !f.isVisible(); }));
}

}  // namespace
