// The menu bar, its drop-down menus, the right-click menus, the command palette and the name and
// book data dialogs on their element trees: what is drawn where, and what each entry sends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include <fmt/format.h>

#include "app/main/anlegen_dialog.hpp"
#include "app/main/ansicht.hpp"
#include "app/main/befehlspalette.hpp"
#include "app/main/buchdaten_dialog.hpp"
#include "app/main/kontextmenue_ansicht.hpp"
#include "app/main/menueleiste.hpp"
#include "app/shell/bedienung/nachrichten.hpp"
#include "app/shell/dialoge/nachrichten.hpp"
#include "app/shell/einstellungen/nachrichten.hpp"
#include "app/shell/navigation/nachrichten.hpp"
#include "app/shell/sprache/nachrichten.hpp"
#include "app/shell/struktur/nachrichten.hpp"
#include "kern/lib/demo.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace {

namespace o = oberflaeche;
namespace n = app::nachrichten;
using El = o::Element<app::Nachricht>;

// Counts the buttons in the tree under k, k itself included, by adding up the counts of its
// children. The palette tests compare this with the number of hits, so a stray button anywhere
// below k would change the result.
std::size_t zaehle_knoepfe(const o::Knoten& k) {
  std::size_t zahl = k.art == o::Art::Knopf ? 1 : 0;
  for (const auto& kind : k.kinder) zahl += zaehle_knoepfe(kind);
  return zahl;
}

// The message inside the right-click entry with the label.
app::Nachricht innen(const El& menue, std::string_view beschriftung) {
  const auto fund = o::finde_text(menue, beschriftung);
  EXPECT_TRUE(fund) << beschriftung;
  // A right-click entry does not send its action directly: the press yields a KontextmenueAuswahl
  // that carries the real message behind a pointer. The return line unwraps it, so tests can check
  // the inner action.
  const auto m = o::druecke(*fund);
  EXPECT_TRUE(m && m->als<n::KontextmenueAuswahl>()) << beschriftung;
  return *m->als<n::KontextmenueAuswahl>()->nachricht;
}

// A title is 7.6 wide per character plus 24, and each title starts 2 after the end of the one
// before, the first at 8. Five characters give 5 * 7.6 + 24 = 62, so the second title starts at 8
// + 62 + 2 = 72 and the third at 72 + 100 + 2 = 174.
TEST(Menueleiste, TitelBreitenUndLinkeKanten) {
  const float breiten[] = {62, 100, 77.2F, 54.4F, 62};
  const float kanten[] = {8, 72, 174, 253.2F, 309.6F};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(app::menuetitel_breite(app::MENUE_TITEL[i]), breiten[i], 1e-3);
    EXPECT_NEAR(app::menue_links(i), kanten[i], 1e-3);
  }
  // The width goes by characters, not bytes: the word has 11 letters but takes 12 bytes in UTF-8,
  // since its first letter needs two.
  EXPECT_NEAR(app::menuetitel_breite("Überschrift"), 11 * 7.6 + 24, 1e-3);

  // Menu 3 is open here, yet each title still sends its own index. The message is the same toggle
  // for the open menu and the closed ones.
  const El leiste = app::menueleiste(std::uint8_t{3});
  for (std::size_t i = 0; i < 5; ++i) {
    const auto m = o::druecke(*o::finde_text(leiste, app::MENUE_TITEL[i]));
    ASSERT_TRUE(m && m->als<n::MenueUmschalten>());
    EXPECT_EQ(m->als<n::MenueUmschalten>()->menue, i);
  }
}

TEST(Menueleiste, AusklappmenueUnterDemLetztenTitel) {
  app::Anwendung a;
  // Menu 2 is opened through the state, and the side panels are switched on so that their entry
  // has a reason to show the check mark looked for below.
  a.bedienung.offenes_menue = 2;
  a.navigation.seitenleisten = true;
  const El ansicht = app::ansicht(a);
  EXPECT_TRUE(o::finde_text(ansicht, "✓"));
  const auto eintrag = o::finde_text(ansicht, "Bibliothek und Blattliste");
  ASSERT_TRUE(eintrag);
  const auto m = o::druecke(*eintrag);
  ASSERT_TRUE(m && m->als<n::MenueAuswahl>());
  // As with the right-click menus, the entry sends a wrapper, here MenueAuswahl, and the action to
  // run is inside it.
  EXPECT_TRUE(m->als<n::MenueAuswahl>()->nachricht->als<n::SeitenleistenUmschalten>());

  const El hilfe = app::ausklappmenue(4, {app::Trenner{}});
  // The drop-down is moved under its title by left padding. A padding above 300 picks out that
  // area, as the last title starts at 309.6; changed title widths or gaps move this value too.
  const auto flaeche = o::detail::finde(hilfe, [](const o::Knoten& k) { return k.masse.innenabstand.links > 300; });
  ASSERT_TRUE(flaeche);
  EXPECT_NEAR(flaeche->knoten().masse.innenabstand.links, 309.6, 1e-3);
  // Focus mode hides the bar and its drop-down.
  a.navigation.fokusmodus = true;
  // Menu 2 is still marked open in the state, so focus mode has to win over offenes_menue.
  EXPECT_FALSE(o::finde_text(app::ansicht(a), "Bearbeiten"));
}

// The two axes behave differently. Downwards, a menu that does not fit opens above the pointer:
// 870 + 360 exceeds 880, so y becomes 870 - 360 = 510. Sideways it is pushed back to keep 8 to the
// edge: 1380 - 290 - 8 = 1082. Where that would end below 8, as with 300 - 360 or 250 - 290 - 8,
// the result is 8. A window width that is no number leaves x as it was.
TEST(Kontextmenue, BleibtImFenster) {
  struct Fall {
    std::array<float, 2> groesse, position, fenster, lage;
  } const faelle[] = {
      {{290, 360}, {100, 100}, {1380, 880}, {100, 100}},
      {{290, 360}, {100, 870}, {1380, 880}, {100, 510}},
      {{290, 360}, {100, 300}, {1380, 330}, {100, 8}},
      {{290, 200}, {1300, 50}, {1380, 880}, {1082, 50}},
      {{290, 200}, {100, 50}, {250, 880}, {8, 50}},
      {{290, 200}, {100, 50}, {NAN, 880}, {100, 50}},
  };
  for (const auto& f : faelle) {
    // Size, pointer position and window size go in as pairs of x and y, in this order. All three
    // have the same type, so the compiler would not notice a swap.
    const auto lage = app::kontextmenue_lage(f.groesse, f.position, f.fenster);
    EXPECT_FLOAT_EQ(lage[0], f.lage[0]) << f.position[0] << "," << f.position[1];
    EXPECT_FLOAT_EQ(lage[1], f.lage[1]) << f.position[0] << "," << f.position[1];
  }
}

TEST(Kontextmenue, KapitelUndTeilEintraege) {
  const kern::Buch buch = kern::demo_buch();
  const auto& kapitel = buch.teile.front().kapitel.front();
  const El k = app::kontextmenue_ansicht(app::Kontextmenue{app::KapitelMenue{kapitel.id}, {10, 10}}, buch, {1380, 880});
  EXPECT_TRUE(innen(k, "Kapitel löschen …").als<n::KapitelLoeschenFragen>());
  // The direction is a signed step: -1 moves a chapter up, and 1 moves a part down in the second
  // half of this test.
  EXPECT_EQ(innen(k, "Nach oben schieben").als<n::KapitelVerschieben>()->richtung, -1);
  EXPECT_TRUE(innen(k, "Umbenennen …").als<n::UmbenennenDialog>());
  EXPECT_EQ(o::alle_texte(k.k).find("✓") != std::string::npos, true);
  // A chapter id that the book does not contain still gives a menu, but without a check mark,
  // since there is no chapter to take a state from.
  const El ohne = app::kontextmenue_ansicht(app::Kontextmenue{app::KapitelMenue{"fehlt"}, {10, 10}}, buch, {1380, 880});
  EXPECT_EQ(o::alle_texte(ohne.k).find("✓"), std::string::npos);

  const El t = app::kontextmenue_ansicht(app::Kontextmenue{app::TeilMenue{"x"}, {10, 10}}, buch, {1380, 880});
  EXPECT_TRUE(innen(t, "Teil entfernen …").als<n::TeilEntfernenFragen>());
  EXPECT_EQ(innen(t, "Nach unten schieben").als<n::TeilVerschieben>()->richtung, 1);
  // The first mouse area found lies around the menu. A left press and a right press on it both
  // close the menu.
  EXPECT_TRUE(o::druecke(*o::finde_art(t, o::Art::Mausbereich))->als<n::KontextmenueSchliessen>());
  EXPECT_TRUE(o::rechts_druecke(*o::finde_art(t, o::Art::Mausbereich))->als<n::KontextmenueSchliessen>());
}

TEST(Kontextmenue, WortUndHinweis) {
  app::WortMenue wort{.wort = "Fehlr"};
  const app::Kontextmenue ohne_vorschlag{wort, {0, 0}};
  // The height is worked out from the content without drawing. This menu has no suggestions and
  // shows a single line saying so, and that line has to be part of the height.
  EXPECT_FLOAT_EQ(app::kontextmenue_groesse(ohne_vorschlag)[1], 142);
  const El w = app::kontextmenue_ansicht(ohne_vorschlag, {}, {1380, 880});
  EXPECT_TRUE(o::finde_text(w, "„Fehlr“ steht nicht im Wörterbuch"));
  EXPECT_TRUE(o::finde_text(w, "Keine Vorschläge"));
  EXPECT_EQ(innen(w, "Merken").als<n::EigenesWortHinzufuegen>()->wort, "Fehlr");

  const std::string siebzig(70, 'x');
  // A hint's menu differs from a word's menu: its messages carry the hint's index 4 or the index
  // of a suggestion, not the text. "b" is the second suggestion and so sends 1. "Wort merken" is
  // missing until tippfehler is set.
  app::WortMenue hinweis{.art = 1, .hinweis = 4, .wort = "", .vorschlaege = {"a", "b"}, .meldung = siebzig};
  const El h70 = app::kontextmenue_ansicht(app::Kontextmenue{hinweis, {0, 0}}, {}, {1380, 880});
  EXPECT_TRUE(o::finde_text(h70, siebzig));
  EXPECT_FALSE(o::finde_text(h70, "Wort merken"));
  EXPECT_EQ(innen(h70, "b").als<n::HinweisVorschlagUebernehmen>()->vorschlag, 1u);
  // A message of 70 characters is shown whole, one of 71 is cut to 70 and gets an ellipsis. The
  // leading umlaut shows that characters are counted: it takes two bytes, so a cut by bytes would
  // keep 68 of the x and not 69.
  hinweis.meldung = "ä" + siebzig;
  hinweis.tippfehler = true;
  const El h71 = app::kontextmenue_ansicht(app::Kontextmenue{hinweis, {0, 0}}, {}, {1380, 880});
  EXPECT_TRUE(o::finde_text(h71, "ä" + std::string(69, 'x') + " …"));
  EXPECT_EQ(innen(h71, "Wort merken").als<n::WortMerken>()->hinweis, 4u);
}

TEST(Befehlspalette, TrefferlisteMitNullFuenfUndHoechstensZwoelf) {
  const El leer = app::befehlspalette_ansicht("xyz", {}, 0, n::PaletteBestaetigen{}, n::BefehlspaletteSchliessen{});
  EXPECT_TRUE(o::finde_text(leer, "Keine Treffer"));
  EXPECT_EQ(zaehle_knoepfe(leer.k), 0u);
  EXPECT_TRUE(o::absenden(*o::finde_id(leer, "befehlspalette-suche"))->als<n::PaletteBestaetigen>());
  // The list has no buttons here, so a press on the text falls through to the close message that
  // was passed in.
  EXPECT_TRUE(o::druecke(*o::finde_text(leer, "Keine Treffer"))->als<n::BefehlspaletteSchliessen>());

  std::vector<app::Palettenzeile> fuenf;
  for (int i = 0; i < 5; ++i) fuenf.push_back({"Eintrag " + std::to_string(i), "Strg+" + std::to_string(i)});
  const El f = app::befehlspalette_ansicht("", fuenf, 4, n::PaletteBestaetigen{}, n::BefehlspaletteSchliessen{});
  EXPECT_EQ(zaehle_knoepfe(f.k), 5u);
  EXPECT_TRUE(o::finde_text(f, "Strg+3"));
  // The message carries the row's place in the list handed over, independent of the 4 passed as
  // third argument.
  EXPECT_EQ(o::druecke(*o::finde_text(f, "Eintrag 2"))->als<n::PaletteAusfuehren>()->index, 2u);

  app::Anwendung a;
  a.band.offenes_buch = kern::demo_buch();
  a.bedienung.befehlspalette = app::Befehlspalette{};
  // The path runs from the root down to the found node, so pfad[0] is the whole page and its last
  // child the palette on top. Counting there leaves out the buttons of the page behind it. The
  // demo book offers more entries than the list shows, so the count stops at 12.
  EXPECT_EQ(zaehle_knoepfe(o::finde_id(app::ansicht(a), "befehlspalette-suche")->pfad[0]->kinder.back()), 12u);
  const auto suche = o::eingeben(*o::finde_id(app::ansicht(a), "befehlspalette-suche"), "spe");
  EXPECT_EQ(suche->als<n::PaletteSuche>()->text, "spe");
}

// Puts the dialog into an otherwise default state, since anlegen_dialog reads the whole
// application state and not just the dialog.
app::Anwendung mit_dialog(app::Namensdialog d) {
  app::Anwendung a;
  a.dialoge.namensdialog = std::move(d);
  return a;
}

TEST(Namensdialog, VierArten) {
  struct Fall {
    app::NamensdialogArt art;
    const char* titel;
    const char* knopf;
  } const faelle[] = {
      {app::NamensdialogArt::NeuesKapitel, "Neues Kapitel", "Anlegen"},
      {app::NamensdialogArt::NeuerTeil, "Neuer Buchteil", "Anlegen"},
      {app::NamensdialogArt::KapitelUmbenennen, "Kapitel umbenennen", "Umbenennen"},
      {app::NamensdialogArt::TeilUmbenennen, "Teil umbenennen", "Umbenennen"},
  };
  for (const auto& f : faelle) {
    const El d = app::anlegen_dialog(mit_dialog(app::Namensdialog{"Titel eins", false, f.art}));
    EXPECT_TRUE(o::finde_text(d, f.titel)) << f.titel;
    EXPECT_TRUE(o::druecke(*o::finde_text(d, f.knopf))->als<n::NamensdialogBestaetigen>()) << f.titel;
    EXPECT_TRUE(o::druecke(*o::finde_text(d, "Abbrechen"))->als<n::RueckfrageSchliessen>()) << f.titel;
    const auto eingabe = o::finde_id(d, "dialog-eingabe");
    ASSERT_TRUE(eingabe) << f.titel;
    // Enter in the input field and the confirming button send the same message, so both ways of
    // confirming stay equal.
    EXPECT_TRUE(o::absenden(*eingabe)->als<n::NamensdialogBestaetigen>());
    EXPECT_EQ(o::eingeben(*eingabe, "x")->als<n::NamensdialogEingabe>()->text, "x");
    // The choice of format belongs to a new part alone; for the other three kinds the text must be
    // absent.
    EXPECT_EQ(o::finde_text(d, "Typst").has_value(), f.art == app::NamensdialogArt::NeuerTeil) << f.titel;
  }
  const El md = app::anlegen_dialog(mit_dialog(app::Namensdialog{"", false, app::NamensdialogArt::NeuerTeil}));
  EXPECT_TRUE(o::finde_text(md, "Datei teil-N.md · Kapitel beginnen mit „## Titel“"));
  // The second field of Namensdialog is the chosen format. It is false here, and pressing "Typst"
  // asks for true; the explanation below the choice follows this flag.
  EXPECT_TRUE(o::druecke(*o::finde_text(md, "Typst"))->als<n::TypstTeilWaehlen>()->typst);
  const El typ = app::anlegen_dialog(mit_dialog(app::Namensdialog{"", true, app::NamensdialogArt::NeuerTeil}));
  EXPECT_TRUE(o::finde_text(typ, "Datei teil-N.typ · Kapitel beginnen mit „== Titel <kennung>“"));
}

// The new-chapter dialog names the place its confirmation puts the chapter at.
TEST(Namensdialog, NeuesKapitelNenntSeinenPlatz) {
  app::Anwendung a = mit_dialog(app::Namensdialog{});
  for (const char* titel : {"Teil", "Neu"}) {
    kern::Teil t;
    // The id is built before the part is added, so the sizes 0 and 1 give teil-1 and teil-2.
    t.id = fmt::format("teil-{}", a.band.offenes_buch.teile.size() + 1);
    t.titel = titel;
    a.band.offenes_buch.teile.push_back(std::move(t));
  }
  a.band.offenes_buch.teile[0].kapitel.push_back(kern::kapitel_neu("k", "Eins", "teil-1.md", "## Eins\n"));
  a.navigation.aktuelles_kapitel = "k";
  // Captures the state by reference and builds the dialog anew on each call, so the changes
  // between the checks take effect.
  const auto erklaert = [&](const char* text) { return o::finde_text(app::anlegen_dialog(a), text).has_value(); };
  a.navigation.aktueller_teil = "teil-1";
  EXPECT_TRUE(erklaert("Das Kapitel kommt hinter „Eins“. Den Titel kannst du später ändern."));
  a.navigation.aktueller_teil = "teil-2";
  EXPECT_TRUE(erklaert("Das Kapitel wird das erste des Teils „Neu“. Den Titel kannst du später ändern."));
  // The open chapter "k" lies in the first part. With the second part current and no longer empty,
  // there is no open chapter in it to follow, so the new one goes to the end.
  a.band.offenes_buch.teile[1].kapitel.push_back(kern::kapitel_neu("z", "Zwei", "teil-2.md", "## Zwei\n"));
  EXPECT_TRUE(erklaert("Das Kapitel kommt ans Ende des Teils „Neu“. Den Titel kannst du später ändern."));
}

TEST(Buchdaten, FelderUndAblage) {
  kern::BandMetadaten d;
  d.titel = "Buch";
  const El demo = app::buchdaten_dialog(d, "Demo-Buch: nur im Speicher");
  EXPECT_TRUE(o::finde_text(demo, "Erscheinen auf Titelei, Cover und in den Metadaten von E-Book und Druck. "
                                  "Gespeichert in Demo-Buch: nur im Speicher."));
  // An empty field has no text to search for, so the ISBN field is found by its placeholder.
  // get_if gives null for nodes that are not text fields, which skips them.
  const auto isbn = o::detail::finde(demo, [](const o::Knoten& k) {
    const auto* t = std::get_if<o::TextfeldDaten>(&k.daten);
    return t && t->platzhalter == "978-…";
  });
  ASSERT_TRUE(isbn);
  EXPECT_EQ(std::get<o::TextfeldDaten>(isbn->knoten().daten).wert, "");
  const auto feld = o::eingeben(*isbn, "978-3");
  ASSERT_TRUE(feld && feld->als<n::BuchdatenFeldSetzen>());
  // Fields are told apart by number, and 5 is this one. Reordering the fields must keep the number
  // in step with whatever handles the message.
  EXPECT_EQ(feld->als<n::BuchdatenFeldSetzen>()->feld, 5);
  EXPECT_TRUE(o::druecke(*o::finde_text(demo, "Speichern"))->als<n::BuchdatenSpeichern>());
}

}  // namespace
