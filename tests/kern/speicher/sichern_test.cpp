/*
 * Tests how an edited book gets back to disk without losing the old text. teil_text joins a part's
 * pieces into the file's content; teil_sichern writes it and keeps the old file as a numbered
 * backup, while teil_autospeichern keeps it as a snapshot at most once per interval.
 * reihenfolge_speichern writes the part order and copies the old order file first. The tests load
 * a folder with buch_laden, change the book in memory, save, and then read the folder again;
 * unchanged content must leave the disk untouched.
 */
#include "kern/speicher/sichern.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <ranges>

#include <fmt/format.h>

#include "gemeinsam/temp_ordner.hpp"
#include "kern/markdown/kapitel.hpp"
#include "kern/speicher/laden.hpp"
#include "kern/speicher/versionen.hpp"

using namespace kern;
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testhilfe::datei_lesen;
using testhilfe::datei_schreiben;

namespace {

// Uses the error_code overloads, so a missing folder counts as 0 entries instead of throwing. The
// tests rely on this for folders that a save may or may not create.
std::size_t dateien_in(const fs::path& ordner) {
  std::error_code ec;
  std::size_t n = 0;
  for (fs::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec)) ++n;
  return n;
}

// The result of a save that must not fail.
Sicherung sichern(const Buch& buch, std::string_view id) {
  auto ergebnis = teil_sichern(buch, id);
  EXPECT_TRUE(ergebnis) << ergebnis.error();
  // EXPECT does not end the test, so after a failure an empty Sicherung is handed on instead of
  // reading a value that is not there.
  return ergebnis.value_or(Sicherung{});
}

// Gives each test a fresh volume with one Markdown and one Typst part, already loaded. Ids follow
// the position in the book, not the file name: teil-3.typ is the second part and has the id
// teil-2, yet its backups and snapshots lie in folders named teil-3.
class SichernTest : public ::testing::Test {
 protected:
  void SetUp() override {
    datei_schreiben(ordner / "teil-1.md", "# Teil 1\n\n## Eins\n\nalt\n");
    datei_schreiben(ordner / "teil-3.typ", "= Teil 3\n\n== Drei\n\nalt\n");
    auto geladen = buch_laden(ordner.pfad());
    ASSERT_TRUE(geladen) << geladen.error();
    buch = *geladen;
  }
  // Replaces the first chapter's text in memory only; the disk keeps the old text until a save.
  // The new text must bring its own heading line, since it is written as given.
  void aendern(std::size_t teil, std::string text) { buch.teile[teil].kapitel[0].text = std::move(text); }

  testhilfe::TempOrdner ordner;
  Buch buch;
};

}  // namespace

TEST(TeilText, ZeilenumbruecheZwischenKapiteln) {
  Teil teil{.id = "",
            .titel = "",
            .vorspann = "# T",
            .datei = "",
            .kapitel = {kapitel_neu("a", "A", "t.md", "## A\n\nohne Ende"), kapitel_neu("b", "B", "t.md", "## B\n\nletztes")}};
  // A line feed goes in after "# T" and after "ohne Ende", because the next heading would
  // otherwise continue their line. Nothing is added after the last piece, so a file without a
  // final line feed stays that way.
  EXPECT_EQ(teil_text(teil), "# T\n## A\n\nohne Ende\n## B\n\nletztes");
  EXPECT_EQ(teil_text(Teil{.id = "", .titel = "", .vorspann = "nur Vorspann", .datei = ""}), "nur Vorspann");
  Teil typst{.id = "",
             .titel = "",
             .datei = "t.typ",
             .kapitel = {kapitel_neu("a", "A", "t.typ", "== A\nohne Ende"), kapitel_neu("b", "B", "t.typ", "== B\n  "),
                         kapitel_neu("c", "C", "t.typ", "== C")}};
  // Chapter B ends in two spaces after a line feed. The heading of C still begins its line behind
  // them, so no line feed is added and the spaces become its indent.
  EXPECT_EQ(teil_text(typst), "== A\nohne Ende\n== B\n  == C");
}

// An unedited part goes back byte for byte, also where a Typst heading is indented or a line
// ends with a bare carriage return: the line feed between the pieces is only for a heading
// that would otherwise not begin a line.
TEST(TeilText, UnveraenderteTypstDateiBleibtGleich) {
  for (const std::string_view inhalt : {"= T\n  == A\ntext\n  == B\nmehr", "  == A\ntext\n", "= T\n\t== A\n\t == B\n",
                                   "= T\r== A\rtext\r  == B\r", "== A\nletzte Zeile ohne Umbruch"}) {
    testhilfe::TempOrdner ordner;
    datei_schreiben(ordner / "teil-1.typ", inhalt);
    auto buch = buch_laden(ordner.pfad());
    ASSERT_TRUE(buch) << buch.error();
    EXPECT_EQ(teil_text(buch->teile[0]), inhalt);
    EXPECT_EQ(sichern(*buch, "teil-1"), Sicherung{}) << inhalt;
    EXPECT_EQ(datei_lesen(ordner / "teil-1.typ"), inhalt);
    // No .zandorel folder means that the save made neither a backup nor a snapshot.
    EXPECT_FALSE(fs::exists(ordner / ".zandorel"));
  }
}

TEST_F(SichernTest, UnveraendertWirdNichtGeschrieben) {
  const auto vorher = fs::last_write_time(ordner / "teil-1.md");
  EXPECT_EQ(sichern(buch, "teil-1"), Sicherung{});
  // An interval of 0 s would let a snapshot through at once, so false here comes from the
  // unchanged text and not from the waiting time.
  EXPECT_EQ(teil_autospeichern(buch, "teil-1", 0s), false);
  // The batch lists only the parts it wrote, so an unchanged part is missing from the result and
  // is no error.
  EXPECT_EQ(teile_sichern(buch, {"teil-1"})->size(), 0u);
  EXPECT_EQ(fs::last_write_time(ordner / "teil-1.md"), vorher);
  EXPECT_FALSE(fs::exists(ordner / ".zandorel"));
}

TEST_F(SichernTest, NummerierteSicherungenMitZeit) {
  // Read before the save, which gives teil-1.md a new time. The index has to record when the old
  // text was written, not when it was backed up.
  const auto alte_zeit = aus_dateizeit(fs::last_write_time(ordner / "teil-1.md"));
  aendern(0, "## Eins\n\nneu\n");
  EXPECT_EQ(sichern(buch, "teil-1"), Sicherung{1u});
  const fs::path sicherungen = ordner / ".zandorel" / "backups" / "teil-1";
  EXPECT_EQ(datei_lesen(sicherungen / "teil-1-0001.md"), "# Teil 1\n\n## Eins\n\nalt\n");
  EXPECT_EQ(datei_lesen(ordner / "teil-1.md"), "# Teil 1\n\n## Eins\n\nneu\n");
  EXPECT_EQ(rfc3339_lesen(index_laden(sicherungen).zeiten.at("teil-1-0001.md")), alte_zeit);
  aendern(0, "## Eins\n\nneuer\n");
  aendern(1, "== Drei\n\nneu\n");
  const auto liste = teile_sichern(buch, {"teil-1", "teil-2"});
  ASSERT_TRUE(liste) << liste.error();
  // Backup numbers run separately for each part: teil-1 is saved for the second time and gets 2,
  // teil-2 for the first time and gets 1. The result names ids, while the backup folder follows
  // the file name.
  EXPECT_EQ(*liste, (std::vector<std::pair<std::string, std::uint32_t>>{{"teil-1", 2}, {"teil-2", 1}}));
  EXPECT_TRUE(fs::exists(ordner / ".zandorel" / "backups" / "teil-3" / "teil-3-0001.md"));
}

TEST_F(SichernTest, NeueDateiOhneSicherung) {
  buch.teile.push_back(Teil{.id = "teil-9", .titel = "Neu", .datei = "neu.md",
                            .kapitel = {kapitel_neu("n", "N", "neu.md", "## N\n")}});
  // There is no old file to keep, so the part is written, the number is 0 and no backup folder
  // appears.
  EXPECT_EQ(sichern(buch, "teil-9"), Sicherung{0u});
  EXPECT_EQ(datei_lesen(ordner / "neu.md"), "## N\n");
  EXPECT_FALSE(fs::exists(ordner / ".zandorel" / "backups" / "neu"));
}

TEST_F(SichernTest, FehlerJeTeil) {
  aendern(0, "## Eins\n\nneu\n");
  // One bad id does not stop the batch: teil-1 is written although the call as a whole reports an
  // error. Callers must therefore not take an error to mean that nothing was saved.
  const auto ein_fehler = teile_sichern(buch, {"teil-1", "teil-7"});
  EXPECT_EQ(ein_fehler.error(), "teil-7: Teil „teil-7“ nicht gefunden");
  EXPECT_EQ(datei_lesen(ordner / "teil-1.md"), "# Teil 1\n\n## Eins\n\nneu\n");
  // Each failure is reported with its id in front, joined by semicolons in the order of the ids
  // given.
  EXPECT_EQ(teile_autospeichern(buch, {"a", "b"}, 0s).error(),
            "a: Teil „a“ nicht gefunden; b: Teil „b“ nicht gefunden");
}

TEST_F(SichernTest, UnlesbareDateiWirdNichtUeberschrieben) {
  fs::remove(ordner / "teil-1.md");
  datei_schreiben(ordner / "teil-1.md", std::string(10, 'x'));
  fs::permissions(ordner / "teil-1.md", fs::perms::none);
  // Root can read the file despite its permissions, so the save would not meet the error this test
  // needs.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  aendern(0, "## Eins\n\nneu\n");
  // The old content cannot be read and so cannot be backed up either; the save has to fail rather
  // than replace text of which no copy exists.
  EXPECT_FALSE(teil_sichern(buch, "teil-1"));
  // The test needs read permission again to look at the content itself.
  fs::permissions(ordner / "teil-1.md", fs::perms::owner_all);
  EXPECT_EQ(datei_lesen(ordner / "teil-1.md"), std::string(10, 'x'));
}

TEST_F(SichernTest, SnapshotsNurNachDemIntervall) {
  const fs::path snapshots = ordner / ".zandorel" / "snapshots" / "teil-3";
  aendern(1, "== Drei\n\neins\n");
  // No snapshot exists yet, so the first autosave takes one whatever the interval. It holds the
  // text from disk before the write, not the new text.
  EXPECT_EQ(teil_autospeichern(buch, "teil-2", 600s), true);
  EXPECT_EQ(dateien_in(snapshots), 1u);
  const std::string name = fs::directory_iterator(snapshots)->path().filename().string();
  // The snapshot's name ends in .md for the Typst part as well, so the suffix does not tell the
  // format.
  EXPECT_TRUE(name.ends_with("-teil-3.md")) << name;
  EXPECT_EQ(datei_lesen(snapshots / name), "= Teil 3\n\n== Drei\n\nalt\n");
  aendern(1, "== Drei\n\nzwei\n");
  // Within the 600 s the file is still written and the part reported as saved; only the snapshot
  // is left out. The text "eins" was on disk between the two saves and is in no snapshot.
  EXPECT_EQ(teile_autospeichern(buch, {"teil-2"}, 600s), std::vector<std::string>{"teil-2"});
  EXPECT_EQ(dateien_in(snapshots), 1u);
  EXPECT_EQ(datei_lesen(ordner / "teil-3.typ"), "= Teil 3\n\n== Drei\n\nzwei\n");
}

TEST_F(SichernTest, SnapshotsBegrenzt) {
  const fs::path snapshots = ordner / ".zandorel" / "snapshots" / "teil-1";
  for (int i = 0; i < 205; ++i) datei_schreiben(snapshots / fmt::format("20200101-{:06}-teil-1.md", i), "x");
  aendern(0, "## Eins\n\nneu\n");
  EXPECT_EQ(teil_autospeichern(buch, "teil-1", 0s), true);
  // 205 old snapshots and the new one make 206. The limit is 200, so the six oldest go, numbers
  // 000000 to 000005; the last of them is checked below.
  EXPECT_EQ(dateien_in(snapshots), 200u);
  EXPECT_FALSE(fs::exists(snapshots / "20200101-000005-teil-1.md"));
}

// The parts come first in book order, then the old file's other names, trimmed; the comments
// above them keep their bytes; every changing save keeps its own copy of the old file, also
// twice within one second.
TEST(Reihenfolge, KommentareOben_DannTeile_DannUebrige) {
  testhilfe::TempOrdner ordner;
  // Holds the cases at once: a CRLF comment and a blank line at the head, a name with spaces
  // around it, a comment between names, and alt.md twice without a file on disk. After the save
  // the head is unchanged, "# weg" is gone and alt.md stands once, at the end.
  const std::string alt = "# Reihenfolge\r\n\n# zweite\nteil-1.md\n  alt.md  \n# weg\n\nteil-2.md\nalt.md\n";
  datei_schreiben(ordner / "reihenfolge.txt", alt);
  datei_schreiben(ordner / "teil-1.md", "## A\n");
  datei_schreiben(ordner / "teil-2.md", "## B\n");
  auto buch = buch_laden(ordner.pfad());
  ASSERT_TRUE(buch) << buch.error();
  std::swap(buch->teile[0], buch->teile[1]);
  ASSERT_TRUE(reihenfolge_speichern(*buch));
  EXPECT_EQ(datei_lesen(ordner / "reihenfolge.txt"), "# Reihenfolge\r\n\n# zweite\nteil-2.md\nteil-1.md\nalt.md\n");
  const fs::path kopien = ordner / ".zandorel" / "snapshots" / "reihenfolge";
  EXPECT_EQ(dateien_in(kopien), 1u);
  // The order on disk already matches, so this save changes nothing and adds no copy.
  ASSERT_TRUE(reihenfolge_speichern(*buch));
  EXPECT_EQ(dateien_in(kopien), 1u);
  std::swap(buch->teile[0], buch->teile[1]);
  ASSERT_TRUE(reihenfolge_speichern(*buch));
  EXPECT_EQ(datei_lesen(ordner / "reihenfolge.txt"), "# Reihenfolge\r\n\n# zweite\nteil-1.md\nteil-2.md\nalt.md\n");
  std::vector<std::string> inhalte;
  for (const auto& kopie : fs::directory_iterator(kopien)) inhalte.push_back(datei_lesen(kopie.path()));
  // A directory iterator has no fixed order, so the contents are sorted before comparing. The
  // original text comes first, as its first differing byte is the 1 of teil-1.md against the 2 of
  // teil-2.md.
  std::ranges::sort(inhalte);
  EXPECT_EQ(inhalte, (std::vector<std::string>{alt, "# Reihenfolge\r\n\n# zweite\nteil-2.md\nteil-1.md\nalt.md\n"}));
}

// A line naming a file not written yet stays; only the name of a part in the recycle bin and a
// second line of a name go. What is written reads back as the same book.
TEST(Reihenfolge, NochNichtGeschriebeneDateiBleibtGelistet) {
  testhilfe::TempOrdner ordner;
  datei_schreiben(ordner / "reihenfolge.txt", "vorwort.md\nteil-1.md\nnachwort.md\nweg.md\nnachwort.md\n");
  datei_schreiben(ordner / "vorwort.md", "## V\n");
  datei_schreiben(ordner / "teil-1.md", "## A\n");
  datei_schreiben(ordner / ".zandorel/papierkorb/20260101-120000-weg.md", "## Weg\n");
  auto buch = buch_laden(ordner.pfad());
  ASSERT_TRUE(buch) << buch.error();
  // The book holds just two parts here: nachwort.md has no file yet and weg.md lies in the bin, so
  // neither is loaded.
  std::swap(buch->teile[0], buch->teile[1]);
  ASSERT_TRUE(reihenfolge_speichern(*buch));
  EXPECT_EQ(datei_lesen(ordner / "reihenfolge.txt"), "teil-1.md\nvorwort.md\nnachwort.md\n");
  // Once the file exists, it loads at the place its kept line gives it, without another save of
  // the order.
  datei_schreiben(ordner / "nachwort.md", "## N\n");
  auto wieder = buch_laden(ordner.pfad());
  ASSERT_TRUE(wieder) << wieder.error();
  std::vector<std::string> dateien;
  for (const Teil& teil : wieder->teile) dateien.push_back(teil.datei);
  EXPECT_EQ(dateien, (std::vector<std::string>{"teil-1.md", "vorwort.md", "nachwort.md"}));
}

// Part files whose names an order line would not give back (fuzz inputs: "#x.md", " a.md",
// only "#…" names): reordering them is refused in German, nothing is written, and the volume
// opens again with every part. Names the order file can hold go there and come back.
TEST(Reihenfolge, NameMussSichZurueckLesen) {
  struct Fall {
    std::string quelle;
    std::vector<std::string> namen;
    // The name the error message must quote; empty when the order can be saved.
    std::optional<std::string> verweigert;
  };
  // Takes one name per line with its spaces, because a leading space is what the second case is
  // about. A line feed at the end of the file would add an empty name to the list.
  const auto aus_fuzz = [](const char* datei) {
    std::vector<std::string> namen;
    for (const auto& zeile : std::views::split(datei_lesen(fs::path(ZANDOREL_TESTDATEN "/fuzz") / datei), '\n'))
      namen.emplace_back(zeile.begin(), zeile.end());
    return namen;
  };
  const Fall faelle[] = {
      {"reihenfolge_rund-1.bin", aus_fuzz("reihenfolge_rund-1.bin"), "#x.md"},
      {"reihenfolge_rund-2.bin", aus_fuzz("reihenfolge_rund-2.bin"), " a.md"},
      {"reihenfolge_rund-3.bin", aus_fuzz("reihenfolge_rund-3.bin"), "#2-hauptteil.md"},
      {"Leerzeichen innen, Umlaut", {"a b.md", "ä.md", "x#.md"}, std::nullopt},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.quelle);
    testhilfe::TempOrdner ordner;
    for (const std::string& name : fall.namen) datei_schreiben(ordner / name, "## " + name + "\n");
    auto buch = buch_laden(ordner.pfad());
    ASSERT_TRUE(buch) << buch.error();
    ASSERT_EQ(buch->teile.size(), fall.namen.size());
    // Reversed, the parts stand in an order the folder alone does not give, so the save needs an
    // order file to keep it.
    std::ranges::reverse(buch->teile);
    std::vector<std::string> umgekehrt;
    for (const Teil& teil : buch->teile) umgekehrt.push_back(teil.datei);
    const auto gespeichert = reihenfolge_speichern(*buch);
    // Loaded before the result is looked at, because the volume must open after a refused save as
    // well as after a successful one.
    auto wieder = buch_laden(ordner.pfad());
    ASSERT_TRUE(wieder) << wieder.error();
    std::vector<std::string> geladen;
    for (const Teil& teil : wieder->teile) geladen.push_back(teil.datei);
    if (!fall.verweigert) {
      ASSERT_TRUE(gespeichert) << gespeichert.error();
      EXPECT_EQ(geladen, umgekehrt);
      continue;
    }
    ASSERT_FALSE(gespeichert);
    EXPECT_EQ(gespeichert.error(),
              fmt::format("„{}“ kann nicht in reihenfolge.txt stehen: ein Name, der mit „#“ oder Leerraum beginnt, mit "
                          "Leerraum endet oder einen Zeilenumbruch enthält, liest sich dort anders. Bitte die Datei "
                          "umbenennen.",
                          *fall.verweigert));
    EXPECT_FALSE(fs::exists(ordner / "reihenfolge.txt"));
    // After a refusal the order was not kept, so only the set of names is compared: no part may be
    // missing or added.
    std::ranges::sort(geladen);
    std::vector<std::string> erwartet = fall.namen;
    std::ranges::sort(erwartet);
    EXPECT_EQ(geladen, erwartet);
  }
}

// The comments at the head of an order file keep their bytes through every reorder, a line
// ending in "\r\r\n" (fuzz input reihenfolge_name-1) and a CRLF line alike.
TEST(Reihenfolge, KopfkommentareBehaltenIhreBytes) {
  const std::string fuzz = datei_lesen(ZANDOREL_TESTDATEN "/fuzz/reihenfolge_name-1.bin");
  const std::size_t trenner = fuzz.find("@@@@\n");
  ASSERT_NE(trenner, std::string::npos);
  // The separator is 5 bytes long, so the comment starts at trenner + 5. Subtracting only 4 in the
  // length keeps the line feed: with the separator at 10, the text starts at 15, its line feed is
  // at 20, and 20 - 10 - 4 gives the 6 bytes checked below.
  const std::string kommentar = fuzz.substr(trenner + 5, fuzz.find('\n', trenner + 5) - trenner - 4);
  ASSERT_EQ(kommentar, "# k\r\r\n");
  for (const std::string& kopf : {kommentar, kommentar + "# zwei\r\n\r\n"}) {
    SCOPED_TRACE(kopf);
    testhilfe::TempOrdner ordner;
    for (const char* name : {"a.md", "b.md"}) datei_schreiben(ordner / name, fmt::format("## {}\n", name));
    datei_schreiben(ordner / "reihenfolge.txt", kopf + "a.md\nb.md\n");
    // Each round loads what the last one wrote and reverses it, so the order flips back and forth.
    // A byte lost or added in the head by reading or writing would show in one of the three
    // comparisons.
    for (const char* erwartet : {"b.md\na.md\n", "a.md\nb.md\n", "b.md\na.md\n"}) {
      auto buch = buch_laden(ordner.pfad());
      ASSERT_TRUE(buch) << buch.error();
      std::ranges::reverse(buch->teile);
      ASSERT_TRUE(reihenfolge_speichern(*buch));
      EXPECT_EQ(datei_lesen(ordner / "reihenfolge.txt"), kopf + erwartet);
    }
  }
}

// A Typst part with a form feed or a vertical tab right before a heading (fuzz input
// teil_rund_typ-1) goes back byte for byte: the unedited save writes nothing.
TEST(TeilText, SeitenvorschubVorKapitelkopf) {
  const std::string fuzz = datei_lesen(ZANDOREL_TESTDATEN "/fuzz/teil_rund_typ-1.bin");
  std::string senkrecht = fuzz;
  // The same input with its first form feed turned into a vertical tab, so both characters are
  // tried in the same place.
  senkrecht[senkrecht.find('\f')] = '\v';
  for (const std::string& inhalt : {fuzz, senkrecht, std::string("= T\ntext\f  == A\nmehr\n")}) {
    testhilfe::TempOrdner ordner;
    datei_schreiben(ordner / "teil-1.typ", inhalt);
    auto buch = buch_laden(ordner.pfad());
    ASSERT_TRUE(buch) << buch.error();
    // In the third input the heading A follows "text" with only a form feed and spaces between. It
    // still counts as a chapter, so the form feed has to end the line just as a line feed does.
    ASSERT_EQ(buch->teile[0].kapitel.size(), 1u);
    EXPECT_EQ(teil_text(buch->teile[0]), inhalt);
    EXPECT_EQ(sichern(*buch, "teil-1"), Sicherung{});
    EXPECT_EQ(datei_lesen(ordner / "teil-1.typ"), inhalt);
  }
}

TEST(Reihenfolge, OhneDateiBleibtOhne) {
  testhilfe::TempOrdner ordner;
  datei_schreiben(ordner / "teil-1.md", "## A\n");
  auto buch = buch_laden(ordner.pfad());
  ASSERT_TRUE(buch);
  // Success does not mean that a file was written: a single teil-1.md loads the same without an
  // order file, so none is made.
  EXPECT_TRUE(reihenfolge_speichern(*buch));
  EXPECT_FALSE(fs::exists(ordner / "reihenfolge.txt"));
}

TEST(TeilWoerter, TypstNurProsa) {
  Teil teil{.id = "",
            .titel = "",
            .datei = "t.typ",
            .kapitel = {kapitel_neu("a", "A", "t.typ", "== A\n\n#set text(size: 3pt)\nZwei Wörter\n"),
                        kapitel_neu("b", "B", "t.md", "## B\n\n*eins*")}};
  // Chapter b names t.md, so it is counted as Markdown although the part is a Typst file: ##, B
  // and *eins* make 3.
  EXPECT_EQ(teil_woerter(teil), kapitel_woerter(teil.kapitel[0]) + 3u);
  // Splitting the Typst chapter at whitespace would give 7 words. Fewer than 6 shows that the line
  // with the set rule is not counted as prose.
  EXPECT_LT(kapitel_woerter(teil.kapitel[0]), 6u);
}
