/*
 * Older states of a part are kept in two folders beside the book: numbered backups and snapshots
 * named by time. The next backup number follows from the highest one among the file names, so no
 * counter is stored. Whether a snapshot is due follows from file times, and the limit of 200
 * snapshots removes the oldest.
 */
#include "kern/speicher/ablage.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "gemeinsam/temp_ordner.hpp"

using namespace kern;
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testhilfe::datei_schreiben;

TEST(Ablage, OrdnerDerSicherungenUndSnapshots) {
  Buch buch;
  buch.ordner = "/b";
  for (const char* datei : {"teil-1.md", "teil-2.typ"}) buch.teile.emplace_back().datei = datei;
  EXPECT_EQ(sicherungsordner(buch, buch.teile[0]), fs::path("/b/.zandorel/backups/teil-1"));
  EXPECT_EQ(snapshotordner(buch, buch.teile[1]), fs::path("/b/.zandorel/snapshots/teil-2"));
  // Working out the paths must not create the folders.
  EXPECT_FALSE(fs::exists("/b/.zandorel"));
}

TEST(Ablage, SicherungsnummerLesen) {
  EXPECT_EQ(sicherungsnummer_lesen("teil-1", "/x/teil-1-0007.md"), 7u);
  EXPECT_EQ(sicherungsnummer_lesen("teil-1", "teil-1-+12.md"), 12u);
  EXPECT_EQ(sicherungsnummer_lesen("teil-1", "teil-1-10000.md"), 10000u);
  EXPECT_EQ(sicherungsnummer_lesen("teil-1", "teil-1-4294967295.md"), 4294967295u);
  // 4294967296 is one more than 32 bits hold and is refused instead of wrapping round to 0; the
  // ending is compared with its case, so ".MD" does not count.
  for (const char* kein : {"teil-1-x.md", "teil-2-0001.md", "teil-1-.md", "teil-1-4294967296.md", "teil-1-1.MD",
                           "teil-1-+.md", "teil-1-1 .md", "teil-1-md", "teil-1-\xff.md"})
    EXPECT_FALSE(sicherungsnummer_lesen("teil-1", kein)) << kein;
  // Prefix and suffix may not overlap: "a-.md" is the stem "a-" plus nothing.
  EXPECT_FALSE(sicherungsnummer_lesen("a-.md", "a-.md"));
}

TEST(Ablage, NaechsteSicherungsnummer) {
  testhilfe::TempOrdner ordner;
  EXPECT_EQ(naechste_sicherungsnummer(ordner / "fehlt", "teil-1"), 1u);
  EXPECT_EQ(naechste_sicherungsnummer(ordner.pfad(), "teil-1"), 1u);
  datei_schreiben(ordner / "teil-1-0001.md", "a");
  datei_schreiben(ordner / "teil-1-0012.md", "b");
  datei_schreiben(ordner / "teil-1-0099.MD", "c");
  datei_schreiben(ordner / "index.json", "{}");
  fs::create_directories(ordner / "teil-1-0500.md");
  // The highest valid number is 12, so 13 follows and the gap from 2 to 11 stays open. The ".MD"
  // file and the folder numbered 500 are passed over.
  EXPECT_EQ(naechste_sicherungsnummer(ordner.pfad(), "teil-1"), 13u);
  datei_schreiben(ordner / "teil-1-10000.md", "d");
  EXPECT_EQ(naechste_sicherungsnummer(ordner.pfad(), "teil-1"), 10001u);
}

TEST(Ablage, SnapshotFaellig) {
  testhilfe::TempOrdner ordner;
  EXPECT_TRUE(snapshot_faellig(ordner / "fehlt", 600s));
  EXPECT_TRUE(snapshot_faellig(ordner.pfad(), 600s));
  const fs::path datei = ordner / "20260101-120000-teil-1.md";
  datei_schreiben(datei, "x");
  const auto jetzt = fs::file_time_type::clock::now();
  // The age comes from the file time, not from the date in the name. As the clock is read again
  // inside the call, 599 s leaves one second before the limit of 600 s, which itself counts as
  // due.
  fs::last_write_time(datei, jetzt - 599s);
  EXPECT_FALSE(snapshot_faellig(ordner.pfad(), 600s));
  fs::last_write_time(datei, jetzt - 600s);
  EXPECT_TRUE(snapshot_faellig(ordner.pfad(), 600s));
  datei_schreiben(ordner / "neu.txt", "y");
  fs::last_write_time(ordner / "neu.txt", jetzt + 3600s);
  // The file from the future decides although it is no ".md" file, and even an interval of 0 s
  // does not make a snapshot due.
  EXPECT_FALSE(snapshot_faellig(ordner.pfad(), 0s));
}

TEST(Ablage, SnapshotsBegrenzen) {
  testhilfe::TempOrdner ordner;
  // Padding to six digits makes the order of names equal to the order of writing, so number 1 is
  // the oldest by either measure.
  for (int i = 1; i <= 200; ++i) datei_schreiben(ordner / fmt::format("20260101-{:06}-teil-1.md", i), "x");
  datei_schreiben(ordner / "notiz.txt", "bleibt");
  snapshots_begrenzen(ordner.pfad());
  // With notiz.txt the folder holds 201 files, yet nothing was removed: only the 200 snapshots
  // count towards the limit.
  EXPECT_TRUE(fs::exists(ordner / "20260101-000001-teil-1.md"));
  datei_schreiben(ordner / "20260101-000201-teil-1.md", "x");
  snapshots_begrenzen(ordner.pfad());
  EXPECT_FALSE(fs::exists(ordner / "20260101-000001-teil-1.md"));
  EXPECT_TRUE(fs::exists(ordner / "20260101-000002-teil-1.md"));
  EXPECT_TRUE(fs::exists(ordner / "notiz.txt"));
  std::size_t md = 0;
  for (const auto& eintrag : fs::directory_iterator(ordner.pfad())) md += eintrag.path().extension() == ".md";
  EXPECT_EQ(md, 200u);
}

TEST(Ablage, Zeitstempel) {
  const std::string stempel = zeitstempel(std::chrono::system_clock::now());
  // Eight digits for the date, a hyphen and six for the time, as in 20260101-120000.
  ASSERT_EQ(stempel.size(), 15u);
  EXPECT_EQ(stempel[8], '-');
}
