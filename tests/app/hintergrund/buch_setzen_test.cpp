#include "app/hintergrund/buch_setzen.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gemeinsam/strom_empfaenger.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "kern/io/ghostscript_ordner.hpp"
#include "kern/io/prozess.hpp"

namespace {

namespace fs = std::filesystem;
using app::Satzergebnis;
using app::Satzmeldung;
using ::testing::ElementsAre;

// The sample series built through the book build stream, as the window starts it.
class SetzenStrom : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(fs::path(ZANDOREL_TESTDATEN) / "reihe", reihe_, fs::copy_options::recursive);
    auto profil = satz::profil_laden(reihe_);
    ASSERT_TRUE(profil) << profil.error();
    auftrag_.wurzel = reihe_;
    auftrag_.band_ordner = reihe_ / "band-2";
    auftrag_.profil = *profil;
    auftrag_.band = profil->baende[1];
  }
  void TearDown() override { kern::gs_ordner_setzen(""); }

  // The step texts in order, and the result that ended the stream.
  std::pair<std::vector<std::string>, Satzergebnis> abspielen() {
    auto meldungen = testhilfe::strom_abspielen(app::setzen_strom<Satzmeldung>(
        auftrag_, [](std::string s) { return Satzmeldung(std::move(s)); },
        [](Satzergebnis e) { return Satzmeldung(std::move(e)); }));
    std::vector<std::string> schritte;
    for (std::size_t i = 0; i + 1 < meldungen.size(); ++i) schritte.push_back(std::get<std::string>(meldungen[i]));
    EXPECT_FALSE(meldungen.empty());
    return {schritte, std::get<Satzergebnis>(meldungen.back())};
  }

  testhilfe::TempOrdner ordner_;
  fs::path reihe_ = ordner_ / "reihe";
  app::Satzauftrag auftrag_;
};

const std::vector<std::string> fuenf_schritte = {
    "Texte lesen und übersetzen", "Druck-PDF in Farbe setzen", "Druck-PDF in Graustufen setzen", "EPUB 3 schreiben",
    "Verlagsordner und Umschläge (tolino/, kdp/, webpublishing/)"};

TEST_F(SetzenStrom, FiveStepsThenOneResult) {
  auto [schritte, ergebnis] = abspielen();
  EXPECT_EQ(schritte, fuenf_schritte);
  ASSERT_TRUE(ergebnis) << ergebnis.error();
  EXPECT_FALSE(fs::exists(reihe_ / "build/praxis-print-sw-pdfx.pdf"));
  EXPECT_EQ(ergebnis->dateien.back().pfad, reihe_ / "tolino/LIESMICH-TOLINO.md");
  // Without the PDF/X copy the book block is the typesetter's ICC-based grey, and the guides say so.
  for (const char* liesmich : {"tolino/LIESMICH-TOLINO.md", "kdp/LIESMICH-KDP.md"})
    EXPECT_THAT(testhilfe::datei_lesen(reihe_ / liesmich), ::testing::Not(::testing::HasSubstr("DeviceGray` (")))
        << liesmich;
}

TEST_F(SetzenStrom, PdfxWithoutGhostscriptIsAWarning) {
  kern::gs_ordner_setzen((ordner_ / "kein-gs").string());
  fs::create_directories(ordner_ / "kein-gs");
  auftrag_.pdfx = true;
  auto [schritte, ergebnis] = abspielen();
  ASSERT_EQ(schritte.size(), 6u);
  EXPECT_EQ(schritte.back(), "PDF/X-3 des Graudrucks (Ghostscript)");
  ASSERT_TRUE(ergebnis) << ergebnis.error();
  EXPECT_EQ(ergebnis->hinweise.back(), "PDF/X-3 nicht erzeugt: Ghostscript (gs) nicht gefunden");
  for (const auto& datei : ergebnis->dateien) EXPECT_FALSE(datei.pfad.string().ends_with("-pdfx.pdf"));
}

TEST_F(SetzenStrom, PdfxCopyWithGhostscript) {
  auftrag_.pdfx = true;
  auftrag_.profil.ausgabe = " druck ";
  auto [schritte, ergebnis] = abspielen();
  EXPECT_EQ(schritte.size(), 6u);
  ASSERT_TRUE(ergebnis) << ergebnis.error();
  fs::path pdfx = reihe_ / "druck/praxis-print-sw-pdfx.pdf";
  ASSERT_TRUE(fs::exists(pdfx)) << fmt::format("{}", fmt::join(ergebnis->hinweise, "\n"));
  EXPECT_EQ(ergebnis->dateien.back(), (satz::Ausgabedatei{pdfx, fs::file_size(pdfx)}));
  EXPECT_NE(testhilfe::datei_lesen(pdfx).find("GTS_PDFXVersion"), std::string::npos);
  // The DeviceGray copy is what the print folders upload, as their guides state.
  EXPECT_EQ(testhilfe::datei_lesen(reihe_ / "tolino/praxis-tolino-buchblock-sw.pdf"), testhilfe::datei_lesen(pdfx));
  EXPECT_EQ(testhilfe::datei_lesen(reihe_ / "kdp/praxis-kdp-buchblock-sw.pdf"), testhilfe::datei_lesen(pdfx));
  EXPECT_THAT(testhilfe::datei_lesen(reihe_ / "tolino/LIESMICH-TOLINO.md"),
              ::testing::HasSubstr("* **Farbraum Buchblock:** Reines `DeviceGray` (Graustufen ohne RGB-Altlasten"));
  EXPECT_THAT(testhilfe::datei_lesen(reihe_ / "kdp/LIESMICH-KDP.md"),
              ::testing::HasSubstr("* **Farbraum Buchblock:** Echtes `DeviceGray` (reine Graustufen"));
  // The volume has no klappentext.md: the guides still name the covers the build could not make.
  for (const char* liesmich : {"tolino/LIESMICH-TOLINO.md", "kdp/LIESMICH-KDP.md"})
    EXPECT_THAT(testhilfe::datei_lesen(reihe_ / liesmich), ::testing::HasSubstr("## Nicht erzeugte Dateien\n"))
        << liesmich;
}

// The text as a reader of the PDF gets it. pdftotext joins a word split by a printed hyphen at a
// line's end; one the typesetter marks as soft hyphen it leaves split, and is joined here.
std::string pdf_text(const fs::path& pdf) {
  auto pdftotext = kern::programm_suchen("pdftotext", kern::suchpfad());
  EXPECT_TRUE(pdftotext);
  if (!pdftotext) return {};
  auto lauf = kern::ausfuehren({*pdftotext, {"-enc", "UTF-8", pdf.string(), "-"}}, std::chrono::seconds(60));
  EXPECT_TRUE(lauf && lauf->erfolg());
  std::string text = lauf ? lauf->ausgabe : std::string();
  for (auto pos = text.find("\u00AD\n"); pos != std::string::npos; pos = text.find("\u00AD\n", pos)) text.erase(pos, 3);
  return text;
}

// The copy that goes to the print portals reads as the greyscale print: ligatures as their
// letters, a hyphen as a hyphen.
TEST_F(SetzenStrom, PdfxCopyReadsAsTheGreyPrint) {
  const fs::path kapitel = reihe_ / "band-2/kapitel-1.md";
  testhilfe::datei_schreiben(kapitel, testhilfe::datei_lesen(kapitel) +
                                          "\nÖffne die Datei: Sie findet die offenen Fragen der Schifffahrt, "
                                          "der Kaffeeflasche und der Bindestrich-Verbindung.\n");
  auftrag_.pdfx = true;
  auto [schritte, ergebnis] = abspielen();
  ASSERT_TRUE(ergebnis) << ergebnis.error();
  const std::string grau = pdf_text(reihe_ / "build/praxis-print-sw.pdf");
  const std::string pdfx = pdf_text(reihe_ / "build/praxis-print-sw-pdfx.pdf");
  EXPECT_THAT(grau, ::testing::HasSubstr("Öffne die Datei: Sie findet die offenen Fragen"));
  EXPECT_EQ(pdfx.find("\u00AD"), std::string::npos);
  EXPECT_EQ(pdfx, grau);
}

TEST_F(SetzenStrom, FailedBuildRunsNoPdfxStep) {
  auftrag_.pdfx = true;
  auftrag_.band_ordner = reihe_ / "fehlt";
  auto [schritte, ergebnis] = abspielen();
  EXPECT_TRUE(schritte.empty());
  ASSERT_FALSE(ergebnis);
  EXPECT_EQ(ergebnis.error(), "Das Verzeichnis „" + (reihe_ / "fehlt").string() + "“ existiert noch nicht.");
}

}  // namespace
