/*
 * Checks how the data kept beside each chapter (word goal, status, notes) moves between a JSON
 * table, the file .zandorel/kapitel.json and the chapters of a Buch. The first tests parse and
 * print the table alone; the later ones load and save it in a temporary folder, with a Buch built
 * in memory and no part file on disk. Loading hands each entry to a matching chapter and puts the
 * others in verwaiste_kapiteldaten. Saving writes both groups back, the waiting ones under a key
 * ending in "~1", so a later load can tell them from entries a chapter owns.
 */
#include "kern/speicher/kapitelmeta.hpp"

#include <chrono>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "gemeinsam/rechenzeit.hpp"
#include "gemeinsam/temp_ordner.hpp"

using namespace kern;
namespace fs = std::filesystem;
using testhilfe::datei_lesen;
using testhilfe::datei_schreiben;

namespace {

// Each id also serves as title and as plain heading text, so "a" becomes "## a", which declares no
// id. A test that needs a declared id or another title sets it afterwards. Repeated ids are kept
// as separate chapters.
Buch buch_mit_kapiteln(const fs::path& ordner, std::vector<std::string> ids) {
  Buch buch;
  buch.ordner = ordner;
  Teil teil;
  teil.id = "teil-1";
  teil.datei = "teil-1.md";
  for (auto& id : ids) teil.kapitel.push_back(kapitel_neu(id, id, "teil-1.md", "## " + id + "\n"));
  buch.teile.push_back(std::move(teil));
  return buch;
}

}  // namespace

// Fields may come in any order, an unknown one is skipped and missing notes read as empty. An
// entry may also be an array in the fixed order word goal, status, notes.
TEST(KapitelmetaJson, Lesen) {
  const auto tabelle = kapitelmeta_aus_json(
      R"({"a": {"status": "Fertig", "wortziel": 10, "fremd": [1], "notizen": "n"},
          "b": {"wortziel": 0, "status": "Entwurf"},
          "c": [1500, "Ueberarbeitet", "x"]} )");
  ASSERT_TRUE(tabelle);
  EXPECT_EQ(tabelle->at("a").meta, (KapitelMeta{10, KapitelStatus::Fertig, "n"}));
  EXPECT_EQ(tabelle->at("b").meta, (KapitelMeta{0, KapitelStatus::Entwurf, ""}));
  EXPECT_EQ(tabelle->at("c").meta, (KapitelMeta{1500, KapitelStatus::Ueberarbeitet, "x"}));
  // The id is not a field of the entry; it is filled in from the key.
  EXPECT_EQ(tabelle->at("a").id, "a");

  // One bad entry rejects the whole table. The cases cover unknown or wrongly cased status names,
  // word goals that are negative, fractional or quoted, missing required fields, wrong types,
  // repeated keys at both levels, text after the end, and arrays that are too short or too long.
  for (const char* kaputt : {
           R"({"a": {"wortziel": 10, "status": "Abgeschlossen"}})",
           R"({"a": {"wortziel": 10, "status": "fertig"}})",
           R"({"a": {"wortziel": -5, "status": "Fertig"}})",
           R"({"a": {"wortziel": 1500.5, "status": "Fertig"}})",
           R"({"a": {"wortziel": "10", "status": "Fertig"}})",
           R"({"a": {"status": "Fertig"}})",
           R"({"a": {"wortziel": 10}})",
           R"({"a": {"wortziel": 10, "status": "Fertig", "notizen": null}})",
           R"({"a": {"wortziel": 10, "status": "Fertig", "titel": 3}})",
           R"({"a": {"wortziel": 10, "wortziel": 11, "status": "Fertig"}})",
           R"({"a": {"wortziel": 10, "status": "Fertig"}, "a": {"wortziel": 10, "status": "Fertig"}})",
           R"({"a": {"wortziel": 10, "status": "Fertig"}} x)",
           R"({"a": [10]})",
           R"({"a": [10, "Fertig", "n", 4]})",
           R"([])",
           R"({"a": 3})",
       })
    EXPECT_FALSE(kapitelmeta_aus_json(kaputt)) << kaputt;
}

// Keys are sorted as text, so "kap-10" comes before "kap-9" because '1' is less than '9'. A
// default KapitelMeta is written out in full, with 2000 and InArbeit.
TEST(KapitelmetaJson, SchreibenSortiertUndEingerueckt) {
  KapitelMetaTabelle tabelle;
  tabelle["kap-9"] = Kapiteleintrag{"kap-9", "Neun", "teil-1.md", KapitelMeta{}};
  tabelle["kap-10"] = Kapiteleintrag{"kap-10", "Zehn", "teil-1.md", KapitelMeta{500, KapitelStatus::Fertig, "Zeile\n\"zitiert\""}};
  EXPECT_EQ(kapitelmeta_als_json(tabelle),
            "{\n"
            "  \"kap-10\": {\n"
            "    \"wortziel\": 500,\n"
            "    \"status\": \"Fertig\",\n"
            "    \"notizen\": \"Zeile\\n\\\"zitiert\\\"\",\n"
            "    \"titel\": \"Zehn\",\n"
            "    \"datei\": \"teil-1.md\"\n"
            "  },\n"
            "  \"kap-9\": {\n"
            "    \"wortziel\": 2000,\n"
            "    \"status\": \"InArbeit\",\n"
            "    \"notizen\": \"\",\n"
            "    \"titel\": \"Neun\",\n"
            "    \"datei\": \"teil-1.md\"\n"
            "  }\n"
            "}");
}

TEST(Kapitelmeta, LadenUndSpeichern) {
  testhilfe::TempOrdner band;
  datei_schreiben(band / ".zandorel/kapitel.json",
                  R"({"a": {"wortziel": 10, "status": "Fertig", "notizen": "n"}, "bleibt": {"wortziel": 1, "status": "Entwurf"},
                      "weg": {"wortziel": 2000, "status": "InArbeit", "notizen": ""}})");
  // Two chapters share the id "a", and both receive its entry on loading; "b" has none and keeps
  // the defaults.
  Buch buch = buch_mit_kapiteln(band.pfad(), {"a", "b", "a"});
  kapitelmeta_laden(buch);
  const auto& kapitel = buch.teile[0].kapitel;
  EXPECT_EQ(kapitel[0].notizen, "n");
  EXPECT_EQ(kapitel[2].wortziel, 10u);
  EXPECT_EQ(kapitel[1].wortziel, 2000u);
  EXPECT_EQ(kapitel[1].status, KapitelStatus::InArbeit);

  // Only the second "a" changes while the first still holds "n". They share one key in the file,
  // and the changed note must be the one saved.
  buch.teile[0].kapitel[2].notizen = "später";
  ASSERT_TRUE(kapitelmeta_speichern(buch));
  const auto gespeichert = kapitelmeta_aus_json(datei_lesen(band / ".zandorel/kapitel.json"));
  ASSERT_TRUE(gespeichert);
  // An entry no chapter claims stays while it holds more than the defaults, under a key no
  // chapter carries.
  EXPECT_EQ(gespeichert->size(), 3u);
  EXPECT_EQ(gespeichert->at("a").meta.notizen, "später");
  EXPECT_EQ(gespeichert->at("a").titel, "a");
  EXPECT_EQ(gespeichert->at("a").datei, "teil-1.md");
  EXPECT_EQ(gespeichert->at("bleibt~1").meta.wortziel, 1u);
  EXPECT_FALSE(gespeichert->contains("weg"));
  // The old file could be read, so saving over it leaves no copy behind.
  EXPECT_FALSE(fs::exists(band / ".zandorel/snapshots/kapitel"));
}

// The faulty "b" makes the whole file unreadable, so the valid note of "a" is not loaded either.
// Saving now would lose it, hence the copy with the exact old content.
TEST(Kapitelmeta, UnlesbareDateiWirdVorDemUeberschreibenGesichert) {
  testhilfe::TempOrdner band;
  const std::string kaputt = R"({"a": {"wortziel": 10, "status": "Fertig", "notizen": "Wichtige Notiz"}, "b": {"status": "fertig"}})";
  datei_schreiben(band / ".zandorel/kapitel.json", kaputt);
  Buch buch = buch_mit_kapiteln(band.pfad(), {"a"});
  kapitelmeta_laden(buch);
  EXPECT_EQ(buch.teile[0].kapitel[0].notizen, "");
  ASSERT_TRUE(kapitelmeta_speichern(buch));
  std::vector<fs::path> kopien;
  for (const auto& eintrag : fs::directory_iterator(band / ".zandorel/snapshots/kapitel")) kopien.push_back(eintrag.path());
  ASSERT_EQ(kopien.size(), 1u);
  EXPECT_TRUE(kopien[0].filename().string().ends_with("-kapitel.json"));
  EXPECT_EQ(datei_lesen(kopien[0]), kaputt);
  EXPECT_TRUE(kapitelmeta_aus_json(datei_lesen(band / ".zandorel/kapitel.json")));
}

TEST(Kapitelmeta, FehlgeschlagenesSchreibenLaesstDieAlteDatei) {
  testhilfe::TempOrdner band;
  // A plain file stands where the folder is needed, so the save cannot create its target and must
  // report an error.
  datei_schreiben(band / ".zandorel", "kein Ordner");
  Buch buch = buch_mit_kapiteln(band.pfad(), {"a"});
  auto ergebnis = kapitelmeta_speichern(buch);
  ASSERT_FALSE(ergebnis);
  EXPECT_EQ(datei_lesen(band / ".zandorel"), "kein Ordner");
}

// A volume of very many chapters: the table is written and read back in one pass each, not a
// search of all chapters before each one set or read.
TEST(KapitelmetaJson, VieleKapitelInEinemDurchgang) {
  KapitelMetaTabelle tabelle;
  for (int i = 0; i < 32000; ++i) {
    const std::string id = fmt::format("kap-{}", i);
    // The word goal differs in each entry, so data landing under the wrong key would show in the
    // final comparison.
    tabelle[id] = Kapiteleintrag{id, "Titel", "teil-1.md", KapitelMeta{std::uint64_t(i), KapitelStatus::Entwurf, "n"}};
  }
  const auto start = testhilfe::rechenzeit();
  const auto gelesen = kapitelmeta_aus_json(kapitelmeta_als_json(tabelle));
  // The limit covers writing and reading together. A search through all earlier entries for each
  // new one would take about 32000 * 32000 / 2 = 512 million steps.
  EXPECT_LT(testhilfe::rechenzeit() - start, std::chrono::milliseconds(1000));
  EXPECT_EQ(gelesen, tabelle);
}

// A heading changed where no window saw it: the entry whose id no chapter carries goes to the one
// chapter of its part with its title that has no entry of its own; with two such chapters, or in
// another part, it finds none and waits.
TEST(Kapitelmeta, EintragFindetSeinKapitelUeberDenTitel) {
  testhilfe::TempOrdner band;
  datei_schreiben(band / ".zandorel/kapitel.json",
                  R"({"kap-02": {"wortziel": 5, "status": "Fertig", "notizen": "zu Zwei", "titel": "Zwei", "datei": "teil-1.md"},
                      "kap-03": {"wortziel": 6, "status": "Entwurf", "notizen": "eigen", "titel": "Drei", "datei": "teil-1.md"},
                      "doppelt": {"wortziel": 7, "status": "Fertig", "titel": "Vier", "datei": "teil-1.md"},
                      "fremd": {"wortziel": 8, "status": "Fertig", "titel": "Eins", "datei": "teil-9.md"}})");
  // "kap-02" is missing here, so its entry has to look for a chapter titled "Zwei".
  Buch buch = buch_mit_kapiteln(band.pfad(), {"kap-01", "zwei", "kap-03", "vier-a", "vier-b"});
  auto& kapitel = buch.teile[0].kapitel;
  kapitel[0].titel = "Eins";
  kapitel[1].titel = "Zwei";
  kapitel[2].titel = "Zwei";  // has its own entry, so it takes no other
  kapitel[3].titel = kapitel[4].titel = "Vier";
  kapitelmeta_laden(buch);
  EXPECT_EQ(kapitel[1].notizen, "zu Zwei");
  EXPECT_EQ(kapitel[1].status, KapitelStatus::Fertig);
  // The id alone decides here: the entry was stored with the title "Drei", the chapter is now
  // called "Zwei".
  EXPECT_EQ(kapitel[2].notizen, "eigen");
  EXPECT_EQ(kapitel[3].wortziel, 2000u);
  EXPECT_EQ(kapitel[4].wortziel, 2000u);
  EXPECT_EQ(kapitel[0].wortziel, 2000u);
  // "doppelt" fits two chapters, and "fremd" fits "Eins" by title but names teil-9.md.
  ASSERT_EQ(buch.verwaiste_kapiteldaten.size(), 2u);
  ASSERT_TRUE(kapitelmeta_speichern(buch));
  const auto gespeichert = kapitelmeta_aus_json(datei_lesen(band / ".zandorel/kapitel.json"));
  ASSERT_TRUE(gespeichert);
  // The entry moved to the key of the chapter that took it, so the old key must not stay as a
  // second copy.
  EXPECT_FALSE(gespeichert->contains("kap-02"));
  EXPECT_EQ(gespeichert->at("zwei").meta.notizen, "zu Zwei");
  EXPECT_EQ(gespeichert->at("doppelt~1").meta.wortziel, 7u);
  EXPECT_EQ(gespeichert->at("fremd~1").meta.wortziel, 8u);
}

// Data waiting for a chapter known by its running number are not taken by the chapter that a
// later load numbers so; a chapter whose heading declares the id takes its own, and the rest
// wait on, under their chapter's id.
TEST(Kapitelmeta, WartendeDatenNimmtKeinKapitelMitIhrerLaufnummer) {
  testhilfe::TempOrdner band;
  Buch buch = buch_mit_kapiteln(band.pfad(), {"kap-01"});
  buch.verwaiste_kapiteldaten = {
      Kapiteleintrag{"kap-02", "Gamma", "teil-1.md", KapitelMeta{2000, KapitelStatus::Fertig, "zu Gamma"}},
      Kapiteleintrag{"dienst", "Dienst", "teil-9.md", KapitelMeta{2000, KapitelStatus::Entwurf, "zum Dienst"}}};
  ASSERT_TRUE(kapitelmeta_speichern(buch));

  Buch spaeter = buch_mit_kapiteln(band.pfad(), {"kap-01", "kap-02", "dienst"});
  auto& kapitel = spaeter.teile[0].kapitel;
  // "Delta" differs from the stored "Gamma", so the title cannot match and only the number would.
  kapitel[1].titel = "Delta";
  kapitel[2].titel = "Ein Dienst";
  // Title and part file both differ from the stored entry, which leaves the id declared in the
  // heading as the only link.
  kapitel[2].text = "## Ein Dienst [dienst]\n\nd\n";
  kapitelmeta_laden(spaeter);
  EXPECT_EQ(kapitel[1].notizen, "");
  EXPECT_EQ(kapitel[2].notizen, "zum Dienst");
  EXPECT_EQ(kapitel[2].status, KapitelStatus::Entwurf);
  ASSERT_EQ(spaeter.verwaiste_kapiteldaten.size(), 1u);
  // After loading, the waiting entry carries its plain id again, without the ending used for its
  // key.
  EXPECT_EQ(spaeter.verwaiste_kapiteldaten[0].id, "kap-02");
  EXPECT_EQ(spaeter.verwaiste_kapiteldaten[0].meta.notizen, "zu Gamma");
}
