// Where references and links of a volume lead, built for real through the window's build job:
// chapters and parts with and without a number, links into the book, to files of the volume
// and to the web, a back-cover text without a heading, a missing figure and a missing source.
// The outputs are read with pdftotext and epubcheck, the publisher folders on disk, and the
// Prüfen page reads the volume as the window loads it.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/ui/pruefen/pruefen.hpp"
#include "gemeinsam/epub_pruefung.hpp"
#include "gemeinsam/gesetzte_reihe_fenster.hpp"
#include "gemeinsam/pruefwerkzeuge.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "gemeinsam/zip_lesen.hpp"
#include "kern/speicher/laden.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using ::testing::Not;

std::size_t anzahl(const std::vector<std::string>& hinweise, std::string_view teil) {
  return static_cast<std::size_t>(
      std::ranges::count_if(hinweise, [&](const std::string& h) { return h.find(teil) != std::string::npos; }));
}

class Buchziele : public testhilfe::FensterGesetzteReihe<Buchziele> {
 protected:
  static void SetUpTestSuite() {
    reihe_kopieren("zielreihe");
    // Links that lead nowhere in the book: to a file, an anchor and a document.
    fs::copy_file(fs::path(ZANDOREL_TESTDATEN) / "fuzz/md_xhtml-6.bin", reihe() / "band-1/links.md");
    band_setzen("band-1");
  }

  static std::string druck(std::string_view variante) {
    return testhilfe::fliesstext(testhilfe::ausgabe_von(
        "pdftotext", {(reihe() / fmt::format("build/ziele-print-{}.pdf", variante)).string(), "-"}));
  }
  static std::map<std::string, std::string> epub() { return testhilfe::zip_inhalte(reihe() / "build/ziele-ebook.epub"); }
  static const std::vector<std::string>& hinweise() { return ergebnis_->hinweise; }
};

// A chapter or part that exists but has no number is named by its title; only an id that names
// nothing prints "??" and is warned.
TEST_F(Buchziele, ReferencesToUnnumberedTargetsPrintTheirTitle) {
  for (const char* variante : {"farbe", "sw"}) {
    const std::string text = druck(variante);
    EXPECT_THAT(text, HasSubstr("Zum Nachschlagen dient „Glossar“ im „Anhang“, die Grundlage legt „Basis“, und ?? fehlt."))
        << variante;
    EXPECT_THAT(text, HasSubstr("Siehe „Basis“ für mehr")) << variante;
  }
  const auto inhalte = epub();
  EXPECT_THAT(inhalte.at("OEBPS/sec_01.xhtml"), HasSubstr("Zum Nachschlagen dient „Glossar“ im „Anhang“"));
  EXPECT_THAT(inhalte.at("OEBPS/sec_02.xhtml"), HasSubstr("Siehe „Basis“ für mehr"));
  EXPECT_EQ(anzahl(hinweise(), "Verweis ins Leere"), 1u) << fmt::format("{}", fmt::join(hinweise(), "\n"));
  EXPECT_THAT(hinweise(), Contains("teil-1.md, Zeile 5: Verweis ins Leere: @kap:nirgends"));
}

// The Prüfen page lists the same dangling reference at the same file line as the build.
TEST_F(Buchziele, PruefenPageNamesTheBuildsLine) {
  auto buch = kern::buch_laden(reihe() / "band-1");
  ASSERT_TRUE(buch) << buch.error();
  app::Anwendung a;
  a.band.offenes_buch = std::move(*buch);
  const auto seite = app::pruefen_ansicht(a);
  EXPECT_TRUE(oberflaeche::finde_text(seite, "✗ @kap:nirgends · teil-1.md, Zeile 5"));
  EXPECT_FALSE(oberflaeche::finde_text_teil(seite, "@kap:glossar"));
  EXPECT_FALSE(oberflaeche::finde_text_teil(seite, "@teil:anhang"));
  EXPECT_FALSE(oberflaeche::finde_text_teil(seite, "@kap:basis"));
}

// Links to headings lead there in both outputs; links to files of the volume and to anchors the
// book lacks keep their text and are warned; a web link stays a link.
TEST_F(Buchziele, LinksLeadToHeadingsOrBecomeText) {
  const fs::path epub_pfad = reihe() / "build/ziele-ebook.epub";
  EXPECT_EQ(testhilfe::epubcheck(epub_pfad), "");
  const auto inhalte = epub();
  const std::string& teil1 = inhalte.at("OEBPS/sec_01.xhtml");
  EXPECT_THAT(teil1, HasSubstr(R"(<a href="#s1_details">den Abschnitt über Details</a>)"));
  EXPECT_THAT(teil1, HasSubstr(R"(<a href="sec_03.xhtml#s4_)"));
  EXPECT_THAT(teil1, HasSubstr(R"(<a href="https://example.org/hilfe">die Webseite</a>)"));
  EXPECT_THAT(teil1, HasSubstr("Dann <a href=\"sec_03.xhtml#s4_"));
  EXPECT_THAT(teil1, HasSubstr(", die Anleitung und einen Anker."));
  EXPECT_THAT(inhalte.at("OEBPS/sec_02.xhtml"), HasSubstr(R"(<a href="sec_01.xhtml#s1_)"));
  EXPECT_THAT(inhalte.at("OEBPS/sec_03.xhtml"), HasSubstr("das Bild steht dort."));
  EXPECT_THAT(inhalte.at("OEBPS/sec_04.xhtml"), HasSubstr("Siehe zwei und Anker und PDF."));
  for (const auto& [name, text] : inhalte) {
    if (name.ends_with(".xhtml")) {
      EXPECT_THAT(text, Not(HasSubstr(".md\""))) << name;
    }
  }
  EXPECT_THAT(hinweise(),
              IsSupersetOf({"teil-1.md, Zeile 8: Link auf anleitung.pdf führt zu keiner Überschrift des Buchs, gesetzt "
                            "wird nur sein Text „die Anleitung“.",
                            "teil-1.md, Zeile 8: Link auf #gibt-es-nicht führt zu keiner Überschrift des Buchs, gesetzt "
                            "wird nur sein Text „einen Anker“.",
                            "anhang.md, Zeile 5: Link auf bilder/terminal.png führt zu keiner Überschrift des Buchs, "
                            "gesetzt wird nur sein Text „steht dort“.",
                            "links.md, Zeile 3: Link auf kapitel-2.md führt zu keiner Überschrift des Buchs, gesetzt "
                            "wird nur sein Text „zwei“.",
                            "links.md, Zeile 3: Link auf #abschnitt führt zu keiner Überschrift des Buchs, gesetzt wird "
                            "nur sein Text „Anker“.",
                            "links.md, Zeile 3: Link auf datei.pdf führt zu keiner Überschrift des Buchs, gesetzt wird "
                            "nur sein Text „PDF“."}));
  EXPECT_EQ(anzahl(hinweise(), "Link auf"), 6u);
  // The print links to the headings' labels (a label the book lacks would end the compile) and
  // keeps every word in its place.
  for (const char* variante : {"farbe", "sw"}) {
    const std::string text = druck(variante);
    EXPECT_THAT(text, HasSubstr("Lies den Abschnitt über Details und das Glossar. Dann den Anhang, die Anleitung und "
                                "einen Anker. Hilfe gibt die Webseite."))
        << variante;
    EXPECT_THAT(text, HasSubstr("Siehe zwei und Anker und PDF.")) << variante;
  }
}

// One warning per figure, with its file and line, however many outputs miss it; a missing
// source is named at its line in buchbau.yaml.
TEST_F(Buchziele, FigureAndSourceWarningsNameTheirPlace) {
  EXPECT_EQ(anzahl(hinweise(), "fehlt.png"), 1u) << fmt::format("{}", fmt::join(hinweise(), "\n"));
  EXPECT_THAT(hinweise(), Contains("teil-1.md, Zeile 13: Abbildung nicht gefunden: bilder/fehlt.png"));
  EXPECT_THAT(hinweise(), Contains("buchbau.yaml, Zeile 10: Datei fehlt.md nicht gefunden, wird übersprungen."));
}

// A back-cover text without a heading makes the print covers; the guides list only the files
// that exist and name the missing shop images with their reason and the unmet page minimum.
TEST_F(Buchziele, BackCoverTextAndGuidesAgreeWithTheFolders) {
  EXPECT_EQ(anzahl(hinweise(), "Umschlag nicht erzeugt"), 0u) << fmt::format("{}", fmt::join(hinweise(), "\n"));
  struct Portal {
    const char* ordner;
    const char* liesmich;
    const char* name;
    const char* vorgaben;
  };
  for (const Portal& p : {Portal{"kdp", "LIESMICH-KDP.md", "kdp-kindle-cover-1600x2560.jpg", "KDP-Pflichtvorgaben"},
                          Portal{"tolino", "LIESMICH-TOLINO.md", "tolino-ebook-cover-1600x2560.jpg",
                                 "Tolino-Media-Pflichtvorgaben"}}) {
    const fs::path ordner = reihe() / p.ordner;
    EXPECT_TRUE(fs::exists(ordner / fmt::format("ziele-{}-taschenbuch-umschlag.pdf", p.ordner))) << p.ordner;
    EXPECT_FALSE(fs::exists(ordner / fmt::format("ziele-{}", p.name))) << p.ordner;
    const std::string liesmich = testhilfe::datei_lesen(ordner / p.liesmich);
    EXPECT_THAT(liesmich, HasSubstr(fmt::format("`ziele-{}-taschenbuch-umschlag.pdf`", p.ordner)));
    const auto fehlend = liesmich.find("## Nicht erzeugte Dateien\n");
    ASSERT_NE(fehlend, std::string::npos) << p.ordner;
    EXPECT_EQ(liesmich.find(fmt::format("ziele-{}", p.name)), liesmich.find(fmt::format("* `ziele-{}`: Kein Cover", p.name)) + 3)
        << p.ordner;
    EXPECT_GT(liesmich.find(fmt::format("ziele-{}", p.name)), fehlend) << p.ordner;
    EXPECT_THAT(liesmich, HasSubstr(fmt::format("### Nicht erfüllte {}:\n* **Seitenzahl:** Der Buchblock hat {} Seiten;",
                                                p.vorgaben, ergebnis_->seiten)))
        << p.ordner;
  }
  const std::string web = testhilfe::datei_lesen(reihe() / "webpublishing/LIESMICH-WEBPUBLISHING.md");
  EXPECT_FALSE(fs::exists(reihe() / "webpublishing/ziele-cover.png"));
  EXPECT_THAT(web, HasSubstr("* `ziele-cover.png`: Kein Cover gefunden"));
  EXPECT_THAT(web, Not(HasSubstr("3. **`ziele-cover.png`**")));
}

}  // namespace
