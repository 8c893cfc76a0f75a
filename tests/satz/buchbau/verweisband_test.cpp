// A volume as an author writes it: chapters that declare ids and refer to each other, figures
// in bilder/ of the volume and of the series, title-matter HTML the print has no form for, and
// listings with check attributes. Built for real; the e-book goes through epubcheck and the
// prints through pdftotext.
#include <fmt/format.h>

#include <tuple>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gemeinsam/epub_pruefung.hpp"
#include "gemeinsam/pruefwerkzeuge.hpp"
#include "gemeinsam/gesetzte_reihe.hpp"
#include "gemeinsam/zip_lesen.hpp"
#include "satz/buchbau/setzen.hpp"

namespace {

using namespace satz;
namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using ::testing::Not;

// Hits may overlap, because the search resumes one character after the last hit: "aa" in "aaa"
// counts 2. An empty `teil` matches at each position and at the end, so "abc" would give 4.
std::size_t anzahl(std::string_view text, std::string_view teil) {
  std::size_t n = 0;
  for (std::size_t i = text.find(teil); i != std::string_view::npos; i = text.find(teil, i + 1)) ++n;
  return n;
}

// What neither a print nor the e-book may show: declared ids, raw references, listing
// attributes, and (in each its own form) title-matter HTML as text.
const std::vector<std::string> markup_reste = {"[werkzeuge]", "[erste-schritte]", "[kap-werkzeuge]", "[speicher]",
                                               "[vertiefung]", "@kap:", "@teil:", "COMPILE_FAIL", "compile_fail",
                                               "RUST,", "??"};
// In XHTML a bare `<div` is legitimate markup, so only the escaped form shows that a tag ended up
// as visible text.
const std::vector<std::string> html_als_text_epub = {"&lt;div", "&lt;br"};
// pdftotext returns plain text, so here a leaked tag appears unescaped. The attribute words are
// listed too, as they would betray a tag whose bracket was lost or split off.
const std::vector<std::string> html_als_text_druck = {"<div", "<br", "titelseite", "page-break"};

// The class passes itself to its base as the template argument. The tests only read the finished
// build, so they share one build and don't depend on each other's order.
class Verweisband : public testhilfe::GesetzteReihe<Verweisband> {
 protected:
  // GoogleTest calls this static hook once before the first test of the suite, not once per test,
  // which keeps the costly build to a single run.
  static void SetUpTestSuite() { reihe_setzen("verweisreihe", "band-1"); }

  static fs::path build() { return reihe() / "build"; }
  // The `-` sends pdftotext's text to standard output, where it is captured. `farbe` leads to
  // `verweise-print-farbe.pdf`.
  static std::string druck(std::string_view variante) {
    return testhilfe::ausgabe_von("pdftotext", {(build() / fmt::format("verweise-print-{}.pdf", variante)).string(), "-"});
  }
};

TEST_F(Verweisband, EpubPassesEpubcheckWithEveryFigure) {
  fs::path epub = build() / "verweise-ebook.epub";
  // Comparing with an empty string, rather than testing a flag, makes a failure print what
  // epubcheck reported.
  EXPECT_EQ(testhilfe::epubcheck(epub), "");
  std::vector<std::string> eintraege = testhilfe::epub_container_pruefen(epub);
  EXPECT_THAT(eintraege, IsSupersetOf({"OEBPS/bilder/terminal.png", "OEBPS/bilder/logo.png"}));
  EXPECT_THAT(ergebnis_->hinweise, Not(Contains(HasSubstr("fehlt im E-Book"))));
  auto inhalte = testhilfe::zip_inhalte(epub);
  // The comparison is with the file in the series' own `bilder` folder, byte for byte, so an image
  // that is packed but altered or taken from elsewhere fails too.
  EXPECT_EQ(inhalte["OEBPS/bilder/logo.png"], testhilfe::datei_lesen(reihe() / "bilder/logo.png"));
  EXPECT_THAT(inhalte["OEBPS/content.opf"], HasSubstr(R"(href="bilder/terminal.png" media-type="image/png")"));
}

TEST_F(Verweisband, EpubReadsWhatThePrintReads) {
  auto inhalte = testhilfe::zip_inhalte(build() / "verweise-ebook.epub");
  const std::string& nav = inhalte["OEBPS/nav.xhtml"];
  const std::string& ncx = inhalte["OEBPS/toc.ncx"];
  // Chapter numbers run on across the parts: part 2 starts with chapter 3, not with 1.
  for (const char* eintrag : {"Teil 1: Werkzeuge und erste Schritte", "Kapitel 1: Erste Schritte",
                              "Kapitel 2: Die Werkzeugkiste", "Teil 2: Vertiefung", "Kapitel 3: Speicher ohne Reue",
                              "Kapitel 4: Ohne Kennung"}) {
    // The `>` before and `</a>` after the entry pin the whole link text, so an id or attribute
    // left at either end fails.
    EXPECT_THAT(nav, HasSubstr(std::string(">") + eintrag + "</a>"));
    EXPECT_THAT(ncx, HasSubstr(std::string("<text>") + eintrag + "</text>"));
  }
  const std::string& teil1 = inhalte["OEBPS/sec_02.xhtml"];
  const std::string& teil2 = inhalte["OEBPS/sec_03.xhtml"];
  EXPECT_THAT(teil1, HasSubstr("<title>Teil 1: Werkzeuge und erste Schritte</title>"));
  EXPECT_THAT(teil1, HasSubstr(">Kapitel 2: Die Werkzeugkiste</h2>"));
  // References are checked in both directions: this sentence in part 1 points ahead to chapter 3
  // in the next section file, and part 2 points back to chapter 1. Numbers must therefore be known
  // before the first section is written.
  EXPECT_THAT(teil1, HasSubstr("schaut in 3 nach; die Werkzeuge stehen in 2."));
  EXPECT_THAT(teil1, HasSubstr("Teil 1 zeigt die Werkzeuge, Teil 2 geht tiefer."));
  EXPECT_THAT(teil2, HasSubstr(">Kapitel 3: Speicher ohne Reue</h2>"));
  EXPECT_THAT(teil2, HasSubstr("Schritten in 1."));
  // Listing attributes stay out of the label; the listing is highlighted as Rust.
  EXPECT_EQ(anzahl(teil1, R"(<div class="code-block" data-lang="RUST"><div class="code-header">RUST</div>)"), 2u);
  EXPECT_THAT(teil1, HasSubstr("<span class=\"k\">fn</span>"));
  for (const auto& [name, text] : inhalte) {
    // Only pages and the two tables of contents are searched for leftovers; other entries of the
    // container are skipped.
    if (!name.ends_with(".xhtml") && !name.ends_with(".ncx")) continue;
    for (const auto& liste : {markup_reste, html_als_text_epub}) {
      for (const std::string& rest : liste) EXPECT_THAT(text, Not(HasSubstr(rest))) << name;
    }
  }
}

TEST_F(Verweisband, TitleMatterHtmlIsXhtmlInTheEpubAndNamedForThePrint) {
  const std::string& titelei = testhilfe::zip_inhalte(build() / "verweise-ebook.epub")["OEBPS/sec_01.xhtml"];
  EXPECT_THAT(titelei, HasSubstr("<div class=\"titelseite\"></div>\n<div style=\"page-break-after: always;\"></div>"));
  EXPECT_THAT(titelei, Not(HasSubstr("<br>")));
  EXPECT_THAT(ergebnis_->hinweise,
              IsSupersetOf({"titelei.md, Zeile 1: HTML-Zeile im Druck ausgelassen, sie hat keinen Text: <div "
                            "class=\"titelseite\"></div>",
                            "titelei.md, Zeile 2: HTML-Zeile im Druck ausgelassen, sie hat keinen Text: <div "
                            "style=\"page-break-after: always;\"></div>",
                            "titelei.md, Zeile 14: HTML-Zeile in Druck und E-Book ausgelassen, sie hat keinen Text („<br>“ "
                            "muss als „<br/>“ enden): <br>"}));
}

TEST_F(Verweisband, PrintShowsEveryNumberAtItsHeading) {
  for (const char* variante : {"farbe", "sw"}) {
    const std::string text = testhilfe::fliesstext(druck(variante));
    ASSERT_FALSE(text.empty()) << variante;
    // Table of contents and heading alike.
    for (const char* kopf : {"Kapitel 1: Erste Schritte", "Kapitel 2: Die Werkzeugkiste",
                             "Kapitel 3: Speicher ohne Reue", "Kapitel 4: Ohne Kennung"}) {
      // The bound is a minimum, so further occurrences of the heading text in the print don't fail
      // the test.
      EXPECT_GE(anzahl(text, kopf), 2u) << variante << ": " << kopf;
    }
    EXPECT_GE(anzahl(text, "Teil 1: Werkzeuge und erste Schritte"), 2u) << variante;
    EXPECT_THAT(text, HasSubstr("schaut in 3 nach")) << variante;
    EXPECT_THAT(text, HasSubstr("Teil 1 zeigt die Werkzeuge, Teil 2 geht tiefer.")) << variante;
    // The plain label must be there, while `RUST,` from `markup_reste` must not: the comma marks
    // the start of an attribute list.
    EXPECT_THAT(text, HasSubstr("RUST")) << variante;
    for (const auto& liste : {markup_reste, html_als_text_druck}) {
      for (const std::string& rest : liste) EXPECT_THAT(text, Not(HasSubstr(rest))) << variante;
    }
  }
}

// A volume without klappentext.md gets no print covers: the guides of both print portals list
// what exists, name each missing file with its reason, and say that the book is below their
// page minimum.
TEST_F(Verweisband, GuidesNameMissingCoversAndThePageMinimum) {
  // The expected page-count complaint below holds only for a book under 24 pages. If the sample
  // volume grows past that, the test stops here instead of failing further down with a less clear
  // message.
  ASSERT_LT(ergebnis_->seiten, 24u);
  for (const auto& [ordner, liesmich, vorgaben] :
       {std::tuple{"kdp", "LIESMICH-KDP.md", "KDP-Pflichtvorgaben"},
        std::tuple{"tolino", "LIESMICH-TOLINO.md", "Tolino-Media-Pflichtvorgaben"}}) {
    // For `kdp` this gives `verweise-kdp-taschenbuch-umschlag.pdf`, the name that must be absent
    // on disk and present in the guide.
    const std::string umschlag = fmt::format("verweise-{}-taschenbuch-umschlag.pdf", ordner);
    EXPECT_FALSE(fs::exists(reihe() / ordner / umschlag)) << ordner;
    const std::string text = testhilfe::datei_lesen(reihe() / ordner / liesmich);
    const auto fehlend = text.find("## Nicht erzeugte Dateien\n");
    ASSERT_NE(fehlend, std::string::npos) << ordner;
    // Both checks are needed. Exactly one mention, placed after the heading, rules out that the
    // cover is also listed among the existing files. The position check alone would pass for a
    // missing name, since `npos` is greater than every real position.
    EXPECT_EQ(anzahl(text, umschlag), 1u) << ordner;
    EXPECT_GT(text.find(umschlag), fehlend) << ordner;
    EXPECT_THAT(text, HasSubstr(fmt::format("* `{}`: klappentext.md fehlt in ", umschlag))) << ordner;
    // The page count comes from the build result, so the guide must report the same number that
    // the build measured.
    EXPECT_THAT(text, HasSubstr(fmt::format("### Nicht erfüllte {}:\n* **Seitenzahl:** Der Buchblock hat {} Seiten;",
                                            vorgaben, ergebnis_->seiten)))
        << ordner;
  }
}

}  // namespace
