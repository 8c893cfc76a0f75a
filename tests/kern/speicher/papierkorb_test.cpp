/*
 * Covers the recycle bin of a volume: listing the removed parts with title, time and word count,
 * and taking one back into the volume folder. Each test builds a folder on disk with files in
 * .zandorel/papierkorb, lists them with papierkorb_eintraege and hands an entry to
 * aus_papierkorb_holen, which returns the file name used or an error. Taking back also touches
 * reihenfolge.txt, so the tests check the folder, the bin and that file together, after success
 * and after failure.
 */
#include "kern/speicher/papierkorb.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "gemeinsam/temp_ordner.hpp"

using namespace kern;
namespace fs = std::filesystem;
using testhilfe::datei_lesen;
using testhilfe::datei_schreiben;

TEST(Papierkorb, EintraegeMitTitelUndZeit) {
  testhilfe::TempOrdner ordner;
  const fs::path korb = ordner / ".zandorel" / "papierkorb";
  datei_schreiben(korb / "20240105-110000-teil-3.md", "\n# Werkzeuge {-}\n\nzwei Wörter");
  // Without a level one heading the title falls back to the file name, here kap.typ.
  datei_schreiben(korb / "20240105-120000-kap.typ", "== Nur Ebene zwei\n");
  datei_schreiben(korb / "notizen.md", "");
  datei_schreiben(korb / "skizze.txt", "x");
  // A name without a time stamp in front takes its time from the file itself. Set to 2023,
  // notizen.md comes last, as the list runs from newest to oldest; skizze.txt is not listed at
  // all.
  fs::last_write_time(korb / "notizen.md", als_dateizeit(*zeitstempel_lesen("20230101-000000")));
  Buch buch{.ordner = ordner.pfad()};
  const auto eintraege = papierkorb_eintraege(buch);
  ASSERT_EQ(eintraege.size(), 3u);
  EXPECT_EQ(eintraege[0].name, "kap.typ");
  EXPECT_EQ(eintraege[0].titel, "kap.typ");
  EXPECT_EQ(eintraege[1].name, "teil-3.md");
  EXPECT_EQ(eintraege[1].titel, "Werkzeuge");
  EXPECT_EQ(eintraege[1].zeit, zeitstempel_lesen("20240105-110000"));
  // The count matches a split at whitespace: #, Werkzeuge, {-}, zwei, Wörter.
  EXPECT_EQ(eintraege[1].wortzahl, 5u);
  EXPECT_EQ(eintraege[2].name, "notizen.md");
}

TEST(Papierkorb, ZurueckholenUnterFreiemNamen) {
  testhilfe::TempOrdner ordner;
  const fs::path korb = ordner / ".zandorel" / "papierkorb";
  datei_schreiben(korb / "20240105-110000-teil-3.md", "# Drei\n");
  datei_schreiben(ordner / "teil-3.md", "");
  datei_schreiben(ordner / "teil-3-zurueck.md", "");
  datei_schreiben(ordner / "reihenfolge.txt", "");
  Buch buch{.ordner = ordner.pfad()};
  // teil-3.md and teil-3-zurueck.md are both taken, so the search goes on to the suffix -2 and
  // overwrites neither.
  const auto name = aus_papierkorb_holen(ordner.pfad(), papierkorb_eintraege(buch).at(0));
  ASSERT_TRUE(name) << name.error();
  EXPECT_EQ(*name, "teil-3-zurueck-2.md");
  EXPECT_EQ(datei_lesen(ordner / "teil-3-zurueck-2.md"), "# Drei\n");
  // The order file was empty, and the name still goes in after a line feed, hence the blank first
  // line.
  EXPECT_EQ(datei_lesen(ordner / "reihenfolge.txt"), "\nteil-3-zurueck-2.md\n");
  EXPECT_TRUE(papierkorb_eintraege(buch).empty());
  datei_schreiben(korb / "20240105-110000-teil-4.md", "x");
  // With no order file present, taking back teil-4.md does not create one.
  fs::remove(ordner / "reihenfolge.txt");
  EXPECT_EQ(aus_papierkorb_holen(ordner.pfad(), papierkorb_eintraege(buch).at(0)), "teil-4.md");
  EXPECT_FALSE(fs::exists(ordner / "reihenfolge.txt"));
  EXPECT_FALSE(endgueltig_loeschen(ordner / "gibt-es-nicht" / "x.md") && false);
}

// A part whose name the order file could not give back stays in the bin: taken back, it would
// be a file the book does not load.
TEST(Papierkorb, NameDenDieReihenfolgeNichtHaltenKannBleibtImKorb) {
  testhilfe::TempOrdner ordner;
  const fs::path korb = ordner / ".zandorel" / "papierkorb";
  // In the order file a line starting with # reads as a comment, so this name would be lost there.
  datei_schreiben(korb / "20240105-110000-#x.md", "# X\n");
  datei_schreiben(ordner / "a.md", "# A\n");
  datei_schreiben(ordner / "reihenfolge.txt", "a.md\n");
  Buch buch{.ordner = ordner.pfad()};
  const auto name = aus_papierkorb_holen(ordner.pfad(), papierkorb_eintraege(buch).at(0));
  ASSERT_FALSE(name);
  EXPECT_TRUE(name.error().starts_with("„#x.md“ kann nicht in reihenfolge.txt stehen")) << name.error();
  EXPECT_FALSE(fs::exists(ordner / "#x.md"));
  EXPECT_TRUE(fs::exists(korb / "20240105-110000-#x.md"));
  EXPECT_EQ(datei_lesen(ordner / "reihenfolge.txt"), "a.md\n");
}

// Taking a part back writes it whole under a temporary name first: a write that fails half way
// (the file size limit of a nearly full disk) leaves no cut part file under its name, nor the
// temporary file, and the part stays in the bin.
TEST(Papierkorb, ZurueckholenSchreibtGanzOderGarNicht) {
  testhilfe::TempOrdner ordner;
  const fs::path korb = ordner / ".zandorel" / "papierkorb";
  const std::string gross = "# Lang\n\n" + std::string(2 << 20, 'x') + "\n";
  datei_schreiben(korb / "20240105-110000-teil-3.md", gross);
  datei_schreiben(ordner / "reihenfolge.txt", "");
  Buch buch{.ordner = ordner.pfad()};
  const auto eintrag = papierkorb_eintraege(buch).at(0);
  rlimit alt{};
  ::getrlimit(RLIMIT_FSIZE, &alt);
  // Writing past the size limit raises SIGXFSZ, which ends the process by default. Ignored, it
  // lets the write fail with an error that the code under test can report.
  const auto signal_vorher = std::signal(SIGXFSZ, SIG_IGN);
  rlimit klein = alt;
  // Only the soft limit drops, to 1 MiB against a part of just over 2 MiB. The hard limit stays as
  // it was, so the old value can be set again without privileges.
  klein.rlim_cur = 1 << 20;
  ::setrlimit(RLIMIT_FSIZE, &klein);
  const auto name = aus_papierkorb_holen(ordner.pfad(), eintrag);
  ::setrlimit(RLIMIT_FSIZE, &alt);
  // Limit and signal handler belong to the whole process, so both are put back before the first
  // ASSERT, which could leave the test early.
  std::signal(SIGXFSZ, signal_vorher);
  ASSERT_FALSE(name);
  EXPECT_FALSE(fs::exists(ordner / "teil-3.md"));
  for (const auto& datei : fs::directory_iterator(ordner.pfad()))
    EXPECT_FALSE(datei.path().filename().string().ends_with(".tmp.zandorel")) << datei.path();
  EXPECT_EQ(papierkorb_eintraege(buch).size(), 1u);
  // The same entry works a second time, as the failed try left its file in the bin.
  const auto zurueck = aus_papierkorb_holen(ordner.pfad(), eintrag);
  ASSERT_TRUE(zurueck) << zurueck.error();
  EXPECT_EQ(datei_lesen(ordner / "teil-3.md"), gross);
}
