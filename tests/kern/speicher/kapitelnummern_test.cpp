#include "kern/speicher/kapitelnummern.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>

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
    buch_neu_schneiden(buch);
    const Buch geladen = speichern_und_laden();
    EXPECT_EQ(eintraege(geladen), eintraege(buch));
  }
}

TEST_F(Kapitelnummern, WechselNenntJedesKapitel) {
  ASSERT_TRUE(kapitel_herausnehmen(buch, "kap-01"));
  const auto wechsel = buch_neu_schneiden(buch).wechsel;
  ASSERT_EQ(wechsel.size(), 7U);
  EXPECT_EQ(wechsel[0].alt, "beta");
  EXPECT_EQ(wechsel[0].neu, "beta");
  EXPECT_EQ(wechsel[1].alt, "kap-03");
  EXPECT_EQ(wechsel[1].neu, "kap-02");
  EXPECT_EQ(kennung_nach(wechsel, "kap-04"), "kap-03");
  EXPECT_EQ(kennung_nach(wechsel, "kap-01"), std::nullopt);
}

// A heading typed into a chapter makes two chapters of it, as the next load does: the chapter
// split off starts from the defaults, the numbers after it move, every other chapter keeps its data.
TEST_F(Kapitelnummern, GetippteUeberschriftSchneidetWieBeimLaden) {
  buch.teile[0].kapitel[0].text += "## Neu dazwischen\n\nx\n";
  const Neuschnitt schnitt = buch_neu_schneiden(buch);
  EXPECT_EQ(schnitt.neu_geschnitten, std::set<std::string>{"teil-1"});
  ASSERT_EQ(buch.teile[0].kapitel.size(), 4U);
  EXPECT_EQ(buch.teile[0].kapitel[1].id, "kap-02");
  EXPECT_EQ(buch.teile[0].kapitel[1].notizen, "");
  EXPECT_EQ(buch.teile[0].kapitel[1].status, KapitelStatus::InArbeit);
  EXPECT_EQ(kennung_nach(schnitt.wechsel, "kap-03"), "kap-04");
  EXPECT_EQ(buch.teile[1].kapitel[0].id, "kap-05");
  EXPECT_EQ(buch.teile[1].kapitel[0].notizen, "Notiz zu Eta");
  EXPECT_EQ(eintraege(speichern_und_laden()), eintraege(buch));
}

// Only the parts named are read again, and the parts behind one that gained a chapter.
TEST_F(Kapitelnummern, NurGenannteTeileUndDieDahinter) {
  buch.teile[1].kapitel[0].text += "## Neu\n\nx\n";
  buch.teile[0].kapitel[0].text += "## Nicht gelesen\n";
  const std::set<std::string> nur{"teil-2"};
  buch_neu_schneiden(buch, &nur);
  EXPECT_EQ(buch.teile[0].kapitel.size(), 3U);
  EXPECT_EQ(buch.teile[1].kapitel.size(), 3U);
  EXPECT_EQ(buch.teile[2].kapitel[0].id, "kap-07");
  EXPECT_EQ(buch.teile[2].kapitel[1].id, "eps");
  EXPECT_EQ(buch.teile[2].kapitel[2].id, "kap-09");
  EXPECT_EQ(buch.teile[2].kapitel[2].notizen, "Notiz zu Zeta");
}

// A declared id that reads like a running number keeps it when the numbers behind a part move.
TEST_F(Kapitelnummern, ErklaerteNummerBleibtBeimUmnummerieren) {
  buch.teile[2].kapitel[0].text.replace(0, 8, "== Delta <kap-06>");
  buch_neu_schneiden(buch);
  buch.teile[0].kapitel[0].text += "## Neu\n\nx\n";
  const std::set<std::string> nur{"teil-1"};
  buch_neu_schneiden(buch, &nur);
  EXPECT_EQ(buch.teile[2].kapitel[0].id, "kap-06");
  EXPECT_EQ(buch.teile[2].kapitel[2].id, "kap-09");
}

// Which chapter of the new cut is which: its declared id, its title, its place; never its number.
TEST_F(Kapitelnummern, KapitelBehaltenIhreDaten) {
  struct Fall {
    const char* name;
    std::size_t kapitel;  // of teil-1 and teil-3 (Typst), in that order
    std::function<void(Buch&)> aendern;
    std::vector<std::string> ids;
    std::vector<std::string> notizen;
  };
  const std::vector<Fall> faelle = {
      {"Kennung in Markdown getippt", 0,
       [](Buch& b) { b.teile[0].kapitel[0].text.replace(0, 8, "## Alpha [alpha]"); },
       {"alpha", "beta", "kap-03", "kap-06", "eps", "kap-08"},
       {"Notiz zu Alpha", "Notiz zu Beta", "Notiz zu Gamma", "Notiz zu Delta", "Notiz zu Epsilon", "Notiz zu Zeta"}},
      {"Label in Typst getippt", 0,
       [](Buch& b) { b.teile[2].kapitel[0].text.replace(0, 8, "== Delta <delta>"); },
       {"kap-01", "beta", "kap-03", "delta", "eps", "kap-08"},
       {"Notiz zu Alpha", "Notiz zu Beta", "Notiz zu Gamma", "Notiz zu Delta", "Notiz zu Epsilon", "Notiz zu Zeta"}},
      {"Kennung ersetzt", 0,
       [](Buch& b) {
         Kapitel& k = b.teile[0].kapitel[1];
         k.text.replace(k.text.find("[beta]"), 6, "[zweite]");
       },
       {"kap-01", "zweite", "kap-03", "kap-06", "eps", "kap-08"},
       {"Notiz zu Alpha", "Notiz zu Beta", "Notiz zu Gamma", "Notiz zu Delta", "Notiz zu Epsilon", "Notiz zu Zeta"}},
      {"Titel eines späteren Kapitels getippt", 0,
       [](Buch& b) { b.teile[0].kapitel[0].text += "## Gamma\n\nnoch eins\n"; },
       {"kap-01", "kap-02", "beta", "kap-04", "kap-07", "eps", "kap-09"},
       {"Notiz zu Alpha", "", "Notiz zu Beta", "Notiz zu Gamma", "Notiz zu Delta", "Notiz zu Epsilon", "Notiz zu Zeta"}},
      {"Offener Zaun nimmt das Kapitel dahinter auf", 0,
       [](Buch& b) { b.teile[0].kapitel[0].text += "```bash\ni2cdetect -y 1\n"; },
       {"kap-01", "kap-04", "eps", "kap-06"},
       {"Notiz zu Alpha", "Notiz zu Delta", "Notiz zu Epsilon", "Notiz zu Zeta"}},
      {"Offene Gleichung in Typst", 0,
       [](Buch& b) { b.teile[2].kapitel[0].text += "$ x +\n"; },
       {"kap-01", "beta", "kap-03", "kap-06"},
       {"Notiz zu Alpha", "Notiz zu Beta", "Notiz zu Gamma", "Notiz zu Delta"}},
  };
  const Buch vorher = buch;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    buch = vorher;
    f.aendern(buch);
    buch_neu_schneiden(buch);
    std::vector<std::string> ids, notizen;
    for (const std::size_t t : {0U, 2U})
      for (const Kapitel& k : buch.teile[t].kapitel) {
        ids.push_back(k.id);
        notizen.push_back(k.notizen);
      }
    EXPECT_EQ(ids, f.ids);
    EXPECT_EQ(notizen, f.notizen);
    EXPECT_EQ(eintraege(speichern_und_laden()), eintraege(buch));
  }
}

// A chapter a code fence took in comes back with its data when the fence is closed, in the window
// and through a save and a load in between.
TEST_F(Kapitelnummern, AufgenommenesKapitelKommtMitSeinenDatenZurueck) {
  Kapitel& alpha = buch.teile[0].kapitel[0];
  alpha.text += "```bash\ni2cdetect -y 1\n";
  buch_neu_schneiden(buch);
  ASSERT_EQ(buch.teile[0].kapitel.size(), 1U);
  // Gamma's id now belongs to Theta: its data wait under another key.
  EXPECT_EQ(buch.teile[1].kapitel[1].id, "kap-03");
  buch = speichern_und_laden();
  ASSERT_EQ(buch.teile[0].kapitel.size(), 1U);
  EXPECT_EQ(buch.teile[1].kapitel[1].notizen, "Notiz zu Theta");
  std::string& text = buch.teile[0].kapitel[0].text;
  text.insert(text.find("i2cdetect -y 1\n") + 15, "```\n\n");
  buch_neu_schneiden(buch);
  ASSERT_EQ(buch.teile[0].kapitel.size(), 3U);
  EXPECT_EQ(buch.teile[0].kapitel[1].id, "beta");
  EXPECT_EQ(buch.teile[0].kapitel[1].notizen, "Notiz zu Beta");
  EXPECT_EQ(buch.teile[0].kapitel[1].status, KapitelStatus::Fertig);
  EXPECT_EQ(buch.teile[0].kapitel[2].id, "kap-03");
  EXPECT_EQ(buch.teile[0].kapitel[2].notizen, "Notiz zu Gamma");
  EXPECT_TRUE(buch.verwaiste_kapiteldaten.empty());
  EXPECT_EQ(eintraege(speichern_und_laden()), eintraege(buch));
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
