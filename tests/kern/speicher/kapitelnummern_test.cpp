#include "kern/speicher/kapitelnummern.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "gemeinsam/temp_ordner.hpp"
#include "kern/speicher/kapitelmeta.hpp"
#include "kern/speicher/laden.hpp"
#include "kern/speicher/sichern.hpp"
#include "kern/speicher/struktur.hpp"

using namespace kern;
using testhilfe::datei_schreiben;

namespace {

// What must survive a save and a load: each chapter's id, title and the data kept beside it.
struct Eintrag {
  std::string id, titel, notizen;
  KapitelStatus status;
  bool operator==(const Eintrag&) const = default;
};

std::vector<Eintrag> eintraege(const Buch& buch) {
  std::vector<Eintrag> v;
  for (const Teil& t : buch.teile)
    for (const Kapitel& k : t.kapitel) v.push_back({k.id, k.titel, k.notizen, k.status});
  return v;
}

void PrintTo(const Eintrag& e, std::ostream* os) { *os << e.id << " " << e.titel << " (" << e.notizen << ")"; }

// Declared and undeclared ids in Markdown and Typst, so that every edit renumbers something.
class Kapitelnummern : public ::testing::Test {
 protected:
  void SetUp() override {
    datei_schreiben(ordner / "reihenfolge.txt", "teil-1.md\nteil-2.md\nteil-3.typ\n");
    datei_schreiben(ordner / "teil-1.md", "# Eins\n\n## Alpha\n\na\n\n## Kapitel [beta]: Beta\n\nb\n\n## Gamma\n\nc\n");
    datei_schreiben(ordner / "teil-2.md", "# Zwei\n\n## Eta\n\nh\n\n## Theta\n\nt\n");
    datei_schreiben(ordner / "teil-3.typ", "= Drei\n\n== Delta\n\nd\n\n== Epsilon <eps>\n\ne\n\n== Zeta\n\nz\n");
    auto geladen = buch_laden(ordner.pfad());
    ASSERT_TRUE(geladen) << geladen.error();
    buch = std::move(*geladen);
    // Every chapter carries a note of its own title, so a note that lands elsewhere shows.
    for (Teil& t : buch.teile)
      for (Kapitel& k : t.kapitel) {
        k.notizen = "Notiz zu " + k.titel;
        k.status = KapitelStatus::Fertig;
      }
  }

  Buch speichern_und_laden() {
    std::vector<std::string> ids;
    for (const Teil& t : buch.teile) ids.push_back(t.id);
    EXPECT_TRUE(teile_sichern(buch, ids));
    EXPECT_TRUE(reihenfolge_speichern(buch));
    EXPECT_TRUE(kapitelmeta_speichern(buch));
    auto geladen = buch_laden(ordner.pfad());
    EXPECT_TRUE(geladen) << geladen.error();
    return geladen ? *geladen : Buch{};
  }

  testhilfe::TempOrdner ordner;
  Buch buch;
};

// After each structural edit and the renumbering, a save and a load give back every chapter with
// the id the window used and its own notes and state.
TEST_F(Kapitelnummern, JedeStrukturaenderungUeberstehtSpeichernUndLaden) {
  const std::vector<std::pair<const char*, std::function<void(Buch&)>>> faelle = {
      {"Kapitel hoch", [](Buch& b) { ASSERT_TRUE(kapitel_verschieben(b, "kap-03", -1)); }},
      {"Kapitel in den Nachbarteil", [](Buch& b) { ASSERT_TRUE(kapitel_verschieben(b, "kap-04", -1)); }},
      {"Kapitel gelöscht", [](Buch& b) { ASSERT_TRUE(kapitel_herausnehmen(b, "kap-01")); }},
      {"Kapitel neu", [](Buch& b) { ASSERT_TRUE(kapitel_anlegen(b, "teil-1", "Glossar")); }},
      {"Teil verschoben", [](Buch& b) { teil_verschieben(b, "teil-3", -1); }},
      {"Teil entfernt", [](Buch& b) { ASSERT_TRUE(teil_entfernen(b, "teil-3")); }},
  };
  for (const auto& [name, aendern] : faelle) {
    SCOPED_TRACE(name);
    aendern(buch);
    kennungen_erneuern(buch);
    const Buch geladen = speichern_und_laden();
    EXPECT_EQ(eintraege(geladen), eintraege(buch));
  }
}

TEST_F(Kapitelnummern, WechselNenntJedesKapitel) {
  ASSERT_TRUE(kapitel_herausnehmen(buch, "kap-01"));
  const auto wechsel = kennungen_erneuern(buch);
  ASSERT_EQ(wechsel.size(), 7U);
  EXPECT_EQ(wechsel[0].alt, "beta");
  EXPECT_EQ(wechsel[0].neu, "beta");
  EXPECT_EQ(wechsel[1].alt, "kap-03");
  EXPECT_EQ(wechsel[1].neu, "kap-02");
  EXPECT_EQ(kennung_nach(wechsel, "kap-04"), "kap-03");
  EXPECT_EQ(kennung_nach(wechsel, "kap-01"), std::nullopt);
}

// A heading typed into a chapter makes two chapters of it at the next load: that part keeps its
// ids, the parts after it take the numbers the load gives.
TEST_F(Kapitelnummern, GetippteUeberschriftZaehltWieBeimLaden) {
  buch.teile[0].kapitel[0].text += "## Neu dazwischen\n\nx\n";
  ASSERT_TRUE(kapitel_herausnehmen(buch, "kap-03"));
  kennungen_erneuern(buch);
  EXPECT_EQ(buch.teile[0].kapitel[0].id, "kap-01");
  EXPECT_EQ(buch.teile[1].kapitel[0].id, "kap-04");
  EXPECT_EQ(buch.teile[2].kapitel[2].id, "kap-08");
}

TEST_F(Kapitelnummern, NachOrtInDerDatei) {
  Buch neu = buch;
  neu.teile.erase(neu.teile.begin());
  neu.teile.front().kapitel.pop_back();
  for (Teil& t : neu.teile)
    for (Kapitel& k : t.kapitel) k.id += "-neu";
  const auto wechsel = kennungen_nach_ort(buch, neu);
  ASSERT_EQ(wechsel.size(), 4U);
  EXPECT_EQ(kennung_nach(wechsel, "kap-04"), "kap-04-neu");
  EXPECT_EQ(kennung_nach(wechsel, "eps"), "eps-neu");
  EXPECT_EQ(kennung_nach(wechsel, "kap-05"), std::nullopt);
  EXPECT_EQ(kennung_nach(wechsel, "kap-08"), "kap-08-neu");
  EXPECT_EQ(kennung_nach(wechsel, "kap-01"), std::nullopt);
}

}  // namespace
