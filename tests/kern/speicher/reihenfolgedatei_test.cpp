// The order in which a volume's parts load after structural edits and a save: what the book
// showed before the save is what loads from disk afterwards, with or without an order file.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "gemeinsam/temp_ordner.hpp"
#include "kern/speicher/laden.hpp"
#include "kern/speicher/papierkorb.hpp"
#include "kern/speicher/sichern.hpp"
#include "kern/speicher/struktur.hpp"

using namespace kern;
namespace fs = std::filesystem;
using testhilfe::datei_lesen;
using testhilfe::datei_schreiben;

namespace {

std::vector<std::string> dateien(const Buch& buch) {
  std::vector<std::string> namen;
  for (const Teil& teil : buch.teile) namen.push_back(teil.datei);
  return namen;
}

// What the volume writer does on a save after a structural edit.
void speichern(const Buch& buch) {
  std::vector<std::string> ids;
  for (const Teil& teil : buch.teile) ids.push_back(teil.id);
  ASSERT_TRUE(teile_sichern(buch, ids));
  ASSERT_TRUE(reihenfolge_speichern(buch));
}

Buch laden(const fs::path& ordner) {
  auto buch = buch_laden(ordner);
  EXPECT_TRUE(buch) << buch.error();
  return buch.value_or(Buch{});
}

struct Fall {
  const char* name;
  std::vector<std::string> dateien;
  void (*bearbeiten)(Buch&);
  bool reihenfolge_erwartet;
};

}  // namespace

TEST(Reihenfolgedatei, WasDasBuchZeigtLaedtWieder) {
  std::vector<std::string> zwoelf;
  for (int n = 1; n <= 12; ++n) zwoelf.push_back(fmt::format("teil-{}.md", n));
  const Fall faelle[] = {
      {"neuer Teil neben eigenen Namen", {"einleitung.md", "hauptteil.md"},
       [](Buch& b) { ASSERT_TRUE(teil_anlegen(b, "Neu", false)); }, true},
      {"dreizehnter Teil", zwoelf, [](Buch& b) { ASSERT_TRUE(teil_anlegen(b, "Neu", false)); }, true},
      {"Teil verschoben", {"a.md", "b.md"}, [](Buch& b) { teil_verschieben(b, b.teile[1].id, -1); }, true},
      {"Teil verschoben in der Vorgabeliste", {"teil-1.md", "teil-2.md"},
       [](Buch& b) { teil_verschieben(b, b.teile[0].id, 1); }, true},
      {"neuer Teil am Ende der Vorgabeliste", {"teil-1.md", "teil-2.md"},
       [](Buch& b) { ASSERT_TRUE(teil_anlegen(b, "Neu", true)); }, false},
      {"entfernter Teil", {"a.md", "b.md", "c.md"}, [](Buch& b) { ASSERT_TRUE(teil_entfernen(b, b.teile[1].id)); },
       false},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    testhilfe::TempOrdner ordner;
    for (const std::string& datei : fall.dateien) datei_schreiben(ordner / datei, fmt::format("# {}\n\n## Kapitel\n\nText.\n", datei));
    Buch buch = laden(ordner.pfad());
    fall.bearbeiten(buch);
    speichern(buch);
    EXPECT_EQ(fs::exists(ordner / "reihenfolge.txt"), fall.reihenfolge_erwartet);
    EXPECT_EQ(dateien(laden(ordner.pfad())), dateien(buch));
  }
}

// Removed, saved, taken back, saved: the order file names the part once, at the end.
TEST(Reihenfolgedatei, EntfernterUndZurueckgeholterTeilStehtEinmalDarin) {
  testhilfe::TempOrdner ordner;
  datei_schreiben(ordner / "reihenfolge.txt", "# Aufbau\nvorwort.md\nteil-1.md\nteil-2.md\n");
  for (const char* datei : {"vorwort.md", "teil-1.md", "teil-2.md"}) datei_schreiben(ordner / datei, "## Kapitel\n\nText.\n");
  Buch buch = laden(ordner.pfad());
  ASSERT_TRUE(teil_entfernen(buch, buch.teile[1].id));
  speichern(buch);
  EXPECT_EQ(datei_lesen(ordner / "reihenfolge.txt"), "# Aufbau\nvorwort.md\nteil-2.md\n");

  const auto korb = papierkorb_eintraege(buch);
  ASSERT_EQ(korb.size(), 1u);
  ASSERT_EQ(aus_papierkorb_holen(ordner.pfad(), korb[0]), "teil-1.md");
  Buch zurueck = laden(ordner.pfad());
  EXPECT_EQ(dateien(zurueck), (std::vector<std::string>{"vorwort.md", "teil-2.md", "teil-1.md"}));
  speichern(zurueck);
  EXPECT_EQ(datei_lesen(ordner / "reihenfolge.txt"), "# Aufbau\nvorwort.md\nteil-2.md\nteil-1.md\n");
}

// An order file that still names the removed part (written before it was removed) gets no
// second line for it when it comes back.
TEST(Reihenfolgedatei, ZurueckholenNenntEinenGelistetenNamenNichtZweimal) {
  testhilfe::TempOrdner ordner;
  datei_schreiben(ordner / "reihenfolge.txt", "teil-1.md\nteil-2.md\n");
  for (const char* datei : {"teil-1.md", "teil-2.md"}) datei_schreiben(ordner / datei, "## Kapitel\n\nText.\n");
  Buch buch = laden(ordner.pfad());
  ASSERT_TRUE(teil_entfernen(buch, buch.teile[1].id));
  ASSERT_EQ(aus_papierkorb_holen(ordner.pfad(), papierkorb_eintraege(buch).at(0)), "teil-2.md");
  EXPECT_EQ(datei_lesen(ordner / "reihenfolge.txt"), "teil-1.md\nteil-2.md\n");
}

// Without an order file a part taken back comes last, as the workbench says, also where the
// default list would not load it at all or the folder scan would sort it between others.
TEST(Reihenfolgedatei, ZurueckgeholterTeilStehtOhneReihenfolgedateiAmEnde) {
  struct Rueckkehr {
    std::vector<std::string> im_band;
    std::string aus_dem_korb;
    bool reihenfolge_erwartet;
  };
  const Rueckkehr faelle[] = {{{"teil-1.md"}, "anhang-x.md", true},
                              {{"a.md", "c.md"}, "b.md", true},
                              {{"teil-1.md"}, "teil-2.md", false}};
  for (const Rueckkehr& fall : faelle) {
    SCOPED_TRACE(fall.aus_dem_korb);
    testhilfe::TempOrdner ordner;
    for (const std::string& datei : fall.im_band) datei_schreiben(ordner / datei, "## Kapitel\n\nText.\n");
    datei_schreiben(papierkorbordner(ordner.pfad()) / ("20250101-120000-" + fall.aus_dem_korb), "## Zurück\n\nText.\n");
    const Buch buch = laden(ordner.pfad());
    ASSERT_EQ(aus_papierkorb_holen(ordner.pfad(), papierkorb_eintraege(buch).at(0)), fall.aus_dem_korb);
    std::vector<std::string> erwartet = fall.im_band;
    erwartet.push_back(fall.aus_dem_korb);
    EXPECT_EQ(dateien(laden(ordner.pfad())), erwartet);
    EXPECT_EQ(fs::exists(ordner / "reihenfolge.txt"), fall.reihenfolge_erwartet);
  }
}
