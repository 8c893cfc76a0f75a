// The program's real window on the virtual display in the Zandorel design, dark and light: the
// top and status bars show the design's colours where the view puts them. With
// ZANDOREL_BILDSCHIRMFOTOS set to a folder, each picture is kept there to be looked at.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>
#include <cstdlib>
#include <fmt/format.h>

#include "app/main/ansicht.hpp"
#include "app/design/design.hpp"
#include "app/ui/zusatz/bausteine.hpp"
#include "app/main/statusdaten.hpp"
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

bool nahe(QColor a, oberflaeche::Farbe f) {
  const QColor b = QColor::fromRgbF(f.r, f.g, f.b);
  return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 && std::abs(a.blue() - b.blue()) <= 2;
}

TEST(Hauptfenster, ZandorelDunkelUndHell) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "keine Anzeige";
  testhilfe::qt_anwendung().setQuitOnLastWindowClosed(false);
  for (bool hell : {false, true}) {
    testhilfe::TempOrdner tmp;
    testhilfe::datei_schreiben(tmp / "konfig/zandorel/einstellungen.json",
                               fmt::format(R"({{"hell": {}, "stil": "zandorel", "sprachpruefung": false}})", hell));
    auto l = testhilfe::programm_starten(tmp.pfad());
    ASSERT_TRUE(l);
    auto& f = l->fenster();
    ASSERT_EQ(app::darstellung().hell, hell);
    const auto& farben = app::aktuelle_farben();
    QImage bild;
    // The widget draws itself into the picture, so other windows on the display cannot cover it.
    EXPECT_TRUE(warten_bis([&] {
      QApplication::processEvents();
      bild = f.grab().toImage();
      return !bild.isNull() && nahe(bild.pixelColor(bild.width() - 3, 3), farben.flaeche) &&
             nahe(bild.pixelColor(bild.width() - 3, bild.height() - 3), farben.leiste);
    })) << (hell ? "hell" : "dunkel");
    if (const char* ordner = std::getenv("ZANDOREL_BILDSCHIRMFOTOS"))
      bild.save(QString::fromStdString(fmt::format("{}/hauptfenster-{}.png", ordner, hell ? "hell" : "dunkel")));

    // A press on a tab of the live window switches the page, and the status bar follows.
    oberflaeche::Lebend* bauen = testhilfe::live_knopf(l->baum(), app::ansicht(l->zustand()), "Bauen");
    ASSERT_NE(bauen, nullptr);
    klicken(bauen);
    EXPECT_TRUE(warten_bis([&] { return l->zustand().navigation.bereich == app::Bereich::Bauen; }));
    EXPECT_FALSE(oberflaeche::finde_text_teil(app::ansicht(l->zustand()), "Spalte"));
    f.close();
    EXPECT_TRUE(warten_bis([&] { return !f.isVisible(); }));
  }
}

void bild_ablegen(QWidget& f, const std::string& name) {
  if (const char* ordner = std::getenv("ZANDOREL_BILDSCHIRMFOTOS"))
    f.grab().toImage().save(QString::fromStdString(fmt::format("{}/{}.png", ordner, name)));
}

// A volume on disk: choose its second chapter in the chapter list, type a word into the editor,
// and the status bar and the top bar show the new count and the unsaved mark.
TEST(Hauptfenster, KapitelWaehlenTippenUndDieLeistenFolgen) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "keine Anzeige";
  testhilfe::qt_anwendung().setQuitOnLastWindowClosed(false);
  testhilfe::TempOrdner tmp;
  testhilfe::datei_schreiben(tmp / "buch/teil-1.md",
                             "# Erster Teil\n\n## Kapitel [eins]: Anfang\n\nEin Satz.\n\n"
                             "## Kapitel [zwei]: Fortsetzung\n\nZwei Worte hier.\n");
  testhilfe::datei_schreiben(tmp / "konfig/zandorel/letzter-ordner", (tmp / "buch").string());
  testhilfe::datei_schreiben(tmp / "konfig/zandorel/einstellungen.json",
                             R"({"stil": "zandorel", "autospeichern": false, "sprachpruefung": false})");
  auto l = testhilfe::programm_starten(tmp.pfad());
  ASSERT_TRUE(l);
  auto& f = l->fenster();
  ASSERT_EQ(l->zustand().navigation.aktuelles_kapitel, "eins");
  EXPECT_TRUE(oberflaeche::finde_text(app::ansicht(l->zustand()), "Gespeichert"));

  oberflaeche::Lebend* zweites = testhilfe::live_knopf(l->baum(), app::ansicht(l->zustand()), "Fortsetzung");
  ASSERT_NE(zweites, nullptr);
  klicken(zweites);
  ASSERT_TRUE(warten_bis([&] { return l->zustand().navigation.aktuelles_kapitel == "zwei"; }));
  const std::uint64_t vorher = app::statusleisten_daten(l->zustand()).woerter;
  EXPECT_EQ(vorher, 7u);

  QWidget* editor = l->baum().finde("kapitel-editor");
  ASSERT_NE(editor, nullptr);
  // A click gives the editor the focus; Ctrl+Home puts the cursor at the start of the text.
  klicken(editor);
  QKeyEvent anfang(QEvent::KeyPress, Qt::Key_Home, Qt::ControlModifier);
  QApplication::sendEvent(editor, &anfang);
  for (const QChar c : QString("Neu ")) {
    QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(editor, &druck);
    QApplication::processEvents();
  }
  ASSERT_TRUE(warten_bis([&] { return app::statusleisten_daten(l->zustand()).woerter == vorher + 1; }));
  const auto e = app::ansicht(l->zustand());
  EXPECT_TRUE(oberflaeche::finde_text(e, "● Speichern"));
  EXPECT_TRUE(oberflaeche::finde_text(e, "Ungespeichert"));
  EXPECT_TRUE(oberflaeche::finde_text(e, fmt::format("8 / {} Wörter", app::zahl_gruppiert(2000))));
  EXPECT_TRUE(oberflaeche::finde_text(e, "Zeile 1, Spalte 5"));
  QApplication::processEvents();
  bild_ablegen(f, "hauptfenster-getippt");
  l.reset();
}

}  // namespace
