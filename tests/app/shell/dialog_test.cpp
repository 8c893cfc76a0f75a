// The confirmation dialog and the name dialog: buttons hand on their message, the universal
// close closes every dialog but the palette.
#include <gtest/gtest.h>

#include "app/shell/aktualisieren.hpp"
#include "app/shell/band/nachrichten.hpp"
#include "app/shell/dialoge/nachrichten.hpp"
#include "kern/lib/demo.hpp"

namespace {

namespace n = app::nachrichten;

// Drives app::aktualisieren directly on an app::Anwendung, without a window, and checks the dialog
// state it leaves behind. Each test takes its own state from demo(), which loads the demo book and
// selects its first part and that part's first chapter. It then sets dialog fields by hand, sends
// messages and reads the state or the returned task. The selection matters, because the rename
// dialogs take their text from it; front() also needs the demo book to have a part with a chapter.
app::Anwendung demo() {
  app::Anwendung a;
  a.band.offenes_buch = kern::demo_buch();
  a.navigation.aktueller_teil = a.band.offenes_buch.teile.front().id;
  a.navigation.aktuelles_kapitel = a.band.offenes_buch.teile.front().kapitel.front().id;
  return a;
}

TEST(Rueckfrage, KnopfDerEineNeueFrageOeffnetLaesstSieOffen) {
  auto a = demo();
  // A changed part with autosave off is the state in which the quit request asks, so the button's
  // own message puts up a second question.
  a.band.geaenderte_teile.insert(a.navigation.aktueller_teil);
  a.konfig.autospeichern = false;
  a.dialoge.rueckfrage = app::Rueckfrage{"Erste", "", {{n::BeendenAngefragt{}, "Weiter", true}}};
  app::aktualisieren(a, n::RueckfrageKnopfGedrueckt{0});
  ASSERT_TRUE(a.dialoge.rueckfrage);
  // The title tells the new question from "Erste". If the old question were cleared after the
  // button's message had been handled, the new one would be wiped out with it.
  EXPECT_EQ(a.dialoge.rueckfrage->titel, "Ungespeicherte Änderungen");
}

TEST(Rueckfrage, KnopfAusserhalbSchliesstNur) {
  auto a = demo();
  a.dialoge.rueckfrage = app::Rueckfrage{"Frage", "", {{n::Beenden{}, "Verwerfen", false}}};
  // The question has one button, so index 0 is the only valid one and 1 is the first past the end.
  // The question still closes, but no task comes back, so the quit message was not handed on.
  const auto aufgabe = app::aktualisieren(a, n::RueckfrageKnopfGedrueckt{1});
  EXPECT_FALSE(a.dialoge.rueckfrage);
  EXPECT_TRUE(std::holds_alternative<oberflaeche::AufgabeKern::Keine>(aufgabe.k.art));
}

TEST(Rueckfrage, SchliessenLaesstPaletteUndMenueOffen) {
  auto a = demo();
  a.zeitleiste.zeitleiste_panel = std::make_unique<app::Zeitleiste>();
  a.dialoge.namensdialog = app::Namensdialog{};
  a.korrektur.suchleiste_offen = a.einstellungen.ueber_offen = a.einstellungen.handbuch_offen = true;
  a.einstellungen.buchdaten_formular = kern::BandMetadaten{};
  a.bedienung.befehlspalette = app::Befehlspalette{"spe", 1};
  a.bedienung.kontextmenue = app::Kontextmenue{app::KapitelMenue{"k"}};
  // No confirmation is open here; the message must close the other dialogs all the same.
  app::aktualisieren(a, n::RueckfrageSchliessen{});
  EXPECT_FALSE(a.zeitleiste.zeitleiste_panel || a.dialoge.namensdialog || a.einstellungen.buchdaten_formular);
  EXPECT_FALSE(a.korrektur.suchleiste_offen || a.einstellungen.ueber_offen || a.einstellungen.handbuch_offen);
  EXPECT_TRUE(a.bedienung.befehlspalette && a.bedienung.kontextmenue);
}

TEST(Namensdialog, EingabeOhneDialogAendertNichts) {
  auto a = demo();
  // With no dialog open there is nothing to hold the text or the Typst choice, and neither message
  // may create a dialog for it.
  app::aktualisieren(a, n::NamensdialogEingabe{"Titel"});
  app::aktualisieren(a, n::TypstTeilWaehlen{true});
  EXPECT_FALSE(a.dialoge.namensdialog);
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
    a.bedienung.befehlspalette = app::Befehlspalette{};
    // A leftover dialog with text and the Typst flag set shows that an opener replaces the whole
    // dialog. For NeuerTeil the kind already matches, so there only the text and the flag prove
    // it.
    a.dialoge.namensdialog = app::Namensdialog{"alt", true, app::NamensdialogArt::NeuerTeil};
    const auto aufgabe = app::aktualisieren(a, f.oeffner);
    ASSERT_TRUE(a.dialoge.namensdialog);
    EXPECT_EQ(a.dialoge.namensdialog->art, f.art);
    EXPECT_FALSE(a.dialoge.namensdialog->typst);
    EXPECT_FALSE(a.bedienung.befehlspalette);
    const kern::Teil& teil = a.band.offenes_buch.teile.front();
    // Worked out for all four cases, but compared only where mit_titel is set; the two openers for
    // new items must start with an empty input.
    const std::string titel = f.art == app::NamensdialogArt::TeilUmbenennen ? teil.titel : teil.kapitel.front().titel;
    EXPECT_EQ(a.dialoge.namensdialog->eingabe, f.mit_titel ? titel : "");
    const auto* fokus = std::get_if<oberflaeche::AufgabeKern::Fokus>(&aufgabe.k.art);
    ASSERT_NE(fokus, nullptr);
    EXPECT_EQ(fokus->id, "dialog-eingabe");
  }
}

TEST(Namensdialog, UmbenennenOhneKapitelOeffnetNichts) {
  auto a = demo();
  // An id that matches no chapter leaves nothing to rename, so the opener must not show an empty
  // dialog.
  a.navigation.aktuelles_kapitel = "gibt-es-nicht";
  app::aktualisieren(a, n::UmbenennenDialog{});
  EXPECT_FALSE(a.dialoge.namensdialog);
}

}  // namespace
