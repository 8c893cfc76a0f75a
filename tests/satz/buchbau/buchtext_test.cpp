// A second volume of a series as its author writes it: a part that goes on with the series'
// part numbers, chapter headings that declare ids in every form, a preface chapter with an id,
// references to chapters and parts and two that lead nowhere. Built for real; both prints go
// through pdftotext and the e-book's navigation is read back.
#include <fmt/format.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

class Buchtext : public testhilfe::GesetzteReihe<Buchtext> {
 protected:
  static void SetUpTestSuite() { reihe_setzen("buchtextreihe", "band-2"); }

  static fs::path ausgabe() { return reihe() / "ausgabe"; }
  static std::string druck(std::string_view variante) {
    return testhilfe::fliesstext(
        testhilfe::ausgabe_von("pdftotext", {(ausgabe() / fmt::format("netze-print-{}.pdf", variante)).string(), "-"}));
  }
};

const std::vector<std::string> koepfe = {"Teil 3: Netze", "Kapitel 1: Einleitung", "Kapitel 2: Der erste Socket",
                                         "Teil 4: Protokolle", "Kapitel 3: HTTP von Hand"};
const std::vector<std::string> saetze = {"findet die Sockets in Kapitel 2.", "Teil 3 beginnt hier.",
                                         "Zurück zu Kapitel 1, weiter in Teil 4.", "Wie in 2 gezeigt."};

TEST_F(Buchtext, HeadingsKeepTheirTitlesAndTypedNumbers) {
  for (const char* variante : {"farbe", "sw"}) {
    const std::string text = druck(variante);
    ASSERT_FALSE(text.empty()) << variante;
    for (const std::string& kopf : koepfe) EXPECT_THAT(text, HasSubstr(kopf)) << variante;
    for (const std::string& satz : saetze) EXPECT_THAT(text, HasSubstr(satz)) << variante;
    EXPECT_THAT(text, HasSubstr("Dank")) << variante;
    for (const char* rest : {"[dank]", "[intro]", "[sockets]", "Teil 1", "Einleitung [", "@kap:gibtsnicht"})
      EXPECT_THAT(text, Not(HasSubstr(rest))) << variante;
  }
}

TEST_F(Buchtext, EbookNavigationReadsThePrintHeadings) {
  auto inhalte = testhilfe::zip_inhalte(ausgabe() / "netze-ebook.epub");
  for (const std::string& kopf : koepfe) {
    EXPECT_THAT(inhalte["OEBPS/nav.xhtml"], HasSubstr(">" + kopf + "</a>"));
    EXPECT_THAT(inhalte["OEBPS/toc.ncx"], HasSubstr("<text>" + kopf + "</text>"));
  }
  EXPECT_THAT(inhalte["OEBPS/nav.xhtml"], HasSubstr(">Dank</a>"));
  EXPECT_THAT(inhalte["OEBPS/nav.xhtml"], Not(HasSubstr("[dank]")));
}

TEST_F(Buchtext, EveryReferenceIntoNothingIsNamedWithFileAndLine) {
  EXPECT_THAT(ergebnis_->hinweise, IsSupersetOf({"vorwort.md, Zeile 7: Verweis ins Leere: @kap:gibtsnicht",
                                                 "teil-3.md, Zeile 9: Verweis ins Leere: @teil:nirgends"}));
  EXPECT_THAT(ergebnis_->hinweise, Not(Contains(HasSubstr("@kap:imcode"))));
  std::size_t leer = 0;
  for (const std::string& h : ergebnis_->hinweise) leer += h.find("Verweis ins Leere") != std::string::npos;
  EXPECT_EQ(leer, 2u);
}

}  // namespace
