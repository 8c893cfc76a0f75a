// What the structural edits write into a chapter's heading: a renamed heading keeps its declared
// id in the form it was written, a reference's target gets an id declared, and a chapter that is
// a whole part file gets a heading before another chapter joins its part. Each checked in the
// part file written and read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gemeinsam/temp_ordner.hpp"
#include "kern/speicher/laden.hpp"
#include "kern/speicher/sichern.hpp"
#include "kern/speicher/struktur.hpp"

using namespace kern;
using testhilfe::datei_lesen;
using testhilfe::datei_schreiben;

namespace {

// A volume of one part file, loaded.
Buch band(const testhilfe::TempOrdner& ordner, const char* datei, const std::string& text) {
  datei_schreiben(ordner / "reihenfolge.txt", std::string(datei) + "\n");
  datei_schreiben(ordner / datei, text);
  auto buch = buch_laden(ordner.pfad());
  EXPECT_TRUE(buch) << buch.error();
  return buch ? std::move(*buch) : Buch{};
}

// The part saved and the volume loaded again.
Buch gespeichert_und_geladen(const testhilfe::TempOrdner& ordner, const Buch& buch) {
  EXPECT_TRUE(teil_sichern(buch, buch.teile[0].id));
  auto geladen = buch_laden(ordner.pfad());
  EXPECT_TRUE(geladen) << geladen.error();
  return geladen ? std::move(*geladen) : Buch{};
}

std::vector<std::string> ids_und_titel(const Buch& buch) {
  std::vector<std::string> v;
  for (const Kapitel& k : buch.teile[0].kapitel) v.push_back(k.id + " " + k.titel);
  return v;
}

}  // namespace

// The title shows without the id wherever it stands; a new title takes the old one's place.
TEST(Kapitelkopf, UmbenennenBehaeltDieKennungWoSieSteht) {
  struct Fall {
    const char* kopf;
    const char* titel_vorher;
    const char* neu;
    const char* danach;
  };
  const Fall faelle[] = {
      {"## Ein Dienst im Netz [dienst]", "Ein Dienst im Netz", "Ein erster Dienst", "## Ein erster Dienst [dienst]"},
      {"## Kapitel [dienst]: Ein Dienst", "Ein Dienst", "Ein erster Dienst", "## Kapitel [dienst]: Ein erster Dienst"},
      {"## [dienst]: Ein Dienst", "Ein Dienst", "Ein erster Dienst", "## [dienst]: Ein erster Dienst"},
      {"## [dienst] Ein Dienst", "Ein Dienst", "Ein erster Dienst", "## [dienst] Ein erster Dienst"},
      {"## Kapitel [dienst]", "Kapitel", "Ein erster Dienst", "## Ein erster Dienst [dienst]"},
      {"## Ein Dienst [dienst]", "Ein Dienst", "Arrays a[i] lesen", "## Kapitel [dienst]: Arrays a[i] lesen"},
      {"## Ein Dienst", "Ein Dienst", "Ein erster Dienst", "## Ein erster Dienst"},
  };
  for (const Fall& f : faelle) {
    testhilfe::TempOrdner ordner;
    Buch buch = band(ordner, "teil-1.md", std::string("# Teil\n\n") + f.kopf + "\r\n\r\nText.\r\n");
    const Kapitel& kapitel = buch.teile[0].kapitel[0];
    EXPECT_EQ(kapitel.titel, f.titel_vorher) << f.kopf;
    const std::string id = kapitel.id;
    ASSERT_TRUE(kapitel_umbenennen(buch, id, f.neu)) << f.kopf;
    const Buch geladen = gespeichert_und_geladen(ordner, buch);
    EXPECT_EQ(datei_lesen(ordner / "teil-1.md"), std::string("# Teil\n\n") + f.danach + "\r\n\r\nText.\r\n") << f.kopf;
    EXPECT_EQ(ids_und_titel(geladen), std::vector<std::string>{id + " " + f.neu}) << f.kopf;
  }
}

// A chapter known by its running number gets an id from its title declared in its heading, in the
// form of a new chapter's heading; a declared id stays as it is written.
TEST(Kapitelkopf, VerweiszielBekommtEineErklaerteKennung) {
  struct Fall {
    const char* datei;
    const char* text;
    std::size_t kapitel;
    const char* id;
    const char* danach;  // the part file after the save
  };
  const Fall faelle[] = {
      {"teil-1.md", "# T\n\n## Modelle für Messwerte\n\nText.\n", 0, "modelle-fuer-messwerte",
       "# T\n\n## Kapitel [modelle-fuer-messwerte]: Modelle für Messwerte\n\nText.\n"},
      {"teil-1.md", "# T\n\n## Ein Dienst [dienst]\n\nText.\n", 0, "dienst", "# T\n\n## Ein Dienst [dienst]\n\nText.\n"},
      {"teil-1.md", "# T\n\n## [a]: A\n\n## A\r\n\r\nText.\r\n", 1, "a-2",
       "# T\n\n## [a]: A\n\n## Kapitel [a-2]: A\r\n\r\nText.\r\n"},
      {"teil-1.typ", "= T\n\n== Fehler beim Lesen\n\nText.\n", 0, "fehler-beim-lesen",
       "= T\n\n== Fehler beim Lesen <fehler-beim-lesen>\n\nText.\n"},
      {"teil-1.typ", "= T\n\n== Besitz <kap:besitz>\n\nText.\n", 0, "besitz", "= T\n\n== Besitz <kap:besitz>\n\nText.\n"},
      {"teil-3.md", "# Teil drei\n\nNur Text.\n", 0, "teil-drei", "# Teil drei\n\n## Kapitel [teil-drei]: Teil drei\n\nNur Text.\n"},
      {"teil-3.typ", "Nur Text.\n", 0, "teil-3", "== teil 3 <teil-3>\n\nNur Text.\n"},
  };
  for (const Fall& f : faelle) {
    testhilfe::TempOrdner ordner;
    Buch buch = band(ordner, f.datei, f.text);
    const std::string vorher = buch.teile[0].kapitel[f.kapitel].id;
    const std::string titel = buch.teile[0].kapitel[f.kapitel].titel;
    const auto id = kennung_erklaeren(buch, vorher);
    ASSERT_TRUE(id) << id.error();
    EXPECT_EQ(*id, f.id) << f.text;
    EXPECT_EQ(buch.teile[0].kapitel[f.kapitel].id, vorher) << f.text;
    const Buch geladen = gespeichert_und_geladen(ordner, buch);
    EXPECT_EQ(datei_lesen(ordner / f.datei), f.danach);
    ASSERT_EQ(geladen.teile[0].kapitel.size(), buch.teile[0].kapitel.size()) << f.text;
    EXPECT_EQ(geladen.teile[0].kapitel[f.kapitel].id, f.id) << f.text;
    EXPECT_EQ(geladen.teile[0].kapitel[f.kapitel].titel, titel) << f.text;
  }
  testhilfe::TempOrdner ordner;
  Buch buch = band(ordner, "teil-1.md", "## A\n");
  EXPECT_EQ(kennung_erklaeren(buch, "kap-09").error(), "Kapitel nicht gefunden");
}

// A chapter that is a whole part file stays a chapter, with its text and its running number,
// when a chapter is added behind it or moves into its part: it gets the heading "## Titel" with
// the title the window shows, behind the part heading that opens the file. The fuzz input is such
// a part file (up to its first "@@@@" line).
TEST(Kapitelkopf, GanzeDateiBekommtEineUeberschriftVorDemNeuenKapitel) {
  const std::string fuzz = datei_lesen(ZANDOREL_TESTDATEN "/fuzz/kennungen-1.bin");
  struct Fall {
    const char* datei;
    std::string text;
    const char* danach;
  };
  const Fall faelle[] = {
      {"teil-1.md", fuzz.substr(0, fuzz.find("@@@@")),
       "## teil 1\n\nNur Text ohne Überschrift.\n\n## Kapitel [neu]: Neu\n\n"},
      {"teil-1.md", "# Teil 1: Grundlagen\n\n\nEinleitung.\n",
       "# Teil 1: Grundlagen\n\n\n## Teil 1: Grundlagen\n\nEinleitung.\n## Kapitel [neu]: Neu\n\n"},
      {"vorwort.md", "# Vorwort\r\n\r\nDanke.", "# Vorwort\r\n\r\n## vorwort\n\nDanke.\n## Kapitel [neu]: Neu\n\n"},
      {"teil-2.typ", "= Teil zwei\n\nText.\n", "= Teil zwei\n\n== Teil zwei\n\nText.\n== Neu <neu>\n\n"},
  };
  for (const Fall& f : faelle) {
    testhilfe::TempOrdner ordner;
    Buch buch = band(ordner, f.datei, f.text);
    const Kapitel erstes = buch.teile[0].kapitel[0];
    ASSERT_EQ(kapitel_anlegen(buch, buch.teile[0].id, "Neu", erstes.id), "neu");
    const Buch geladen = gespeichert_und_geladen(ordner, buch);
    EXPECT_EQ(datei_lesen(ordner / f.datei), f.danach);
    EXPECT_EQ(ids_und_titel(geladen), (std::vector<std::string>{erstes.id + " " + erstes.titel, "neu Neu"}));
  }
}

// A title that would not read back as a plain heading (brackets declare an id) is refused, and
// the part stays as it was; a chapter moving into such a part is refused the same way, and one
// moving into a part whose chapter is a whole file gives that chapter its heading first.
TEST(Kapitelkopf, GanzeDateiOhneSchreibbarenTitelBleibtWieSieIst) {
  testhilfe::TempOrdner ordner;
  datei_schreiben(ordner / "reihenfolge.txt", "teil-1.md\nteil-2.md\nteil-3.md\n");
  datei_schreiben(ordner / "teil-1.md", "# Eins\n\n## A\n\na\n");
  datei_schreiben(ordner / "teil-2.md", "# Arrays a[i]\n\nText.\n");
  datei_schreiben(ordner / "teil-3.md", "# Drei\n\nDritter.\n");
  auto buch = buch_laden(ordner.pfad());
  ASSERT_TRUE(buch) << buch.error();
  const std::string meldung =
      "„Arrays a[i]“ ist eine ganze Datei ohne „## “-Überschrift, und der Titel lässt sich nicht als Überschrift "
      "schreiben. Bitte zuerst eine Überschrift an den Anfang des Kapitels setzen.";
  EXPECT_EQ(kapitel_anlegen(*buch, "teil-2", "Neu").error(), meldung);
  EXPECT_EQ(kapitel_verschieben(*buch, "kap-01", 1).error(), meldung);
  EXPECT_EQ(teil_text(buch->teile[1]), "# Arrays a[i]\n\nText.\n");
  EXPECT_EQ(buch->teile[1].kapitel.size(), 1U);
  EXPECT_EQ(buch->teile[0].kapitel.size(), 1U);

  teil_verschieben(*buch, "teil-3", -1);
  ASSERT_TRUE(kapitel_verschieben(*buch, "kap-01", 1));
  ASSERT_TRUE(teil_sichern(*buch, "teil-1"));
  ASSERT_TRUE(teil_sichern(*buch, "teil-3"));
  EXPECT_EQ(datei_lesen(ordner / "teil-1.md"), "# Eins\n\n");
  EXPECT_EQ(datei_lesen(ordner / "teil-3.md"), "# Drei\n\n## A\n\na\n## Drei\n\nDritter.\n");
}
