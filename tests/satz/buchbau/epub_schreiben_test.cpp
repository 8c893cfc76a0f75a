/*
 * Builds small e-books from Markdown held in the test and reads the finished container back, entry
 * by entry. The fixture parses each chapter into blocks and HTML, writes the images into a
 * temporary folder and hands everything to epub_schreiben through one helper. The tests change the
 * shared book data, chapters or folders first, then write, then compare the package file,
 * navigation, sections and collected hints with exact text. Several results also go through
 * epubcheck or xmllint, so a fragment that matches but sits in an invalid book still fails.
 */
#include "satz/buchbau/epub/epub_schreiben.hpp"

#include <ctime>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "satz/buchbau/abbildungsort.hpp"

#include "gemeinsam/epub_pruefung.hpp"
#include "gemeinsam/pruefwerkzeuge.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "gemeinsam/testbilder.hpp"
#include "gemeinsam/zip_lesen.hpp"
#include "kern/text/maskieren.hpp"
#include "satz/buchbau/css/buch_css.hpp"
#include "satz/buchbau/epub/bloecke_html.hpp"
#include "satz/buchbau/md/bloecke.hpp"
#include "satz/mermaid/mermaid.hpp"

namespace {

using namespace satz;
using testhilfe::datei_schreiben;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// A plain replacement for the highlighter: it ignores the language and only escapes, so the
// expected sections do not depend on any grammar.
std::string listing(std::string_view code, std::string_view) { return "<pre>" + kern::xml_maskieren(code) + "</pre>"; }

// The HTML is rendered here, once, from the blocks as parsed; blocks added to the result later do
// not appear in it. Only the exact name titelei.md marks a source as front matter. The name is
// read from q because the parameter has already been moved from.
Quelldatei quelle(std::string datei, std::string_view text) {
  auto gelesen = md_bloecke(text, "s1_", {});
  Quelldatei q{std::move(datei), std::string(text), gelesen.bloecke, gelesen.inhalt, false, "", false};
  q.html = bloecke_html(q.bloecke, listing);
  q.titelei = q.datei == "titelei.md";
  return q;
}

// The ampersand and the angle brackets are there to show up escaped in the package file.
EbookDaten daten() {
  return {"Reihe", "Band 1", "Ada & Bob", "de", "Verlag <X>", "urn:uuid:0d7b5e0e-3c6f-4b8c-9a57-1f7f7a0c1e01", "b1",
          buch_css() + std::string(zitat_kasten_css())};
}

// The file name of the drawing is derived from this text, so the tests compute the expected name
// from the same constant that goes into the chapter.
const std::string diagramm_quelle = "graph LR\n  A --> B";
const std::string diagramm = "```mermaid\n" + diagramm_quelle + "\n```";

class Epub : public ::testing::Test {
 protected:
  void SetUp() override {
    // The three sources cover a title page, a chapter with headings, a figure and characters XML
    // 1.0 forbids (U+0001, U+001F and U+FFFE), and a chapter with no heading at all.
    quellen_ = {quelle("titelei.md", "<div class=\"title-page\">\n# Reihe\n</div>"),
                quelle("kap1.md", "# Eins & <Zwei>\n\nText ]]> mit \x01Steuer\x1Fzeichen und \xEF\xBF\xBE.\n\n"
                                  "## Unter\n\n![Ein Bild](images/a.png)\n\n```\ncode\n```"),
                quelle("kap2.md", "Nur Text ohne Überschrift.\n\n" + diagramm)};
    // The second chapter gets the same diagram the third one contains, as a block only. The book
    // therefore holds the drawing twice, and the tests can see that it is packed once.
    quellen_[1].bloecke.push_back(block::Diagramm{diagramm_quelle, ""});
    // One usable image, one file that is no image, one with its extension in capitals; the cover
    // lies outside the images folder so that it does not count as one of its files.
    datei_schreiben(ordner_ / "images/a.png", testhilfe::png_bild(8, 8));
    datei_schreiben(ordner_ / "images/b.txt", "kein Bild");
    datei_schreiben(ordner_ / "images/c.JPG", testhilfe::jpeg_bild(8, 8));
    datei_schreiben(ordner_ / "umschlag.PNG", testhilfe::png_bild(16, 24));
  }

  // Reads the members at the time of the call, so a test changes daten_ or quellen_ beforehand.
  // All calls in a test share hinweise_; a test that compares the hints of two runs clears it in
  // between.
  std::expected<void, std::string> schreiben(const std::optional<std::filesystem::path>& cover,
                                             const std::optional<std::filesystem::path>& bilder) {
    return epub_schreiben(ziel_, daten_, quellen_, bilder, cover, "2024-03-05T14:07:09Z", hinweise_);
  }

  // ordner_ has to stay ahead of ziel_, whose initialiser uses it: members are initialised in the
  // order of their declaration.
  testhilfe::TempOrdner ordner_;
  std::filesystem::path ziel_ = ordner_ / "b1-ebook.epub";
  EbookDaten daten_ = daten();
  std::vector<Quelldatei> quellen_;
  std::vector<std::string> hinweise_;
};

TEST_F(Epub, ContainerPassesEpubcheckAndXmllint) {
  ASSERT_TRUE(schreiben(ordner_ / "umschlag.PNG", ordner_ / "images"));
  // The message is evaluated only when the expectation fails, so front() is not called on an empty
  // list. That the list is empty also shows that b.txt in the images folder is passed over without
  // a hint.
  EXPECT_TRUE(hinweise_.empty()) << hinweise_.front();
  EXPECT_EQ(testhilfe::epubcheck(ziel_), "");

  // The order counts here, not just the set of names: the EPUB container format requires mimetype
  // to be the first entry.
  EXPECT_THAT(testhilfe::epub_container_pruefen(ziel_), ElementsAre("mimetype", "META-INF/container.xml", "OEBPS/style.css", "OEBPS/images/umschlag.PNG",
                                 "OEBPS/cover.xhtml", "OEBPS/images/a.png", "OEBPS/images/c.JPG",
                                 "OEBPS/images/" + mermaid_dateiname(diagramm_quelle), "OEBPS/sec_01.xhtml",
                                 "OEBPS/sec_02.xhtml", "OEBPS/sec_03.xhtml", "OEBPS/nav.xhtml", "OEBPS/toc.ncx",
                                 "OEBPS/content.opf"));
  auto inhalte = testhilfe::zip_inhalte(ziel_);
  const std::string& opf = inhalte["OEBPS/content.opf"];
  EXPECT_THAT(opf, HasSubstr(R"(<item id="cover-img" href="images/umschlag.PNG" media-type="image/png" properties="cover-image"/>)"));
  EXPECT_THAT(opf, HasSubstr(R"(<item id="fig_001" href="images/a.png" media-type="image/png"/>)"));
  // The number follows the file's place in the folder, not the count of packed images: a.png is 1,
  // b.txt uses up 2 without being packed, c.JPG is 3.
  EXPECT_THAT(opf, HasSubstr(R"(<item id="fig_003" href="images/c.JPG" media-type="image/jpeg"/>)"));
  EXPECT_THAT(opf, HasSubstr(R"(<item id="mm_1" href="images/)" + mermaid_dateiname(diagramm_quelle) +
                                 R"(" media-type="image/svg+xml"/>)"));
  // A second entry would mean that the diagram shared by two chapters was packed twice.
  EXPECT_THAT(opf, Not(HasSubstr("mm_2")));
  EXPECT_THAT(opf, HasSubstr("<dc:creator>Ada &amp; Bob</dc:creator>"));
  EXPECT_THAT(opf, HasSubstr("<dc:publisher>Verlag &lt;X&gt;</dc:publisher>"));
  EXPECT_THAT(opf, HasSubstr("<dc:title>Reihe – Band 1</dc:title>"));
  EXPECT_THAT(opf, HasSubstr("<meta property=\"dcterms:modified\">2024-03-05T14:07:09Z</meta>"));
  // The title page comes before the table of contents and the chapters after it, so nav stands
  // between sec_01 and sec_02.
  EXPECT_THAT(opf, HasSubstr("  <spine toc=\"ncx\">\n    <itemref idref=\"cover\"/>\n    <itemref idref=\"sec_01\"/>\n"
                             "    <itemref idref=\"nav\"/>\n    <itemref idref=\"sec_02\"/>\n<itemref idref=\"sec_03\"/>\n"));
  EXPECT_TRUE(opf.ends_with("  <guide>\n    <reference type=\"cover\" title=\"Cover\" href=\"cover.xhtml\"/>\n  </guide>\n</package>"));

  const std::string& kapitel = inhalte["OEBPS/sec_02.xhtml"];
  EXPECT_THAT(kapitel, HasSubstr("<title>Eins &amp; &lt;Zwei&gt;</title>"));
  // The three forbidden characters vanish without a replacement, which leaves "und ." at the end,
  // and the > of ]]> is escaped because XML does not allow that sequence in text.
  EXPECT_THAT(kapitel, HasSubstr("Text ]]&gt; mit Steuerzeichen und ."));
  // Without a heading the title is made from the section's position in the book, and the title
  // page counts: the second chapter is section 3.
  EXPECT_THAT(inhalte["OEBPS/sec_03.xhtml"], HasSubstr("<title>Abschnitt 3</title>"));
  const std::string& nav = inhalte["OEBPS/nav.xhtml"];
  // These two entries are the whole end of the list: the third section has no heading to offer,
  // and the title page is left out although its source contains one.
  EXPECT_THAT(nav, HasSubstr("      <li><a href=\"sec_02.xhtml#s1_eins-zwei\">Eins &amp; &lt;Zwei&gt;</a></li>"
                             "<li><a href=\"sec_02.xhtml#s1_unter\">Unter</a></li>\n    </ol>"));
  EXPECT_THAT(nav, Not(HasSubstr("sec_01")));
  const std::string& ncx = inhalte["OEBPS/toc.ncx"];
  // The subheading is a sibling of the chapter, not nested in it: its navPoint closes directly
  // before the navMap does.
  EXPECT_THAT(ncx, HasSubstr("    <navPoint id=\"navPoint-2\" playOrder=\"2\">\n      <navLabel><text>Unter</text>"
                             "</navLabel>\n      <content src=\"sec_02.xhtml#s1_unter\"/>\n    </navPoint>\n  </navMap>"));
  EXPECT_EQ(inhalte["OEBPS/style.css"], daten_.css);
}

TEST_F(Epub, WithoutCoverTheSpineStartsWithTheFirstSection) {
  ASSERT_TRUE(schreiben(std::nullopt, std::nullopt));
  // The figure of chapter 1 has no images folder to come from: the warning names it, and the
  // section shows the print's placeholder in its place: the figure as the chapter names it.
  EXPECT_EQ(testhilfe::epubcheck(ziel_), "");
  auto inhalte = testhilfe::zip_inhalte(ziel_);
  EXPECT_THAT(inhalte["OEBPS/sec_02.xhtml"],
              HasSubstr("<figure class=\"book-figure\"><div class=\"abbildung-fehlt\"><p><strong>Abbildung fehlt</strong>"
                        "</p><p>images/a.png</p></div><figcaption>Ein Bild</figcaption></figure>"));
  EXPECT_THAT(inhalte["OEBPS/sec_02.xhtml"], Not(HasSubstr("<img")));
  const std::string& opf = inhalte["OEBPS/content.opf"];
  // Neither the image, its page, the spine entry nor the guide may remain, so the word itself must
  // not occur in the package file.
  EXPECT_THAT(opf, Not(HasSubstr("cover")));
  EXPECT_THAT(opf, HasSubstr("  <spine toc=\"ncx\">\n    <itemref idref=\"sec_01\"/>"));
  EXPECT_TRUE(opf.ends_with("  </spine>\n</package>"));
  EXPECT_FALSE(inhalte.contains("OEBPS/cover.xhtml"));
  EXPECT_THAT(hinweise_, ElementsAre("kap1.md, Zeile 7: Abbildung nicht gefunden: images/a.png"));
}

// A section may show a figure from any folder of the volume or the series, as the print does;
// what the print would not read stays out of the container too.
TEST_F(Epub, FiguresComeFromTheVolumeAndTheSeriesFolder) {
  // The volume lies inside the series folder. r.jpg exists only in the series' folder, so finding
  // it shows that the second folder is searched as well.
  const std::filesystem::path reihe = ordner_ / "reihe", band = reihe / "band";
  datei_schreiben(band / "images/a.png", testhilfe::png_bild(8, 8));
  datei_schreiben(band / "bilder/t.png", testhilfe::png_bild(8, 8));
  datei_schreiben(reihe / "bilder/r.jpg", testhilfe::jpeg_bild(8, 8));
  quellen_.push_back(quelle("kap3.md", "## Bilder\n\n![T](bilder/t.png)\n\n![R](./bilder/r.jpg)\n\n![Wieder](bilder/t.png)"));
  daten_.abbildungsordner = {band, reihe};
  ASSERT_TRUE(schreiben(std::nullopt, std::nullopt));
  EXPECT_TRUE(hinweise_.empty()) << hinweise_.front();
  EXPECT_EQ(testhilfe::epubcheck(ziel_), "");
  auto inhalte = testhilfe::zip_inhalte(ziel_);
  EXPECT_EQ(inhalte["OEBPS/bilder/r.jpg"], testhilfe::datei_lesen(reihe / "bilder/r.jpg"));
  const std::string& opf = inhalte["OEBPS/content.opf"];
  // No images folder is passed in this test, so even images/a.png is packed because chapter 1
  // shows it. The numbers follow the first mention through the book: a.png, t.png, r.jpg; the
  // repeated t.png gets no fourth entry.
  EXPECT_THAT(opf, HasSubstr(R"(<item id="abb_001" href="images/a.png" media-type="image/png"/>)"));
  EXPECT_THAT(opf, HasSubstr(R"(<item id="abb_002" href="bilder/t.png" media-type="image/png"/>)"));
  EXPECT_THAT(opf, HasSubstr(R"(<item id="abb_003" href="bilder/r.jpg" media-type="image/jpeg"/>)"));
  EXPECT_THAT(opf, Not(HasSubstr("abb_004")));

  datei_schreiben(ordner_ / "aussen.png", testhilfe::png_bild(4, 4));
  // The link itself lies in the volume but its target does not. The target decides, so the path
  // alone would not be enough to judge it.
  std::filesystem::create_symlink(ordner_ / "aussen.png", band / "bilder/link.png");
  datei_schreiben(band / "bilder/notiz.txt", "kein Bild");
  quellen_.push_back(
      quelle("kap4.md", "![A](../aussen.png)\n\n![L](bilder/link.png)\n\n![N](bilder/notiz.txt)\n\n![F](bilder/fehlt.png)"));
  ASSERT_TRUE(schreiben(std::nullopt, std::nullopt));
  EXPECT_THAT(hinweise_,
              ElementsAre("kap4.md, Zeile 1: Abbildung ../aussen.png liegt außerhalb von Band- und Reihenordner und wird "
                          "nicht gelesen.",
                          "kap4.md, Zeile 3: Abbildung bilder/link.png liegt außerhalb von Band- und Reihenordner und wird "
                          "nicht gelesen.",
                          "kap4.md, Zeile 5: Abbildung bilder/notiz.txt: Das E-Book nimmt nur PNG, JPEG, GIF und SVG auf.",
                          "kap4.md, Zeile 7: Abbildung nicht gefunden: bilder/fehlt.png"));
  // A figure that leads up out of the volume into the series folder is packed under a name of
  // its own, and the section shows it.
  datei_schreiben(reihe / "bilder/oben.png", testhilfe::png_bild(4, 4));
  quellen_.push_back(quelle("kap5.md", "![O](../bilder/oben.png)"));
  ASSERT_TRUE(schreiben(std::nullopt, std::nullopt));
  EXPECT_EQ(testhilfe::epubcheck(ziel_), "");
  auto mit_oben = testhilfe::zip_inhalte(ziel_);
  // A name containing .. cannot serve as a path in the container, so the expected entry is built
  // from the key of the path as the chapter writes it.
  const std::string oben = "OEBPS/images/" + satz::abbildung_schluessel("../bilder/oben.png");
  EXPECT_EQ(mit_oben[oben], testhilfe::datei_lesen(reihe / "bilder/oben.png"));
  // The chapter was added last, so its section number equals the number of sources, here 6.
  // substr(6) below drops "OEBPS/", as the section refers to the image relative to its own folder.
  const std::string& abschnitt = mit_oben[fmt::format("OEBPS/sec_{:02}.xhtml", quellen_.size())];
  EXPECT_THAT(abschnitt, HasSubstr("<img src=\"" + oben.substr(6) + "\""));
  // kap4.md is still among the sources, so this run had the refused figures before it again, and
  // none of them may have reached the container.
  for (const auto& [name, inhalt] : testhilfe::zip_inhalte(ziel_)) {
    EXPECT_EQ(name.find("aussen"), std::string::npos) << name;
    EXPECT_EQ(name.find("link"), std::string::npos) << name;
    EXPECT_EQ(name.find("notiz"), std::string::npos) << name;
  }
}

// The images folder is read through the same resolver as the figures: a link that leads out
// of the volume and the series folder is named and left out, one inside them is packed.
TEST_F(Epub, ImagesFolderLinksStayInsideTheFolders) {
  const std::filesystem::path reihe = ordner_ / "reihe", band = reihe / "band";
  datei_schreiben(band / "images/a.png", testhilfe::png_bild(8, 8));
  datei_schreiben(reihe / "logo.png", testhilfe::png_bild(6, 6));
  // umschlag.PNG lies beside the series folder and logo.png inside it, so the two links differ
  // only in where they lead.
  std::filesystem::create_symlink(ordner_ / "umschlag.PNG", band / "images/aussen.png");
  std::filesystem::create_symlink(reihe / "logo.png", band / "images/logo.png");
  daten_.abbildungsordner = {band, reihe};
  ASSERT_TRUE(schreiben(std::nullopt, band / "images"));
  EXPECT_THAT(hinweise_, ElementsAre("Bild aussen.png liegt außerhalb von Band- und Reihenordner und wird nicht gelesen."));
  auto inhalte = testhilfe::zip_inhalte(ziel_);
  EXPECT_FALSE(inhalte.contains("OEBPS/images/aussen.png"));
  EXPECT_EQ(inhalte["OEBPS/images/logo.png"], testhilfe::datei_lesen(reihe / "logo.png"));
  // The refused aussen.png still uses up number 2, as a.png, aussen.png and logo.png are numbered
  // in name order.
  EXPECT_THAT(inhalte["OEBPS/content.opf"], HasSubstr(R"(<item id="fig_003" href="images/logo.png")"));

  // Without the two folders, the images folder bounds itself.
  hinweise_.clear();
  // With no folders given, logo.png is refused too: its target is in the series folder, which is
  // now outside the boundary.
  daten_.abbildungsordner.clear();
  ASSERT_TRUE(schreiben(std::nullopt, band / "images"));
  EXPECT_THAT(hinweise_, ElementsAre("Bild aussen.png liegt außerhalb von Band- und Reihenordner und wird nicht gelesen.",
                                     "Bild logo.png liegt außerhalb von Band- und Reihenordner und wird nicht gelesen."));
}

// A file name with a blank or a character the container forbids is stored under a name
// without it, and every reference to a file is percent-encoded; a name the cleaning makes
// twice is told apart.
TEST_F(Epub, FileNamesWithoutBlanksAndReferencesEncoded) {
  const std::filesystem::path reihe = ordner_ / "reihe", band = reihe / "band";
  for (const char* name : {"mein terminal.png", "mein_terminal.png", "Über sicht.png", "a:b%c.png"})
    datei_schreiben(band / "images" / name, testhilfe::png_bild(8, 8));
  datei_schreiben(band / "bilder/noch ein bild.jpg", testhilfe::jpeg_bild(8, 8));
  datei_schreiben(ordner_ / "mein cover.png", testhilfe::png_bild(16, 24));
  // This replaces the fixture's chapters, so the only section is sec_01.
  quellen_ = {quelle("kap.md", "## Bilder\n\n![T](images/mein terminal.png \"Im Terminal\")\n\n![U](images/mein_terminal.png)"
                               "\n\n![Ü](images/Über sicht.png)\n\n![C](images/a:b%c.png)\n\n![N](bilder/noch ein bild.jpg)")};
  daten_.abbildungsordner = {band, reihe};
  ASSERT_TRUE(schreiben(ordner_ / "mein cover.png", band / "images"));
  EXPECT_TRUE(hinweise_.empty()) << hinweise_.front();
  EXPECT_EQ(testhilfe::epubcheck(ziel_), "");
  std::vector<std::string> namen = testhilfe::epub_container_pruefen(ziel_);
  EXPECT_THAT(namen, ::testing::IsSupersetOf({"OEBPS/images/mein_cover.png", "OEBPS/images/mein_terminal.png",
                                              "OEBPS/images/mein_terminal-2.png", "OEBPS/images/Über_sicht.png",
                                              "OEBPS/images/a_b_c.png", "OEBPS/bilder/noch_ein_bild.jpg"}));
  for (const auto& name : namen) EXPECT_EQ(name.find(' '), std::string::npos) << name;
  auto inhalte = testhilfe::zip_inhalte(ziel_);
  // The file with the blank takes the cleaned name mein_terminal.png, so the one really called
  // that has to give way to mein_terminal-2.png. The chapter's references must follow this swap,
  // or each figure would show the other's image.
  EXPECT_EQ(inhalte["OEBPS/images/mein_terminal-2.png"], testhilfe::datei_lesen(band / "images/mein_terminal.png"));
  const std::string& opf = inhalte["OEBPS/content.opf"];
  EXPECT_THAT(opf, HasSubstr(R"(href="images/mein_cover.png" media-type="image/png" properties="cover-image")"));
  // The umlaut stays as it is in the stored name and is encoded only in references, as its two
  // UTF-8 bytes C3 9C. The colon and the percent sign are replaced in the name itself, so
  // a:b%c.png turns into a_b_c.png.
  EXPECT_THAT(opf, HasSubstr(R"(href="images/%C3%9Cber_sicht.png")"));
  EXPECT_THAT(opf, HasSubstr(R"(href="bilder/noch_ein_bild.jpg")"));
  EXPECT_THAT(inhalte["OEBPS/cover.xhtml"], HasSubstr(R"(<img src="images/mein_cover.png" alt="Cover" />)"));
  const std::string& kapitel = inhalte["OEBPS/sec_01.xhtml"];
  EXPECT_THAT(kapitel, HasSubstr(R"(<img src="images/mein_terminal.png" alt="T" title="Im Terminal" />)"));
  EXPECT_THAT(kapitel, HasSubstr(R"(<img src="images/mein_terminal-2.png" alt="U" />)"));
  EXPECT_THAT(kapitel, HasSubstr(R"(<img src="images/%C3%9Cber_sicht.png" alt="Ü" />)"));
  EXPECT_THAT(kapitel, HasSubstr(R"(<img src="images/a_b_c.png" alt="C" />)"));
  EXPECT_THAT(kapitel, HasSubstr(R"(<img src="bilder/noch_ein_bild.jpg" alt="N" />)"));
}

TEST_F(Epub, CoverMediaTypeByExtension) {
  // JPEG bytes under a .webp name: the entry keeps its name and is declared as image/jpeg.
  datei_schreiben(ordner_ / "cover.webp", testhilfe::jpeg_bild(4, 4));
  ASSERT_TRUE(schreiben(ordner_ / "cover.webp", std::nullopt));
  EXPECT_THAT(testhilfe::zip_inhalte(ziel_)["OEBPS/content.opf"],
              HasSubstr(R"(href="images/cover.webp" media-type="image/jpeg" properties="cover-image")"));
}

TEST_F(Epub, HostileIdentifierAndLanguageStayWellFormed) {
  // These values are no valid identifier or language, so the book is checked with xmllint for
  // well-formed XML and not with epubcheck.
  daten_.uuid = "a&b<c";
  daten_.sprache = "de\"&";
  daten_.titel = "T\x02itel";
  ASSERT_TRUE(schreiben(std::nullopt, std::nullopt));
  auto inhalte = testhilfe::zip_inhalte(ziel_);
  for (const char* name : {"OEBPS/content.opf", "OEBPS/toc.ncx"}) {
    EXPECT_EQ(testhilfe::xmllint(inhalte[name]), "") << name;
  }
  EXPECT_THAT(inhalte["OEBPS/content.opf"], HasSubstr("<dc:identifier id=\"BookId\">a&amp;b&lt;c</dc:identifier>"));
  EXPECT_THAT(inhalte["OEBPS/content.opf"], HasSubstr("<dc:title>Titel – Band 1</dc:title>"));
}

TEST_F(Epub, ImagesFolderFaults) {
  // A directory with an image's name cannot be read as a file. The build fails and names the path
  // instead of leaving the image out, and the directory has to go before the next case.
  std::filesystem::create_directories(ordner_ / "images/d.png");
  auto ordner = schreiben(std::nullopt, ordner_ / "images");
  ASSERT_FALSE(ordner);
  EXPECT_THAT(ordner.error(), HasSubstr((ordner_ / "images/d.png").string() + ": "));
  std::filesystem::remove(ordner_ / "images/d.png");

  // The cover is stored under images/ as well, so a file of the same name in the folder collides
  // with it. This ends the build with an error.
  datei_schreiben(ordner_ / "images/umschlag.PNG", testhilfe::png_bild(4, 4));
  auto doppelt = schreiben(ordner_ / "umschlag.PNG", ordner_ / "images");
  ASSERT_FALSE(doppelt);
  EXPECT_THAT(doppelt.error(), HasSubstr("exists"));
  std::filesystem::remove(ordner_ / "images/umschlag.PNG");

  datei_schreiben(ordner_ / "images/\xFF.png", testhilfe::png_bild(4, 4));
  ASSERT_TRUE(schreiben(std::nullopt, ordner_ / "images"));
  // The byte FF is shown as U+FFFD, which keeps the hint itself valid UTF-8. The list holds this
  // one hint, so the two failed builds before it added none.
  EXPECT_THAT(hinweise_, ElementsAre("Bild \xEF\xBF\xBD.png übersprungen: Der Dateiname ist kein UTF-8."));
  EXPECT_EQ(testhilfe::epubcheck(ziel_), "");

  auto fehlt = schreiben(std::nullopt, ordner_ / "gibt-es-nicht");
  ASSERT_FALSE(fehlt);
  EXPECT_FALSE(fehlt.error().empty());
  // Called directly because the helper always writes to ziel_. The folder nein does not exist and
  // is not created for the book.
  auto ziel = epub_schreiben(ordner_ / "nein/x.epub", daten_, quellen_, std::nullopt, std::nullopt, "", hinweise_);
  ASSERT_FALSE(ziel);
  EXPECT_THAT(ziel.error(), HasSubstr((ordner_ / "nein/x.epub").string() + ": "));
}

// A build that fails part way leaves the last build's EPUB as it was, and no temporary file.
TEST_F(Epub, FailureKeepsTheLastBuildsFile) {
  ASSERT_TRUE(schreiben(std::nullopt, ordner_ / "images"));
  const std::string gut = testhilfe::datei_lesen(ziel_);
  // The directory makes the second build fail after a first one has succeeded with the same
  // target.
  std::filesystem::create_directories(ordner_ / "images/d.png");
  ASSERT_FALSE(schreiben(std::nullopt, ordner_ / "images"));
  EXPECT_EQ(testhilfe::datei_lesen(ziel_), gut);
  for (const auto& datei : std::filesystem::directory_iterator(ordner_.pfad()))
    EXPECT_EQ(datei.path().filename().string().find(".tmp.zandorel"), std::string::npos) << datei.path();
}

TEST(Zeitstempel, UtcForm) {
  std::string stempel = zeitstempel_utc();
  // A form such as 2024-03-05T14:07:09Z has exactly 20 characters; the length check matters
  // because strptime would accept trailing text.
  ASSERT_EQ(stempel.size(), 20u);
  std::tm tm{};
  EXPECT_NE(strptime(stempel.c_str(), "%Y-%m-%dT%H:%M:%SZ", &tm), nullptr);
  // tm_year counts from 1900, so 124 stands for 2024.
  EXPECT_GE(tm.tm_year, 124);
}

}  // namespace

namespace {

using namespace satz;

// The chapters that made the e-book invalid, and the developers' sample chapter with a sentence
// between two numbered items: each section is valid and no deeper than XML readers take.
TEST_F(Epub, ChaptersThatBrokeTheBookPassEpubcheck) {
  quellen_.clear();
  for (const char* name : {"fuzz/md_xhtml-1.bin", "fuzz/md_xhtml-2.bin", "fuzz/md_xhtml-3.bin", "fuzz/md_xhtml-4.bin",
                           "fuzz/md_xhtml-5.bin", "fuzz/roh_html-1.bin", "fuzz/md_typst-1.bin", "satz/beispielkapitel.md"}) {
    // The macro must expand to a string literal, since it is joined to "/" by the compiler.
    // Sections are numbered in list order, so md_xhtml-2.bin becomes sec_02.
    quellen_.push_back(quelle(name, testhilfe::datei_lesen(std::string(ZANDOREL_TESTDATEN "/") + name)));
  }
  datei_schreiben(ordner_ / "images/b.png", testhilfe::png_bild(8, 8));
  ASSERT_TRUE(schreiben(std::nullopt, ordner_ / "images"));
  EXPECT_EQ(testhilfe::epubcheck(ziel_), "");
  testhilfe::epub_container_pruefen(ziel_);
  auto inhalte = testhilfe::zip_inhalte(ziel_);
  // The sentence ends the first list, and the next one carries start="3" so that the author's
  // numbering goes on.
  EXPECT_THAT(inhalte["OEBPS/sec_02.xhtml"],
              HasSubstr("<ol>\n<li>a</li>\n<li>b</li>\n</ol>\n<p>Satz dazwischen.</p>\n<ol start=\"3\">\n<li>c</li>\n</ol>"));
  EXPECT_THAT(inhalte["OEBPS/sec_03.xhtml"], HasSubstr("<p><strong>Abbildung fehlt</strong></p><p>images/fehlt.png</p>"));
  EXPECT_THAT(inhalte["OEBPS/sec_05.xhtml"], HasSubstr(R"(<img src="images/a.png" alt="Alt" title="Titel" />)"));
  EXPECT_THAT(hinweise_, ElementsAre("fuzz/md_xhtml-3.bin, Zeile 27: Abbildung nicht gefunden: images/fehlt.png",
                                     "satz/beispielkapitel.md, Zeile 50: Abbildung nicht gefunden: bilder/vec-speicher.png"));
}

}  // namespace
