// A second volume of a series as its author writes it: a part that goes on with the series'
// part numbers, chapter headings that declare ids in every form, a preface chapter with an id,
// references to chapters and parts and two that lead nowhere. Built for real; both prints go
// through pdftotext and the e-book's navigation is read back.
#include <fmt/format.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gemeinsam/pruefwerkzeuge.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "gemeinsam/zip_lesen.hpp"
#include "satz/buchbau/setzen.hpp"

namespace {

using namespace satz;
namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using ::testing::Not;

// pdftotext's lines joined again: a line break counts as one blank, and one after the soft
// hyphen of a hyphenated word as none, so a phrase is found wherever the paragraph broke it.
std::string fliesstext(const std::string& text) {
  static constexpr std::string_view trennung = "\xC2\xAD\n";
  std::string aus;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (std::string_view(text).substr(i).starts_with(trennung)) {
      i += trennung.size() - 1;
      continue;
    }
    const char c = text[i];
    const bool leer = c == ' ' || c == '\n' || c == '\f' || c == '\t';
    if (leer && !aus.empty() && aus.back() == ' ') continue;
    aus += leer ? ' ' : c;
  }
  return aus;
}

class Buchtext : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ordner_ = new testhilfe::TempOrdner;
    fs::copy(fs::path(ZANDOREL_TESTDATEN) / "buchtextreihe", reihe(), fs::copy_options::recursive);
    auto profil = profil_laden(reihe());
    ASSERT_TRUE(profil) << profil.error();
    profil_ = new Profil(std::move(*profil));
    Satzstil stil;
    Satzauftrag auftrag{std::nullopt, std::nullopt, reihe(), reihe() / "band-2", *profil_, profil_->baende[0], stil};
    auto e = buch_setzen(auftrag, [](std::string_view) {});
    ASSERT_TRUE(e) << e.error();
    ergebnis_ = new SatzErgebnis(std::move(*e));
  }
  static void TearDownTestSuite() {
    delete ergebnis_;
    delete profil_;
    delete ordner_;
  }
  void SetUp() override { ASSERT_NE(ergebnis_, nullptr); }

  static fs::path reihe() { return ordner_->pfad() / "reihe"; }
  static fs::path ausgabe() { return reihe() / "ausgabe"; }
  static std::string druck(std::string_view variante) {
    return fliesstext(
        testhilfe::ausgabe_von("pdftotext", {(ausgabe() / fmt::format("netze-print-{}.pdf", variante)).string(), "-"}));
  }

  static inline testhilfe::TempOrdner* ordner_ = nullptr;
  static inline Profil* profil_ = nullptr;
  static inline SatzErgebnis* ergebnis_ = nullptr;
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
