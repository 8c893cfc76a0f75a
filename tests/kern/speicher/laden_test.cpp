/*
 * Builds small volume folders in a temporary directory and checks which files buch_laden takes as
 * parts and how each is cut into chapters. File names come from reihenfolge.txt if it exists, else
 * from a default list, else from a search of the folder. teil_datei_lesen then splits a Markdown
 * or Typst text into a preamble and chapters, with one running chapter number handed on from part
 * to part. Joining the pieces of a part must give back its source byte for byte.
 */
#include "kern/speicher/laden.hpp"
#include "kern/speicher/teildatei.hpp"

#include <unistd.h>

#include <algorithm>

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "gemeinsam/dateizugriffe.hpp"
#include "gemeinsam/temp_ordner.hpp"

using namespace kern;
namespace fs = std::filesystem;
using testhilfe::datei_schreiben;

namespace {

std::vector<std::string> teil_ids(const Buch& buch) {
  std::vector<std::string> ids;
  for (const auto& teil : buch.teile) ids.push_back(teil.id + " " + teil.datei);
  return ids;
}

// Walks the chapters of the whole book, since default ids such as kap-02 go on counting from one
// part to the next.
std::vector<std::string> kapitel_ids(const Buch& buch) {
  std::vector<std::string> ids;
  for (const auto& teil : buch.teile)
    for (const auto& kapitel : teil.kapitel) ids.push_back(kapitel.id + " " + kapitel.titel);
  return ids;
}

// Puts preamble and chapters back together; a result equal to the source shows that the split lost
// or changed nothing.
std::string zusammengesetzt(const Teil& teil) {
  std::string text = teil.vorspann;
  for (const auto& kapitel : teil.kapitel) text += kapitel.text;
  return text;
}

}  // namespace

TEST(BuchLaden, ReihenfolgeMitKommentarUndFehlenderDatei) {
  testhilfe::TempOrdner band;
  datei_schreiben(band / "reihenfolge.txt", "# Aufbau\n\n  vorwort.md \r\nteil-1.md\n");
  datei_schreiben(band / "teil-1.md", "# Teil 1\n");
  datei_schreiben(band / "teil-2.md", "# nicht gelistet\n");
  const auto buch = buch_laden(band.pfad());
  ASSERT_TRUE(buch) << buch.error();
  // The part number is the place in the list: the absent vorwort.md uses up 1, so teil-1.md
  // becomes teil-2. teil-2.md exists but is not listed, so it stays out.
  EXPECT_EQ(teil_ids(*buch), std::vector<std::string>{"teil-2 teil-1.md"});
  EXPECT_EQ(buch->ordner, band.pfad());
}

TEST(BuchLaden, ReihenfolgeNurMitKommentarenSuchtNichtWeiter) {
  testhilfe::TempOrdner band;
  // An order file without a single name still decides the matter: the loader does not fall back to
  // teil-1.md, which the default list would find.
  datei_schreiben(band / "reihenfolge.txt", "# nichts\n   \n");
  datei_schreiben(band / "teil-1.md", "# Teil 1\n");
  const auto buch = buch_laden(band.pfad());
  ASSERT_FALSE(buch);
  EXPECT_EQ(buch.error(), fmt::format("Keine Markdown- oder Typst-Dateien in {} gefunden", band.pfad().string()));
}

TEST(BuchLaden, VorgabelisteVorDerOrdnersuche) {
  testhilfe::TempOrdner band;
  datei_schreiben(band / "teil-1.md", "a\n");
  datei_schreiben(band / "vorwort.md", "b\n");
  datei_schreiben(band / "anmerkungen.md", "c\n");
  datei_schreiben(band / "notizen.md", "d\n");
  fs::create_directories(band / "teil-2.md");
  const auto buch = buch_laden(band.pfad());
  ASSERT_TRUE(buch) << buch.error();
  // The list, not the alphabet, sets the order. Its ids count only files found, so anmerkungen.md
  // becomes teil-3, whereas an absent name in reihenfolge.txt uses up a number. The folder
  // teil-2.md is no part.
  EXPECT_EQ(teil_ids(*buch), (std::vector<std::string>{"teil-1 vorwort.md", "teil-2 teil-1.md", "teil-3 anmerkungen.md"}));
  EXPECT_EQ(kapitel_ids(*buch), (std::vector<std::string>{"kap-01 vorwort", "kap-02 teil 1", "kap-03 anmerkungen"}));
}

TEST(BuchLaden, OrdnersucheOhneVersteckteUndAgents) {
  testhilfe::TempOrdner band;
  // None of these names is on the default list, so the folder is searched. Hidden files,
  // AGENTS.md, the upper-case .MD, folders and links without a target are left out; a working link
  // counts.
  for (const char* name : {"b.md", "a.typ", ".versteckt.md", "AGENTS.md", "bild.MD", "c.txt", "z-10.md", "z-9.md"})
    datei_schreiben(band / name, "x\n");
  fs::create_directories(band / "ordner.md");
  fs::create_symlink(band / "b.md", band / "verweis.md");
  fs::create_symlink(band / "fehlt.md", band / "kaputt.md");
  const auto buch = buch_laden(band.pfad());
  ASSERT_TRUE(buch) << buch.error();
  // Names sort by character, not by number: z-10.md precedes z-9.md because 1 sorts before 9.
  EXPECT_EQ(teil_ids(*buch), (std::vector<std::string>{"teil-1 a.typ", "teil-2 b.md", "teil-3 verweis.md",
                                                       "teil-4 z-10.md", "teil-5 z-9.md"}));
}

TEST(BuchLaden, TeilMitVorspannUndKapiteln) {
  testhilfe::TempOrdner band;
  // The ## line inside the bash fence must not start a chapter, and ### stays within the second
  // one.
  const std::string text =
      "# Teil 1: Grundlagen {-}\n\nEinleitung.\n\n"
      "## [kap-start]: Los geht's\n\nText.\n\n```bash\n## Ausgabe\n```\n\n"
      "## Zweites Kapitel\n\n### Unterabschnitt\nmehr\n";
  datei_schreiben(band / "teil-1.md", text);
  const auto buch = buch_laden(band.pfad());
  ASSERT_TRUE(buch) << buch.error();
  ASSERT_EQ(buch->teile.size(), 1u);
  const Teil& teil = buch->teile[0];
  EXPECT_EQ(teil.titel, "Teil 1: Grundlagen");
  EXPECT_EQ(teil.vorspann, "# Teil 1: Grundlagen {-}\n\nEinleitung.\n\n");
  // A chapter with its own id still moves the counter on, so the second one is kap-02 although
  // there is no kap-01.
  EXPECT_EQ(kapitel_ids(*buch), (std::vector<std::string>{"kap-start Los geht's", "kap-02 Zweites Kapitel"}));
  EXPECT_TRUE(teil.kapitel[0].text.ends_with("## Ausgabe\n```\n\n"));
  EXPECT_EQ(teil.kapitel[1].datei, "teil-1.md");
  EXPECT_EQ(zusammengesetzt(teil), text);
}

TEST(BuchLaden, TeileOhneKapitelueberschrift) {
  testhilfe::TempOrdner band;
  // Without a ## heading the whole text, # line included, becomes one chapter and the preamble
  // stays empty. Even the empty teil-1.md yields a chapter with a number.
  datei_schreiben(band / "vorwort.md", "# Vorwort\n\nDanke.");
  datei_schreiben(band / "teil-1.md", "");
  const auto buch = buch_laden(band.pfad());
  ASSERT_TRUE(buch) << buch.error();
  const Teil& vorwort = buch->teile[0];
  EXPECT_EQ(vorwort.titel, "vorwort");
  EXPECT_EQ(vorwort.vorspann, "");
  ASSERT_EQ(vorwort.kapitel.size(), 1u);
  EXPECT_EQ(vorwort.kapitel[0].text, "# Vorwort\n\nDanke.");
  EXPECT_EQ(kapitel_ids(*buch), (std::vector<std::string>{"kap-01 vorwort", "kap-02 teil 1"}));
}

TEST(BuchLaden, ZeilenendenBleibenErhalten) {
  const std::string text = "# Teil 2\r\nIntro\r\n## A\r\nx\r\n\r\n## B [b]\r\ny";
  // The number goes in and comes out by reference: from 7, chapter A takes kap-07, chapter B uses
  // up 8 despite its own id, and 9 is left for the next part.
  std::size_t nummer = 7;
  const Teil teil = teil_datei_lesen("teil-2", "teil-2.md", text, nummer);
  EXPECT_EQ(nummer, 9u);
  EXPECT_EQ(teil.titel, "Teil 2");
  EXPECT_EQ(zusammengesetzt(teil), text);
  ASSERT_EQ(teil.kapitel.size(), 2u);
  EXPECT_EQ(teil.kapitel[0].id, "kap-07");
  EXPECT_EQ(teil.kapitel[0].titel, "A");
  EXPECT_EQ(teil.kapitel[1].id, "b");
  EXPECT_EQ(teil.kapitel[1].titel, "B");
}

// A # heading becomes the part title only in files named teil- in lower case; otherwise, or
// without such a heading, the title is the file name with hyphens turned into spaces.
TEST(BuchLaden, TitelNurFuerTeildateien) {
  std::size_t nummer = 1;
  EXPECT_EQ(teil_datei_lesen("teil-1", "anhang-loesungen.md", "# Lösungen\n", nummer).titel, "anhang loesungen");
  EXPECT_EQ(teil_datei_lesen("teil-1", "teil-3.md", "Text\n", nummer).titel, "teil 3");
  EXPECT_EQ(teil_datei_lesen("teil-1", "Teil-3.md", "# Drei\n", nummer).titel, "Teil 3");
  EXPECT_EQ(teil_datei_lesen("teil-1", "teil-3.md", "## K\n# Drei {-} x {-}\n", nummer).titel, "Drei");
}

TEST(MdKapitelkopf, IdUndTitel) {
  // An id in brackets counts at the start, alone or after the word Kapitel, and at the end of the
  // heading. Kapitel is dropped only when a title follows the bracket, so "Kapitel [dank]" keeps
  // it. Number 5 gives kap-05 where no id is found.
  const std::tuple<const char*, const char*, const char*> faelle[] = {
      {"Kapitel [id]: Titel", "id", "Titel"},
      {"[id]: Titel", "id", "Titel"},
      {"[ id ] Titel", "id", "Titel"},
      {"[id]::  Titel  ", "id", "Titel"},
      {"Einleitung [intro]", "intro", "Einleitung"},
      {"Kapitel [dank]", "dank", "Kapitel"},
      {"[nur-id]", "nur-id", "nur-id"},
      {"Zahlen ] und [x]", "x", "Zahlen ] und"},
      {"Nur ein Titel", "kap-05", "Nur ein Titel"},
      {"[a] [b] Rest", "a", "[b] Rest"},
      // Brackets that hold no id, or stand inside the title, cost no word.
      {"Arrays mit a[i] lesen", "kap-05", "Arrays mit a[i] lesen"},
      {"Der Operator [] in C++", "kap-05", "Der Operator [] in C++"},
      {"Listen [1, 2, 3] in Python", "kap-05", "Listen [1, 2, 3] in Python"},
  };
  for (const auto& [kopf, id, titel] : faelle)
    EXPECT_EQ(md_kapitelkopf_lesen(kopf, 5), (Kapitelkopf{id, titel})) << kopf;
}

TEST(BuchLaden, LaufendeNummerZaehltAlleKapitel) {
  testhilfe::TempOrdner band;
  std::string text;
  for (int i = 1; i <= 9; ++i) text += i == 3 ? "## [kap-09] Drei\n" : fmt::format("## K{}\n", i);
  datei_schreiben(band / "teil-1.md", text);
  const auto buch = buch_laden(band.pfad());
  ASSERT_TRUE(buch) << buch.error();
  const auto& kapitel = buch->teile[0].kapitel;
  EXPECT_EQ(kapitel[2].id, "kap-09");
  EXPECT_EQ(kapitel[8].id, "kap-09");
  // The third chapter sets kap-09 by hand and the ninth gets the same id from the counter; the
  // lookup returns the first in book order.
  EXPECT_EQ(kapitel_finden(*buch, "kap-09"), &kapitel[2]);
}

TEST(BuchLaden, FehlerDesOrdners) {
  testhilfe::TempOrdner band;
  datei_schreiben(band / "datei", "x");
  for (const fs::path& pfad : {band / "fehlt", band / "datei"}) {
    const auto buch = buch_laden(pfad);
    ASSERT_FALSE(buch);
    EXPECT_EQ(buch.error(), "Verzeichnis existiert nicht: " + pfad.string());
  }
  fs::create_directories(band / "leer");
  const auto ohne_teile = buch_laden(band / "leer");
  ASSERT_FALSE(ohne_teile);
  EXPECT_EQ(ohne_teile.error(), "Keine Markdown- oder Typst-Dateien in " + (band / "leer").string() + " gefunden");
}

TEST(BuchLaden, KeinGueltigesUtf8) {
  testhilfe::TempOrdner band;
  datei_schreiben(band / "teil-1.md", "# Teil\n");
  // One part with invalid bytes fails the whole load, although teil-1.md is readable.
  datei_schreiben(band / "teil-2.md", "## Kapitel \xff\xfe\n");
  auto buch = buch_laden(band.pfad());
  ASSERT_FALSE(buch);
  EXPECT_EQ(buch.error(), (band / "teil-2.md").string() + ": Kein gültiger UTF-8-Text");

  datei_schreiben(band / "reihenfolge.txt", "teil-1.md\n\xc3(\n");
  buch = buch_laden(band.pfad());
  ASSERT_FALSE(buch);
  EXPECT_EQ(buch.error(), (band / "reihenfolge.txt").string() + ": Kein gültiger UTF-8-Text");
}

namespace {

// Loads in a child process without root's rights (root reads everything), printing the error.
void ohne_rechte_laden(const fs::path& ordner) {
  // The group has to go first, because after setuid the process no longer has the right to change
  // it. Code 2 keeps a failed change apart from both outcomes of the load.
  if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(2);
  const auto buch = buch_laden(ordner);
  std::fprintf(stderr, "%s\n", buch ? "geladen" : buch.error().c_str());
  // Code 0 means that loading failed, which is what the callers expect. _Exit skips destructors
  // and exit handlers in the child; stderr is unbuffered, so the message is already out.
  std::_Exit(buch ? 1 : 0);
}

}  // namespace

TEST(BuchLaden, UnlesbarerOrdnerUndUnlesbareTeildatei) {
  testhilfe::TempOrdner band;
  fs::permissions(band.pfad(), fs::perms::all);
  datei_schreiben(band / "inhalt/a.md", "x\n");
  datei_schreiben(band / "zweiter/teil-1.md", "x\n");
  // Execute rights let a process enter the folder but not list it. a.md is not on the default
  // list, so the loader has to list the folder and fails there.
  fs::permissions(band / "inhalt", fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);
  fs::permissions(band / "zweiter", fs::perms::all);
  // teil-1.md is on the default list and its folder is open, so the file is found and only reading
  // it fails.
  fs::permissions(band / "zweiter/teil-1.md", fs::perms::none);
  EXPECT_EXIT(ohne_rechte_laden(band / "inhalt"), testing::ExitedWithCode(0), "inhalt: Keine Berechtigung");
  EXPECT_EXIT(ohne_rechte_laden(band / "zweiter"), testing::ExitedWithCode(0), "teil-1.md: Keine Berechtigung");
  // Gives the owner back the rights that deleting the contents of this folder requires.
  fs::permissions(band / "inhalt", fs::perms::owner_all);
}

TEST(BuchLaden, NamenAusserhalbDesBandesUndDoppelteWerdenNichtGeladen) {
  testhilfe::TempOrdner wurzel;
  const fs::path band = wurzel / "band";
  datei_schreiben(wurzel / "fremd.md", "# fremd\n");
  datei_schreiben(wurzel / "anderswo/x.md", "# auch fremd\n");
  datei_schreiben(band / "teil-1.md", "# Teil 1\n");
  datei_schreiben(band / "unter/teil-2.md", "# Teil 2\n");
  fs::create_directory_symlink(wurzel / "anderswo", band / "link");
  datei_schreiben(band / "reihenfolge.txt",
                  fmt::format("teil-1.md\n../fremd.md\n{}\nlink/x.md\n./teil-1.md\nunter/../teil-1.md\n"
                              "unter/teil-2.md\nteil-1.md\nunter/../unter/teil-2.md\n",
                              (wurzel / "fremd.md").string()));
  const auto buch = buch_laden(band);
  ASSERT_TRUE(buch) << buch.error();
  // Rejected and repeated names still use up their place: unter/teil-2.md is the seventh entry and
  // becomes teil-7. ./teil-1.md and unter/../teil-1.md name the file already loaded as teil-1 and
  // are skipped.
  EXPECT_EQ(teil_ids(*buch), (std::vector<std::string>{"teil-1 teil-1.md", "teil-7 unter/teil-2.md"}));
}

// A hostile order file must not make the loader look at files outside the volume folder: the
// name is confined before the file system is asked about it.
TEST(BuchLaden, NamenAusserhalbDesBandesWerdenNichtAngesehen) {
  testhilfe::TempOrdner wurzel;
  const fs::path band = wurzel / "band";
  datei_schreiben(wurzel / "draussen/geheim.md", "# geheim\n");
  datei_schreiben(band / "teil-1.md", "# Teil 1\n");
  fs::create_directory_symlink(wurzel / "draussen", band / "link");
  datei_schreiben(band / "reihenfolge.txt", fmt::format("teil-1.md\n{}\n../draussen/geheim.md\nlink/geheim.md\n",
                                                        (wurzel / "draussen/geheim.md").string()));
  const auto pfade = testhilfe::dateizugriffe([&] { (void)buch_laden(band); });
  if (!pfade) GTEST_SKIP() << "Systemaufrufe lassen sich hier nicht verfolgen (ptrace)";
  // Without this check an empty recording would pass the loop below.
  EXPECT_NE(std::ranges::find_if(*pfade, [](const std::string& p) { return p.ends_with("teil-1.md"); }), pfade->end());
  for (const std::string& pfad : *pfade) EXPECT_FALSE(pfad.ends_with("geheim.md")) << pfad;
}

TEST(BuchLaden, FehlerhafteNebendateienFallenAufVorgabenZurueck) {
  testhilfe::TempOrdner wurzel;
  const fs::path band = wurzel / "band-2";
  datei_schreiben(band / "teil-1.md", "## [a] A\n## B\n");
  datei_schreiben(band / "band.yaml", "titel: [kaputt\n");
  // The entry for a is valid, but the negative word target of kap-02 discards the whole file, so a
  // keeps the defaults of 2000 and InArbeit.
  datei_schreiben(band / ".zandorel/kapitel.json", R"({"a": {"wortziel": 10, "status": "Fertig"}, "kap-02": {"wortziel": -5, "status": "Fertig"}})");
  const auto buch = buch_laden(band);
  ASSERT_TRUE(buch) << buch.error();
  EXPECT_EQ(buch->metadaten.band_bezeichnung, "band-2");
  EXPECT_EQ(buch->teile[0].kapitel[0].wortziel, 2000u);
  EXPECT_EQ(buch->teile[0].kapitel[0].status, KapitelStatus::InArbeit);

  datei_schreiben(band / "band.yaml", "titel: T\nuntertitel: U\nband_bezeichnung: B\nautor: A\njahr: 2027\n");
  datei_schreiben(band / ".zandorel/kapitel.json", R"({"a": {"wortziel": 10, "status": "Fertig", "notizen": "n"}})");
  const auto zweites = buch_laden(band);
  ASSERT_TRUE(zweites) << zweites.error();
  EXPECT_EQ(zweites->metadaten.titel, "T");
  EXPECT_EQ(zweites->metadaten.jahr, "2027");
  EXPECT_EQ(zweites->teile[0].kapitel[0].wortziel, 10u);
  EXPECT_EQ(zweites->teile[0].kapitel[0].notizen, "n");
  EXPECT_EQ(zweites->teile[0].kapitel[1].wortziel, 2000u);
}

TEST(BuchLaden, TypstTeilMitVorspannUndKapiteln) {
  testhilfe::TempOrdner band;
  const std::string text =
      "#set text(lang: \"de\")\n= Teil 2: Speicher <teil-zwei>\n\nVorspann mit *Betonung*.\n\n"
      "== Speicher <kap:speicher>\n\nText.\n\n```rust\n== kein Kopf\n```\n\n"
      "== Zweites _Kapitel_\n\n=== Unterabschnitt\nmehr\n"
      "== Eigenes <eigen>\nEnde";
  datei_schreiben(band / "reihenfolge.txt", "vorwort.md\nteil-2.typ\n");
  datei_schreiben(band / "vorwort.md", "## A\n");
  datei_schreiben(band / "teil-2.typ", text);
  const auto buch = buch_laden(band.pfad());
  ASSERT_TRUE(buch) << buch.error();
  ASSERT_EQ(buch->teile.size(), 2u);
  const Teil& teil = buch->teile[1];
  EXPECT_EQ(teil.id, "teil-2");
  EXPECT_EQ(teil.titel, "Teil 2: Speicher");
  EXPECT_EQ(teil.vorspann, "#set text(lang: \"de\")\n= Teil 2: Speicher <teil-zwei>\n\nVorspann mit *Betonung*.\n\n");
  // The counter runs on from vorwort.md: Speicher uses up 2 and Zweites Kapitel gets kap-03.
  // Labels become ids without the prefix kap:, and emphasis marks leave the title.
  EXPECT_EQ(kapitel_ids(*buch),
            (std::vector<std::string>{"kap-01 A", "speicher Speicher", "kap-03 Zweites Kapitel", "eigen Eigenes"}));
  EXPECT_EQ(teil.kapitel[2].datei, "teil-2.typ");
  EXPECT_EQ(zusammengesetzt(teil), text);
}

TEST(BuchLaden, TypstTeilOhneKapitelUndTeiltitel) {
  std::size_t nummer = 4;
  const Teil anhang = teil_datei_lesen("teil-9", "anhaenge.typ", "= Anhänge\n\nText ohne Kapitel.\n", nummer);
  EXPECT_EQ(anhang.titel, "anhaenge");
  ASSERT_EQ(anhang.kapitel.size(), 1u);
  EXPECT_EQ(anhang.kapitel[0].id, "kap-04");
  EXPECT_EQ(anhang.vorspann, "");
  // The upper-case extension is still read as Typst here. Brackets that would be an id in Markdown
  // are plain title text, since Typst ids come from labels.
  const Teil teil = teil_datei_lesen("teil-1", "teil-1.TYP", "Vorrede\n= Teil eins\n== [x] Kein Markdown-Kopf\n", nummer);
  EXPECT_EQ(teil.titel, "Teil eins");
  ASSERT_EQ(teil.kapitel.size(), 1u);
  EXPECT_EQ(teil.kapitel[0].id, "kap-05");
  EXPECT_EQ(teil.kapitel[0].titel, "[x] Kein Markdown-Kopf");
}

TEST(TypKapitelkopf, LabelAlsId) {
  // A first line that is no heading gives the default id and an empty title instead of an error.
  const std::tuple<const char*, const char*, const char*> faelle[] = {
      {"== Speicher <kap:speicher>\nText", "speicher", "Speicher"},
      {"== Speicher <speicher>\n", "speicher", "Speicher"},
      {"== Ohne Label\n", "kap-07", "Ohne Label"},
      {"Kein Kopf", "kap-07", ""},
  };
  for (const auto& [text, id, titel] : faelle) EXPECT_EQ(typ_kapitelkopf_lesen(text, 7), (Kapitelkopf{id, titel})) << text;
}

TEST(BuchLaden, VorgabelisteMitMarkdownUndTypst) {
  testhilfe::TempOrdner band;
  datei_schreiben(band / "teil-1.typ", "== T\n");
  datei_schreiben(band / "teil-1.md", "## M\n");
  datei_schreiben(band / "notizen.md", "## N\n");
  const auto buch = buch_laden(band.pfad());
  ASSERT_TRUE(buch) << buch.error();
  EXPECT_EQ(teil_ids(*buch), (std::vector<std::string>{"teil-1 teil-1.md", "teil-2 teil-1.typ"}));
}
