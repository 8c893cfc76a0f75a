/*
 * Tests search and replace on three levels: a compiled pattern, one volume held in memory, and
 * several volumes on disk. Small books are built from plain strings, searched, and the hits
 * compared by byte offset, line, column and preview. Replacing in one volume changes the book
 * passed in, while replacing across volumes loads, backs up and saves files in a temporary folder.
 * The last tests cover the limits: a search that cannot finish must return an error, never a
 * partial list, and long texts must be handled in bounded time.
 */
#include "kern/suche/suche.hpp"

#include <gtest/gtest.h>

#include <chrono>

#include "gemeinsam/rechenzeit.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "kern/speicher/laden.hpp"

using namespace kern;
using namespace kern::suche;
namespace fs = std::filesystem;
using testhilfe::datei_schreiben;

namespace {

// Puts all texts into one part, as chapters with the ids k1, k2 and so on in the order given. The
// tests name chapters by these ids.
Buch buch_mit(std::vector<std::string> texte) {
  Buch buch;
  Teil teil{.id = "teil-1", .titel = "", .datei = "teil-1.md"};
  for (std::size_t i = 0; i < texte.size(); ++i)
    teil.kapitel.push_back(kapitel_neu("k" + std::to_string(i + 1), "K", "teil-1.md", texte[i]));
  buch.teile.push_back(teil);
  return buch;
}

// Cuts the hits out of the text by their start and length, so the comparisons check the byte
// offsets as well as the number of hits.
std::vector<std::string> gefunden(const std::string& text, std::string_view suche, Suchoptionen optionen) {
  auto treffer = band_durchsuchen(buch_mit({text}), suche, "", optionen, std::nullopt);
  EXPECT_TRUE(treffer) << treffer.error();
  std::vector<std::string> stellen;
  // After a failed search value_or supplies an empty list, so the helper still returns and the
  // test reports the message from above.
  for (const Treffer& t : treffer.value_or(std::vector<Treffer>{})) stellen.push_back(text.substr(t.start, t.laenge));
  return stellen;
}

using V = std::vector<std::string>;

}  // namespace

TEST(Suchmuster, OptionenWirken) {
  EXPECT_EQ(gefunden("a.b axb", "a.b", {}), V{"a.b"});
  EXPECT_EQ(gefunden("a.b axb", "a.b", {.regex = true}), (V{"a.b", "axb"}));
  EXPECT_EQ(gefunden("Hund, Hunde, Seehund Hund", "Hund", {.ganze_woerter = true}), (V{"Hund", "Hund"}));
  // The word borders must enclose the whole alternation. If they bound just its outer ends, "Hund"
  // would be found in "Hunde".
  EXPECT_EQ(gefunden("Katzen Katze Hunde", "Hund|Katze", {.ganze_woerter = true, .regex = true}), V{"Katze"});
  EXPECT_EQ(gefunden("Der Hund", "hund", {}), V{"Hund"});
  EXPECT_EQ(gefunden("Der Hund", "hund", {.gross_klein = true}), V{});
  // x? also matches the empty string at y and at the end, and such empty hits are left out.
  EXPECT_EQ(gefunden("axyx", "x?", {.regex = true}), (V{"x", "x"}));
  // Ignoring case compares character by character, so ß does not equal SS.
  EXPECT_EQ(gefunden("Straße", "STRASSE", {}), V{});
  // Word borders must treat Ö as a letter, or the match would not be taken as a whole word.
  EXPECT_EQ(gefunden("Öl öl", "öl", {.ganze_woerter = true}), (V{"Öl", "öl"}));
  EXPECT_EQ(gefunden("(1+1)*[x]", "(1+1)*[x]", {}), V{"(1+1)*[x]"});
}

TEST(Suchmuster, UngueltigerAusdruck) {
  const auto fehler = band_durchsuchen(buch_mit({"x"}), "(a", "", {.regex = true}, std::nullopt);
  ASSERT_FALSE(fehler);
  EXPECT_TRUE(fehler.error().starts_with("Ungültiger Ausdruck: ")) << fehler.error();
  EXPECT_EQ(fehler.error().find("error:"), std::string::npos);
  // The syntax is valid, but the nested repeats ask for a million copies of the group. Building
  // the pattern must fail with a message rather than succeed.
  const auto gross = suchmuster_bauen("(?:(a|b){1000}){1000}", {.regex = true});
  ASSERT_FALSE(gross);
  EXPECT_TRUE(gross.error().starts_with("Ungültiger Ausdruck: ")) << gross.error();
}

TEST(Treffer, ZeilenVorherNachher) {
  const Buch buch = buch_mit({"Titel\nEs sind 12 Seiten.\nEnde", "x\nab\ncd"});
  // $1 inserts the first group and $$ a single dollar sign, so "12 Seiten" becomes "[12]$".
  auto treffer = band_durchsuchen(buch, "(\\d+) Seiten", "[$1]$$", {.regex = true}, std::nullopt);
  ASSERT_TRUE(treffer);
  ASSERT_EQ(treffer->size(), 1u);
  const Treffer& t = (*treffer)[0];
  EXPECT_EQ(t.zeile_vorher, "Es sind 12 Seiten.");
  EXPECT_EQ(t.zeile_nachher, "Es sind [12]$.");
  EXPECT_EQ(t.ersatz, "[12]$");
  // Lines and columns count from zero: the hit is in the second line, behind the eight characters
  // of "Es sind ".
  EXPECT_EQ(t.zeile, 1u);
  EXPECT_EQ(t.spalte, 8u);
  // The hit runs over a line break, but the preview shows just the line where it begins: "ab"
  // becomes "aZ", without the "d" left over from the next line. The last argument limits the
  // search to chapter k2.
  auto ueber = band_durchsuchen(buch, "b\nc", "Z", {.regex = true}, "k2");
  ASSERT_EQ(ueber->size(), 1u);
  EXPECT_EQ((*ueber)[0].zeile_nachher, "aZ");
  // The hit starts at byte 131 of its line, past the end of the shortened previews, so both show
  // the same text.
  const std::string lang = std::string(130, 'y') + " Ziel";
  auto lange = band_durchsuchen(buch_mit({lang}), "Ziel", "Anders", {}, std::nullopt);
  EXPECT_EQ((*lange)[0].zeile_vorher, (*lange)[0].zeile_nachher);
}

TEST(Treffer, HoechstensZweitausend) {
  std::string text;
  for (int i = 0; i < 2500; ++i) text += "a ";
  auto treffer = band_durchsuchen(buch_mit({text, "a"}), "a", "", {}, std::nullopt);
  ASSERT_EQ(treffer->size(), 2000u);
  // The list stops in the middle of the first chapter: the 2000th hit starts at 1999 * 2 = 3998,
  // and the hit in the second chapter is not reached.
  EXPECT_EQ(treffer->back().start, 3998u);
}

TEST(Ersetzen, EinzelnUndAlle) {
  Buch buch = buch_mit({"ab ab ab", "nichts", "ab"});
  auto ergebnis = band_ersetzen(buch, "ab", "längeres", {}, std::nullopt);
  ASSERT_TRUE(ergebnis);
  EXPECT_EQ(buch.teile[0].kapitel[0].text, "längeres längeres längeres");
  // The three fields are the parts changed, the number of replacements, 3 + 1, and the chapters
  // changed. k2 is missing because nothing was found in it.
  EXPECT_EQ(*ergebnis, (Ersetzung{{"teil-1"}, 4, {"k1", "k3"}}));
  Treffer t{.kapitel_id = "k2",
            .kapitel_titel = "",
            .datei = "",
            .zeile_vorher = "",
            .zeile_nachher = "",
            .ersatz = "X",
            .gefunden = "ic",
            .start = 1,
            .laenge = 2};
  EXPECT_EQ(kapitel_ersetzen(buch, t), "teil-1");
  EXPECT_EQ(buch.teile[0].kapitel[1].text, "nXhts");
  // The same hit again: its bytes no longer stand there, so nothing else is replaced.
  EXPECT_EQ(kapitel_ersetzen(buch, t), std::nullopt);
  EXPECT_EQ(buch.teile[0].kapitel[1].text, "nXhts");
  // The start lies past the five bytes of the text, so the range must be checked before the bytes
  // are compared.
  t.start = 10;
  EXPECT_EQ(kapitel_ersetzen(buch, t), std::nullopt);
  t.kapitel_id = "k1";
  t.start = 2;  // inside "ä"
  EXPECT_EQ(kapitel_ersetzen(buch, t), std::nullopt);
}

TEST(AlleBaende, ErsetzenSpeichertUndBrichtBeimFehlerAb) {
  testhilfe::TempOrdner ordner;
  datei_schreiben(ordner / "eins" / "teil-1.md", "## A\n\nalt alt\n");
  datei_schreiben(ordner / "eins" / "teil-2.md", "## B\n\nneu\n");
  // The folder of the second volume does not exist, so the run fails after the first volume is
  // done.
  const std::vector<Band> baende{{"Eins", ordner / "eins"}, {"Zwei", ordner / "fehlt"}};
  auto treffer = alle_baende_durchsuchen({baende[0]}, "alt", "neu", {});
  ASSERT_TRUE(treffer);
  EXPECT_EQ(treffer->size(), 2u);
  EXPECT_EQ((*treffer)[0].band, "Eins");
  const auto ergebnis = alle_baende_ersetzen(baende, "alt", "neu", {});
  ASSERT_FALSE(ergebnis);
  EXPECT_TRUE(ergebnis.error().starts_with("Zwei: ")) << ergebnis.error();
  // The first volume stays changed on disk although the whole call returned an error: volumes are
  // saved one by one and not rolled back.
  EXPECT_EQ(testhilfe::datei_lesen(ordner / "eins" / "teil-1.md"), "## A\n\nneu neu\n");
  EXPECT_TRUE(fs::exists(ordner / "eins" / ".zandorel" / "backups" / "teil-1" / "teil-1-0001.md"));
  // Two hits in teil-1.md and one in teil-2.md give 3 and 2. The new text contains the search word
  // again but is not searched a second time.
  const auto nochmal = alle_baende_ersetzen({baende[0]}, "neu", "neu!", {});
  EXPECT_EQ(*nochmal, (std::pair<std::size_t, std::size_t>(3, 2)));
}

namespace {

// 19 times "a", then 20,000 times "b": (.*a){20} tries every way to split the run of a's
// before it fails, which costs seconds on this one chapter unless the engine's limits end it.
const std::string aufwendig = std::string(19, 'a') + std::string(20000, 'b');
const Suchoptionen als_regex{.regex = true};

}  // namespace

// A search that stops at the engine's limits says so and is never passed off as complete:
// within a second, in each of the four operations, and a replacement leaves every text as it was.
TEST(Suchgrenzen, AufwendigerAusdruckBrichtMitMeldungAb) {
  const std::string meldung =
      "Suche abgebrochen: Der Ausdruck ist für diesen Text zu aufwendig, die Trefferliste wäre unvollständig.";
  // The cheap chapter comes first, so the search has already passed it when the costly one reaches
  // the limits.
  Buch buch = buch_mit({"ein a vorweg", aufwendig});
  const auto beginn = testhilfe::rechenzeit();
  auto treffer = band_durchsuchen(buch, "(.*a){20}", "", als_regex, std::nullopt);
  EXPECT_LT(testhilfe::rechenzeit() - beginn, std::chrono::seconds(1));
  ASSERT_FALSE(treffer);
  EXPECT_EQ(treffer.error(), meldung);
  // "vorweg" matches in the first chapter before the second one fails. That chapter must stay as
  // it was, so nothing may be written until the search of the volume has succeeded.
  auto ersetzt = band_ersetzen(buch, "(.*a){20}|vorweg", "x", als_regex, std::nullopt);
  ASSERT_FALSE(ersetzt);
  EXPECT_EQ(ersetzt.error(), meldung);
  EXPECT_EQ(buch.teile[0].kapitel[0].text, "ein a vorweg");

  testhilfe::TempOrdner ordner;
  datei_schreiben(ordner / "eins" / "teil-1.md", "## A\n\n" + aufwendig + "\n");
  const std::vector<Band> baende{{"Eins", ordner / "eins"}};
  // Across volumes the same message carries the name of the volume in front.
  EXPECT_EQ(alle_baende_durchsuchen(baende, "(.*a){20}", "", als_regex).error(), "Eins: " + meldung);
  EXPECT_EQ(alle_baende_ersetzen(baende, "(.*a){20}", "", als_regex).error(), "Eins: " + meldung);
  EXPECT_EQ(testhilfe::datei_lesen(ordner / "eins" / "teil-1.md"), "## A\n\n" + aufwendig + "\n");
}

// Where JIT gives up early on a long line, the interpreter finishes the search: the hits are
// all there.
TEST(Suchgrenzen, LangeZeileWirdFertigDurchsucht) {
  std::string zeile;
  while (zeile.size() < 1'000'000) zeile += "Der Hund prüft jede Zeile des Programms. ";
  zeile += "Die Katze.";
  // The greedy .* takes in the whole line of about a million bytes, so there is one hit, not one
  // per repeated sentence.
  EXPECT_EQ(gefunden(zeile, "^.*Hund.*Katze", als_regex).size(), 1u);
  EXPECT_EQ(gefunden(zeile, "Katze", {}).size(), 1u);
}

// The matching of one search has a second in all; past it the search stops with its own text.
TEST(Suchgrenzen, FristAbgelaufen) {
  auto muster = suchmuster_bauen("a", {});
  ASSERT_TRUE(muster);
  // A limit of zero seconds has run out at once, which tests the message without waiting.
  EXPECT_EQ(muster->funde("a a", "", Suchfrist(std::chrono::seconds(0))).error(),
            "Suche abgebrochen: Sie hat länger als eine Sekunde gedauert, die Trefferliste wäre unvollständig.");
  // The pattern object can be used again after a stopped search, here with the default limit.
  EXPECT_EQ(muster->funde("a a", "", Suchfrist())->size(), 2u);
}

// A frequent word behind a long text: each hit's line is counted on from the one before, so the
// search reads the text once, and every chapter's lines count from its own start.
TEST(Treffer, ZeilenEinmalGezaehlt) {
  std::string text(5'000'000, 'x');
  for (std::size_t i = 99; i < text.size(); i += 100) text[i] = '\n';
  const std::size_t vorher = 50'000;
  for (int i = 0; i < 1000; ++i) text += "Wort Wort\n";
  const auto anfang = testhilfe::rechenzeit();
  auto treffer = band_durchsuchen(buch_mit({text, "a\nb Wort\n\nWort"}), "Wort", "", {}, std::nullopt);
  const auto dauer = testhilfe::rechenzeit() - anfang;
  ASSERT_TRUE(treffer);
  // 1000 lines with two hits each reach the cap of 2000 exactly, so no hit comes from the second
  // chapter.
  ASSERT_EQ(treffer->size(), 2000u);
  EXPECT_EQ((*treffer)[0].zeile, vorher);
  EXPECT_EQ((*treffer)[1].zeile, vorher);
  EXPECT_EQ((*treffer)[1].spalte, 5u);
  EXPECT_EQ(treffer->back().zeile, vorher + 999);
  EXPECT_LT(dauer, std::chrono::milliseconds(500));
  // The second chapter's text alone, since the cap above kept it out of the list.
  auto zweites = band_durchsuchen(buch_mit({"a\nb Wort\n\nWort"}), "Wort", "", {}, std::nullopt);
  ASSERT_EQ(zweites->size(), 2u);
  EXPECT_EQ((*zweites)[0].zeile, 1u);
  EXPECT_EQ((*zweites)[1].zeile, 3u);
}
