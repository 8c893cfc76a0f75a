/*
 * Exercises the operations that create, rename, move, remove and copy chapters and parts of a
 * loaded volume, with Markdown and Typst side by side. The fixture writes three part files and an
 * order list to a temporary folder and loads them into `buch`; the tests call the operations on
 * that object and compare ids, titles and exact heading text. Steps within a test build on one
 * another, so reordering them shifts the expected positions. Creating a part leaves the disk
 * untouched, while removing one moves its file to a trash folder.
 */
#include "kern/speicher/struktur.hpp"

#include <gtest/gtest.h>

#include "gemeinsam/temp_ordner.hpp"
#include "kern/speicher/laden.hpp"
#include "kern/speicher/sichern.hpp"
#include "kern/speicher/teildatei.hpp"

using namespace kern;
namespace fs = std::filesystem;
using testhilfe::datei_schreiben;

namespace {

class StrukturTest : public ::testing::Test {
 protected:
  // Part ids follow the place in the order list, not the file name: teil-5.md becomes `teil-2` and
  // teil-9.typ becomes `teil-3`. Chapters without a declared id are numbered across the volume,
  // and a declared id uses up a number too, so the chapter after `start` is `kap-02` and the next
  // part begins with `kap-03`.
  void SetUp() override {
    datei_schreiben(ordner / "reihenfolge.txt", "teil-1.md\nteil-5.md\nteil-9.typ\n");
    datei_schreiben(ordner / "teil-1.md", "# Teil eins {-}\n\n## Kapitel [start]: Start\n\nText.\n\n## Zwei\n\nMehr.\n");
    datei_schreiben(ordner / "teil-5.md", "```\n# kein Kopf\n```\n# Fünf\n\n## Drei\n\nc\n");
    datei_schreiben(ordner / "teil-9.typ", "= Typst <teil9>\n\n== Vier <vier>\n\nd\n");
    auto geladen = buch_laden(ordner.pfad());
    ASSERT_TRUE(geladen) << geladen.error();
    buch = *geladen;
  }
  std::vector<std::string> ids(std::size_t teil) const {
    std::vector<std::string> v;
    for (const Kapitel& k : buch.teile[teil].kapitel) v.push_back(k.id);
    return v;
  }
  testhilfe::TempOrdner ordner;
  Buch buch;
};

using V = std::vector<std::string>;

}  // namespace

TEST_F(StrukturTest, KapitelAnlegen) {
  EXPECT_EQ(kapitel_anlegen(buch, "teil-1", "  ").error(), "Der Titel darf nicht leer sein.");
  EXPECT_EQ(kapitel_anlegen(buch, "teil-7", "X").error(), "Teil nicht gefunden");
  // The title is trimmed, and the id is its lower-case form with ü as ue and ß as ss. The anchor
  // `start` puts the chapter at index 1, ahead of `kap-02`.
  EXPECT_EQ(kapitel_anlegen(buch, "teil-1", " Über Maße ", "start"), "ueber-masse");
  EXPECT_EQ(buch.teile[0].kapitel[1].text, "## Kapitel [ueber-masse]: Über Maße\n\n");
  EXPECT_EQ(buch.teile[0].kapitel[1].titel, "Über Maße");
  // Ids are unique across the volume, not per part: `ueber-masse` already exists in part one,
  // hence the suffix here.
  EXPECT_EQ(kapitel_anlegen(buch, "teil-2", "Über Maße"), "ueber-masse-2");
  EXPECT_EQ(buch.teile[1].kapitel.back().text, "## Kapitel [ueber-masse-2]: Über Maße\n\n");
  // `!!` leaves nothing to form an id from, so `kapitel` steps in; an unknown anchor appends the
  // chapter instead of failing.
  EXPECT_EQ(kapitel_anlegen(buch, "teil-3", "!!", "fehlt"), "kapitel");
  EXPECT_EQ(buch.teile[2].kapitel.back().text, "== !! <kapitel>\n\n");
}

TEST_F(StrukturTest, TeilAnlegenUeberspringtBelegtes) {
  datei_schreiben(ordner / "teil-4.typ", "");
  EXPECT_EQ(teil_anlegen(buch, "Neu", false), "teil-6");  // 1 to 5 taken as files or ids
  EXPECT_EQ(buch.teile.back().datei, "teil-6.md");
  buch.teile.pop_back();
  fs::remove(ordner / "teil-4.typ");
  EXPECT_EQ(teil_anlegen(buch, " Neu ", true), "teil-4");
  EXPECT_EQ(buch.teile.back().vorspann, "= Neu\n\n");
  EXPECT_FALSE(fs::exists(ordner / "teil-4.typ"));
}

TEST_F(StrukturTest, Umbenennen) {
  ASSERT_TRUE(teil_umbenennen(buch, "teil-1", " Anfang "));
  EXPECT_EQ(buch.teile[0].vorspann, "# Anfang {-}\n\n");
  // The `#` line inside the code fence must stay as it is; the heading to replace is the one
  // behind the fence.
  ASSERT_TRUE(teil_umbenennen(buch, "teil-2", "Fünfter"));
  EXPECT_EQ(buch.teile[1].vorspann, "```\n# kein Kopf\n```\n# Fünfter\n\n");
  ASSERT_TRUE(teil_umbenennen(buch, "teil-3", "Satz"));
  EXPECT_EQ(buch.teile[2].vorspann, "= Satz <teil9>\n\n");
  buch.teile[1].vorspann = "Kein Kopf\n";
  EXPECT_EQ(teil_umbenennen(buch, "teil-2", "X").error(), "Die Datei hat keine „# “-Überschrift.");
  ASSERT_TRUE(kapitel_umbenennen(buch, "start", "Beginn"));
  EXPECT_EQ(buch.teile[0].kapitel[0].text, "## Kapitel [start]: Beginn\n\nText.\n\n");
  ASSERT_TRUE(kapitel_umbenennen(buch, "vier", "Vierte"));
  EXPECT_EQ(buch.teile[2].kapitel[0].text, "== Vierte <vier>\n\nd\n");
  buch.teile[0].kapitel[1].text = "## Zwei";
  ASSERT_TRUE(kapitel_umbenennen(buch, "kap-02", "2"));
  EXPECT_EQ(buch.teile[0].kapitel[1].text, "## 2");
  buch.teile[0].kapitel[1].text = "ohne";
  EXPECT_EQ(kapitel_umbenennen(buch, "kap-02", "2").error(),
            "Dieses Kapitel hat keine „## “-Überschrift, der Titel kommt aus dem Dateinamen.");
}

TEST_F(StrukturTest, Verschieben) {
  // The distance acts as a direction: 5 takes the last chapter of part one just across the border,
  // to the front of the next part, and -3 brings it back behind `start`. A move of 0, or one past
  // the front of the volume, succeeds without changing anything.
  ASSERT_TRUE(kapitel_verschieben(buch, "kap-02", 5));
  EXPECT_EQ(ids(0), V{"start"});
  EXPECT_EQ(ids(1), (V{"kap-02", "kap-03"}));
  EXPECT_EQ(buch.teile[1].kapitel[0].datei, "teil-5.md");
  ASSERT_TRUE(kapitel_verschieben(buch, "kap-02", 0));
  ASSERT_TRUE(kapitel_verschieben(buch, "kap-02", -3));
  EXPECT_EQ(ids(0), (V{"start", "kap-02"}));
  ASSERT_TRUE(kapitel_verschieben(buch, "start", -1));
  ASSERT_TRUE(kapitel_verschieben(buch, "start", 1));
  EXPECT_EQ(ids(0), (V{"kap-02", "start"}));
  EXPECT_EQ(kapitel_verschieben(buch, "kap-03", 1).error(),
            "Der Nachbarteil ist eine Typst-Datei, dieses Kapitel ist in Markdown geschrieben. "
            "Kapitel wechseln nur zwischen Teilen gleichen Formats.");
  teil_verschieben(buch, "teil-3", 1);
  teil_verschieben(buch, "teil-3", -1);
  EXPECT_EQ(buch.teile[1].id, "teil-3");
  EXPECT_EQ(teil_von_kapitel(buch, "vier"), "teil-3");
  EXPECT_EQ(kapitel_herausnehmen(buch, "vier")->titel, "Vier");
  EXPECT_EQ(kapitel_herausnehmen(buch, "vier").error(), "Kapitel nicht gefunden");
}

TEST_F(StrukturTest, TeilEntfernenInDenPapierkorb) {
  ASSERT_TRUE(teil_entfernen(buch, "teil-2"));
  EXPECT_FALSE(fs::exists(ordner / "teil-5.md"));
  const fs::directory_iterator korb(ordner / ".zandorel" / "papierkorb");
  // The suffix `-teil-5.md` has 10 characters, so a total of 25 leaves 15 for the prefix put
  // before the file name.
  const std::string name = korb->path().filename().string();
  EXPECT_TRUE(name.ends_with("-teil-5.md") && name.size() == 25) << name;
  EXPECT_EQ(buch.teile.size(), 2u);
  // A part whose file has already vanished can still be removed from the volume.
  fs::remove(ordner / "teil-9.typ");
  ASSERT_TRUE(teil_entfernen(buch, "teil-3"));
  EXPECT_EQ(buch.teile.size(), 1u);
  EXPECT_EQ(teil_entfernen(buch, "teil-3").error(), "Teil nicht gefunden");
}

TEST_F(StrukturTest, KopfPruefenUndKopieEinfuegen) {
  kapitel_kopf_pruefen(buch, "kap-02", "## Neuer Titel\n\nx");
  EXPECT_EQ(buch.teile[0].kapitel[1].titel, "Neuer Titel");
  kapitel_kopf_pruefen(buch, "kap-02", "## [anders]");
  EXPECT_EQ(buch.teile[0].kapitel[1].id, "kap-02");
  // The copy's heading is rebuilt from the given title and a new id derived from it, replacing the
  // stored `## Start`. A missing final newline is added, so whatever follows starts on its own
  // line.
  const auto id = als_kopie_einfuegen(buch, "teil-1", "start", "Start (alt)", "## Start\n\nAlter Text.");
  ASSERT_TRUE(id);
  EXPECT_EQ(buch.teile[0].kapitel[1].text, "## Kapitel [start-alt]: Start (alt)\n\nAlter Text.\n");
  EXPECT_EQ(buch.teile[0].kapitel[1].id, *id);
  EXPECT_TRUE(als_kopie_einfuegen(buch, "teil-2", "fehlt", "Nur", "## Nur"));
  EXPECT_EQ(buch.teile[1].kapitel.back().text, "## Kapitel [nur]: Nur\n");
}

// Behind a chapter that ends inside a code fence the next load would read a new chapter's heading
// as code: the new chapter is refused, naming the line the fence opens on. A copy of a stored
// version that ends inside one gets it closed, so the chapter behind the copy stays a chapter.
TEST_F(StrukturTest, KeinNeuesKapitelHinterEinemOffenenBlock) {
  buch.teile[0].kapitel[0].text = "## Kapitel [start]: Start\n\nText.\n\n```bash\nls\n";
  const auto neu = kapitel_anlegen(buch, "teil-1", "Neu", "start");
  ASSERT_FALSE(neu);
  EXPECT_EQ(neu.error(), "„Start“ endet in einem offenen Block (Zeile 5: „```bash“) und nähme ein neues Kapitel "
                         "dahinter auf; schließe den Block zuerst.");
  EXPECT_EQ(ids(0), (V{"start", "kap-02"}));
  buch.teile[0].kapitel[0].text = "## Kapitel [start]: Start\n\nText.\n";

  const auto kopie = als_kopie_einfuegen(buch, "teil-1", "start", "Start (alt)", "## Start\n\n```bash\nls\n");
  ASSERT_TRUE(kopie) << kopie.error();
  std::size_t nummer = 1;
  // Joining the part and reading it back shows whether the fence was closed: left open, it would
  // swallow `## Zwei` and yield two chapters instead of three.
  const Teil gelesen = teil_datei_lesen("teil-1", "teil-1.md", teil_text(buch.teile[0]), nummer);
  ASSERT_EQ(gelesen.kapitel.size(), 3u) << teil_text(buch.teile[0]);
  EXPECT_EQ(gelesen.kapitel[1].id, *kopie);
  EXPECT_EQ(gelesen.kapitel[2].titel, "Zwei");
}
