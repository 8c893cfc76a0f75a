// The print cover per portal, with the real engine and the real Ghostscript.
#include "satz/buchbau/umschlag_pdf.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "gemeinsam/pruefwerkzeuge.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "gemeinsam/umgebung.hpp"
#include "kern/cover/daten.hpp"
#include "kern/io/prozess.hpp"

namespace {

namespace fs = std::filesystem;

struct UmschlagPdf : ::testing::Test {
  UmschlagPdf() {
    profil.titel = "Rust lernen";
    profil.autor = "Ada Autorin";
    profil.format_mm = {135, 215};
    band.umschlag.band_ruecken = "Band 1";
    // The heading and paragraph are the back cover's text; what follows the "---" is the footer,
    // where {seiten} stands for the page count.
    testhilfe::datei_schreiben(ordner / "band/klappentext.md",
                               "# Sicher programmieren\n\nEin Absatz über Besitz und Leihen.\n\n---\n\n{seiten} Seiten\n");
  }
  // Sets the cover for 300 pages. The blurb and the saved cover data come from the band folder, so
  // a test changes the result by changing files there before the call.
  std::expected<satz::Umschlagsatz, std::string> machen(const satz::DruckPortal& portal, const fs::path& ziel,
                                                        std::optional<std::string> isbn = std::nullopt) {
    return satz::umschlag_pdf(profil, band, ordner / "band", portal, 300, ziel, isbn);
  }
  // PATH with the typesetting service's node and nothing else: no Ghostscript.
  void ohne_ghostscript() {
    // Node has to be looked up while the old PATH still holds; after the switch below, the link in
    // nurnode is the one program found. A test can then put its own gs beside it.
    auto node = kern::programm_suchen("node", kern::suchpfad());
    ASSERT_TRUE(node);
    fs::create_directories(ordner / "nurnode");
    fs::create_symlink(*node, ordner / "nurnode/node");
    umgebung.setzen("PATH", (ordner / "nurnode").string());
  }
  testhilfe::TempOrdner ordner;
  testhilfe::Umgebung umgebung;
  satz::Profil profil;
  satz::Band band;
  satz::DruckPortal tolino{"Tolino", 0.055f, 3.0f};
};

TEST(Druckgeometrie, RueckenUndGesamtmass) {
  // 300 pages × 0.055 mm = 16.5 mm of spine. The width is two covers, two bleeds and the spine,
  // 270 + 6 + 16.5 = 292.5 mm, and the height is 215 + 6 = 221 mm.
  auto g = satz::druck_geometrie({135, 215}, 0.055f, 3.0f, 300);
  EXPECT_FLOAT_EQ(g.ruecken_breite, 16.5f);
  EXPECT_FLOAT_EQ(g.gesamt_breite, 292.5f);
  EXPECT_FLOAT_EQ(g.gesamt_hoehe, 221.0f);
  // 333 × 0.0572 = 19.0476, which has to come out rounded to hundredths as 19.05.
  EXPECT_FLOAT_EQ(satz::druck_geometrie({135, 215}, 0.0572f, 3.2f, 333).ruecken_breite, 19.05f);
  // The raw file sits beside the target, and its name is the same whether or not the target has an
  // extension.
  EXPECT_EQ(satz::roh_pfad("/a/umschlag.pdf"), fs::path("/a/umschlag.roh.pdf"));
  EXPECT_EQ(satz::roh_pfad("/a/umschlag"), fs::path("/a/umschlag.roh.pdf"));
}

TEST_F(UmschlagPdf, CmykMitGhostscript) {
  // A "%" in the folder would be a page pattern to Ghostscript.
  const fs::path ziel = ordner / "tolino 100%/umschlag.pdf";
  fs::create_directories(ziel.parent_path());
  auto satz = machen(tolino, ziel, "978-3-16-148410-0");
  ASSERT_TRUE(satz) << satz.error();
  EXPECT_TRUE(satz->passt);
  EXPECT_TRUE(satz->warnungen.empty());
  // The finished cover is in the target file, so the result does not carry the bytes as well, and
  // the raw intermediate file has to be gone.
  EXPECT_FALSE(satz->pdf);
  EXPECT_FALSE(fs::exists(satz::roh_pfad(ziel)));
  const std::string info = testhilfe::ausgabe_von("pdfinfo", {ziel.string()});
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
  // 292.5 × 221 mm in points.
  EXPECT_NE(info.find("829.13 x 626.46 pts"), std::string::npos) << info;
  // The print shop trims 3 mm (8.50 pt) inside the edge on every side; the bleed is the whole page.
  const std::string rahmen = testhilfe::ausgabe_von("pdfinfo", {"-box", ziel.string()});
  // The box is given by its corners from the lower left: 289.5 mm is 820.63 pt and 218 mm is
  // 617.95 pt, each 3 mm short of the page size.
  EXPECT_NE(rahmen.find("TrimBox:             8.50     8.50   820.63   617.95\n"), std::string::npos) << rahmen;
  EXPECT_NE(rahmen.find("BleedBox:            0.00     0.00   829.13   626.46\n"), std::string::npos) << rahmen;
  // The QDF form unpacks the streams, and without object streams the dictionaries are plain too,
  // so colour spaces and operators can be found by text search.
  const std::string qdf = testhilfe::ausgabe_von("qpdf", {"--qdf", "--object-streams=disable", ziel.string(), "-"});
  // No RGB colour space, device or ICC-based with three components, and CMYK fills.
  EXPECT_EQ(qdf.find("DeviceRGB"), std::string::npos);
  EXPECT_EQ(qdf.find("/N 3"), std::string::npos);
  EXPECT_NE(qdf.find(" k\n"), std::string::npos);
}

TEST_F(UmschlagPdf, OhneGhostscriptDasRgbPdf) {
  ohne_ghostscript();
  const fs::path ziel = ordner / "umschlag.pdf";
  auto satz = machen(tolino, ziel, "978-3-16-148410-0");
  ASSERT_TRUE(satz) << satz.error();
  EXPECT_FALSE(fs::exists(ordner / "umschlag.roh.pdf"));
  // qpdf is not in the nurnode folder, so the system folders have to be back on PATH before it is
  // called.
  umgebung.setzen("PATH", std::string("/usr/bin:/bin"));
  const std::string qdf = testhilfe::ausgabe_von("qpdf", {"--qdf", "--object-streams=disable", ziel.string(), "-"});
  // The engine writes its colours in an ICC-based RGB space.
  EXPECT_NE(qdf.find("/N 3"), std::string::npos);
  // The operator k sets a CMYK fill, so its absence together with the RGB profile shows that no
  // conversion took place.
  EXPECT_EQ(qdf.find(" k\n"), std::string::npos);
}

// A Ghostscript that exits with 0 but writes nothing counts as failed: the RGB cover is written.
TEST_F(UmschlagPdf, GhostscriptOhneErgebnis) {
  ohne_ghostscript();
  testhilfe::datei_schreiben(ordner / "nurnode/gs", "#!/bin/sh\nexit 0\n");
  // The script needs the execute bit, or it could not be started and the test would no longer
  // cover a run that ends with 0.
  fs::permissions(ordner / "nurnode/gs", fs::perms::owner_all);
  const fs::path ziel = ordner / "umschlag.pdf";
  auto satz = machen(tolino, ziel);
  ASSERT_TRUE(satz) << satz.error();
  EXPECT_FALSE(fs::exists(ordner / "umschlag.roh.pdf"));
  EXPECT_TRUE(testhilfe::datei_lesen(ziel).starts_with("%PDF"));
}

// Runs the ISBN through its cases: wrong check digit, blank, missing, barcode switched off, and
// portals with other names. The texts are compared in full, so a changed wording has to be changed
// here too.
TEST_F(UmschlagPdf, IsbnWarnungenNurBeiTolino) {
  struct Fall {
    satz::DruckPortal portal;
    std::optional<std::string> isbn;
    bool barcode;
    std::string warnung;
  };
  // The weighted sum of the first twelve digits is 100, so the right check digit is 0 and the
  // final 1 makes this number invalid.
  const std::string falsch = "„978-3-16-148410-1“ ist keine gültige ISBN-13 (Prüfziffer?): Es bleibt ein weißes Feld für den Barcode.";
  const std::string keine = "Keine ISBN in den Buchdaten: Es bleibt ein weißes Feld für den Barcode aus dem Tolino-Dashboard.";
  // Falling back to RGB adds no warning of its own, since some cases below expect an empty list.
  ohne_ghostscript();
  // The spaces around the first number are missing from the expected message, so the ISBN is
  // trimmed before it is quoted, and one made of spaces counts as missing. "Tolino Media" has the
  // same measures as "Tolino" but gets no warning: the name decides.
  for (const Fall& f : {Fall{tolino, " 978-3-16-148410-1 ", true, falsch}, Fall{tolino, "  ", true, keine},
                        Fall{tolino, std::nullopt, true, keine}, Fall{tolino, std::nullopt, false, ""},
                        Fall{{"Tolino Media", 0.055f, 3.0f}, std::nullopt, true, ""},
                        Fall{{"KDP", 0.0572f, 3.2f}, std::nullopt, true, ""}}) {
    kern::CoverDaten daten = kern::cover_daten_vorgabe();
    daten.barcode = f.barcode;
    // The barcode switch reaches the cover through the data file in the band folder, so it has to
    // be saved before the cover is set.
    ASSERT_TRUE(kern::cover_daten_speichern(daten, ordner / "band"));
    auto satz = machen(f.portal, ordner / "u.pdf", f.isbn);
    ASSERT_TRUE(satz) << satz.error();
    if (f.warnung.empty()) {
      EXPECT_TRUE(satz->warnungen.empty()) << f.portal.name;
    } else {
      // Stops the test on a wrong count, because the next line reads the first element.
      ASSERT_EQ(satz->warnungen.size(), 1u) << f.portal.name;
      EXPECT_EQ(satz->warnungen[0], f.warnung);
    }
  }
}

TEST_F(UmschlagPdf, KlappentextFehltOderIstLeer) {
  const fs::path band_ordner = ordner / "band";
  // Nothing stands before the "---", so the back would have a footer but no text. That counts as
  // empty and is an error, told apart from a missing file by its message.
  testhilfe::datei_schreiben(band_ordner / "klappentext.md", "---\n\nNur ein Fuß\n");
  auto leer = machen(tolino, ordner / "u.pdf");
  ASSERT_FALSE(leer);
  EXPECT_EQ(leer.error(), band_ordner.string() + "/klappentext.md ist leer – er liefert den Text der Umschlag-Rückseite");
  fs::remove(band_ordner / "klappentext.md");
  auto fehlt = machen(tolino, ordner / "u.pdf");
  ASSERT_FALSE(fehlt);
  EXPECT_EQ(fehlt.error(), "klappentext.md fehlt in " + band_ordner.string() + " – er liefert den Text der Umschlag-Rückseite");
  // Both runs were given this target, and neither may leave a file behind after failing.
  EXPECT_FALSE(fs::exists(ordner / "u.pdf"));
}

}  // namespace
