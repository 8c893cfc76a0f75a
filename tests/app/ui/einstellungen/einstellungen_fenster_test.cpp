// The settings page in the real window: Strg+, opens it, a click on "Editor" and on the toggle
// "Helles Erscheinungsbild" turns the window light and writes einstellungen.json, "Fertig" closes
// the page.
#include <gtest/gtest.h>

#include "gemeinsam/fenstertest.hpp"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <fstream>
#include <nlohmann/json.hpp>

#include "plattform/oberflaeche/lebend.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace {

using testhilfe::warten_bis;

class EinstellungenFenster : public testhilfe::Fenstertest {
 protected:
  nlohmann::json gespeichert() {
    std::ifstream datei(tmp / "konfig/zandorel/einstellungen.json");
    return nlohmann::json::parse(datei, nullptr, false);
  }

  // The window as the screen shows it, at a point of the darkened backdrop.
  QRgb bildpunkt() {
    const QImage bild = QGuiApplication::primaryScreen()->grabWindow(l->fenster().winId()).toImage();
    return bild.pixel(8, bild.height() / 2);
  }

  oberflaeche::Lebend* umschalter(std::string_view beschriftung) {
    return lebend_finden([&](const oberflaeche::Knoten& k) {
      const auto* u = std::get_if<oberflaeche::UmschalterDaten>(&k.daten);
      return u && u->beschriftung == beschriftung;
    });
  }

  void klicken(oberflaeche::Lebend* w) { x->klicken(*w, w->rect().center()); }
};

TEST_F(EinstellungenFenster, HellesErscheinungsbildPerKlick) {
  ASSERT_FALSE(l->zustand().konfig.hell);
  x->taste(XK_comma, {XK_Control_L});
  ASSERT_TRUE(warten_bis([&] { return l->zustand().bedienung.einstellungen_seite.has_value(); }));
  ASSERT_TRUE(warten_bis([&] { return testhilfe::live_knopf(l->baum(), app::ansicht(l->zustand()), "Editor") != nullptr; }));
  const QRgb dunkel = bildpunkt();

  klicken(testhilfe::live_knopf(l->baum(), app::ansicht(l->zustand()), "Editor"));
  oberflaeche::Lebend* hell = nullptr;
  ASSERT_TRUE(warten_bis([&] { return (hell = umschalter("Helles Erscheinungsbild (sonst dunkel)")) != nullptr; }));
  klicken(hell);
  ASSERT_TRUE(warten_bis([&] { return gespeichert().value("hell", false); })) << gespeichert().dump();
  EXPECT_TRUE(l->zustand().konfig.hell);
  EXPECT_TRUE(warten_bis([&] { return bildpunkt() != dunkel; }));
  EXPECT_GT(qGray(bildpunkt()), qGray(dunkel));

  klicken(testhilfe::live_knopf(l->baum(), app::ansicht(l->zustand()), "Fertig"));
  EXPECT_TRUE(warten_bis([&] { return !l->zustand().bedienung.einstellungen_seite; }));
}

}  // namespace
