// The way of a key: the command table's messages, which presses the window takes before the
// focused widget, and the running program with real keys and clicks through the X server on a
// German layout, its effects checked in the editor's text and in the part file on disk.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QClipboard>
#include <Qt>
#include <string>

#include "app/befehle/befehle.hpp"
#include "app/editor/inhalt.hpp"
#include "app/main/ansicht.hpp"
#include "app/shell/bedienung/befehl_nachricht.hpp"
#include "app/shell/band/nachrichten.hpp"
#include "app/shell/bedienung/nachrichten.hpp"
#include "app/shell/dialoge/nachrichten.hpp"
#include "app/shell/einstellungen/nachrichten.hpp"
#include "app/shell/korrektur/nachrichten.hpp"
#include "app/shell/navigation/nachrichten.hpp"
#include "app/shell/sprache/nachrichten.hpp"
#include "app/shell/struktur/nachrichten.hpp"
#include "app/shell/zeitleiste/nachrichten.hpp"
#include "app/shell/bedienung/tastatur.hpp"
#include "kern/lib/demo.hpp"
#include "gemeinsam/fensterhilfe.hpp"
#include "gemeinsam/programmstart.hpp"
#include "gemeinsam/qt_anwendung.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "gemeinsam/xeingabe.hpp"

namespace {

namespace n = app::nachrichten;
using Art = oberflaeche::Tastendruck::Art;
using testhilfe::warten_bis;

// Follows a key press through three stages: which command it means, whether the window or the
// focused widget gets it, and what the command does. The first tests run without a window; they
// call befehl_nachricht, fenstervorrang and befehl_zur_taste directly or send n::Tastatur through
// app::aktualisieren. The Tastenweg tests start the program and send real X events, so they wait
// with warten_bis until an effect shows in the state. A shortcut comes from the command table
// unless the tasten map of the settings holds another, where an empty string means none.
TEST(Befehlsnachricht, JederBefehlDerTabelleWirdZuSeinerNachricht) {
  const std::pair<std::string_view, app::Artkennung> tabelle[] = {
      {"palette", app::artkennung<n::BefehlspaletteOeffnen>},
      {"speichern", app::artkennung<n::Speichern>},
      {"ordner", app::artkennung<n::OrdnerOeffnen>},
      {"pruefen", app::artkennung<n::SprachpruefungStarten>},
      {"verlauf", app::artkennung<n::ZeitleisteOeffnen>},
      {"suche", app::artkennung<n::SucheOeffnen>},
      {"suche_buch", app::artkennung<n::SucheOeffnen>},
      {"suche_weiter", app::artkennung<n::SuchtrefferSpringen>},
      {"suche_zurueck", app::artkennung<n::SuchtrefferSpringen>},
      {"einstellungen", app::artkennung<n::EinstellungenOeffnen>},
      {"einstellungen2", app::artkennung<n::EinstellungenOeffnen>},
      {"handbuch", app::artkennung<n::HandbuchOeffnen>},
      {"vorschau", app::artkennung<n::VorschauUmschalten>},
      {"seitenleiste", app::artkennung<n::SeitenleistenUmschalten>},
      {"inspektor", app::artkennung<n::DetailsUmschalten>},
      {"fokus", app::artkennung<n::FokusModusUmschalten>},
      {"schreibmaschine", app::artkennung<n::SchreibmaschineSetzen>},
      {"neues_kapitel", app::artkennung<n::NeuesKapitelDialog>},
      {"umbenennen", app::artkennung<n::UmbenennenDialog>},
      {"kapitel_hoch", app::artkennung<n::KapitelVerschieben>},
      {"kapitel_runter", app::artkennung<n::KapitelVerschieben>},
      {"kapitel_zurueck", app::artkennung<n::KapitelBlaettern>},
      {"kapitel_weiter", app::artkennung<n::KapitelBlaettern>},
      {"bereich1", app::artkennung<n::BereichWaehlen>},
      {"bereich2", app::artkennung<n::BereichWaehlen>},
      {"bereich3", app::artkennung<n::BereichWaehlen>},
      {"bereich4", app::artkennung<n::BereichWaehlen>},
      {"bereich5", app::artkennung<n::BereichWaehlen>},
  };
  // Equal lengths keep the loop's index valid in both tables, and a command added without an
  // expected message here fails at once.
  ASSERT_EQ(std::size(tabelle), app::BEFEHLE.size());
  for (std::size_t i = 0; i < app::BEFEHLE.size(); ++i) {
    // Position and id must agree, so the order of the command table is part of the check.
    ASSERT_EQ(app::BEFEHLE[i].id, tabelle[i].first);
    const auto nachricht = app::befehl_nachricht(tabelle[i].first, false);
    ASSERT_TRUE(nachricht) << tabelle[i].first;
    EXPECT_EQ(nachricht->art(), tabelle[i].second) << tabelle[i].first;
  }
  EXPECT_FALSE(app::befehl_nachricht("unbekannt", false));
  // Several commands share a message type, which the loop cannot tell apart. These lines check the
  // payload: scope, direction or page.
  EXPECT_TRUE(app::befehl_nachricht("suche_buch", false)->als<n::SucheOeffnen>()->alle_baende);
  EXPECT_EQ(app::befehl_nachricht("suche_zurueck", false)->als<n::SuchtrefferSpringen>()->schritt, -1);
  EXPECT_EQ(app::befehl_nachricht("kapitel_hoch", false)->als<n::KapitelVerschieben>()->richtung, -1);
  EXPECT_EQ(app::befehl_nachricht("kapitel_weiter", false)->als<n::KapitelBlaettern>()->schritt, 1);
  EXPECT_EQ(app::befehl_nachricht("bereich5", false)->als<n::BereichWaehlen>()->bereich, app::Bereich::Cover);
  // For the typewriter command the second argument is the current setting, and the message carries
  // its opposite.
  EXPECT_FALSE(app::befehl_nachricht("schreibmaschine", true)->als<n::SchreibmaschineSetzen>()->an);
}

// Leaves the kind of event at its default, a press. There is no parameter for the logo key, so a
// test that needs it sets meta afterwards.
oberflaeche::Tastendruck druck(int taste, bool strg = false, bool alt = false, bool umschalt = false) {
  return {.taste = taste, .strg = strg, .alt = alt, .umschalt = umschalt};
}

TEST(Fenstervorrang, DieKuerzelDerBefehleGehenVorDemWidget) {
  app::Anwendung a;
  struct Fall {
    oberflaeche::Tastendruck taste;
    // The expected answer: true if the window takes the key, false if the focused widget keeps it.
    bool fenster;
  } const faelle[] = {
      {druck(Qt::Key_S, true), true},           {druck(Qt::Key_S), false},
      {druck(Qt::Key_C, true), false},          {druck(Qt::Key_A, true), false},
      {druck(Qt::Key_Down, false, true), true}, {druck(Qt::Key_Down), false},
      {druck(Qt::Key_End, true, false, true), false}, {druck(Qt::Key_F3, false, false, true), true},
      {druck(Qt::Key_F11), true},               {druck(Qt::Key_Escape), false},
      {druck(Qt::Key_Tab), false},              {druck(Qt::Key_Shift, false, false, true), false},
  };
  // The state is passed in here, and the later checks ask for a new function after every change to
  // the settings.
  const auto vorrang = app::fenstervorrang(a);
  for (const auto& f : faelle) EXPECT_EQ(vorrang(f.taste), f.fenster) << f.taste.taste;

  // Without its shortcut Strg+S is the widget's; a recorded one belongs to the window.
  a.konfig.tasten["speichern"] = "";
  // Strg+C was left to the widget in the table above; once a command is set to it, the window
  // takes it.
  a.konfig.tasten["palette"] = "Strg+C";
  EXPECT_FALSE(app::fenstervorrang(a)(druck(Qt::Key_S, true)));
  EXPECT_TRUE(app::fenstervorrang(a)(druck(Qt::Key_C, true)));
  // A hand-edited shortcut on a key that writes text is the window's only with the logo key.
  a.konfig.tasten["palette"] = "K";
  a.konfig.tasten["verlauf"] = "Space";
  a.konfig.tasten["suche"] = "Umschalt+Backspace";
  // Both functions have to agree: a key the window claimed without running a command would be lost
  // to the text.
  for (const int taste : {Qt::Key_K, Qt::Key_Space}) {
    EXPECT_FALSE(app::fenstervorrang(a)(druck(taste))) << taste;
    EXPECT_FALSE(app::befehl_zur_taste(a, druck(taste))) << taste;
  }
  // Shift does not lift a deleting key out of this rule.
  EXPECT_FALSE(app::fenstervorrang(a)(druck(Qt::Key_Backspace, false, false, true)));
  oberflaeche::Tastendruck logo_k = druck(Qt::Key_K);
  logo_k.meta = true;
  EXPECT_TRUE(app::fenstervorrang(a)(logo_k));
  // While a command waits for its new shortcut, every press goes to the recording.
  a.einstellungen.kuerzel_aufnahme = "palette";
  // A plain S belonged to the widget before; the recording needs to see it, even if only to refuse
  // it.
  EXPECT_TRUE(app::fenstervorrang(a)(druck(Qt::Key_S)));
}

TEST(Tastatur, DruckFuehrtDenBefehlAusLoslassenUndUmschalterNicht) {
  app::Anwendung a;
  // The open menu is a witness: events that run no command must leave it open, while the command
  // at the end closes it.
  a.bedienung.offenes_menue = 2;
  auto strg_2 = druck(Qt::Key_2, true);
  strg_2.art = Art::Losgelassen;
  const auto unveraendert = [](const app::Aufgabe& t) {
    return std::holds_alternative<oberflaeche::AufgabeKern::Unveraendert>(t.k.art);
  };
  EXPECT_TRUE(unveraendert(app::aktualisieren(a, n::Tastatur{strg_2})));
  EXPECT_TRUE(unveraendert(app::aktualisieren(a, n::Tastatur{{.art = Art::Umschalter, .strg = true}})));
  // Strg+Q has no command, so it counts as no change, like a release or a modifier alone.
  EXPECT_TRUE(unveraendert(app::aktualisieren(a, n::Tastatur{druck(Qt::Key_Q, true)})));
  EXPECT_EQ(a.navigation.bereich, app::Bereich::Schreiben);
  EXPECT_EQ(a.bedienung.offenes_menue, 2);
  // Only the kind of event differs from the first attempt, which shows that the press runs the
  // command and the release does not.
  strg_2.art = Art::Gedrueckt;
  app::aktualisieren(a, n::Tastatur{strg_2});
  EXPECT_EQ(a.navigation.bereich, app::Bereich::Bauen);
  EXPECT_FALSE(a.bedienung.offenes_menue);

  // A shortcut from the settings replaces the default instead of adding to it, so plain Strg+S no
  // longer finds a command.
  a.konfig.tasten["speichern"] = "Strg+Umschalt+S";
  EXPECT_FALSE(app::befehl_zur_taste(a, druck(Qt::Key_S, true)));
  const auto befehl = app::befehl_zur_taste(a, druck(Qt::Key_S, true, false, true));
  ASSERT_TRUE(befehl);
  EXPECT_TRUE(befehl->als<n::Speichern>());

  // Escape is not in the command table. Closing the dialog below is done by the handling of
  // n::Tastatur itself.
  EXPECT_FALSE(app::befehl_zur_taste(a, druck(Qt::Key_Escape)));
  a.dialoge.rueckfrage = app::Rueckfrage{"t", "x", {}};
  app::aktualisieren(a, n::Tastatur{druck(Qt::Key_Escape)});
  EXPECT_FALSE(a.dialoge.rueckfrage);
}

// Escape closes one thing at a time, the highest first; with nothing open it leaves focus mode.
TEST(Tastatur, EscapeSchliesstInDerReihenfolge) {
  app::Anwendung a;
  a.bedienung.offenes_menue = 1;
  a.bedienung.kontextmenue = app::Kontextmenue{app::KapitelMenue{"k"}};
  a.dialoge.namensdialog = app::Namensdialog{};
  a.bedienung.einstellungen_seite = app::OffeneEinstellungen{};
  a.bedienung.befehlspalette = app::Befehlspalette{};
  a.navigation.fokusmodus = true;
  const auto escape = [&] { app::aktualisieren(a, n::Tastatur{druck(Qt::Key_Escape)}); };
  // Listed in the order Escape is expected to close them, so an entry's index is also its turn.
  const std::function<bool()> offen[] = {
      [&] { return a.bedienung.offenes_menue.has_value(); },
      [&] { return a.bedienung.kontextmenue.has_value(); },
      [&] { return a.dialoge.namensdialog.has_value(); },
      [&] { return a.bedienung.einstellungen_seite.has_value(); },
      [&] { return a.bedienung.befehlspalette.has_value(); },
      [&] { return a.navigation.fokusmodus; },
  };
  // One press per round. After round 2, for example, entries 0 to 2 must be closed and 3 to 5
  // still open, which catches a press that closes too much.
  for (std::size_t i = 0; i < std::size(offen); ++i) {
    EXPECT_TRUE(app::fenstervorrang(a)(druck(Qt::Key_Escape))) << i;
    escape();
    for (std::size_t j = 0; j < std::size(offen); ++j) EXPECT_EQ(offen[j](), j > i) << i << " " << j;
  }
  // With nothing left to close, Escape goes back to the focused widget.
  EXPECT_FALSE(app::fenstervorrang(a)(druck(Qt::Key_Escape)));
}

TEST(Tastatur, KuerzelAufnehmenMitSeinenAblehnungen) {
  app::Anwendung a;
  const std::string schreibend = "Tasten, die Text schreiben oder löschen, gehen nur mit Strg, Alt oder der Logo-Taste.";
  // The status line each key should produce, and whether the recording is still waiting
  // afterwards. Modifiers alone keep it waiting without any message.
  struct Fall {
    oberflaeche::Tastendruck taste;
    std::string status;
    bool wartet;
  } const faelle[] = {
      {{.art = Art::Umschalter, .strg = true}, "", true},
      {druck(Qt::Key_Control, true), "", true},
      {druck(Qt::Key_Return), "Tab, F6 und Enter sind fest belegt.", true},
      {druck(Qt::Key_Tab), "Tab, F6 und Enter sind fest belegt.", true},
      {druck(Qt::Key_F6), "Tab, F6 und Enter sind fest belegt.", true},
      {druck(Qt::Key_K), schreibend, true},
      {druck(Qt::Key_K, false, false, true), schreibend, true},
      {druck(Qt::Key_Space), schreibend, true},
      {druck(Qt::Key_Backspace), schreibend, true},
      {druck(Qt::Key_Delete), schreibend, true},
      {druck(Qt::Key_F4), "Kürzel F4 gesetzt", false},
      {druck(Qt::Key_K, false, true), "Kürzel Alt+K gesetzt", false},
      // Strg+K is the palette's: reported first, taken when pressed again.
      {druck(Qt::Key_K, true), "Kürzel Strg+K gehört schon zu „Befehlspalette“. Noch einmal drücken übernimmt es, Esc bricht ab.", true},
      {druck(Qt::Key_K, true), "Kürzel Strg+K gesetzt", false},
  };
  // The order of the cases matters: the last two are the same key, refused once with a warning and
  // then accepted. Each round starts the recording again because an accepted key ends it.
  for (const auto& f : faelle) {
    a.einstellungen.kuerzel_aufnahme = "verlauf";
    a.status.clear();
    app::aktualisieren(a, n::Tastatur{f.taste});
    EXPECT_EQ(a.status, f.status) << f.taste.taste;
    EXPECT_EQ(a.einstellungen.kuerzel_aufnahme.has_value(), f.wartet) << f.taste.taste;
  }
  // F4 and Alt+K were accepted earlier in the loop, and the last accepted key replaces them.
  EXPECT_EQ(a.konfig.tasten["verlauf"], "Strg+K");
  // Taking over a shortcut clears it from its former command, so one key never stands for both.
  EXPECT_EQ(a.konfig.tasten["palette"], "");
  // The recorded press must not also run the palette, whose shortcut it was until then.
  EXPECT_FALSE(a.bedienung.befehlspalette);

  a.einstellungen.kuerzel_aufnahme = "suche";
  a.status.clear();
  app::aktualisieren(a, n::Tastatur{druck(Qt::Key_Escape)});
  // Escape ends the recording without setting itself as a shortcut and without a message.
  EXPECT_FALSE(a.einstellungen.kuerzel_aufnahme);
  EXPECT_EQ(a.status, "");
}

TEST(Tastatur, FokusPfeileUndKuerzelImDialog) {
  app::Anwendung a;
  // Turns the returned task into an answer: false for the focus moving forwards, true for
  // backwards, and no value if the focus is not moved.
  const auto weiter = [&](oberflaeche::Tastendruck t) {
    const auto aufgabe = app::aktualisieren(a, n::Tastatur{t});
    const auto* w = std::get_if<oberflaeche::AufgabeKern::FokusWeiter>(&aufgabe.k.art);
    return w ? std::optional<bool>(w->rueckwaerts) : std::nullopt;
  };
  EXPECT_EQ(weiter(druck(Qt::Key_F6)), false);
  EXPECT_EQ(weiter(druck(Qt::Key_F6, false, false, true)), true);
  // Without an overlay Tab belongs to the focused widget.
  EXPECT_EQ(weiter(druck(Qt::Key_Tab)), std::nullopt);
  EXPECT_FALSE(app::fenstervorrang(a)(druck(Qt::Key_Tab)));
  // An open dialog makes Tab the window's, so the focus moves on through a task instead of being
  // left to the widget behind the dialog.
  a.dialoge.namensdialog = app::Namensdialog{};
  EXPECT_TRUE(app::fenstervorrang(a)(druck(Qt::Key_Tab)));
  EXPECT_EQ(weiter(druck(Qt::Key_Tab)), false);
  // Qt reports Shift+Tab as a key of its own, Key_Backtab, so it needs a case besides Tab.
  EXPECT_EQ(weiter(druck(Qt::Key_Backtab, false, false, true)), true);

  // Strg+S in the dialog's input saves: the demo book keeps its edits in memory.
  a.band.offenes_buch = kern::demo_buch();
  // Marks a part as changed by hand, so that the save has something to clear.
  a.band.geaenderte_teile.insert(a.band.offenes_buch.teile.front().id);
  app::aktualisieren(a, n::Tastatur{druck(Qt::Key_S, true)});
  EXPECT_TRUE(a.band.geaenderte_teile.empty());
  EXPECT_TRUE(a.dialoge.namensdialog);

  a.bedienung.befehlspalette = app::Befehlspalette{};
  EXPECT_TRUE(app::fenstervorrang(a)(druck(Qt::Key_Down)));
  app::aktualisieren(a, n::Tastatur{druck(Qt::Key_Down)});
  app::aktualisieren(a, n::Tastatur{druck(Qt::Key_Down)});
  app::aktualisieren(a, n::Tastatur{druck(Qt::Key_Up)});
  // Two steps down and one up lead from 0 to 1, 2 and back to 1.
  EXPECT_EQ(a.bedienung.befehlspalette->auswahl, 1u);
}

TEST(Palette, OeffnenSuchenBewegenAusfuehren) {
  app::Anwendung a;
  a.band.offenes_buch = kern::demo_buch();
  const auto aufgabe = app::aktualisieren(a, n::BefehlspaletteOeffnen{});
  ASSERT_TRUE(a.bedienung.befehlspalette);
  EXPECT_EQ(std::get<oberflaeche::AufgabeKern::Fokus>(aufgabe.k.art).id, "befehlspalette-suche");
  // The same message closes an open palette, so its shortcut works as a switch.
  app::aktualisieren(a, n::BefehlspaletteOeffnen{});
  EXPECT_FALSE(a.bedienung.befehlspalette);

  app::aktualisieren(a, n::BefehlspaletteOeffnen{});
  app::aktualisieren(a, n::PaletteAuswahlBewegen{100});
  // A step of 100 stops at the last entry, which is index 11 for the demo book with no search
  // text.
  EXPECT_EQ(a.bedienung.befehlspalette->auswahl, 11u);
  app::aktualisieren(a, n::PaletteSuche{"fokus"});
  // A new search text changes the list, so the selection returns to the first entry.
  EXPECT_EQ(a.bedienung.befehlspalette->auswahl, 0u);
  app::aktualisieren(a, n::PaletteAuswahlBewegen{-1});
  EXPECT_EQ(a.bedienung.befehlspalette->auswahl, 0u);
  app::aktualisieren(a, n::PaletteBestaetigen{});
  EXPECT_FALSE(a.bedienung.befehlspalette);
  EXPECT_TRUE(a.navigation.fokusmodus);

  app::aktualisieren(a, n::BefehlspaletteOeffnen{});
  app::aktualisieren(a, n::PaletteSuche{"keinbefehlheisstso"});
  app::aktualisieren(a, n::PaletteAuswahlBewegen{1});
  // An empty result list has no last entry to stop at; the selection stays at 0 and must not run
  // below it.
  EXPECT_EQ(a.bedienung.befehlspalette->auswahl, 0u);
  // Index 3 does not exist in the empty list. The palette closes and no command is run for it.
  app::aktualisieren(a, n::PaletteAusfuehren{3});
  EXPECT_FALSE(a.bedienung.befehlspalette);
  // A search text that arrives after closing must not open the palette again.
  app::aktualisieren(a, n::PaletteSuche{"fokus"});
  EXPECT_FALSE(a.bedienung.befehlspalette);
}

TEST(Menue, UmschaltenWechselnUndAuswahl) {
  app::Anwendung a;
  a.bedienung.kontextmenue = app::Kontextmenue{app::KapitelMenue{"k"}};
  // Switching needs a menu that is already open. With none open it does nothing, and the context
  // menu stays.
  app::aktualisieren(a, n::MenueWechseln{2});
  EXPECT_FALSE(a.bedienung.offenes_menue);
  app::aktualisieren(a, n::MenueUmschalten{2});
  EXPECT_EQ(a.bedienung.offenes_menue, 2);
  EXPECT_FALSE(a.bedienung.kontextmenue);
  app::aktualisieren(a, n::MenueWechseln{4});
  EXPECT_EQ(a.bedienung.offenes_menue, 4);
  // Toggling the menu that is open closes it, whereas a different number would be the business of
  // MenueWechseln.
  app::aktualisieren(a, n::MenueUmschalten{4});
  EXPECT_FALSE(a.bedienung.offenes_menue);
  app::aktualisieren(a, n::MenueUmschalten{0});
  // The entry carries its message in a box. Choosing it closes the menu and then has the effect of
  // that message.
  app::aktualisieren(a, n::MenueAuswahl{app::Kasten<app::Nachricht>(n::FokusModusUmschalten{})});
  EXPECT_FALSE(a.bedienung.offenes_menue);
  EXPECT_TRUE(a.navigation.fokusmodus);
}

TEST(Einstellungsseite, OeffnenReiterUndAnleitung) {
  app::Anwendung a;
  a.bedienung.befehlspalette = app::Befehlspalette{};
  // Choosing a tab opens the settings page if it is closed and puts the palette away. Number 4 is
  // the tab for shortcuts.
  app::aktualisieren(a, n::EinstellungenReiterWaehlen{4});
  ASSERT_TRUE(a.bedienung.einstellungen_seite);
  EXPECT_FALSE(a.bedienung.befehlspalette);
  EXPECT_EQ(a.bedienung.einstellungen_seite->reiter, app::EinstellungenSeite::Tastenkuerzel);
  // Opening an open page closes it, as with the palette.
  app::aktualisieren(a, n::EinstellungenOeffnen{});
  EXPECT_FALSE(a.bedienung.einstellungen_seite);
  // The guide is a section of the settings page, so toggling it without that page has no effect.
  // LtAnleitungZeigen, in contrast, opens the page on the tab that holds it.
  app::aktualisieren(a, n::LtAnleitungUmschalten{});
  EXPECT_FALSE(a.bedienung.einstellungen_seite);
  app::aktualisieren(a, n::LtAnleitungZeigen{});
  ASSERT_TRUE(a.bedienung.einstellungen_seite);
  EXPECT_TRUE(a.bedienung.einstellungen_seite->lt_anleitung);
  EXPECT_EQ(a.bedienung.einstellungen_seite->reiter, app::EinstellungenSeite::Pruefung);
  app::aktualisieren(a, n::LtAnleitungSystemWaehlen{2});
  EXPECT_EQ(a.bedienung.einstellungen_seite->lt_system, app::Betriebssystem::MacOs);
  app::aktualisieren(a, n::LtAnleitungUmschalten{});
  EXPECT_FALSE(a.bedienung.einstellungen_seite->lt_anleitung);
  app::aktualisieren(a, n::EinstellungenSchliessen{});
  EXPECT_FALSE(a.bedienung.einstellungen_seite);
}

// The program on a volume of the test's own, on an X server of the test's own with the German
// layout, its chapter editor clicked as the author would.
class Tastenweg : public ::testing::Test {
 protected:
  // The display has to exist before Qt and the X input are set up. The tests are skipped without
  // one, since they would otherwise type into a display that is not theirs.
  void SetUp() override {
    if (!testhilfe::eigene_anzeige("de")) GTEST_SKIP() << "keine eigene Anzeige (Xvfb, im eigenen Testprozess)";
    testhilfe::qt_anwendung().setQuitOnLastWindowClosed(false);
    x = std::make_unique<testhilfe::XEingabe>();
    ASSERT_TRUE(x->bereit());
  }

  // The files must be there before the start, as the program reads from them which folder to open
  // and how to behave. Autosave is off so that the part file changes only through Strg+S, and the
  // language check is off too.
  void starten(const std::string& teil, const std::string& einstellungen = R"({"autospeichern": false, "sprachpruefung": false})") {
    testhilfe::datei_schreiben(tmp / "buch/teil-1.md", teil);
    testhilfe::datei_schreiben(tmp / "konfig/zandorel/letzter-ordner", (tmp / "buch").string());
    testhilfe::datei_schreiben(tmp / "konfig/zandorel/einstellungen.json", einstellungen);
    l = testhilfe::programm_starten(tmp.pfad());
    ASSERT_TRUE(l);
    ASSERT_TRUE(x->fokus(l->fenster()));
    editor = l->baum().finde("kapitel-editor");
    ASSERT_NE(editor, nullptr);
    // The click gives the editor the keyboard focus. Where it puts the caret depends on the text,
    // so the tests move it with keys first.
    x->klicken(*editor, {editor->width() / 2, editor->height() / 2});
  }

  std::string editortext() const { return app::editor_text(l->zustand().navigation.kapitel_inhalt); }
  std::string teil_auf_platte() const { return testhilfe::datei_lesen(tmp / "buch/teil-1.md"); }

  // Strg+S, and the status line's answer.
  std::string speichern() {
    // The old status is kept to notice the answer. If the text does not change, the old one is
    // returned once warten_bis gives up, and the caller's check decides.
    const std::string vorher = l->zustand().status;
    x->taste(XK_s, {XK_Control_L});
    warten_bis([&] { return l->zustand().status != vorher; });
    return l->zustand().status;
  }

  // Where the caret stands in the editor, as the input method is told.
  QPoint caret() const { return editor->inputMethodQuery(Qt::ImCursorRectangle).toRect().center(); }

  // Members are destroyed in reverse order, so the running program goes first, then the X input,
  // and the folder it works in last.
  testhilfe::TempOrdner tmp;
  std::unique_ptr<testhilfe::XEingabe> x;  // on the test's own display, made once it runs
  std::unique_ptr<testhilfe::Programmlauf> l;
  // Not owned: the widget belongs to the window's tree and has to be looked up again after the
  // tree is rebuilt.
  QWidget* editor = nullptr;
};

TEST_F(Tastenweg, WortDoppelklickenKopierenUndAmEndeEinsetzen) {
  starten("# Teil\n\n## Kapitel [k]: Eins\n\nAlpha Beta.\n");
  x->taste(XK_End, {XK_Control_L});
  x->taste(XK_Up);
  x->taste(XK_Home);
  ASSERT_TRUE(warten_bis([&] { return app::cursor_lesen(l->zustand().navigation.kapitel_inhalt).zeile == 2; }));
  // Eight pixels right of the line start lies within the first word, so the double click selects
  // "Alpha".
  x->doppelklicken(*editor, caret() + QPoint(8, 0));
  x->taste(XK_c, {XK_Control_L});
  // The clipboard is awaited before the caret moves on, since pasting earlier could insert its
  // former content.
  ASSERT_TRUE(warten_bis([&] { return QGuiApplication::clipboard()->text() == "Alpha"; }));
  x->taste(XK_End, {XK_Control_L});
  x->taste(XK_v, {XK_Control_L});
  ASSERT_TRUE(warten_bis([&] { return editortext().ends_with("Alpha Beta.\nAlpha"); })) << editortext();
  EXPECT_THAT(speichern(), ::testing::StartsWith("Gespeichert um "));
  EXPECT_THAT(teil_auf_platte(), ::testing::HasSubstr("\nAlpha Beta.\nAlpha"));
}

TEST_F(Tastenweg, StrgUmschaltEndeMarkiertBisZumTextende) {
  starten("# Teil\n\n## Kapitel [k]: Eins\n\nEins zwei.\nDrei vier.\n");
  x->taste(XK_End, {XK_Control_L});
  x->taste(XK_Up);
  x->taste(XK_Up);
  x->taste(XK_Home);
  for (int i = 0; i < 4; ++i) x->taste(XK_Right);
  x->taste(XK_End, {XK_Control_L, XK_Shift_L});
  // The typed full stop replaces the selection, so the rest of this line and all of the next one
  // disappear.
  x->tippen(U".");
  ASSERT_TRUE(warten_bis([&] { return editortext().ends_with("\n\nEins."); })) << editortext();
  EXPECT_THAT(speichern(), ::testing::StartsWith("Gespeichert um "));
  const std::string platte = teil_auf_platte();
  EXPECT_THAT(platte, ::testing::HasSubstr("## Kapitel [k]: Eins\n\nEins."));
  EXPECT_THAT(platte, ::testing::Not(::testing::HasSubstr("vier")));
}

TEST_F(Tastenweg, NachEscapeLandetGetipptesNichtImText) {
  const std::string teil = "# Teil\n\n## Kapitel [k]: Eins\n\nText.\n";
  starten(teil);
  const std::string vorher = editortext();
  x->taste(XK_Escape);
  ASSERT_TRUE(x->tippen(U"xyz"));
  x->taste(XK_Return);
  // Nothing is expected to change, so there is no effect to wait for. The X server and the program
  // are brought level instead, or the comparison could pass before the keys arrive.
  x->abgleichen();
  EXPECT_EQ(editortext(), vorher);
  // Strg+S still works with the focus out of the editor, and its answer confirms that no edit was
  // recorded.
  EXPECT_EQ(speichern(), "Keine Änderungen – alles ist schon gespeichert");
  EXPECT_EQ(teil_auf_platte(), teil);
}

TEST_F(Tastenweg, AltGrZeichenWerdenGetipptUndLoesenKeinenBefehlAus) {
  starten("# Teil\n\n## Kapitel [k]: Eins\n\nText.\n");
  x->taste(XK_End, {XK_Control_L});
  // On the German layout these characters are all typed with AltGr, @ with Q and [ with 8 for
  // instance, so they could be mistaken for shortcuts on the same keys.
  ASSERT_TRUE(x->tippen(U"@[]{}\\~|"));
  ASSERT_TRUE(warten_bis([&] { return editortext().ends_with("Text.\n@[]{}\\~|"); })) << editortext();
  const auto& a = l->zustand();
  // A command run by mistake would show in one of these: the page, the side panels, focus mode or
  // an open dialog.
  EXPECT_EQ(a.navigation.bereich, app::Bereich::Schreiben);
  EXPECT_TRUE(a.navigation.seitenleisten);
  EXPECT_TRUE(a.navigation.details);
  EXPECT_FALSE(a.navigation.fokusmodus);
  EXPECT_FALSE(a.dialoge.namensdialog || a.dialoge.rueckfrage || a.bedienung.befehlspalette || a.bedienung.einstellungen_seite);
  EXPECT_THAT(speichern(), ::testing::StartsWith("Gespeichert um "));
  EXPECT_THAT(teil_auf_platte(), ::testing::HasSubstr("Text.\n@[]{}\\~|"));
}

// A command's shortcut wins over the editor's own use of the key: Alt+↓ turns to the next
// chapter instead of moving the caret, and Strg+1 … come back from another page.
TEST_F(Tastenweg, BefehlskuerzelGehenVorDemEditor) {
  starten("# Teil\n\n## Kapitel [a]: Eins\n\nErstes.\n\n## Kapitel [b]: Zwei\n\nZweites.\n");
  ASSERT_EQ(l->zustand().navigation.aktuelles_kapitel, "a");
  // The editor has the focus and would move its caret down; the changed chapter shows that the
  // window took the key first.
  x->taste(XK_Down, {XK_Alt_L});
  ASSERT_TRUE(warten_bis([&] { return l->zustand().navigation.aktuelles_kapitel == "b"; }));
  x->taste(XK_Up, {XK_Alt_L});
  ASSERT_TRUE(warten_bis([&] { return l->zustand().navigation.aktuelles_kapitel == "a"; }));
  x->taste(XK_2, {XK_Control_L});
  ASSERT_TRUE(warten_bis([&] { return l->zustand().navigation.bereich == app::Bereich::Bauen; }));
  x->taste(XK_1, {XK_Control_L});
  EXPECT_TRUE(warten_bis([&] { return l->zustand().navigation.bereich == app::Bereich::Schreiben; }));
}

// Recording refuses a key that writes text without Ctrl, Alt or the logo key: "k", Space and
// Backspace keep typing, while Strg+K is taken.
TEST_F(Tastenweg, AufnahmeNimmtKeineSchreibendeTaste) {
  starten("# Teil\n\n## Kapitel [k]: Eins\n\nText.\n");
  x->taste(XK_comma, {XK_Control_L});
  ASSERT_TRUE(warten_bis([&] { return l->zustand().bedienung.einstellungen_seite.has_value(); }));
  // Waits until a button with this label is in the live tree and clicks its centre; returns false
  // if it does not appear in time.
  const auto druecken = [&](std::string_view beschriftung) {
    QWidget* k = nullptr;
    if (!warten_bis([&] { return (k = testhilfe::live_knopf(l->baum(), app::ansicht(l->zustand()), beschriftung)); }))
      return false;
    x->klicken(*k, k->rect().center());
    return true;
  };
  ASSERT_TRUE(druecken("Tastenkürzel"));
  // Several commands offer this button. The check that follows shows that the palette's is the one
  // clicked.
  ASSERT_TRUE(druecken("Ändern"));
  ASSERT_TRUE(warten_bis([&] { return l->zustand().einstellungen.kuerzel_aufnahme == "palette"; }));
  for (const KeySym taste : {XK_k, XK_space, XK_BackSpace, XK_K}) {
    // The capital K is sent with Shift held, to show that Shift alone does not make a writing key
    // acceptable.
    x->taste(taste, taste == XK_K ? std::initializer_list<KeySym>{XK_Shift_L} : std::initializer_list<KeySym>{});
    EXPECT_EQ(l->zustand().status, "Tasten, die Text schreiben oder löschen, gehen nur mit Strg, Alt oder der Logo-Taste.")
        << taste;
    EXPECT_EQ(l->zustand().einstellungen.kuerzel_aufnahme, "palette") << taste;
  }
  // The first Escape ends the recording, the second closes the settings page.
  x->taste(XK_Escape);
  x->taste(XK_Escape);
  ASSERT_TRUE(warten_bis([&] { return !l->zustand().bedienung.einstellungen_seite; }));
  EXPECT_EQ(app::tasten_nachschlagen(l->zustand().konfig, "palette"), "Strg+K");

  // Closing the settings rebuilds the window's tree, so the pointer from starten() may no longer
  // be valid.
  editor = l->baum().finde("kapitel-editor");
  ASSERT_NE(editor, nullptr);
  x->klicken(*editor, {editor->width() / 2, editor->height() / 2});
  x->taste(XK_End, {XK_Control_L});
  // Types the refused keys into the text to show that they still write there and run no command.
  ASSERT_TRUE(x->tippen(U" kk"));
  ASSERT_TRUE(warten_bis([&] { return editortext().ends_with("Text.\n kk"); })) << editortext();
  EXPECT_FALSE(l->zustand().bedienung.befehlspalette);
  EXPECT_THAT(speichern(), ::testing::StartsWith("Gespeichert um "));
  EXPECT_THAT(teil_auf_platte(), ::testing::HasSubstr("Text.\n kk"));
}

// A settings file that puts a command on a plain letter leaves the letter to the text; the
// letter with the logo key still runs the command.
TEST_F(Tastenweg, EinfacheTasteAusDerEinstellungsdateiSchreibtWeiter) {
  starten("# Teil\n\n## Kapitel [k]: Eins\n\nText.\n",
          R"({"autospeichern": false, "sprachpruefung": false, "tasten": {"palette": "K", "speichern": "Space"}})");
  x->taste(XK_End, {XK_Control_L});
  // Holds both keys the settings assign, K for the palette and Space for saving; each must arrive
  // as a character.
  ASSERT_TRUE(x->tippen(U"k k"));
  ASSERT_TRUE(warten_bis([&] { return editortext().ends_with("Text.\nk k"); })) << editortext();
  EXPECT_FALSE(l->zustand().bedienung.befehlspalette);
  x->taste(XK_k, {XK_Super_L});
  EXPECT_TRUE(warten_bis([&] { return l->zustand().bedienung.befehlspalette.has_value(); }));
  // The press that opened the palette must not leave a letter in the text as well.
  EXPECT_TRUE(editortext().ends_with("Text.\nk k")) << editortext();
}

}  // namespace
