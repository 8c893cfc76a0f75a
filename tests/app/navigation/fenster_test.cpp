// The writing page in a real window on the virtual display: a sample volume opens, a click on a
// chapter shows it in the editor, typing there changes the word count and brings up the unsaved
// marks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>

#include "app/main/ansicht.hpp"
#include "app/programm.hpp"
#include "gemeinsam/qt_anwendung.hpp"
#include "gemeinsam/fensterhilfe.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "plattform/oberflaeche/laufzeit.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace {

namespace fs = std::filesystem;
using Laufzeit = oberflaeche::Laufzeit<app::Anwendung, app::Nachricht>;
using testhilfe::warten_bis;

// Sends the key press straight to the widget that has the focus in the window, so it works even if
// the display never made the window active. The inserted characters come from text, not from key.
// A failed assertion leaves only this helper, not the test that called it.
void taste(QWidget& fenster, Qt::Key key, const QString& text = {}) {
  QWidget* fokus = fenster.focusWidget();
  ASSERT_NE(fokus, nullptr);
  QKeyEvent druck(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(fokus, &druck);
}

// The status bar's word figure: "{} Wörter" or "{} / {} Wörter".
std::optional<std::string> wortzahl(const app::Anwendung& a) {
  // Builds the view anew from the state, so the figure is what the state gives now, whether or not
  // the widgets have caught up.
  const auto baum = app::ansicht(a);
  const auto fund = oberflaeche::detail::finde(baum, [](const oberflaeche::Knoten& k) {
    const std::string t = oberflaeche::knoten_text(k);
    static const std::regex muster(R"(^[0-9.]+( / [0-9.]+)? Wörter$)");
    return k.art == oberflaeche::Art::Text && std::regex_match(t, muster);
  });
  if (!fund) return std::nullopt;
  return oberflaeche::knoten_text(fund->knoten());
}

bool zeigt(const app::Anwendung& a, std::string_view text) { return oberflaeche::finde_text(app::ansicht(a), text).has_value(); }

TEST(SchreibenFenster, KapitelWaehlenTippenZaehltUndMarkiert) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "keine Anzeige";
  // The test closes its window at the end, and by default Qt quits the application when the last
  // window closes.
  testhilfe::qt_anwendung().setQuitOnLastWindowClosed(false);
  testhilfe::TempOrdner tmp;
  // Works on a copy, so nothing the program writes can change the sample volume.
  fs::copy(fs::path(ZANDOREL_TESTDATEN) / "beispielband", tmp / "buch", fs::copy_options::recursive);
  testhilfe::datei_schreiben(tmp / "konfig/zandorel/letzter-ordner", (tmp / "buch").string());
  ::setenv("XDG_CONFIG_HOME", (tmp / "konfig").c_str(), 1);
  // Has to be created while XDG_CONFIG_HOME points to the test's folder: the program finds the
  // volume to open through the letzter-ordner file written there.
  Laufzeit l(app::programm());
  ::unsetenv("XDG_CONFIG_HOME");
  auto& f = l.fenster();
  // An exposed window is really on the display, which the clicks below depend on.
  ASSERT_TRUE(warten_bis([&] { return f.isVisible() && f.windowHandle() && f.windowHandle()->isExposed(); }));
  ASSERT_EQ(l.zustand().navigation.aktuelles_kapitel, "erste-schritte");

  const auto ansicht = app::ansicht(l.zustand());
  const auto eintrag = oberflaeche::finde_text(ansicht, "Werkzeuge");
  ASSERT_TRUE(eintrag.has_value());
  QWidget* eintrag_w = testhilfe::lebend_zu(l.baum(), *eintrag);
  ASSERT_NE(eintrag_w, nullptr);
  testhilfe::klicken_oben(l.fenster(), eintrag_w->mapTo(&l.fenster(), eintrag_w->rect().center()));
  ASSERT_TRUE(warten_bis([&] { return l.zustand().navigation.aktuelles_kapitel == "werkzeuge"; }));
  EXPECT_THAT(app::editor_text(l.zustand().navigation.kapitel_inhalt), ::testing::HasSubstr("Der Compiler prüft jede Zeile"));
  EXPECT_FALSE(zeigt(l.zustand(), "● Speichern"));
  const auto vorher = wortzahl(l.zustand());
  ASSERT_TRUE(vorher.has_value());
  // The blank after the number matters: without it 120 would pass as well.
  EXPECT_THAT(*vorher, ::testing::StartsWith("12 "));

  QWidget* editor = l.baum().finde("kapitel-editor");
  ASSERT_NE(editor, nullptr);
  testhilfe::klicken_oben(l.fenster(), editor->mapTo(&l.fenster(), editor->rect().center()));
  // The window's focus widget, whether or not the display made the window active.
  ASSERT_TRUE(warten_bis([&] {
    QWidget* fokus = f.focusWidget();
    return fokus && (fokus == editor || editor->isAncestorOf(fokus));
  }));
  taste(f, Qt::Key_End);
  // Every letter is sent as Key_A, since the editor takes the character from the event's text. The
  // leading blank separates the first new word from the end of the clicked line, so exactly two
  // words are added.
  for (const QChar c : QString(" neue Wörter")) taste(f, c == ' ' ? Qt::Key_Space : Qt::Key_A, QString(c));
  const auto kapiteltext = [&] { return app::editor_text(l.zustand().navigation.kapitel_inhalt); };
  ASSERT_TRUE(warten_bis([&] { return kapiteltext().find(" neue Wörter") != std::string::npos; })) << kapiteltext();
  // The window title follows the state with a delay, so it is waited for before the exact
  // comparisons.
  ASSERT_TRUE(warten_bis([&] { return f.windowTitle().startsWith("● "); }));

  // The 12 words from before and the two typed ones.
  EXPECT_THAT(wortzahl(l.zustand()).value_or(""), ::testing::StartsWith("14 "));
  EXPECT_TRUE(zeigt(l.zustand(), "● Speichern"));
  EXPECT_EQ(f.windowTitle().toStdString(), "● Zandorel – buch");
  EXPECT_EQ(l.zustand().band.geaenderte_teile, std::set<std::string>{"teil-1"});
  EXPECT_TRUE(l.zustand().navigation.schreibbuchfuehrung.geaendert);

  f.close();
  EXPECT_TRUE(warten_bis([&] { return !f.isVisible(); }));
}

}  // namespace
