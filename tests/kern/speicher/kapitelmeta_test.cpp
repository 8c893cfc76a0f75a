#include "kern/speicher/kapitelmeta.hpp"

#include <chrono>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "gemeinsam/temp_ordner.hpp"

using namespace kern;
namespace fs = std::filesystem;
using testhilfe::datei_lesen;
using testhilfe::datei_schreiben;

namespace {

Buch buch_mit_kapiteln(const fs::path& ordner, std::vector<std::string> ids) {
  Buch buch;
  buch.ordner = ordner;
  Teil teil;
  teil.id = "teil-1";
  for (auto& id : ids) teil.kapitel.push_back(kapitel_neu(id, id, "teil-1.md", "## " + id + "\n"));
  buch.teile.push_back(std::move(teil));
  return buch;
}

}  // namespace

TEST(KapitelmetaJson, Lesen) {
  const auto tabelle = kapitelmeta_aus_json(
      R"({"a": {"status": "Fertig", "wortziel": 10, "fremd": [1], "notizen": "n"},
          "b": {"wortziel": 0, "status": "Entwurf"},
          "c": [1500, "Ueberarbeitet", "x"]} )");
  ASSERT_TRUE(tabelle);
  EXPECT_EQ(tabelle->at("a"), (KapitelMeta{10, KapitelStatus::Fertig, "n"}));
  EXPECT_EQ(tabelle->at("b"), (KapitelMeta{0, KapitelStatus::Entwurf, ""}));
  EXPECT_EQ(tabelle->at("c"), (KapitelMeta{1500, KapitelStatus::Ueberarbeitet, "x"}));

  for (const char* kaputt : {
           R"({"a": {"wortziel": 10, "status": "Abgeschlossen"}})",
           R"({"a": {"wortziel": 10, "status": "fertig"}})",
           R"({"a": {"wortziel": -5, "status": "Fertig"}})",
           R"({"a": {"wortziel": 1500.5, "status": "Fertig"}})",
           R"({"a": {"wortziel": "10", "status": "Fertig"}})",
           R"({"a": {"status": "Fertig"}})",
           R"({"a": {"wortziel": 10}})",
           R"({"a": {"wortziel": 10, "status": "Fertig", "notizen": null}})",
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

TEST(KapitelmetaJson, SchreibenSortiertUndEingerueckt) {
  KapitelMetaTabelle tabelle;
  tabelle["kap-9"] = KapitelMeta{};
  tabelle["kap-10"] = KapitelMeta{500, KapitelStatus::Fertig, "Zeile\n\"zitiert\""};
  EXPECT_EQ(kapitelmeta_als_json(tabelle),
            "{\n"
            "  \"kap-10\": {\n"
            "    \"wortziel\": 500,\n"
            "    \"status\": \"Fertig\",\n"
            "    \"notizen\": \"Zeile\\n\\\"zitiert\\\"\"\n"
            "  },\n"
            "  \"kap-9\": {\n"
            "    \"wortziel\": 2000,\n"
            "    \"status\": \"InArbeit\",\n"
            "    \"notizen\": \"\"\n"
            "  }\n"
            "}");
}

TEST(Kapitelmeta, LadenUndSpeichern) {
  testhilfe::TempOrdner band;
  datei_schreiben(band / ".zandorel/kapitel.json",
                  R"({"a": {"wortziel": 10, "status": "Fertig", "notizen": "n"}, "weg": {"wortziel": 1, "status": "Entwurf"}})");
  Buch buch = buch_mit_kapiteln(band.pfad(), {"a", "b", "a"});
  kapitelmeta_laden(buch);
  const auto& kapitel = buch.teile[0].kapitel;
  EXPECT_EQ(kapitel[0].notizen, "n");
  EXPECT_EQ(kapitel[2].wortziel, 10u);
  EXPECT_EQ(kapitel[1].wortziel, 2000u);
  EXPECT_EQ(kapitel[1].status, KapitelStatus::InArbeit);

  buch.teile[0].kapitel[2].notizen = "später";
  ASSERT_TRUE(kapitelmeta_speichern(buch));
  const auto gespeichert = kapitelmeta_aus_json(datei_lesen(band / ".zandorel/kapitel.json"));
  ASSERT_TRUE(gespeichert);
  EXPECT_EQ(gespeichert->size(), 2u);
  EXPECT_EQ(gespeichert->at("a").notizen, "später");
  EXPECT_FALSE(gespeichert->contains("weg"));
  EXPECT_FALSE(fs::exists(band / ".zandorel/snapshots/kapitel"));
}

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
  for (int i = 0; i < 32000; ++i) tabelle[fmt::format("kap-{}", i)] = KapitelMeta{std::uint64_t(i), KapitelStatus::Entwurf, "n"};
  const auto start = std::chrono::steady_clock::now();
  const auto gelesen = kapitelmeta_aus_json(kapitelmeta_als_json(tabelle));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
  EXPECT_EQ(gelesen, tabelle);
}
