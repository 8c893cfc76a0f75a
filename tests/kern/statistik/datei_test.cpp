/*
 * Checks how writing statistics are stored in a book folder and read back. Saving writes a
 * temporary file and renames it over the target, so a failed rename leaves the temporary file
 * behind. Loading never reports an error: a file that breaks the expected form gives empty
 * statistics as a whole, with no partial result. The bookkeeping layer on top writes only when it
 * has both a folder and unsaved changes, and its flag records whether a save is still due.
 */
#include "kern/statistik/datei.hpp"
#include "kern/statistik/buchfuehrung.hpp"

#include <gtest/gtest.h>

#include "gemeinsam/temp_ordner.hpp"

using namespace kern;
namespace fs = std::filesystem;
using testhilfe::datei_lesen;
using testhilfe::datei_schreiben;

namespace {
Statistik beispiel() {
  // The later date goes in first, so sorted output cannot come from insertion order. The other day
  // holds the largest 64-bit and 32-bit values, which must survive the round trip exactly. Beware
  // of the field order: Tag starts with the words and KapitelZeit with the seconds.
  Statistik s;
  s.tage["2025-03-07"] = Tag{12, 2, 299, 1};
  s.tage["2024-12-31"] = Tag{18446744073709551615u, 0, 0, 4294967295u};
  s.kapitel["kap-02"] = KapitelZeit{60, 5, 6};
  s.kapitel["größe"] = KapitelZeit{1, 2, 3};
  return s;
}
}  // namespace

TEST(StatistikDatei, SchreibtSortiertMitZweiLeerzeichenUndOhneZeilenendeAmSchluss) {
  testhilfe::TempOrdner band;
  ASSERT_TRUE(statistik_speichern(beispiel(), band.pfad()));
  EXPECT_EQ(datei_lesen(band / ".zandorel/statistik.json"),
            "{\n"
            "  \"tage\": {\n"
            "    \"2024-12-31\": {\n"
            "      \"hinzu\": 18446744073709551615,\n"
            "      \"entfernt\": 0,\n"
            "      \"sekunden\": 0,\n"
            "      \"sitzungen\": 4294967295\n"
            "    },\n"
            "    \"2025-03-07\": {\n"
            "      \"hinzu\": 12,\n"
            "      \"entfernt\": 2,\n"
            "      \"sekunden\": 299,\n"
            "      \"sitzungen\": 1\n"
            "    }\n"
            "  },\n"
            "  \"kapitel\": {\n"
            "    \"größe\": {\n"
            "      \"sekunden\": 1,\n"
            "      \"hinzu\": 2,\n"
            "      \"entfernt\": 3\n"
            "    },\n"
            "    \"kap-02\": {\n"
            "      \"sekunden\": 60,\n"
            "      \"hinzu\": 5,\n"
            "      \"entfernt\": 6\n"
            "    }\n"
            "  }\n"
            "}");
  EXPECT_EQ(statistik_laden(band.pfad()), beispiel());
  // After a successful save the temporary file has become the target, so its old name must be
  // gone.
  EXPECT_FALSE(fs::exists(band / ".zandorel/.statistik.tmp"));

  ASSERT_TRUE(statistik_speichern(Statistik{}, band.pfad()));
  EXPECT_EQ(datei_lesen(band / ".zandorel/statistik.json"), "{\n  \"tage\": {},\n  \"kapitel\": {}\n}");
}

TEST(StatistikDatei, LiestNachsichtigNurBeiKapitelUndFremdenNamen) {
  testhilfe::TempOrdner band;
  // Surrounding whitespace, unknown names at both levels and a different field order are all
  // accepted, and a missing "kapitel" means no chapters. The values are found by name, hence hinzu
  // 1, entfernt 0, sekunden 9, sitzungen 2 below.
  datei_schreiben(band / ".zandorel/statistik.json",
                  R"( {"version": 3, "tage": {"2025-03-07": {"sitzungen": 2, "hinzu": 1, "notiz": [1], "entfernt": 0, "sekunden": 9}}} )"
                  "\n");
  Statistik s = statistik_laden(band.pfad());
  EXPECT_EQ(s.tage.at("2025-03-07"), (Tag{1, 0, 9, 2}));
  EXPECT_TRUE(s.kapitel.empty());
}

TEST(StatistikDatei, JederFehlerGibtEineLeereStatistik) {
  const std::string tag = R"("2025-03-07": {"hinzu": 1, "entfernt": 0, "sekunden": 9, "sitzungen": 2})";
  // Each entry breaks one rule. Counters must be non-negative integers that fit their type:
  // 4294967296 is one more than 32 bits hold, and 18446744073709551616 one more than 64 bits hold.
  // Fields of a day or chapter may not be missing or repeated, "tage" is required, and the text
  // must be valid UTF-8 with nothing after the object.
  for (std::string_view fehlerhaft : {
           R"({"kapitel": {}})",
           R"({"tage": {"2025-03-07": {"hinzu": 1, "entfernt": 0, "sekunden": 9}}})",
           R"({"tage": {"2025-03-07": {"hinzu": -1, "entfernt": 0, "sekunden": 9, "sitzungen": 2}}})",
           R"({"tage": {"2025-03-07": {"hinzu": 1.5, "entfernt": 0, "sekunden": 9, "sitzungen": 2}}})",
           R"({"tage": {"2025-03-07": {"hinzu": 1, "entfernt": 0, "sekunden": 9, "sitzungen": 4294967296}}})",
           R"({"tage": {"2025-03-07": {"hinzu": 18446744073709551616, "entfernt": 0, "sekunden": 9, "sitzungen": 2}}})",
           R"({"tage": {"2025-03-07": {"hinzu": "1", "entfernt": 0, "sekunden": 9, "sitzungen": 2}}})",
           R"({"tage": {"2025-03-07": {"hinzu": 1, "hinzu": 1, "entfernt": 0, "sekunden": 9, "sitzungen": 2}}})",
           R"({"tage": {}, "kapitel": {"k": {"sekunden": 1, "hinzu": 2}}})",
           R"({"tage": {}, "kapitel": []})",
           R"({"tage": []})",
           R"([])",
           R"({"tage": {}} x)",
           "{\"tage\": {\"\xff\": {}}}",
           "",
       }) {
    testhilfe::TempOrdner band;
    datei_schreiben(band / ".zandorel/statistik.json", fehlerhaft);
    EXPECT_EQ(statistik_laden(band.pfad()), Statistik{}) << fehlerhaft;
  }
  // Counter-check: the same day without a defect loads, so the empty results above come from the
  // defects and not from the rest of the text.
  testhilfe::TempOrdner band;
  datei_schreiben(band / ".zandorel/statistik.json", "{\"tage\": {" + tag + "}}");
  EXPECT_EQ(statistik_laden(band.pfad()).tage.size(), 1u);
  EXPECT_EQ(statistik_laden(band / "fehlt"), Statistik{});
  // A directory in the file's place can be found but not read, and it counts as empty like a
  // missing file.
  fs::create_directories(band / "ordner/.zandorel/statistik.json");
  EXPECT_EQ(statistik_laden(band / "ordner"), Statistik{});
}

TEST(StatistikDatei, FehlgeschlagenesUmbenennenBehaeltDieAlteDateiUndDieTemporaere) {
  testhilfe::TempOrdner band;
  // A directory at the target lets the temporary file be written but makes the rename fail, so
  // this reaches the last step of saving.
  fs::create_directories(band / ".zandorel/statistik.json");
  auto ergebnis = statistik_speichern(beispiel(), band.pfad());
  ASSERT_FALSE(ergebnis);
  EXPECT_EQ(ergebnis.error(), "Ist ein Verzeichnis");
  EXPECT_TRUE(fs::exists(band / ".zandorel/.statistik.tmp"));

  testhilfe::TempOrdner zweiter;
  // Here saving fails earlier, because a regular file blocks the folder, and that file must keep
  // its content.
  datei_schreiben(zweiter / ".zandorel", "kein Ordner");
  EXPECT_FALSE(statistik_speichern(beispiel(), zweiter.pfad()));
  EXPECT_EQ(datei_lesen(zweiter / ".zandorel"), "kein Ordner");
}

TEST(StatistikDatei, FolgtKeinemUntergeschobenenLink) {
  testhilfe::TempOrdner band;
  datei_schreiben(band / "fremd.txt", "unberührt");
  fs::create_directories(band / ".zandorel");
  // The temporary name already exists as a link to another file. Opening it in the ordinary way
  // would write the statistics into fremd.txt. Saving must still succeed and leave the link's
  // target unchanged.
  fs::create_symlink(band / "fremd.txt", band / ".zandorel/.statistik.tmp");
  ASSERT_TRUE(statistik_speichern(beispiel(), band.pfad()));
  EXPECT_EQ(datei_lesen(band / "fremd.txt"), "unberührt");
  EXPECT_EQ(statistik_laden(band.pfad()), beispiel());
}

TEST(StatistikDatei, SpeichernNurMitOrdnerUndAenderung) {
  testhilfe::TempOrdner band;
  Schreibbuchfuehrung b;
  b.statistik = beispiel();
  // Without changes, saving counts as success but writes nothing.
  EXPECT_TRUE(buchfuehrung_speichern(b, band.pfad()));
  EXPECT_FALSE(fs::exists(band / ".zandorel/statistik.json"));
  b.geaendert = true;
  // A missing folder is no failure either, but the flag must stay set. Clearing it would lose the
  // changes once a folder is available.
  EXPECT_TRUE(buchfuehrung_speichern(b, std::nullopt));
  EXPECT_TRUE(b.geaendert);
  EXPECT_TRUE(buchfuehrung_speichern(b, band.pfad()));
  EXPECT_FALSE(b.geaendert);
  EXPECT_EQ(statistik_laden(band.pfad()), beispiel());

  fs::remove(band / ".zandorel/statistik.json");
  // The directory makes the rename fail again. The flag survives the failure, so a later call
  // tries once more.
  fs::create_directories(band / ".zandorel/statistik.json");
  b.geaendert = true;
  EXPECT_FALSE(buchfuehrung_speichern(b, band.pfad()));
  EXPECT_TRUE(b.geaendert);
}
