// The "Prüfen" page as element trees: listing results, the whole-book language check and the
// print rule for long code lines, with their limits.
#include "app/ui/pruefen/pruefen.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "app/design/design.hpp"
#include "app/shell/aktualisieren.hpp"
#include "app/shell/projekt.hpp"
#include "app/shell/pruefen/nachrichten.hpp"
#include "app/shell/stil/nachrichten.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace {

namespace n = app::nachrichten;
using El = oberflaeche::Element<app::Nachricht>;

bool hat(const El& e, std::string_view t) { return oberflaeche::finde_text(e, t).has_value(); }
bool hat_teil(const El& e, std::string_view t) { return oberflaeche::finde_text_teil(e, t).has_value(); }

// Counts the text nodes of the whole subtree, the node itself included, whose text begins with the
// prefix. This is how the tests check the length of a list, where a plain search would only tell
// that an entry exists.
std::size_t zaehle(const oberflaeche::Knoten& k, std::string_view anfang) {
  std::size_t z = 0;
  if (const auto* t = std::get_if<oberflaeche::TextDaten>(&k.daten); t && t->text.starts_with(anfang)) ++z;
  for (const auto& kind : k.kinder) z += zaehle(kind, anfang);
  return z;
}

// The title is derived from the id, so chapter "k1" appears on the page as "Titel k1". The file
// name here is a fixed filler; where a test expects a file in a finding, it is the one set on the
// part.
kern::Kapitel kapitel(std::string id, std::string text) { return kern::kapitel_neu(id, "Titel " + id, "t.md", std::move(text)); }

TEST(PruefenSeite, OhnePruefungZeigtDieSprachzeilen) {
  app::Anwendung a;
  // With no book the Rust line is still there and counts 0 blocks, and the rule for long lines
  // reports that all fit.
  El e = app::pruefen_ansicht(a);
  EXPECT_TRUE(hat_teil(e, "0 Rust-Codeblöcke: rustc (Edition 2024)"));
  EXPECT_FALSE(hat_teil(e, "Dart-/Flutter"));
  EXPECT_TRUE(oberflaeche::druecke(*oberflaeche::finde_text(e, "Alle Codebeispiele prüfen"))->als<n::CodepruefungStarten>());
  EXPECT_TRUE(hat(e, "Alle Codezeilen passen."));

  // As soon as the book has listings, only the languages it uses get a line: one Dart block brings
  // up the Dart line and drops the one for Rust.
  a.band.offenes_buch.teile = {{.id = "t", .titel = "", .datei = "t.md", .kapitel = {kapitel("k", "## K\n```dart\nvoid main() {}\n```\n")}}};
  e = app::pruefen_ansicht(a);
  EXPECT_FALSE(hat_teil(e, "Rust-Codeblöcke"));
  EXPECT_TRUE(hat_teil(e, "1 Dart-/Flutter-Codeblöcke"));
}

TEST(PruefenSeite, FehlerlistenBis40) {
  // 40 is the last count shown in full, 41 the first that is cut. With 41 errors there are 43
  // blocks, 40 entries, a line for 1 more, and the summary "41 von 43 geprüft".
  for (std::size_t anzahl : {40u, 41u}) {
    app::Anwendung a;
    for (std::size_t i = 0; i < anzahl + 2; ++i) {
      // Blocks and results are matched by position, so both lists grow together. The last two
      // blocks get an empty result, which counts towards the total but not as checked. The first
      // is a bash block, to see it named "Skript".
      a.pruefen.codepruefung_bloecke.push_back({.kapitel = "k", .kapitel_titel = "Kap", .sprache = i == 0 ? "bash" : "rust", .info = "", .code = "", .zeile = i});
      a.pruefen.codeergebnisse.push_back(i < anzahl ? std::optional(kern::CodeErgebnis::fehler("E" + std::to_string(i))) : std::nullopt);
    }
    const El e = app::pruefen_ansicht(a);
    EXPECT_EQ(zaehle(e.k, "✗ "), 40u);
    EXPECT_EQ(hat(e, "… und 1 weitere Fehler"), anzahl == 41);
    EXPECT_TRUE(hat_teil(e, fmt::format("{} von {} geprüft · 0 in Ordnung · {} Fehler", anzahl, anzahl + 2, anzahl)));
    // The open book has no chapter "k", so the entry falls back to the chapter title and the
    // block's own line instead of naming a file.
    const auto erste = oberflaeche::druecke(*oberflaeche::finde_text(e, "✗ Skript · Kap · Zeile 0"));
    ASSERT_TRUE(erste && erste->als<n::CodestelleZeigen>());
    EXPECT_EQ(erste->als<n::CodestelleZeigen>()->zeile, 0u);
    EXPECT_TRUE(hat(e, "✗ Rust · Kap · Zeile 5"));
  }
}

// A finding names the listing's part file and its line there.
TEST(PruefenSeite, CodefundNenntDateiUndZeile) {
  app::Anwendung a;
  a.band.offenes_buch.teile = {{.id = "t", .titel = "", .vorspann = "# Teil\n\n", .datei = "teil-1.md",
                                .kapitel = {kapitel("a", "## A\n\nText\n"), kapitel("b", "## B\n```rust\nfn x\n```\n")}}};
  a.pruefen.codepruefung_bloecke = {{.kapitel = "b", .kapitel_titel = "Titel b", .sprache = "rust", .info = "", .code = "fn x", .zeile = 2}};
  a.pruefen.codeergebnisse = {kern::CodeErgebnis::fehler("E")};
  EXPECT_TRUE(hat(app::pruefen_ansicht(a), "✗ Rust · Titel b · teil-1.md, Zeile 7"));
}

// A fence never closed makes the rest of its part code: the page names it with file and line,
// and it leads there.
TEST(PruefenSeite, OffenerCodezaunMitDateiUndZeile) {
  // Chapter a has a properly closed fence and must not be reported. In chapter b the fence opens
  // with four backticks, so the three that follow do not close it, and the heading after them is
  // still code.
  app::Anwendung a;
  a.band.offenes_buch.teile = {{.id = "t", .titel = "", .vorspann = "# Teil\n\n", .datei = "teil-1.md",
                                .kapitel = {kapitel("a", "## A\n\n~~~\nzu\n~~~\n"),
                                            kapitel("b", "## B\n\n````rust\n```\nfn x\n## C\n")}}};
  const El e = app::pruefen_ansicht(a);
  const auto zeile = oberflaeche::finde_text(e, "✗ Codeblock ohne schließenden Zaun · Titel b · teil-1.md, Zeile 10");
  ASSERT_TRUE(zeile);
  const auto gedrueckt = oberflaeche::druecke(*zeile);
  ASSERT_TRUE(gedrueckt && gedrueckt->als<n::CodestelleZeigen>());
  EXPECT_EQ(gedrueckt->als<n::CodestelleZeigen>()->kapitel, "b");
  // The message counts lines within the chapter from 0, so the fence on the chapter's third line
  // is 2, while the page shows the line in the file counted from 1.
  EXPECT_EQ(gedrueckt->als<n::CodestelleZeigen>()->zeile, 2u);
  EXPECT_EQ(zaehle(e.k, "✗ Codeblock ohne"), 1u);
}

// References that would print "??" are listed with their part file and its line, as the build
// names them, and lead there; a chapter or part without a number is a target.
TEST(PruefenSeite, VerweiseInsLeere) {
  // Covers references that have a target, one inside inline code that is no reference, two without
  // a target, and an appendix and a glossary whose headings carry a label but no number.
  app::Anwendung a;
  a.band.offenes_buch.teile = {{.id = "t", .titel = "Teil 1", .vorspann = "# Teil [eins]: Eins\n", .datei = "teil-1.md",
                                .kapitel = {kapitel("a", "## Kapitel [a]: A\n\nSiehe @kap:a und @teil:eins.\n"),
                                            kapitel("b", "## Kapitel [b]: B\n\n`@kap:code` @kap:fehlt und\n@teil:fehlt\n")}},
                               {.id = "an", .titel = "anhang", .vorspann = "# Anhang [anhang]\n", .datei = "anhang.md",
                                .kapitel = {kapitel("glossar", "## Glossar [glossar]\n\n@kap:glossar, @teil:anhang\n")}}};
  El e = app::pruefen_ansicht(a);
  EXPECT_FALSE(hat(e, "Alle @kap:- und @teil:-Verweise haben ein Ziel."));
  EXPECT_FALSE(hat_teil(e, "@kap:code"));
  EXPECT_FALSE(hat_teil(e, "@kap:glossar"));
  EXPECT_FALSE(hat_teil(e, "@teil:anhang"));
  const auto erste = oberflaeche::finde_text(e, "✗ @kap:fehlt · teil-1.md, Zeile 7");
  ASSERT_TRUE(erste);
  const auto gedrueckt = oberflaeche::druecke(*erste);
  ASSERT_TRUE(gedrueckt);
  const auto* ziel = gedrueckt->als<n::CodestelleZeigen>();
  ASSERT_TRUE(ziel);
  EXPECT_EQ(ziel->kapitel, "b");
  EXPECT_EQ(ziel->zeile, 2u);
  EXPECT_TRUE(hat(e, "✗ @teil:fehlt · teil-1.md, Zeile 8"));
  // A text changed since: its references are worked out again, also when another page read the
  // chapter's new text first.
  a.band.offenes_buch.teile[0].kapitel[1].text = "## Kapitel [b]: B\n\n@kap:fehlt2\n";
  (void)a.pruefzahlen_cache.zahlen(a.band.offenes_buch.teile[0].kapitel[1], 80);
  // The replaced text has one other missing target. Findings kept from the old text would still
  // list the missing part and not the new name.
  e = app::pruefen_ansicht(a);
  EXPECT_FALSE(hat_teil(e, "@teil:fehlt"));
  EXPECT_TRUE(hat_teil(e, "✗ @kap:fehlt2 · teil-1.md, Zeile "));
  // Chapter b held the only references without a target, so removing it has to bring back the
  // message that all have one.
  a.band.offenes_buch.teile[0].kapitel.pop_back();
  EXPECT_TRUE(hat(app::pruefen_ansicht(a), "Alle @kap:- und @teil:-Verweise haben ein Ziel."));
}

TEST(PruefenSeite, SprachpruefungAusUndSortiert) {
  app::Anwendung a;
  // Each entry is chapter id, title and number of hints. The sum is 1 + 0 + 5 + 1 = 7; chapter B
  // counts as checked but gets no line, as it has nothing to show.
  a.pruefen.buch_sprachbefunde = {{"a", "A", 1}, {"b", "B", 0}, {"c", "C", 5}, {"d", "D", 1}};
  a.pruefen.buch_sprachpruefung_gesamt = 4;
  El e = app::pruefen_ansicht(a);
  EXPECT_TRUE(hat(e, "4 von 4 Kapiteln geprüft · 7 Hinweise insgesamt"));
  EXPECT_FALSE(hat(e, "0 Hinweise · B"));
  const auto c = oberflaeche::finde_text(e, "5 Hinweise · C");
  const auto a1 = oberflaeche::finde_text(e, "1 Hinweise · A");
  ASSERT_TRUE(c && a1);
  EXPECT_TRUE(oberflaeche::druecke(*a1)->als<n::KapitelSprachpruefen>());
  // Switching the check off disables the button, which stays on the page, and keeps the results
  // already found.
  a.konfig.sprachpruefung = false;
  e = app::pruefen_ansicht(a);
  EXPECT_TRUE(hat(e, "Die Sprachprüfung ist in den Einstellungen ausgeschaltet."));
  EXPECT_FALSE(oberflaeche::druecke(*oberflaeche::finde_text(e, "Ganzes Buch prüfen")));
  EXPECT_TRUE(hat(e, "5 Hinweise · C"));
}

std::string lange_zeilen(std::size_t n) {
  std::string t = "## K\n```\n";
  for (std::size_t i = 0; i < n; ++i) t += std::string(80, 'x') + "\n";
  return t + "```\n";
}

TEST(PruefenSeite, DruckregelnBis400) {
  app::Anwendung a;
  // 399 and 1 make 400, the limit for the whole book and not for each chapter. The first chapter
  // stays below it and is listed; the second one reaches it and is left out.
  a.band.offenes_buch.teile = {{.id = "t", .titel = "", .datei = "t.md", .kapitel = {kapitel("k1", lange_zeilen(399)), kapitel("k2", lange_zeilen(1))}}};
  El e = app::pruefen_ansicht(a);
  const auto erste = oberflaeche::finde_text(e, "399 Zeilen zu lang · Titel k1 (ab Zeile 3)");
  ASSERT_TRUE(erste);
  EXPECT_EQ(oberflaeche::druecke(*erste)->als<n::CodestelleZeigen>()->zeile, 2u);
  EXPECT_FALSE(hat_teil(e, "Titel k2"));
  a.band.offenes_buch.teile[0].kapitel = {kapitel("k1", lange_zeilen(1))};
  // A single line gets the singular wording.
  EXPECT_TRUE(hat(app::pruefen_ansicht(a), "1 Zeile zu lang · Titel k1 (ab Zeile 3)"));
  // One chapter that reaches the limit alone is not listed either. The page must still not claim
  // that all lines fit.
  a.band.offenes_buch.teile[0].kapitel = {kapitel("k1", lange_zeilen(400))};
  e = app::pruefen_ansicht(a);
  EXPECT_FALSE(hat_teil(e, "Zeilen zu lang"));
  EXPECT_FALSE(hat(e, "Alle Codezeilen passen."));
}

// The cards that follow from the texts are kept between results of the code check, and show a
// new chapter title or a new design at once.
TEST(PruefenSeite, DruckregelnFolgenTitelUndDesign) {
  app::Anwendung a;
  a.band.offenes_buch.teile = {{.id = "t", .titel = "", .datei = "t.md", .kapitel = {kapitel("k1", lange_zeilen(2))}}};
  // Two blocks without a result, so that one can be filled in later and change the state of the
  // code check while the texts stay the same.
  a.pruefen.codepruefung_bloecke.assign(2, kern::Codeblock{.kapitel = "k1", .kapitel_titel = "Titel k1", .sprache = "rust", .info = "", .code = "", .zeile = 3});
  a.pruefen.codeergebnisse.assign(2, std::nullopt);
  EXPECT_TRUE(hat(app::pruefen_ansicht(a), "2 Zeilen zu lang · Titel k1 (ab Zeile 3)"));
  // Only a result changes here. The count has to follow, and the cards that depend on the texts
  // must still be there and correct.
  a.pruefen.codeergebnisse[0] = kern::CodeErgebnis::bestanden();
  El e = app::pruefen_ansicht(a);
  EXPECT_TRUE(hat_teil(e, "1 von 2 geprüft"));
  EXPECT_TRUE(hat(e, "2 Zeilen zu lang · Titel k1 (ab Zeile 3)"));
  // The text stays the same and only the title changes, so a card kept by text alone would go on
  // showing the old title. The blocks still hold the old one too.
  a.band.offenes_buch.teile[0].kapitel[0].titel = "Neuer Titel";
  EXPECT_TRUE(hat(app::pruefen_ansicht(a), "2 Zeilen zu lang · Neuer Titel (ab Zeile 3)"));
  // Takes the page by value, since the search is given the tree to keep, and returns the colour of
  // one line that is always present in this book without references.
  const auto farbe = [](El seite) {
    const auto hinweis = oberflaeche::finde_text(std::move(seite), "Alle @kap:- und @teil:-Verweise haben ein Ziel.");
    return std::get<oberflaeche::TextDaten>(hinweis->knoten().daten).farbe;
  };
  // The design is global, so the current brightness is noted and put back before the comparison;
  // later tests then see the design they would have had.
  const bool hell = app::darstellung().hell;
  const auto vorher = farbe(app::pruefen_ansicht(a));
  app::design_anwenden({.stil = "zandorel", .hell = !hell});
  const auto nachher = farbe(app::pruefen_ansicht(a));
  app::design_anwenden({.stil = "zandorel", .hell = hell});
  EXPECT_NE(nachher, vorher);
}

// The limit is what fits the code column of the book: a series volume at 155 mm takes 58
// characters, so Rust lines of 59 and 61 characters are too long while the portal rules allow 70;
// the style's size and line numbers move it, and a volume outside a series goes by 170 mm.
TEST(PruefenSeite, DruckregelnNachDerCodespalteDesBuchs) {
  // Writes a series with one volume in a subfolder. The series file lies one level above the
  // volume, and the volume is recognised by its folder name listed there.
  testhilfe::TempOrdner tmp;
  testhilfe::datei_schreiben(tmp / "reihe/buchbau.yaml",
                             "titel: T\nautor: A\nverlag: V\nformat_mm: [155, 235]\n"
                             "raender_mm: {innen: 22, aussen: 18, oben: 20, unten: 22}\nquellen: [teil-1.md]\n"
                             "rubriken: []\nausgabe: build\nwebseiten: []\nzeilennummern: false\n"
                             "baende:\n  - nummer: 1\n    ordner: band-1\n    untertitel: U\n    uuid: u\n"
                             "    kurzname: r1\nreihe: {}\n");
  testhilfe::datei_schreiben(tmp / "reihe/band-1/teil-1.md", "# Teil\n");
  app::Anwendung a;
  a.band.band_ordner = tmp / "reihe/band-1";
  app::projekt_laden(a);
  ASSERT_TRUE(a.band.reihenband);
  // Ensures that the two limits differ. If the page went by the portal rule of 70, none of the
  // lines below would be reported and the test would show it.
  ASSERT_EQ(a.cover.portalregeln.code_zeilenlaenge, 70u);
  const std::string text = "## K\n```rust\n" + std::string(58, 'a') + "\n    " + std::string(57, 'b') + "\n" +
                           std::string(61, 'c') + "\n```\n";
  a.band.offenes_buch.teile = {{.id = "t", .titel = "", .datei = "teil-1.md", .kapitel = {kapitel("k1", text)}}};
  El e = app::pruefen_ansicht(a);
  EXPECT_TRUE(hat(e, "Druckregeln: Codezeilen höchstens 58 Zeichen"));
  EXPECT_TRUE(hat(e, "2 Zeilen zu lang · Titel k1 (ab Zeile 4)"));

  // The element has to be chosen first, because the message that sets a field names only the field
  // and applies to the chosen element.
  app::aktualisieren(a, n::StilElementWaehlen{"codeblock"});
  app::aktualisieren(a, n::StilFeldSetzen{"zeilennummern", "ja"});
  e = app::pruefen_ansicht(a);
  EXPECT_TRUE(hat(e, "Druckregeln: Codezeilen höchstens 54 Zeichen"));
  EXPECT_TRUE(hat(e, "3 Zeilen zu lang · Titel k1 (ab Zeile 3)"));
  // Smaller type lets more characters fit: with the line numbers still on, the limit rises to 69,
  // above the longest line of 61.
  app::aktualisieren(a, n::StilFeldSetzen{"groesse", "7"});
  e = app::pruefen_ansicht(a);
  EXPECT_TRUE(hat(e, "Druckregeln: Codezeilen höchstens 69 Zeichen"));
  EXPECT_TRUE(hat(e, "Alle Codezeilen passen."));

  // This folder lies beside the series and has no series file, so the volume stands alone and gets
  // the limit of 66.
  app::Anwendung eigen;
  eigen.band.band_ordner = tmp / "eigen";
  std::filesystem::create_directories(tmp / "eigen");
  app::projekt_laden(eigen);
  EXPECT_FALSE(eigen.band.reihenband);
  EXPECT_TRUE(hat(app::pruefen_ansicht(eigen), "Druckregeln: Codezeilen höchstens 66 Zeichen"));
}

}  // namespace
