// The settings page in the real window: Strg+, opens it, a click on "Editor" and on the toggle
// "Helles Erscheinungsbild" turns the window light and writes einstellungen.json, "Fertig" closes
// the page; on "Werkzeuge" a typed Ghostscript folder reaches the file and the Java instructions
// copy their command to the clipboard; on "Tastenkürzel" "Leeren" and "Standard" change a
// command's shortcut in the file and on the page.
#include <gtest/gtest.h>

#include "gemeinsam/fenstertest.hpp"

#include <QClipboard>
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

  // The stored shortcut of a command, none without an entry.
  std::optional<std::string> taste(const std::string& befehl) {
    const auto j = gespeichert();
    if (!j.is_object() || !j.contains("tasten") || !j["tasten"].contains(befehl)) return std::nullopt;
    return j["tasten"][befehl].get<std::string>();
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

  void oeffnen(std::string_view reiter) {
    x->taste(XK_comma, {XK_Control_L});
    ASSERT_TRUE(warten_bis([&] { return knopf(reiter) != nullptr; }));
    klicken(knopf(reiter));
  }

  oberflaeche::Lebend* knopf(std::string_view t) { return testhilfe::live_knopf(l->baum(), app::ansicht(l->zustand()), t); }

  // The tools' findings change the page's rows when they come: a widget found before they are
  // laid out can have moved when the click reaches it.
  bool befunde_abwarten() {
    if (!warten_bis([&] { return l->zustand().einstellungen.werkzeugstand.geprueft; }, 60000)) return false;
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    return true;
  }

  // Turns the mouse wheel over the page until the widget lies inside its scroll area.
  bool ins_bild(QWidget& w) { return x->ins_bild(l->fenster(), w, 200, 160); }

  // The live button labelled b in the same row as the text t.
  oberflaeche::Lebend* knopf_neben(std::string_view t, std::string_view b) {
    const auto e = app::ansicht(l->zustand());
    const auto f = oberflaeche::finde_text(e, t);
    if (!f) return nullptr;
    oberflaeche::Fund<app::Nachricht> k{{f->pfad.begin(), f->pfad.end() - 1}};
    const oberflaeche::Knoten& zeile = *k.pfad.back();
    k.pfad.pop_back();
    const bool da = oberflaeche::detail::suchen(zeile, k.pfad, [&](const oberflaeche::Knoten& n) {
      return n.art == oberflaeche::Art::Knopf && oberflaeche::alle_texte(n) == b;
    });
    return da ? testhilfe::lebend_zu(l->baum(), k) : nullptr;
  }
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

TEST_F(EinstellungenFenster, WerkzeugeGhostscriptOrdnerUndJavaAnleitung) {
  oeffnen("Werkzeuge");
  ASSERT_TRUE(befunde_abwarten());
  oberflaeche::Lebend* feld = nullptr;
  ASSERT_TRUE(warten_bis([&] {
    return (feld = textfeld("z. B. /usr/local/gs")) != nullptr;
  }));
  klicken(feld);
  ASSERT_TRUE(x->tippen(U"/opt/g s"));
  ASSERT_TRUE(warten_bis([&] { return gespeichert().value("gs_ordner", "") == "/opt/g s"; })) << gespeichert().dump();
  ASSERT_TRUE(befunde_abwarten());  // the folder is probed again

  oberflaeche::Lebend* info = nullptr;
  ASSERT_TRUE(warten_bis([&] { return (info = knopf_neben("Java", "ⓘ")) != nullptr; }));
  ASSERT_TRUE(ins_bild(*info));
  klicken(info);
  ASSERT_TRUE(warten_bis([&] { return l->zustand().bedienung.einstellungen_seite->anleitung == 7; }));
  oberflaeche::Lebend* kopieren = nullptr;
  ASSERT_TRUE(warten_bis([&] { return (kopieren = knopf_neben("java -version", "Kopieren")) != nullptr; }));
  ASSERT_TRUE(ins_bild(*kopieren));
  klicken(kopieren);
  EXPECT_TRUE(warten_bis([&] { return QGuiApplication::clipboard()->text() == "java -version"; }))
      << QGuiApplication::clipboard()->text().toStdString();
}

TEST_F(EinstellungenFenster, TastenkuerzelLeerenUndZuruecksetzen) {
  oeffnen("Tastenkürzel");
  oberflaeche::Lebend* leeren = nullptr;
  ASSERT_TRUE(warten_bis([&] { return (leeren = knopf_neben("Speichern", "Leeren")) != nullptr; }));
  klicken(leeren);
  ASSERT_TRUE(warten_bis([&] { return taste("speichern") == ""; })) << gespeichert().dump();
  EXPECT_TRUE(knopf_neben("nicht belegt", "Leeren") != nullptr);
  klicken(knopf_neben("Speichern", "Standard"));
  EXPECT_TRUE(warten_bis([&] { return !taste("speichern"); })) << gespeichert().dump();
}

}  // namespace
