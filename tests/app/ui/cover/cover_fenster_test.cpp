// The cover page in the real window, with keys and clicks from the X server: choosing "Cover"
// shows a preview, typing a title saves cover.json and the preview shows the new text.
#include <gtest/gtest.h>

#include "gemeinsam/xeingabe.hpp"

#include "gemeinsam/fenstertest.hpp"

#include <QApplication>
#include <QImage>

#include <string>

#include "app/main/ansicht.hpp"
#include "gemeinsam/fensterhilfe.hpp"
#include "gemeinsam/programmstart.hpp"
#include "gemeinsam/qt_anwendung.hpp"
#include "gemeinsam/temp_ordner.hpp"

namespace {

using testhilfe::warten_bis;

TEST(CoverFenster, TitelTippenAendertVorschauUndCoverJson) {
  if (!testhilfe::eigene_anzeige()) GTEST_SKIP() << "keine eigene Anzeige (Xvfb fehlt oder Qt läuft schon)";
  // Qt ends its event loop by default once the last window closes. Turned off here, the f.close()
  // at the end asks for no quit, and the next test in this process can open a window of its own.
  testhilfe::qt_anwendung().setQuitOnLastWindowClosed(false);
  testhilfe::TempOrdner tmp;
  testhilfe::datei_schreiben(tmp / "buch/teil-1.md", "# Teil\n\n## Kapitel [k]: Kapitel\n\nText.\n");
  // The test opens no folder itself, so the book has to come from this file. It holds the path of
  // "buch" and must be written before programm_starten.
  testhilfe::datei_schreiben(tmp / "konfig/zandorel/letzter-ordner", (tmp / "buch").string());
  testhilfe::datei_schreiben(tmp / "konfig/zandorel/einstellungen.json",
                             R"({"stil": "zandorel", "sprachpruefung": false})");
  auto l = testhilfe::programm_starten(tmp.pfad());
  ASSERT_TRUE(l);
  auto& f = l->fenster();
  testhilfe::XEingabe x;
  ASSERT_TRUE(x.bereit());
  ASSERT_TRUE(x.fokus(f));

  ASSERT_TRUE(testhilfe::reiter_waehlen(*l, x, "Cover", app::Bereich::Cover));
  // The first preview may take up to 30 s. If it does not come, the failure prints the page's own
  // message.
  ASSERT_TRUE(warten_bis([&] { return l->zustand().cover.cover_vorschau.has_value(); }, 30000))
      << l->zustand().cover.cover_meldung;
  // pixel is dereferenced further down, so this keeps the handle to the first picture and not a
  // picture as such. The comparison after typing needs the old pixels through it.
  const auto vorher = l->zustand().cover.cover_vorschau->pixel;

  QWidget* titel = l->baum().finde("cover-feld-0");
  ASSERT_NE(titel, nullptr);
  x.klicken(*titel, titel->rect().center());
  ASSERT_TRUE(warten_bis([&] { return titel->hasFocus(); }));
  // The click may leave the caret inside an existing title. End moves it behind the last
  // character, so that "Neu" is appended and ends_with can hold.
  x.taste(XK_End);
  ASSERT_TRUE(x.tippen(U"Neu"));
  ASSERT_TRUE(warten_bis([&] { return l->zustand().cover.cover_daten.titel.ends_with("Neu"); })) << l->zustand().cover.cover_daten.titel;
  // The closing quote in the search text ties "Neu" to the end of a JSON string. The file is read
  // once without waiting, so it has to be on disk by the time the state holds the title.
  EXPECT_NE(testhilfe::datei_lesen(tmp / "buch/.zandorel/cover.json").find("Neu\""), std::string::npos);
  ASSERT_TRUE(warten_bis(
      [&] {
        // The preview may be absent at a poll, hence the check of b first. Differing handles are
        // not enough: the contents must differ too, so a redraw with the same pixels does not
        // count as the new title.
        const auto& b = l->zustand().cover.cover_vorschau;
        return b && b->pixel != vorher && *b->pixel != *vorher;
      },
      30000));
  EXPECT_TRUE(l->zustand().cover.cover_graubild.has_value());
  f.close();
  EXPECT_TRUE(warten_bis([&] { return !f.isVisible(); }));
}

// A volume with its own cover.png: the colour preview shows that file, and the page says so
// until a background image of the designer is chosen.
TEST(CoverFenster, FertigesCoverPngWirdGenannt) {
  if (!testhilfe::eigene_anzeige()) GTEST_SKIP() << "keine eigene Anzeige (Xvfb fehlt oder Qt läuft schon)";
  testhilfe::qt_anwendung().setQuitOnLastWindowClosed(false);
  testhilfe::TempOrdner tmp;
  testhilfe::datei_schreiben(tmp / "buch/teil-1.md", "# Teil\n\n## Kapitel [k]: Kapitel\n\nText.\n");
  QImage bild(100, 160, QImage::Format_RGB32);
  bild.fill(Qt::red);
  // The picture must lie in the book folder before the program starts. Its red is not examined
  // here; the test looks for the page's sentence about the file.
  ASSERT_TRUE(bild.save(QString::fromStdString((tmp / "buch/cover.png").string()), "PNG"));
  testhilfe::datei_schreiben(tmp / "konfig/zandorel/letzter-ordner", (tmp / "buch").string());
  testhilfe::datei_schreiben(tmp / "konfig/zandorel/einstellungen.json", R"({"sprachpruefung": false})");
  auto l = testhilfe::programm_starten(tmp.pfad());
  ASSERT_TRUE(l);
  testhilfe::XEingabe x;
  ASSERT_TRUE(x.bereit());
  ASSERT_TRUE(x.fokus(l->fenster()));
  ASSERT_TRUE(testhilfe::reiter_waehlen(*l, x, "Cover", app::Bereich::Cover));
  const std::string hinweis = "Die Vorschau zeigt das fertige cover.png aus dem Bandordner.";
  // Builds the element tree afresh from the state at every poll instead of reading live widgets.
  // The tree is a temporary, so nothing but has_value() is taken from the find.
  const auto gezeigt = [&] {
    const auto f = oberflaeche::finde_text_teil(app::ansicht(l->zustand()), hinweis);
    return f.has_value();
  };
  EXPECT_TRUE(warten_bis(gezeigt, 30000)) << l->zustand().cover.cover_meldung;
  l->fenster().close();
}

}  // namespace
