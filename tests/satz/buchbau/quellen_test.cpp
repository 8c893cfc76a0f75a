/*
 * Reads the chapter files listed in a profile from a volume folder and checks the resulting text,
 * HTML, anchors and warnings. The fixture puts the list into the profile and passes it on with the
 * folder and a list for warnings; entries that can be read come back in list order, the others
 * leave a warning. Files must be written before `lesen` is called. The number in an anchor is the
 * entry's position in the list, so skipped entries leave gaps.
 */
#include "satz/buchbau/quellen.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gemeinsam/temp_ordner.hpp"

namespace {

using namespace satz;
using testhilfe::datei_schreiben;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The entry is quoted as it was written in the list. Missing files, bytes that are not UTF-8,
// folders and paths leading outside share this wording.
std::string warnung(std::string_view datei) { return "Datei " + std::string(datei) + " nicht gefunden, wird übersprungen."; }

class Quellen : public ::testing::Test {
 protected:
  std::vector<Quelldatei> lesen(std::vector<std::string> liste) {
    profil_.quellen = std::move(liste);
    return kapitel_quellen(band_, profil_, hinweise_);
  }
  testhilfe::TempOrdner ordner_;
  // Initialised from `ordner_`, which therefore has to be declared before it.
  std::filesystem::path band_ = ordner_ / "band1";
  Profil profil_;
  std::vector<std::string> hinweise_;
};

TEST_F(Quellen, ReadInOrderAndPositionsCountMissingEntries) {
  // Titelei.md and titelei.md must be two separate files, so this test needs a file system that
  // distinguishes upper and lower case.
  datei_schreiben(band_ / "Titelei.md", "# Gross");
  datei_schreiben(band_ / "kap.typ", "= Typst-Kapitel\n\nText.");
  datei_schreiben(band_ / "kapitel.TYP", "# Markdown trotz Endung\n\n### Bughunter: Fehler");
  datei_schreiben(band_ / "kaputt.md", "\xFF\xFE");
  datei_schreiben(band_ / "titelei.md", "<div class=\"title-page\">\n# Titel\n</div>\n\n```rust\nfn main() {}\n```");
  profil_.rubriken = {{"Bughunter", "bughunter"}};
  // kap.typ is third in the list, so its anchor starts with s3_ although it is the second result.
  // The ending is compared with its case: kapitel.TYP is read as Markdown.
  auto quellen = lesen({"titelei.md", "fehlt.md", "kap.typ", "Titelei.md", "kapitel.TYP", "kaputt.md"});
  EXPECT_THAT(hinweise_, ElementsAre(warnung("fehlt.md"), warnung("kaputt.md")));
  ASSERT_EQ(quellen.size(), 4u);
  EXPECT_TRUE(quellen[0].titelei);
  EXPECT_EQ(quellen[0].inhalt.front().anker, "s1_titel");
  EXPECT_THAT(quellen[0].html, HasSubstr("<div class=\"code-block\" data-lang=\"RUST\"><div class=\"code-header\">RUST"
                                         "</div><pre class=\"highlight\"><code><span class=\"k\">fn</span>"));
  EXPECT_EQ(quellen[1].datei, "kap.typ");
  EXPECT_TRUE(quellen[1].aus_typst);
  EXPECT_EQ(quellen[1].inhalt.front().anker, "s3_typst-kapitel");
  EXPECT_THAT(quellen[1].html, HasSubstr("<h1 id=\"s3_typst-kapitel\">Typst-Kapitel</h1>"));
  EXPECT_FALSE(quellen[2].titelei);
  EXPECT_EQ(quellen[2].inhalt.front().anker, "s4_gross");
  EXPECT_FALSE(quellen[3].aus_typst);
  EXPECT_EQ(quellen[3].text, "# Markdown trotz Endung\n\n### Bughunter: Fehler");
  EXPECT_THAT(quellen[3].html, HasSubstr("class=\"rubrik-heading rubrik-bughunter\""));
}

TEST_F(Quellen, EmptyListGivesNothingAndNoWarning) {
  EXPECT_TRUE(lesen({}).empty());
  EXPECT_TRUE(hinweise_.empty());
}

// A shared profile must not read files outside the volume folder into the book.
TEST_F(Quellen, EntriesLeadingOutOfTheVolumeAreSkipped) {
  datei_schreiben(ordner_ / "geheim.md", "# Geheim");
  datei_schreiben(band_ / "unter/kap.md", "# Unter");
  std::filesystem::create_symlink(ordner_ / "geheim.md", band_ / "link.md");
  std::filesystem::create_symlink(band_ / "unter/kap.md", band_ / "innen.md");
  std::filesystem::create_directories(band_ / "ordner.md");
  // The paths leave the volume in different ways: absolute, by `..`, by `..` after entering a
  // subfolder, and through a link. A link whose target stays inside is read. Six skipped entries
  // come first, so the last two get s7_ and s8_, which also keeps the anchors of the same chapter
  // read twice apart.
  auto quellen = lesen({(ordner_ / "geheim.md").string(), "../geheim.md", "unter/../../geheim.md", "link.md",
                        "/etc/passwd", "ordner.md", "unter/kap.md", "innen.md"});
  EXPECT_THAT(hinweise_, ElementsAre(warnung((ordner_ / "geheim.md").string()), warnung("../geheim.md"),
                                     warnung("unter/../../geheim.md"), warnung("link.md"), warnung("/etc/passwd"),
                                     warnung("ordner.md")));
  ASSERT_EQ(quellen.size(), 2u);
  EXPECT_EQ(quellen[0].inhalt.front().anker, "s7_unter");
  EXPECT_EQ(quellen[1].inhalt.front().anker, "s8_unter");
}

}  // namespace
