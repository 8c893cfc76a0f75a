// The manual and the about dialog in the real window, in each design family: F1 shows the manual;
// asking to quit with unsaved work while it is open puts the question below it, and Esc closes
// the manual and shows the question. The about dialog's "Homepage" goes to a stand-in xdg-open on
// a private PATH, "Handbuch" shows the manual over it. Each view is saved as a picture in the
// build folder (bildschirmfotos/), the "Zahlen" page too.
#include "gemeinsam/fenstertest.hpp"

#include <QImage>
#include <fmt/format.h>

#include "app/shell/einstellungen/nachrichten.hpp"
#include "app/version.hpp"

namespace {

namespace fs = std::filesystem;
using testhilfe::warten_bis;

class HilfeFenster : public testhilfe::Fenstertest, public ::testing::WithParamInterface<const char*> {
 protected:
  fs::path protokoll;

  void vor_dem_start() override {
    testhilfe::datei_schreiben(tmp / "konfig/zandorel/einstellungen.json",
                               fmt::format(R"({{"sprachpruefung": false, "autospeichern": false, "stil": "{}"}})", GetParam()));
    protokoll = tmp / "geoeffnet.txt";
    testhilfe::datei_schreiben(tmp / "bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + protokoll.string() + "'\n");
    fs::permissions(tmp / "bin/xdg-open", fs::perms::owner_all);
    umgebung.setzen("PATH", (tmp / "bin").string() + ":/usr/bin:/bin");
  }

  QWidget* gezeigt(std::string_view t) {
    auto* w = lebend_finden([&](const oberflaeche::Knoten& k) { return oberflaeche::knoten_text(k) == t; });
    return w && w->isVisibleTo(&l->fenster()) ? w : nullptr;
  }

  QWidget* knopf(std::string_view t) { return testhilfe::live_knopf(l->baum(), app::ansicht(l->zustand()), t); }

  void foto(std::string_view name) {
    warten_bis([] { return false; }, 300);  // the last frame drawn
    const fs::path ordner = fs::path(ZANDOREL_BAUORDNER) / "bildschirmfotos";
    fs::create_directories(ordner);
    const QImage bild = l->fenster().grab().toImage();
    EXPECT_FALSE(bild.isNull());
    bild.save(QString::fromStdString((ordner / fmt::format("{}-{}.png", name, GetParam())).string()));
  }
};

TEST_P(HilfeFenster, HandbuchMitF1UndEscZeigtDieWartendeFrage) {
  QWidget* editor = l->baum().finde("kapitel-editor");
  ASSERT_NE(editor, nullptr);
  x->klicken(*editor, QPoint(60, 40));
  ASSERT_TRUE(warten_bis([&] { return editor->hasFocus(); }));
  ASSERT_TRUE(x->tippen(U"Neu "));
  ASSERT_TRUE(warten_bis([&] { return app::ungespeichert(l->zustand()); }));

  x->taste(XK_F1);
  ASSERT_TRUE(warten_bis([&] { return gezeigt("Handbuch der Zandorel") != nullptr; }));
  EXPECT_NE(gezeigt("Esc schließt"), nullptr);
  foto("handbuch");

  // A press on a block of the manual changes nothing.
  const auto cursor = app::cursor_lesen(l->zustand().navigation.kapitel_inhalt);
  QWidget* absatz = lebend_finden([](const oberflaeche::Knoten& k) { return oberflaeche::knoten_text(k).starts_with("Ein Buch ist in Zandorel"); });
  ASSERT_NE(absatz, nullptr);
  x->klicken(*absatz, QPoint(20, absatz->height() / 2));
  warten_bis([] { return false; }, 200);
  EXPECT_TRUE(l->zustand().einstellungen.handbuch_offen);
  EXPECT_EQ(app::cursor_lesen(l->zustand().navigation.kapitel_inhalt), cursor);

  l->fenster().close();
  ASSERT_TRUE(warten_bis([&] { return l->zustand().dialoge.rueckfrage.has_value(); }));
  EXPECT_TRUE(l->fenster().isVisible());
  EXPECT_NE(gezeigt("Handbuch der Zandorel"), nullptr);
  EXPECT_EQ(gezeigt("Soll vor dem Beenden gespeichert werden?"), nullptr);

  x->taste(XK_Escape);
  ASSERT_TRUE(warten_bis([&] { return gezeigt("Soll vor dem Beenden gespeichert werden?") != nullptr; }));
  EXPECT_EQ(gezeigt("Handbuch der Zandorel"), nullptr);
}

TEST_P(HilfeFenster, UeberDialogOeffnetDieHomepageUndDasHandbuch) {
  ASSERT_TRUE(testhilfe::reiter_waehlen(*l, *x, "Zahlen", app::Bereich::Zahlen));
  ASSERT_TRUE(warten_bis([&] { return gezeigt("Statistik & Schreibtempo") != nullptr; }));
  foto("zahlen");

  // The palette and the help menu that open it are not in the window yet.
  l->senden(app::nachrichten::UeberDialogOeffnen{});
  ASSERT_TRUE(warten_bis([&] { return gezeigt("Version 1.6.0") != nullptr; }));
  foto("ueber");

  QWidget* homepage = knopf("Homepage");
  ASSERT_NE(homepage, nullptr);
  x->klicken(*homepage, homepage->rect().center());
  EXPECT_TRUE(warten_bis([&] { return testhilfe::datei_lesen(protokoll) == std::string(app::homepage) + "\n"; }, 10000))
      << (fs::exists(protokoll) ? testhilfe::datei_lesen(protokoll) : "nichts geöffnet");

  QWidget* handbuch = knopf("Handbuch");
  ASSERT_NE(handbuch, nullptr);
  x->klicken(*handbuch, handbuch->rect().center());
  ASSERT_TRUE(warten_bis([&] { return gezeigt("Handbuch der Zandorel") != nullptr; }));
  x->taste(XK_Escape);
  EXPECT_TRUE(warten_bis([&] { return !l->zustand().einstellungen.ueber_offen && !l->zustand().einstellungen.handbuch_offen; }));
  EXPECT_EQ(gezeigt("Version 1.6.0"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Designs, HilfeFenster, ::testing::Values("zandorel", "breeze", "fluent"));

}  // namespace
