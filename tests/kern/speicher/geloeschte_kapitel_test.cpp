// Deleted chapters found in a stored version of their part and put back: chapters with a declared
// id are matched by it, chapters whose id comes from their place by their title, so a deletion
// that shifts the places of the others still finds the right one.
#include "kern/speicher/geloeschte_kapitel.hpp"

#include <gtest/gtest.h>

#include "gemeinsam/temp_ordner.hpp"
#include "kern/speicher/laden.hpp"

using namespace kern;
using testhilfe::datei_schreiben;

namespace {

struct Fall {
  const char* stand;
  const char* jetzt;
  std::vector<std::string> geloescht;  // titles
  std::vector<std::string> danach;     // titles of the part after the first is taken back
};

std::vector<std::string> titel(const std::vector<Kapitel>& kapitel) {
  std::vector<std::string> t;
  for (const Kapitel& k : kapitel) t.push_back(k.titel);
  return t;
}

TEST(GeloeschteKapitel, FindenUndAnIhrerStelleZurueckholen) {
  const Fall faelle[] = {
      // Without declared ids the later chapters move up a number: "Drei" is kap-2 now.
      {"# T\n\n## Eins\n\nA.\n\n## Zwei\n\nB.\n\n## Drei\n\nC.\n", "# T\n\n## Eins\n\nA.\n\n## Drei\n\nC.\n", {"Zwei"},
       {"Eins", "Zwei", "Drei"}},
      // A renamed chapter keeps its id and is no deleted one; the first chapter goes back first.
      {"# T\n\n## Kapitel [a]: Anfang\n\nA.\n\n## Kapitel [b]: Alt\n\nB.", "# T\n\n## Kapitel [b]: Neu\n\nB.\n", {"Anfang"},
       {"Anfang", "Neu"}},
      {"# T\n\n## Kapitel [a]: Eins\n\nA.\n", "# T\n\n## Kapitel [a]: Eins\n\nA.\n", {}, {"Eins"}},
  };
  for (const Fall& f : faelle) {
    testhilfe::TempOrdner ordner;
    datei_schreiben(ordner / "teil-1.md", f.jetzt);
    datei_schreiben(ordner / "stand.md", f.stand);
    auto buch = buch_laden(ordner.pfad());
    ASSERT_TRUE(buch) << buch.error();
    const auto geloescht = geloeschte_kapitel(*buch, buch->teile[0], ordner / "stand.md");
    EXPECT_EQ(titel(geloescht), f.geloescht) << f.stand;
    if (geloescht.empty()) continue;

    const auto id = geloeschtes_kapitel_zurueckholen(*buch, buch->teile[0].id, ordner / "stand.md", geloescht[0].id);
    ASSERT_TRUE(id) << id.error();
    EXPECT_EQ(titel(buch->teile[0].kapitel), f.danach) << f.stand;
    const Kapitel* zurueck = kapitel_finden(*buch, *id);
    ASSERT_NE(zurueck, nullptr);
    EXPECT_EQ(zurueck->text, geloescht[0].text);
    EXPECT_EQ(zurueck->datei, "teil-1.md");
    EXPECT_TRUE(geloeschte_kapitel(*buch, buch->teile[0], ordner / "stand.md").empty()) << f.stand;
  }
}

// The id of a chapter whose place made it is taken by another chapter now, so the one taken
// back gets the next free one; it goes behind the chapter that stood before it in the version,
// wherever that one stands now. A chapter that ended the file gets its line end, so the heading
// of a chapter behind it keeps a line of its own.
TEST(GeloeschteKapitel, KennungStelleUndZeilenendeBeimZurueckholen) {
  testhilfe::TempOrdner ordner;
  datei_schreiben(ordner / "teil-1.md", "# T\n\n## Drei\n\nC.\n\n## Eins\n\nA.\n");
  datei_schreiben(ordner / "stand.md", "# T\n\n## Eins\n\nA.\n\n## Zwei\n\nB.");
  auto buch = buch_laden(ordner.pfad());
  ASSERT_TRUE(buch) << buch.error();
  const auto geloescht = geloeschte_kapitel(*buch, buch->teile[0], ordner / "stand.md");
  ASSERT_EQ(titel(geloescht), std::vector<std::string>{"Zwei"});
  ASSERT_EQ(geloescht[0].id, "kap-02");
  const auto id = geloeschtes_kapitel_zurueckholen(*buch, buch->teile[0].id, ordner / "stand.md", "kap-02");
  ASSERT_TRUE(id) << id.error();
  EXPECT_EQ(*id, "kap-02-2");
  EXPECT_EQ(titel(buch->teile[0].kapitel), (std::vector<std::string>{"Drei", "Eins", "Zwei"}));
  EXPECT_EQ(kapitel_finden(*buch, *id)->text, "## Zwei\n\nB.\n");

  EXPECT_EQ(geloeschtes_kapitel_zurueckholen(*buch, buch->teile[0].id, ordner / "stand.md", "kap-02").error(),
            "Kapitel nicht gefunden");
  EXPECT_EQ(geloeschtes_kapitel_zurueckholen(*buch, "kein-teil", ordner / "stand.md", "kap-02").error(), "Teil nicht gefunden");
  EXPECT_EQ(geloeschtes_kapitel_zurueckholen(*buch, buch->teile[0].id, ordner / "fehlt.md", "kap-02").error(),
            "Der Stand ließ sich nicht lesen.");
}

}  // namespace
