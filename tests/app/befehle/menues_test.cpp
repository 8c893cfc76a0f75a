/*
 * Checks the contents of the five menus and the rules for opening and switching them. Lage holds
 * the state a menu depends on, and each call of menue builds the entries anew from it, so a test
 * changes a field and asks again. Most checks flatten the entries into text lines with zeilen and
 * compare a whole menu at once; eintrag then picks single entries for the actions that the text
 * doesn't show.
 */
#include "app/befehle/menues.hpp"

#include <gtest/gtest.h>

#include "app/version.hpp"

using namespace app;

namespace {

struct Lage {
  Einstellungen einstellungen;
  Bereich bereich = Bereich::Schreiben;
  bool seitenleisten = true, details = true, vorschau = false, fokus = false;

  // The numbers run from 0 to 4: file, edit, view, book and help.
  std::vector<MenueEintrag> menue(int nummer) const {
    return menue_eintraege({einstellungen, bereich, seitenleisten, details, vorschau, fokus}, nummer);
  }
};

// Throws if the index is out of range or points at a separator. The reference reaches into the
// given list, so with a temporary such as l.menue(0) it may be used only within the same full
// expression.
const MenueBefehl& eintrag(const std::vector<MenueEintrag>& menue, std::size_t i) {
  return std::get<MenueBefehl>(menue.at(i));
}

std::vector<std::string> zeilen(const std::vector<MenueEintrag>& menue) {
  std::vector<std::string> z;
  for (const auto& e : menue) {
    if (std::holds_alternative<Trenner>(e)) {
      z.push_back("—");
      continue;
    }
    const auto& b = std::get<MenueBefehl>(e);
    // A mark follows only for entries that can be on or off, so one without a mark stays distinct
    // from one that is off. An entry with no shortcut but a warning ends in two blanks and "!",
    // one blank from the divider and one from the mark.
    z.push_back(b.text + " | " + b.kuerzel + (b.haken == Haken::An ? " ✓" : b.haken == Haken::Aus ? " ○" : "") +
                (b.warnend ? " !" : ""));
  }
  return z;
}

}  // namespace

TEST(Menues, DateiUndBearbeitenMitStandardkuerzeln) {
  Lage l;
  EXPECT_EQ(zeilen(l.menue(0)), (std::vector<std::string>{
                                    "Ordner mit Buchprojekt öffnen … | Strg+O", "Speichern | Strg+S", "—",
                                    "Neues Kapitel … | Strg+Umschalt+N", "Neuer Buchteil … | ", "—",
                                    "Einstellungen … | Strg+,", "—", "Beenden | "}));
  // Separators count as entries: three of them stand before "Beenden", which puts it at index 8.
  EXPECT_EQ(eintrag(l.menue(0), 8).aktion, Aktion{aktion::BeendenAngefragt{}});
  EXPECT_EQ(zeilen(l.menue(1)), (std::vector<std::string>{
                                    "Im Kapitel suchen und ersetzen … | Strg+F",
                                    "In allen Bänden suchen … | Strg+Umschalt+F", "Nächster Treffer | F3",
                                    "Vorheriger Treffer | Umschalt+F3", "—", "Kapitel auf Sprache prüfen | Strg+L",
                                    "—", "Kapitel umbenennen … | F2", "Kapitel nach oben schieben | Alt+Umschalt+↑",
                                    "Kapitel nach unten schieben | Alt+Umschalt+↓", "Teil umbenennen … | ", "—",
                                    "Kapitel löschen … |  !", "Teil entfernen … |  !"}));
  EXPECT_EQ(eintrag(l.menue(1), 1).aktion, Aktion{aktion::SucheOeffnen{true}});
}

TEST(Menues, AnsichtMitHakenFuerDenZustand) {
  Lage l;
  l.bereich = Bereich::Pruefen;
  l.vorschau = true;
  // Only "lange-saetze" switches its row on. "Gedankenstriche" with a capital letter matches no
  // id, so that row shows the mark for off.
  l.einstellungen.stilhelfer = {"lange-saetze", "Gedankenstriche"};  // compared exactly
  EXPECT_EQ(zeilen(l.menue(2)), (std::vector<std::string>{
                                    "Bibliothek und Blattliste | Strg+B ✓", "Live-Vorschau | Strg+P ✓",
                                    "Details (Inspektor) | Strg+I ✓", "—", "Fokus-Modus | F11 ○",
                                    "Schreibmaschinen-Modus | nicht belegt ○", "—",
                                    "Stilhelfer: Gedankenstriche |  ○", "Stilhelfer: Füllformeln |  ○",
                                    "Stilhelfer: Verbindungswörter |  ○", "Stilhelfer: Lange Sätze |  ✓",
                                    "Stilhelfer: Dreierreihen |  ○", "Alle Stilhelfer ausschalten | ", "—",
                                    "Schreiben | Strg+1 ○", "Bauen | Strg+2 ○", "Prüfen | Strg+3 ✓",
                                    "Zahlen | Strg+4 ○", "Cover | Strg+5 ○", "—", "Nächstes Kapitel | Alt+↓",
                                    "Vorheriges Kapitel | Alt+↑"}));
  EXPECT_EQ(eintrag(l.menue(2), 5).aktion, Aktion{aktion::SchreibmaschineSetzen{true}});
  // The payload counts the style helpers alone, from zero: they fill indexes 7 to 11, so the fifth
  // at 11 carries 4.
  EXPECT_EQ(eintrag(l.menue(2), 11).aktion, Aktion{aktion::StilhelferUmschalten{4}});
  EXPECT_EQ(eintrag(l.menue(2), 16).aktion, Aktion{aktion::BereichWaehlen{Bereich::Pruefen}});

  // In focus mode the side bars and details show no mark, though they are on.
  l.fokus = true;
  // Set together with the focus mode to show that this mark, unlike those of the side bars and
  // details, isn't suppressed by it.
  l.einstellungen.schreibmaschine = true;
  // The list is kept in a variable because several checks follow; these entries must all come from
  // the same state.
  auto ansicht = l.menue(2);
  EXPECT_EQ(eintrag(ansicht, 0).haken, Haken::Aus);
  EXPECT_EQ(eintrag(ansicht, 2).haken, Haken::Aus);
  EXPECT_EQ(eintrag(ansicht, 4).haken, Haken::An);
  EXPECT_EQ(eintrag(ansicht, 5).haken, Haken::An);
  EXPECT_EQ(eintrag(ansicht, 5).aktion, Aktion{aktion::SchreibmaschineSetzen{false}});
}

TEST(Menues, KuerzelFolgenDenUeberschreibungen) {
  Lage l;
  l.einstellungen.tasten = {{"speichern", ""}, {"schreibmaschine", "Strg+Umschalt+Escape"}};
  // A command whose shortcut was taken away says so, while entries such as "Beenden" leave the
  // field empty.
  EXPECT_EQ(eintrag(l.menue(0), 1).kuerzel, "nicht belegt");
  EXPECT_EQ(eintrag(l.menue(2), 5).kuerzel, "Strg+Umschalt+Esc");
}

TEST(Menues, BuchUndHilfe) {
  Lage l;
  EXPECT_EQ(zeilen(l.menue(3)), (std::vector<std::string>{
                                    "Zeitleiste: frühere Stände … | Strg+H", "Papierkorb … | ", "—",
                                    "Buchdaten bearbeiten (Titel, Autor, ISBN) … | ", "—",
                                    "Befehle und Kapitel suchen … | Strg+K"}));
  auto hilfe = l.menue(4);
  EXPECT_EQ(zeilen(hilfe), (std::vector<std::string>{"Handbuch | F1", "Homepage besuchen | ",
                                                     "Kontakt per E-Mail … | ", "—", "☕ Buy me a coffee … | ", "—",
                                                     "Über die Zandorel | "}));
  auto homepage = std::get<aktion::AdresseOeffnen>(eintrag(hilfe, 1).aktion).adresse;
  auto kontakt = std::get<aktion::AdresseOeffnen>(eintrag(hilfe, 2).aktion).adresse;
  // Only scheme and ending are fixed, so the addresses themselves may change without breaking this
  // test.
  EXPECT_TRUE(homepage.starts_with("https://"));
  EXPECT_TRUE(kontakt.starts_with("mailto:"));
  EXPECT_TRUE(kontakt.ends_with("?subject=Zandorel"));
}

TEST(Menues, BereichsEintrag) {
  // The position is counted from zero and the id from one, so position 2 goes with "bereich3" and
  // its Strg+3. The entry is marked because the current area is the one it leads to.
  auto e = std::get<MenueBefehl>(bereich_menueeintrag(Einstellungen{}, Bereich::Pruefen, 2, "bereich3"));
  EXPECT_EQ(e, (MenueBefehl{aktion::BereichWaehlen{Bereich::Pruefen}, "Prüfen", "Strg+3", false, Haken::An}));
}

TEST(Menues, OeffnenWechselnSchliessen) {
  // menue_umschalten opens a menu, closes it when the same number comes again, and moves straight
  // to another one without closing first.
  EXPECT_EQ(menue_umschalten(std::nullopt, 2), 2);
  EXPECT_EQ(menue_umschalten(2, 2), std::nullopt);
  EXPECT_EQ(menue_umschalten(2, 3), 3);
  // menue_wechseln only moves between menus: with none open it must not open one.
  EXPECT_EQ(menue_wechseln(std::nullopt, 1), std::nullopt);
  EXPECT_EQ(menue_wechseln(0, 1), 1);
}
