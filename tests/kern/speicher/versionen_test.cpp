/*
 * Pins down how stored versions of a part are named, dated, listed, matched to chapters and
 * counted. Versions lie as backups and snapshots in folders under `.zandorel`; an `index.json`
 * beside the backups adds names and times, and file times fill in where no other time can be read.
 * The tests write such folders by hand or through the saving functions, load the volume and then
 * ask for its versions. Stamps in snapshot names are local time, so tests that check them set the
 * zone first. Word counts go through a `Wortzahlvorrat` that the caller owns and passes to
 * successive calls.
 */
#include "kern/speicher/versionen.hpp"
#include "kern/speicher/versionskapitel.hpp"
#include "kern/speicher/versionswortzahlen.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include <fmt/format.h>

#include "gemeinsam/temp_ordner.hpp"
#include "kern/speicher/ablage.hpp"
#include "kern/speicher/laden.hpp"
#include "kern/speicher/sichern.hpp"

using namespace kern;
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testhilfe::datei_lesen;
using testhilfe::datei_schreiben;

namespace {

// Runs the test body in the given zone and restores the previous one.
class Zeitzone {
 public:
  // `TZ` applies to the whole process, and `tzset` makes the C library take up the new value;
  // without it, conversions could go on using the old zone.
  explicit Zeitzone(const char* zone) {
    // Copies the value, because the pointer from `getenv` may no longer be valid after `setenv`.
    if (const char* alt = std::getenv("TZ")) alt_ = alt;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~Zeitzone() {
    if (alt_)
      ::setenv("TZ", alt_->c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }

 private:
  // Empty when `TZ` was not set before; the destructor then removes the variable, since an empty
  // `TZ` is not the same as none.
  std::optional<std::string> alt_;
};

// Sets the change time explicitly, so the expected order and times do not depend on when the test
// wrote the file.
void zeit_setzen(const fs::path& pfad, Zeitpunkt zeit) {
  fs::last_write_time(pfad, als_dateizeit(zeit));
}

// `sys_days` counts in UTC, so expected values built here are independent of the zone a test has
// set.
Zeitpunkt utc(int jahr, unsigned monat, unsigned tag, int stunde, int minute = 0, int sekunde = 0) {
  return std::chrono::sys_days(std::chrono::year(jahr) / monat / tag) + std::chrono::hours(stunde) +
         std::chrono::minutes(minute) + std::chrono::seconds(sekunde);
}

// gtest's `ASSERT_` macros return without a value and so cannot stand in a function that returns a
// `Buch`; a failed load is reported through `EXPECT_TRUE`.
Buch band(const testhilfe::TempOrdner& ordner) {
  auto buch = buch_laden(ordner.pfad());
  EXPECT_TRUE(buch) << buch.error();
  return *buch;
}

}  // namespace

TEST(Zeit, Rfc3339SchreibenUndLesen) {
  Zeitzone zone("Europe/Berlin");
  // The offset follows the date: +01:00 in early March, +02:00 in July. A fraction is left out
  // when zero, has three digits when milliseconds suffice and nine otherwise, so 1500 ns becomes
  // `.000001500`.
  EXPECT_EQ(rfc3339_schreiben(utc(2024, 3, 5, 13, 7, 9)), "2024-03-05T14:07:09+01:00");
  EXPECT_EQ(rfc3339_schreiben(utc(2024, 7, 5, 13, 7, 9) + 120ms), "2024-07-05T15:07:09.120+02:00");
  EXPECT_EQ(rfc3339_schreiben(utc(2024, 7, 5, 13) + 1500ns), "2024-07-05T15:00:00.000001500+02:00");
  EXPECT_EQ(rfc3339_lesen("2024-07-05T15:00:00+02:00"), utc(2024, 7, 5, 13));
  EXPECT_EQ(rfc3339_lesen("2024-07-05t13:00:00.5Z"), utc(2024, 7, 5, 13) + 500ms);
  // Refused in turn: empty text, a blank in place of `T`, a day that does not exist, a missing
  // offset, an offset hour with one digit, and a character left over behind a complete time.
  for (const char* falsch : {"", "2024-07-05 13:00:00Z", "2024-02-30T13:00:00Z", "2024-07-05T13:00:00", "2024-07-05T13:00:00+2:00",
                             "2024-07-05T13:00:00Zx"})
    EXPECT_FALSE(rfc3339_lesen(falsch)) << falsch;
}

TEST(Zeit, ZeitstempelUmDieZeitumstellung) {
  Zeitzone zone("Europe/Berlin");
  EXPECT_EQ(zeitstempel_lesen("20240705-150000"), utc(2024, 7, 5, 13));
  // 27 October 2024: 02:30 occurs twice, the earlier one in summer time.
  EXPECT_EQ(zeitstempel_lesen("20241027-023000"), utc(2024, 10, 27, 0, 30));
  // 31 March 2024: 02:30 never occurs.
  EXPECT_FALSE(zeitstempel_lesen("20240331-023000"));
  EXPECT_FALSE(zeitstempel_lesen("20240331-0230"));
  EXPECT_EQ(lokaler_tag(utc(1970, 1, 1, 12)), 719163);
}

TEST(Index, LesenSchreibenUndKaputteDateien) {
  testhilfe::TempOrdner ordner;
  EXPECT_EQ(index_laden(ordner / "fehlt"), Index{});
  Index index{.namen = {{"teil-1-0002.md", "Zweiter „Stand“"}}, .zeiten = {}};
  ASSERT_TRUE(index_speichern(ordner / "neu", index));
  // Compared byte for byte: two-space indent, typographic quotes unescaped, no newline at the end.
  // Saving also has to create the folder `neu`, which does not exist yet.
  EXPECT_EQ(datei_lesen(ordner / "neu" / "index.json"), "{\n  \"namen\": {\n    \"teil-1-0002.md\": \"Zweiter „Stand“\"\n  },\n  \"zeiten\": {}\n}");
  EXPECT_EQ(index_laden(ordner / "neu"), index);
  // In turn a repeated key, text behind the closing brace, a truncated array and a number where an
  // object belongs. The caller gets no error for these, just an index without names.
  for (const char* kaputt : {"{\"namen\": {\"a\": \"x\", \"a\": \"y\"}}", "{\"namen\": {}} x", "[", "{\"namen\": 3}"}) {
    datei_schreiben(ordner / "k" / "index.json", kaputt);
    EXPECT_TRUE(index_laden(ordner / "k").namen.empty()) << kaputt;
  }
}

// A volume with tens of thousands of named versions: writing and reading its index each take
// one pass, not a search of all names before each one set or read.
TEST(Index, VieleNamenInEinemDurchgang) {
  testhilfe::TempOrdner ordner;
  Index index;
  for (int i = 0; i < 32000; ++i) index.namen.emplace(fmt::format("teil-1-{:05}.md", i), fmt::format("Stand {}", i));
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(index_speichern(ordner.pfad(), index));
  EXPECT_EQ(index_laden(ordner.pfad()), index);
  // The limit covers writing, reading and comparing together. Searching the earlier names before
  // each new one would cost about 512 million comparisons per direction (32000 × 31999 / 2).
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
}

// The two paths are merely named here; a test creates the folders by writing into them. That way a
// test can also leave out backups or snapshots altogether.
class StaendeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    datei_schreiben(ordner / "teil-1.md", "# Teil 1\n\n## Erstes\n\nEins zwei.\n");
    sicherungen = ordner / ".zandorel" / "backups" / "teil-1";
    snapshots = ordner / ".zandorel" / "snapshots" / "teil-1";
  }
  testhilfe::TempOrdner ordner;
  fs::path sicherungen, snapshots;
};

TEST_F(StaendeTest, NamenZeitenUndReihenfolge) {
  Zeitzone zone("Europe/Berlin");
  datei_schreiben(sicherungen / "teil-1-0001.md", "a");
  datei_schreiben(sicherungen / "teil-1-0002.md", "bb");
  datei_schreiben(sicherungen / "teil-1-0003.md", "ccc");
  datei_schreiben(sicherungen / "notiz.txt", "x");
  zeit_setzen(sicherungen / "teil-1-0001.md", utc(2024, 1, 1, 10));
  zeit_setzen(sicherungen / "teil-1-0002.md", utc(2024, 1, 3, 10));
  zeit_setzen(sicherungen / "teil-1-0003.md", utc(2024, 1, 9, 10));
  // Three cases for the time of a backup: number 3 has a readable entry (12:00 at +02:00 is 10:00
  // UTC), number 1 has an unreadable one and number 2 has none.
  Index index{.namen = {{"teil-1-0002.md", "Vor dem Umbau"}},
              .zeiten = {{"teil-1-0003.md", "2024-01-05T12:00:00+02:00"}, {"teil-1-0001.md", "kaputt"}}};
  ASSERT_TRUE(index_speichern(sicherungen, index));
  datei_schreiben(snapshots / "20240105-110000-teil-1.md", "dddd");  // 10:00 UTC, same as backup 3
  datei_schreiben(snapshots / "notizen.md", "e");
  // This snapshot's name carries no stamp, so the file time set here is what dates it.
  zeit_setzen(snapshots / "notizen.md", utc(2023, 12, 1, 0));

  const Buch buch = band(ordner);
  // The list runs from newest to oldest. On equal times a backup comes ahead of a snapshot (number
  // 3 at 10:00 UTC on 5 January), and of two backups the higher number comes first. `notiz.txt` is
  // left out for its extension, which leaves five entries.
  const std::vector<Stand> staende = staende_eines_teils(buch, buch.teile[0]);
  ASSERT_EQ(staende.size(), 5u);
  EXPECT_EQ(staende[0].nummer, 3u);  // from index.json, in the other zone
  EXPECT_EQ(staende[0].zeit, utc(2024, 1, 5, 10));
  EXPECT_EQ(staende[0].groesse, 3u);
  EXPECT_TRUE(staende[1].ist_snapshot);
  EXPECT_EQ(staende[1].zeit, utc(2024, 1, 5, 10));
  // Without an index entry a backup takes the time of the one before it: number 2 is dated 1
  // January although its own file says 3 January. Number 1 has no predecessor and falls back to
  // its own file time.
  EXPECT_EQ(staende[2].nummer, 2u);  // the time of backup 1
  EXPECT_EQ(staende[2].zeit, utc(2024, 1, 1, 10));
  EXPECT_EQ(staende[2].name, "Vor dem Umbau");
  EXPECT_EQ(staende[3].nummer, 1u);  // its own time, the index entry is unreadable
  EXPECT_FALSE(staende[3].name);
  EXPECT_EQ(staende[4].pfad.filename(), "notizen.md");
  // The volume has a single part, so its total usage must equal the sum over this list: 3 + 4 + 2
  // + 1 + 1 = 11 bytes in five files.
  std::uint64_t bytes = 0;
  for (const Stand& s : staende) bytes += s.groesse;
  EXPECT_EQ(staende_belegung(buch), (Belegung{staende.size(), bytes}));
}

TEST_F(StaendeTest, SnapshotsInDerUmstellungsstunde) {
  Zeitzone zone("Europe/Berlin");
  datei_schreiben(snapshots / "20241027-023000-teil-1.md", "a");
  datei_schreiben(snapshots / "20240331-023000-teil-1.md", "b");
  // The clocks skipped 02:30 on this day, so the name yields no time and the file time has to step
  // in. The October name does yield one, the earlier 02:30, which is 00:30 UTC.
  zeit_setzen(snapshots / "20240331-023000-teil-1.md", utc(2020, 1, 1, 0));
  const Buch buch = band(ordner);
  const auto staende = staende_eines_teils(buch, buch.teile[0]);
  ASSERT_EQ(staende.size(), 2u);
  EXPECT_EQ(staende[0].zeit, utc(2024, 10, 27, 0, 30));
  EXPECT_EQ(staende[1].zeit, utc(2020, 1, 1, 0));
}

TEST_F(StaendeTest, Benennen) {
  datei_schreiben(sicherungen / "teil-1-0001.md", "a");
  ASSERT_TRUE(stand_benennen(sicherungen / "teil-1-0001.md", "  Vor dem Umbau \n"));
  EXPECT_EQ(index_laden(sicherungen).namen.at("teil-1-0001.md"), "Vor dem Umbau");
  std::string lang;
  // Seventy two-byte letters make 140 bytes; the stored name keeps the first 120, which is 60
  // whole letters, so the cut does not split a character.
  for (int i = 0; i < 70; ++i) lang += "ä";
  ASSERT_TRUE(stand_benennen(sicherungen / "teil-1-0001.md", lang));
  EXPECT_EQ(index_laden(sicherungen).namen.at("teil-1-0001.md"), lang.substr(0, 120));
  // A name of nothing but whitespace removes the entry instead of storing an empty name.
  ASSERT_TRUE(stand_benennen(sicherungen / "teil-1-0001.md", " \t "));
  EXPECT_TRUE(index_laden(sicherungen).namen.empty());
}

TEST(StandKapiteltext, ZaehltKapitelWieDerLader) {
  testhilfe::TempOrdner ordner;
  datei_schreiben(ordner / "reihenfolge.txt", "teil-1.md\nteil-2.md\nteil-3.typ\n");
  datei_schreiben(ordner / "teil-1.md", "# Teil 1\n\n## Eins\n\na\n\n## Zwei\n\nb\n");
  datei_schreiben(ordner / "teil-2.md", "# Teil 2\n\n## Drei neu\n\nc d e\n\n## Vier\n\nf\n");
  datei_schreiben(ordner / "teil-3.typ", "= Teil 3\n\n== Fünf <kap:fuenf>\n\nTypst *Text*.\n");
  const Buch buch = band(ordner);
  // Part one holds two chapters, so part two starts at number 3. A version of part two read by
  // itself must be numbered from 3 as well, or `kap-04` would find nothing in it.
  ASSERT_EQ(buch.teile[1].kapitel[1].id, "kap-04");
  // A version of part 2 from before the title change of chapter 3.
  datei_schreiben(ordner / "v" / "alt.md", "# Teil 2\n\n## Drei\n\nc d\n\n## Vier\n\nalt\n");
  EXPECT_EQ(stand_kapiteltext(buch, ordner / "v" / "alt.md", "kap-04"), "## Vier\n\nalt\n");
  // No chapter in the version is titled `Drei neu`, so the running number decides: number 3 is the
  // old `Drei`.
  EXPECT_EQ(stand_kapiteltext(buch, ordner / "v" / "alt.md", "kap-03"), "## Drei\n\nc d\n\n");
  EXPECT_EQ(stand_kapiteltext(buch, ordner / "v" / "alt.md", "fehlt"), std::nullopt);
  EXPECT_FALSE(stand_kapiteltext(buch, ordner / "v" / "fehlt.md", "kap-04"));
  // The version has Typst content under a `.md` name: the format comes from the part, not from the
  // version's extension. The label `kap:fuenf` gives the id `fuenf`, which finds the chapter
  // despite its changed title.
  datei_schreiben(ordner / "v" / "typ.md", "= Teil 3\n\n== Fünf alt <kap:fuenf>\n\nAlt.\n");
  EXPECT_EQ(stand_kapiteltext(buch, ordner / "v" / "typ.md", "fuenf"), "== Fünf alt <kap:fuenf>\n\nAlt.\n");
}

// A chapter written in front of the others since the version: each chapter finds its own text
// there by its title, not the text that stood at its running number, and the new one finds none.
TEST(StandKapiteltext, FolgtDemTitelVorDerLaufnummer) {
  testhilfe::TempOrdner ordner;
  datei_schreiben(ordner / "reihenfolge.txt", "teil-1.md\n");
  datei_schreiben(ordner / "teil-1.md", "# T\n\n## Neu\n\nn\n\n## Eins\n\na\n\n## Zwei neu\n\nb\n");
  const Buch buch = band(ordner);
  datei_schreiben(ordner / "v" / "alt.md", "# T\n\n## Eins\n\nalt a\n\n## Zwei\n\nalt b\n");
  EXPECT_EQ(stand_kapiteltext(buch, ordner / "v" / "alt.md", "kap-02"), "## Eins\n\nalt a\n\n");
  // Number 1 in the version is `Eins`, but that text already belongs to `kap-02` by title, so the
  // new chapter must not claim it.
  EXPECT_EQ(stand_kapiteltext(buch, ordner / "v" / "alt.md", "kap-01"), std::nullopt);
  // `Zwei neu` matches no title, and the version ends at number 2, so there is nothing under
  // number 3 either.
  EXPECT_EQ(stand_kapiteltext(buch, ordner / "v" / "alt.md", "kap-03"), std::nullopt);
}

TEST(StaendeEinesKapitels, WortzahlJeStand) {
  testhilfe::TempOrdner ordner;
  datei_schreiben(ordner / "teil-1.md", "# Teil 1\n\n## Eins\n\na b c\n");
  const fs::path sicherungen = ordner / ".zandorel" / "backups" / "teil-1";
  datei_schreiben(sicherungen / "teil-1-0001.md", "# Teil 1\n\n## Eins\n\na\n");
  datei_schreiben(sicherungen / "teil-1-0002.md", "# Teil 1\n\n## Anderes\n\na\n");
  const Buch buch = band(ordner);
  Wortzahlvorrat vorrat;
  auto staende = staende_eines_kapitels(buch, "kap-01", vorrat);
  ASSERT_EQ(staende.size(), 2u);
  // The files are written moments apart, so the test sorts by number and does not rely on the
  // order their times produce.
  std::ranges::sort(staende, {}, &Stand::nummer);
  // The heading mark counts as a word: `##`, `Eins` and `a` make 3.
  EXPECT_EQ(staende[0].wortzahl, 3u);
  EXPECT_EQ(staende[1].wortzahl, 3u);  // found by its id, whatever its title
  EXPECT_TRUE(staende_eines_kapitels(buch, "fehlt", vorrat).empty());
}

// A version file is read again exactly when its size or change time moved; each chapter keeps
// its own count, and a removed version leaves the store.
TEST(StaendeEinesKapitels, VorratMerktWortzahlenJeDatei) {
  testhilfe::TempOrdner ordner;
  datei_schreiben(ordner / "teil-1.md", "# Teil 1\n\n## Eins\n\na b c\n\n## Zwei\n\nd\n");
  const fs::path sicherungen = ordner / ".zandorel" / "backups" / "teil-1";
  const fs::path erste = sicherungen / "teil-1-0001.md", zweite = sicherungen / "teil-1-0002.md";
  datei_schreiben(erste, "# Teil 1\n\n## Eins\n\nabc\n\n## Zwei\n\nd e\n");
  datei_schreiben(zweite, "# Teil 1\n\n## Eins\n\na b\n");
  const Buch buch = band(ordner);
  Wortzahlvorrat vorrat;
  const auto woerter = [&](const char* kapitel) {
    std::vector<Stand> staende = staende_eines_kapitels(buch, kapitel, vorrat);
    std::ranges::sort(staende, {}, &Stand::nummer);
    std::vector<std::optional<std::uint64_t>> zahlen;
    for (const Stand& s : staende) zahlen.push_back(s.wortzahl);
    return zahlen;
  };
  using Zahlen = std::vector<std::optional<std::uint64_t>>;
  // Version one counts `##`, `Eins`, `abc` as 3; version two has one more word. For `kap-02` the
  // second version has no such chapter, and the entry is empty rather than 0.
  EXPECT_EQ(woerter("kap-01"), (Zahlen{3, 4}));
  EXPECT_EQ(woerter("kap-02"), (Zahlen{4, std::nullopt}));

  // Same size, same time: the store answers without reading.
  const fs::file_time_type zeit = fs::last_write_time(erste);
  // `a c` is as long as `abc` but has one word more. With the size equal and the time put back, a
  // result still at 3 proves that the file was not read.
  datei_schreiben(erste, "# Teil 1\n\n## Eins\n\na c\n\n## Zwei\n\nd e\n");
  fs::last_write_time(erste, zeit);
  EXPECT_EQ(woerter("kap-01"), (Zahlen{3, 4}));
  // A moved change time or size is read again.
  fs::last_write_time(erste, zeit + 1s);
  EXPECT_EQ(woerter("kap-01"), (Zahlen{4, 4}));
  // Here the time is put back and just the size differs, so the two triggers for a new read are
  // checked separately.
  const fs::file_time_type zeit_zweite = fs::last_write_time(zweite);
  datei_schreiben(zweite, "# Teil 1\n\n## Eins\n\na b c d\n");
  fs::last_write_time(zweite, zeit_zweite);
  EXPECT_EQ(woerter("kap-01"), (Zahlen{4, 6}));

  fs::remove(zweite);
  EXPECT_EQ(woerter("kap-01"), (Zahlen{4}));
  ASSERT_EQ(vorrat.teile.size(), 1u);
  // The entry of the deleted file must go from the store too, or the store would keep growing as
  // old versions are removed.
  EXPECT_EQ(vorrat.teile.begin()->second.size(), 1u);
}

// "teil-1.md" and "teil-1.typ" both load from the default list: each keeps its own backups and
// snapshots, while a part alone with its stem keeps the folder a stored volume already has.
TEST(Versionsordner, ZweiTeileEinesStammsTeilenKeineVersionen) {
  testhilfe::TempOrdner ordner;
  datei_schreiben(ordner / "teil-1.md", "## A\n\nalt md\n");
  datei_schreiben(ordner / "teil-1.typ", "== B\n\nalt typ\n");
  datei_schreiben(ordner / "teil-2.md", "## C\n\nText.\n");
  datei_schreiben(ordner / ".zandorel/backups/teil-2/teil-2-0001.md", "## C\n\nfrüher\n");
  auto buch = buch_laden(ordner.pfad());
  ASSERT_TRUE(buch) << buch.error();
  ASSERT_EQ(buch->teile.size(), 3u);
  // The two rounds go through the explicit save and the autosave, because both have to choose the
  // same folder for a part. Together they must leave one backup and one snapshot per part.
  for (int runde = 1; runde <= 2; ++runde) {
    buch->teile[0].kapitel[0].text = fmt::format("## A\n\nmd {}\n", runde);
    buch->teile[1].kapitel[0].text = fmt::format("== B\n\ntyp {}\n", runde);
    const std::vector<std::string> ids{buch->teile[0].id, buch->teile[1].id};
    ASSERT_TRUE(runde == 1 ? teile_sichern(*buch, ids).has_value() : teile_autospeichern(*buch, ids, 0s).has_value());
  }
  const auto geladen = buch_laden(ordner.pfad());
  ASSERT_TRUE(geladen);
  const struct {
    std::size_t teil;
    const char* ordnername;
    const char* sicherung;
  } erwartet[] = {{0, "teil-1.md", "## A\n\nalt md\n"}, {1, "teil-1.typ", "== B\n\nalt typ\n"}};
  for (const auto& e : erwartet) {
    SCOPED_TRACE(e.ordnername);
    const std::vector<Stand> staende = staende_eines_teils(*geladen, geladen->teile[e.teil]);
    ASSERT_EQ(staende.size(), 2u);
    // With two parts sharing a stem, the folder carries the full file name, extension included;
    // `teil-1` alone would mix the versions of both.
    for (const Stand& stand : staende) EXPECT_EQ(stand.pfad.parent_path().filename(), e.ordnername);
    // Looks for the first entry that is not a snapshot. The backup holds the text that was on disk
    // before the first save, not the text just saved.
    const auto sicherung = std::ranges::find(staende, false, &Stand::ist_snapshot);
    ASSERT_NE(sicherung, staende.end());
    EXPECT_EQ(datei_lesen(sicherung->pfad), e.sicherung);
  }
  const std::vector<Stand> alt = staende_eines_teils(*geladen, geladen->teile[2]);
  ASSERT_EQ(alt.size(), 1u);
  EXPECT_EQ(alt[0].pfad, ordner / ".zandorel/backups/teil-2/teil-2-0001.md");

  // Its namesake gone, a part keeps the folders it has.
  Buch ohne = *geladen;
  // The removal happens in memory, and the folders on disk stay. Although the stem is unique
  // again, the existing `teil-1.md` folder is still chosen; a switch to `teil-1` would hide the
  // two versions.
  ohne.teile.erase(ohne.teile.begin() + 1);
  EXPECT_EQ(sicherungsordner(ohne, ohne.teile[0]), ordner / ".zandorel/backups/teil-1.md");
  EXPECT_EQ(staende_eines_teils(ohne, ohne.teile[0]).size(), 2u);
}

namespace {

std::string woerter(int anzahl) {
  std::string text;
  for (int i = 0; i < anzahl; ++i) text += "wort ";
  return text;
}

// Sorts by path, a key that does not depend on file times, so two lists of the same versions can
// be compared entry by entry. Taking the list by value lets it be sorted here.
std::vector<std::optional<std::uint64_t>> wortzahlen(std::vector<Stand> staende) {
  std::ranges::sort(staende, {}, [](const Stand& s) { return s.pfad; });
  std::vector<std::optional<std::uint64_t>> zahlen;
  for (const Stand& s : staende) zahlen.push_back(s.wortzahl);
  return zahlen;
}

}  // namespace

// Counted ahead, every chapter of a Markdown and a Typst part gets what the timeline counts
// itself (an unreadable version too), and the timeline then reads none of the files again.
TEST(WortzahlenVorzaehlen, ZaehltWieDieZeitleisteUndErspartDasLesen) {
  testhilfe::TempOrdner ordner;
  datei_schreiben(ordner / "reihenfolge.txt", "teil-1.md\nteil-2.typ\n");
  datei_schreiben(ordner / "teil-1.md", "# Teil 1\n\n## Eins\n\na b c\n\n## Zwei\n\nd\n");
  datei_schreiben(ordner / "teil-2.typ", "= Teil 2\n\n== Drei <kap:drei>\n\nx y\n");
  Buch buch = band(ordner);
  for (int s = 1; s <= 3; ++s)
    for (Teil& teil : buch.teile) {
      // Keeps the heading line, and with it the chapter's identity, and replaces the body with 2,
      // 4 and then 6 words, so the saved versions differ in their counts.
      for (Kapitel& k : teil.kapitel) k.text = fmt::format("{}\n\n{}\n", k.text.substr(0, k.text.find('\n')), woerter(s * 2));
      ASSERT_TRUE(teil_sichern(buch, teil.id));
    }
  // The bytes 0xFF and 0xFE do not occur in valid UTF-8. The number 99 puts this file behind the
  // backups that the three saves leave.
  datei_schreiben(sicherungsordner(buch, buch.teile[0]) / "teil-1-0099.md", "\xff\xfe");
  const Buch geladen = band(ordner);
  std::vector<std::string> ids;
  for (const Teil& teil : geladen.teile)
    for (const Kapitel& k : teil.kapitel) ids.push_back(k.id);
  ASSERT_EQ(ids.size(), 3u);

  Wortzahlvorrat vorrat;
  wortzahlen_uebernehmen(vorrat, wortzahlen_vorzaehlen(geladen));
  std::map<std::string, std::vector<std::optional<std::uint64_t>>> selbst_gezaehlt;
  for (const std::string& id : ids) {
    // A fresh store for each chapter forces the timeline to read and count for itself, which gives
    // the reference the counts made ahead are measured against.
    Wortzahlvorrat leer;
    selbst_gezaehlt[id] = wortzahlen(staende_eines_kapitels(geladen, id, leer));
    EXPECT_GE(selbst_gezaehlt[id].size(), 3u) << id;
  }
  EXPECT_EQ(selbst_gezaehlt["kap-01"].back(), std::nullopt);  // the file that is no text

  // Each version keeps its size and time but holds other words: only what was counted ahead
  // can answer.
  testhilfe::woerter_unbemerkt_aendern(ordner / ".zandorel");
  for (const std::string& id : ids) EXPECT_EQ(wortzahlen(staende_eines_kapitels(geladen, id, vorrat)), selbst_gezaehlt[id]) << id;
}

// Counts of a file the store already holds at another size or time stay those of the store.
TEST(WortzahlenVorzaehlen, UebernimmtNurWasZurDateiPasst) {
  const Zeitpunkt zeit = utc(2026, 3, 1, 12);
  // The time is the same throughout, so the size alone decides whether two entries describe the
  // same state of a file.
  const auto datei = [&](std::uint64_t groesse, std::map<std::string, std::optional<std::uint64_t>, std::less<>> w) {
    return Wortzahlvorrat::Datei{.groesse = groesse, .zeit = zeit, .woerter = std::move(w)};
  };
  Wortzahlvorrat vorrat;
  vorrat.teile["teil-1.md"] = {{"/a", datei(10, {{"k1", 5}})}, {"/b", datei(10, {{"k1", 5}})}};
  Wortzahlvorrat vorgezaehlt;
  // Three cases: `/a` has the same size as in the store, `/b` differs (11 against 10), and `/c` is
  // unknown to the store.
  vorgezaehlt.teile["teil-1.md"] = {{"/a", datei(10, {{"k1", 9}, {"k2", 1}})}, {"/b", datei(11, {{"k2", 2}})},
                                    {"/c", datei(3, {{"k1", 7}})}};
  wortzahlen_uebernehmen(vorrat, std::move(vorgezaehlt));
  const Wortzahlvorrat::Teilvorrat& teil = vorrat.teile["teil-1.md"];
  ASSERT_EQ(teil.size(), 3u);
  // For a matching file the counts are merged: `k2` is added, while `k1` keeps the store's 5
  // against the incoming 9. For `/b` not even the missing `k2` is taken, since it was counted on
  // another state of the file.
  EXPECT_EQ(teil.at("/a").woerter, (datei(10, {{"k1", 5}, {"k2", 1}}).woerter));
  EXPECT_EQ(teil.at("/b").woerter, (datei(10, {{"k1", 5}}).woerter));
  EXPECT_EQ(teil.at("/c").woerter, (datei(3, {{"k1", 7}}).woerter));
}
