// Deleted chapters found in a stored version of their part and put back: chapters with a declared
// id are matched by it, chapters whose id comes from their place by their title, so a deletion
// that shifts the places of the others still finds the right one.
#include "kern/speicher/geloeschte_kapitel.hpp"

#include <gtest/gtest.h>

#include "gemeinsam/temp_ordner.hpp"
#include "kern/speicher/laden.hpp"
#include "kern/speicher/sichern.hpp"

using namespace kern;
using testhilfe::datei_lesen;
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

// A chapter taken back stays a chapter of its own after save and load: a version that ended
// inside a code fence (geloescht-1) or an equation, or that had no chapter heading at all
// (geloescht-2, a whole file with CRLF), neither takes in the chapter behind it nor runs into
// the one before it.
struct Rueckkehr {
  const char* datei;
  const char* jetzt;
  std::string stand;
  std::vector<std::string> danach;  // titles after save and load
  const char* behalten;             // the taken-back chapter's text holds this
};

TEST(GeloeschteKapitel, ZurueckgeholtesKapitelBleibtNachSpeichernUndLadenEinKapitel) {
  const char* md = "# Teil 1\n\nVorspann.\n\n## Kapitel [eins]: Anfang\n\nText.\n\n## Kapitel [zwei]: Zwei\n\nMehr.\n";
  const char* typ = "= Teil 1\n\n== Eins <eins>\n\nA.\n\n== Zwei <zwei>\n\nB.\n";
  const Rueckkehr faelle[] = {
      {"teil-1.md", md, datei_lesen(ZANDOREL_TESTDATEN "/fuzz/geloescht-1.bin"), {"Anfang", "Alt", "Zwei"},
       "```rust\nfn x() {}\n```\n"},
      {"teil-1.md", md, datei_lesen(ZANDOREL_TESTDATEN "/fuzz/geloescht-2.bin"), {"teil 1", "Anfang", "Zwei"},
       "Alter T |||Teil 1"},
      {"teil-1.typ", typ, "= Teil 1\n\n== Eins <eins>\n\nA.\n\n== Formel <formel>\n\nEs gilt $x + y\n",
       {"Eins", "Formel", "Zwei"}, "Es gilt $x + y\n$\n"},
      {"teil-1.typ", typ, "= Teil 1\n\n== Eins <eins>\n\nA.\n\n== Roh <roh>\n\n```rust\nfn x() {}\n",
       {"Eins", "Roh", "Zwei"}, "fn x() {}\n```\n"},
  };
  for (const Rueckkehr& f : faelle) {
    testhilfe::TempOrdner ordner;
    datei_schreiben(ordner / f.datei, f.jetzt);
    datei_schreiben(ordner / "stand", f.stand);
    auto buch = buch_laden(ordner.pfad());
    ASSERT_TRUE(buch) << buch.error();
    const auto geloescht = geloeschte_kapitel(*buch, buch->teile[0], ordner / "stand");
    ASSERT_EQ(geloescht.size(), 1U) << f.stand;
    const auto id = geloeschtes_kapitel_zurueckholen(*buch, buch->teile[0].id, ordner / "stand", geloescht[0].id);
    ASSERT_TRUE(id) << id.error();
    ASSERT_TRUE(teil_sichern(*buch, buch->teile[0].id));

    const auto geladen = buch_laden(ordner.pfad());
    ASSERT_TRUE(geladen) << geladen.error();
    EXPECT_EQ(titel(geladen->teile[0].kapitel), f.danach) << datei_lesen(ordner / f.datei);
    const Kapitel* zurueck = kapitel_finden(*geladen, *id);
    ASSERT_NE(zurueck, nullptr) << *id << "\n" << datei_lesen(ordner / f.datei);
    EXPECT_NE(zurueck->text.find(f.behalten), std::string::npos) << zurueck->text;
    EXPECT_TRUE(geloeschte_kapitel(*geladen, geladen->teile[0], ordner / "stand").empty()) << f.stand;
  }
}

// What no closing mends (a content block left open) is refused, and the part stays as it was.
TEST(GeloeschteKapitel, OffenerBlockOhneSchlussWirdAbgelehnt) {
  testhilfe::TempOrdner ordner;
  datei_schreiben(ordner / "teil-1.typ", "= Teil 1\n\n== Eins <eins>\n\nA.\n\n== Zwei <zwei>\n\nB.\n");
  datei_schreiben(ordner / "stand", "= Teil 1\n\n== Eins <eins>\n\nA.\n\n== Offen <offen>\n\n#block[\nText\n");
  auto buch = buch_laden(ordner.pfad());
  ASSERT_TRUE(buch) << buch.error();
  const auto id = geloeschtes_kapitel_zurueckholen(*buch, buch->teile[0].id, ordner / "stand", "offen");
  ASSERT_FALSE(id);
  EXPECT_EQ(id.error(), "„Offen“ endet in einem offenen Block und nähme das Kapitel dahinter auf; es bleibt in der Zeitleiste.");
  EXPECT_EQ(titel(buch->teile[0].kapitel), (std::vector<std::string>{"Eins", "Zwei"}));
}

}  // namespace
