// The confirmation dialog and the name dialog: buttons hand on their message, the universal
// close closes every dialog but the palette.
#include <gtest/gtest.h>

#include "app/shell/aktualisieren.hpp"
#include "app/shell/nachrichten/band.hpp"
#include "app/shell/nachrichten/dialoge.hpp"
#include "kern/lib/demo.hpp"

namespace {

namespace n = app::nachrichten;

app::Anwendung demo() {
  app::Anwendung a;
  a.offenes_buch = kern::demo_buch();
  a.aktueller_teil = a.offenes_buch.teile.front().id;
  a.aktuelles_kapitel = a.offenes_buch.teile.front().kapitel.front().id;
  return a;
}

TEST(Rueckfrage, KnopfDerEineNeueFrageOeffnetLaesstSieOffen) {
  auto a = demo();
  a.geaenderte_teile.insert(a.aktueller_teil);
  a.konfig.autospeichern = false;
  a.rueckfrage = app::Rueckfrage{"Erste", "", {{n::BeendenAngefragt{}, "Weiter", true}}};
  app::aktualisieren(a, n::RueckfrageKnopfGedrueckt{0});
  ASSERT_TRUE(a.rueckfrage);
  EXPECT_EQ(a.rueckfrage->titel, "Ungespeicherte Änderungen");
}

TEST(Rueckfrage, KnopfAusserhalbSchliesstNur) {
  auto a = demo();
  a.rueckfrage = app::Rueckfrage{"Frage", "", {{n::Beenden{}, "Verwerfen", false}}};
  const auto aufgabe = app::aktualisieren(a, n::RueckfrageKnopfGedrueckt{1});
  EXPECT_FALSE(a.rueckfrage);
  EXPECT_TRUE(std::holds_alternative<oberflaeche::AufgabeKern::Keine>(aufgabe.k.art));
}

TEST(Rueckfrage, SchliessenLaesstPaletteUndMenueOffen) {
  auto a = demo();
  a.zeitleiste_panel = std::make_unique<app::Zeitleiste>();
  a.namensdialog = app::Namensdialog{};
  a.suchleiste_offen = a.ueber_offen = a.handbuch_offen = true;
  a.buchdaten_formular = kern::BandMetadaten{};
  a.befehlspalette = app::Befehlspalette{"spe", 1};
  a.kontextmenue = app::Kontextmenue{app::KapitelMenue{"k"}};
  app::aktualisieren(a, n::RueckfrageSchliessen{});
  EXPECT_FALSE(a.zeitleiste_panel || a.namensdialog || a.buchdaten_formular);
  EXPECT_FALSE(a.suchleiste_offen || a.ueber_offen || a.handbuch_offen);
  EXPECT_TRUE(a.befehlspalette && a.kontextmenue);
}

TEST(Namensdialog, EingabeOhneDialogAendertNichts) {
  auto a = demo();
  app::aktualisieren(a, n::NamensdialogEingabe{"Titel"});
  app::aktualisieren(a, n::TypstTeilWaehlen{true});
  EXPECT_FALSE(a.namensdialog);
}

TEST(Namensdialog, OeffnerSchliessenDiePaletteUndFokussierenDieEingabe) {
  struct Fall {
    app::Nachricht oeffner;
    app::NamensdialogArt art;
    bool mit_titel;
  };
  const std::vector<Fall> faelle = {{n::NeuesKapitelDialog{}, app::NamensdialogArt::NeuesKapitel, false},
                                    {n::NeuerTeilDialog{}, app::NamensdialogArt::NeuerTeil, false},
                                    {n::UmbenennenDialog{}, app::NamensdialogArt::KapitelUmbenennen, true},
                                    {n::TeilUmbenennenDialog{}, app::NamensdialogArt::TeilUmbenennen, true}};
  for (const Fall& f : faelle) {
    auto a = demo();
    a.befehlspalette = app::Befehlspalette{};
    a.namensdialog = app::Namensdialog{"alt", true, app::NamensdialogArt::NeuerTeil};
    const auto aufgabe = app::aktualisieren(a, f.oeffner);
    ASSERT_TRUE(a.namensdialog);
    EXPECT_EQ(a.namensdialog->art, f.art);
    EXPECT_FALSE(a.namensdialog->typst);
    EXPECT_FALSE(a.befehlspalette);
    const std::string titel = f.art == app::NamensdialogArt::TeilUmbenennen ? a.offenes_buch.teile.front().titel
                                                                             : a.offenes_buch.teile.front().kapitel.front().titel;
    EXPECT_EQ(a.namensdialog->eingabe, f.mit_titel ? titel : "");
    const auto* fokus = std::get_if<oberflaeche::AufgabeKern::Fokus>(&aufgabe.k.art);
    ASSERT_NE(fokus, nullptr);
    EXPECT_EQ(fokus->id, "dialog-eingabe");
  }
}

TEST(Namensdialog, UmbenennenOhneKapitelOeffnetNichts) {
  auto a = demo();
  a.aktuelles_kapitel = "gibt-es-nicht";
  app::aktualisieren(a, n::UmbenennenDialog{});
  EXPECT_FALSE(a.namensdialog);
}

}  // namespace
