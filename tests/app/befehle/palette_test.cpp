/*
 * Checks the list behind the command palette, the search in it and the movement of the selection.
 * palette_eintraege builds the full list from settings, volumes, book and current chapter, and
 * palette_filtern narrows it by the query held in the palette state. The list order matters
 * throughout, because hits keep it and only the first twelve are shown. The fixture Lage bundles
 * these inputs, and its filtern stores a query before asking for the hits.
 */
#include "app/befehle/palette.hpp"

#include <gtest/gtest.h>

using namespace app;

namespace {

kern::Buch kleines_buch() {
  kern::Buch buch;
  buch.teile.push_back({"teil-1", "Grundlagen", "", "teil-1.md",
                        {kern::kapitel_neu("start", "Erste Schritte", "teil-1.md",
                                           "## Erste Schritte\n\nText\n\n### Werkzeug\n\n```\n# kein Titel\n```\n"
                                           "#### Tiefer\n"),
                         kern::kapitel_neu("kap-02", "", "teil-1.md", "## \n")}});
  buch.teile.push_back({"teil-2", "Praxis", "", "teil-2.typ",
                        {kern::kapitel_neu("satz", "Satz", "teil-2.typ", "== Satz\n\n# Nicht Markdown\n\n=== Tiefer\n")}});
  return buch;
}

struct Lage {
  Einstellungen einstellungen;
  BandEintrag offen{"Band 1", "/reihe/band-1"};
  // The first volume is the open one with a doubled slash in its path. The last two share its name
  // but not its folder, so comparing names alone would hide them wrongly.
  std::vector<BandEintrag> baende{{"Band 1", "/reihe//band-1"}, {"Band 2", "/reihe/band-2"},
                                  {"Band 1", "/anderswo/band-1"}, {"Band 1", std::nullopt}};
  kern::Buch buch = kleines_buch();
  std::string kapitel = "start";
  std::optional<PaletteZustand> palette;

  PaletteLage lage() const { return {einstellungen, offen, baende, buch, kapitel, palette}; }
  // Leaves the query in palette, so later calls of lage() still carry it; palette_eintraege lists
  // everything all the same.
  std::vector<PaletteEintrag> filtern(std::string anfrage) {
    palette = PaletteZustand{std::move(anfrage), 0};
    return palette_filtern(lage());
  }
};

std::vector<std::string> texte(const std::vector<PaletteEintrag>& eintraege) {
  std::vector<std::string> t;
  for (const auto& e : eintraege) t.push_back(e.text);
  return t;
}

}  // namespace

TEST(Palette, DieListeInIhrerReihenfolge) {
  Lage l;
  auto liste = palette_eintraege(l.lage());
  // 52 fixed commands, 5 settings pages, 3 other volumes, 3 headings of the current chapter, and
  // for each of the 3 chapters one row to open it and one to insert a reference: 69 rows, the last
  // at index 68.
  ASSERT_EQ(liste.size(), 52u + 5 + 3 + 3 + 3 * 2);
  EXPECT_EQ(liste[0], (PaletteEintrag{aktion::Speichern{}, "Speichern", "Strg+S"}));
  EXPECT_EQ(liste[51].text, "Portalregeln als Datei anlegen");
  EXPECT_EQ(liste[52], (PaletteEintrag{aktion::EinstellungenSeiteOeffnen{EinstellungenSeite::Allgemein},
                                       "Einstellungen: Allgemein", "Unterstützen, automatisch speichern, Tagespensum"}));
  EXPECT_EQ(liste[56].text, "Einstellungen: Tastenkürzel");
  // The open volume is left out, also when its folder is written with a redundant separator;
  // a volume of the same name in another folder, or without one, is listed.
  EXPECT_EQ(liste[57], (PaletteEintrag{aktion::BandWechseln{{"Band 2", "/reihe/band-2"}}, "Band öffnen: Band 2", "Band"}));
  EXPECT_EQ(liste[58].aktion, (Aktion{aktion::BandWechseln{{"Band 1", "/anderswo/band-1"}}}));
  EXPECT_EQ(liste[59].aktion, (Aktion{aktion::BandWechseln{{"Band 1", std::nullopt}}}));
  // Headings of the current chapter, every level, none inside fenced code.
  EXPECT_EQ(liste[60], (PaletteEintrag{aktion::ZeileAnspringen{0, 0}, "Überschrift: Erste Schritte", "Zeile 1"}));
  EXPECT_EQ(liste[61], (PaletteEintrag{aktion::ZeileAnspringen{4, 0}, "Überschrift: Werkzeug", "Zeile 5"}));
  EXPECT_EQ(liste[62], (PaletteEintrag{aktion::ZeileAnspringen{9, 0}, "Überschrift: Tiefer", "Zeile 10"}));
  EXPECT_EQ(liste[63], (PaletteEintrag{aktion::KapitelWaehlen{"start"}, "Kapitel: Erste Schritte", "Grundlagen"}));
  // A chapter without a title keeps its row, with nothing after the prefix, and stays reachable.
  EXPECT_EQ(liste[64], (PaletteEintrag{aktion::KapitelWaehlen{"kap-02"}, "Kapitel: ", "Grundlagen"}));
  EXPECT_EQ(liste[65], (PaletteEintrag{aktion::KapitelWaehlen{"satz"}, "Kapitel: Satz", "Praxis"}));
  EXPECT_EQ(liste[66], (PaletteEintrag{aktion::VerweisEinfuegen{"start"}, "Verweis einfügen: Erste Schritte", "@kap:start"}));
  EXPECT_EQ(liste[67].text, "Verweis einfügen: ");
}

TEST(Palette, OhneAktuellesKapitelKeineUeberschriften) {
  Lage l;
  l.kapitel = "gibt-es-nicht";
  // An unknown chapter id drops only the three heading rows; the other 66 don't depend on it.
  EXPECT_EQ(palette_eintraege(l.lage()).size(), 52u + 5 + 3 + 6);
}

TEST(Palette, UeberschriftenEinesTypstKapitels) {
  // Its "#" line is no Markdown heading; its "=" headings are listed.
  Lage l;
  l.kapitel = "satz";
  std::vector<PaletteEintrag> ueberschriften;
  for (auto& e : palette_eintraege(l.lage()))
    if (e.text.starts_with("Überschrift: ")) ueberschriften.push_back(e);
  EXPECT_EQ(ueberschriften, (std::vector<PaletteEintrag>{
                                {aktion::ZeileAnspringen{0, 0}, "Überschrift: Satz", "Zeile 1"},
                                {aktion::ZeileAnspringen{4, 0}, "Überschrift: Tiefer", "Zeile 5"}}));
}

TEST(Palette, LeereAnfrageZeigtDieErstenZwoelfFestenEintraege) {
  Lage l;
  auto treffer = palette_filtern(l.lage());  // closed: the empty query
  ASSERT_EQ(treffer.size(), 12u);
  EXPECT_EQ(treffer.front().text, "Speichern");
  EXPECT_EQ(treffer.back(), (PaletteEintrag{aktion::SuchtrefferSpringen{-1}, "Vorheriger Suchtreffer", "Umschalt+F3"}));
  // A query of blanks and tabs contains no word and must behave like an empty one.
  EXPECT_EQ(l.filtern(" \t "), treffer);
}

TEST(Palette, SuchtInBezeichnungUndHinweis) {
  Lage l;
  // Case doesn't matter, and the last two hits don't have the word in their label, so they are
  // found through their hint.
  EXPECT_EQ(texte(l.filtern("BAUEN")),
            (std::vector<std::string>{"Gehe zu Bauen", "Alle Fassungen bauen",
                                      "Buch setzen (Druck-PDFs, EPUB, Verlagsordner)", "Portalregeln als Datei anlegen"}));
  EXPECT_EQ(texte(l.filtern("oben kapitel")), (std::vector<std::string>{"Kapitel nach oben schieben"}));
  // The query is split into words that must all occur, in whatever order, hence the same single
  // hit as above.
  EXPECT_EQ(texte(l.filtern("kapitel oben")), (std::vector<std::string>{"Kapitel nach oben schieben"}));
  EXPECT_EQ(texte(l.filtern("strg+s")), (std::vector<std::string>{"Speichern"}));
  // A chapter's hint is the title of its part, so searching for the part finds the chapters in it.
  EXPECT_EQ(texte(l.filtern("PRAXIS")), (std::vector<std::string>{"Kapitel: Satz"}));
  EXPECT_EQ(texte(l.filtern("@KAP:SATZ")), (std::vector<std::string>{"Verweis einfügen: Satz"}));
  // The words may be spread over one row: the first stands in the label, the second in the hint
  // "Zeile …".
  EXPECT_EQ(texte(l.filtern("ÜBERSCHRIFT zeile")).size(), 3u);
  EXPECT_TRUE(l.filtern("gibt es nirgends").empty());
}

TEST(Palette, KuerzelHinweiseFolgenDenUeberschreibungen) {
  Lage l;
  l.einstellungen.tasten["speichern"] = "Strg+Alt+S";
  // Each query word must occur as one unbroken piece: "strg+s" isn't contained in "Strg+Alt+S", so
  // the command is no longer found by its old shortcut.
  EXPECT_TRUE(l.filtern("strg+s").empty());
  EXPECT_EQ(texte(l.filtern("strg+alt+s")), (std::vector<std::string>{"Speichern"}));
  l.einstellungen.tasten["speichern"] = "";
  // An unbound command has an empty hint here, not the "nicht belegt" that the menus show.
  EXPECT_EQ(palette_eintraege(l.lage())[0].hinweis, "");
  auto liste = palette_eintraege(l.lage());
  EXPECT_EQ(liste[17], (PaletteEintrag{aktion::KapitelVerschieben{-1}, "Kapitel nach oben schieben", "Alt+Umschalt+↑"}));
  EXPECT_EQ(liste[30], (PaletteEintrag{aktion::SchreibmaschineSetzen{true}, "Schreibmaschinen-Modus umschalten", ""}));
  l.einstellungen.schreibmaschine = true;
  l.einstellungen.tasten["schreibmaschine"] = "F9";
  // With the mode on, the same row carries the action that switches it off, so the row stays a
  // toggle.
  EXPECT_EQ(palette_eintraege(l.lage())[30],
            (PaletteEintrag{aktion::SchreibmaschineSetzen{false}, "Schreibmaschinen-Modus umschalten", "F9"}));
}

TEST(Palette, HoechstensZwoelfTrefferInListenreihenfolge) {
  Lage l;
  // Each of the 20 chapters adds two matching rows, one to open it and one to insert a reference,
  // 40 in all.
  for (int i = 0; i < 20; ++i)
    l.buch.teile[0].kapitel.push_back(kern::kapitel_neu("k" + std::to_string(i), "Zusatz " + std::to_string(i),
                                                        "teil-1.md", ""));
  auto treffer = l.filtern("zusatz");
  ASSERT_EQ(treffer.size(), 12u);
  EXPECT_EQ(treffer[0].text, "Kapitel: Zusatz 0");
  // All twelve hits are chapter rows because those stand before the reference rows in the list;
  // the cut falls after "Zusatz 11".
  EXPECT_EQ(treffer[11].text, "Kapitel: Zusatz 11");
  EXPECT_EQ(palette_treffer(palette_eintraege(l.lage()), "zusatz", 100).size(), 40u);
}

TEST(Palette, AuswahlBleibtInnerhalbDerTreffer) {
  PaletteZustand z{"", 2};
  // The last argument is the number of hits, so 3 allows the selections 0 to 2. At either end the
  // selection stays put and doesn't wrap round.
  palette_auswahl_bewegen(z, +1, 3);
  EXPECT_EQ(z.auswahl, 2u);
  palette_auswahl_bewegen(z, -1, 3);
  EXPECT_EQ(z.auswahl, 1u);
  z.auswahl = 0;
  palette_auswahl_bewegen(z, -1, 3);
  EXPECT_EQ(z.auswahl, 0u);
  z.auswahl = 5;
  palette_auswahl_bewegen(z, +1, 0);  // no hits: nothing moves
  EXPECT_EQ(z.auswahl, 5u);
}
