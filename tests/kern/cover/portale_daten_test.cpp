/*
 * Runs the loaders and savers of two JSON files in a volume's ".zandorel" folder, portale.json
 * with the portal rules and cover.json with the cover data. Each test works in its own temporary
 * folder: a file gets there through the save function or is written by hand, is loaded by folder
 * path, and is compared with the built-in defaults. The two loaders treat a bad file differently.
 * The portal rules fall back to the complete defaults, while the cover data come back as an empty
 * result.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "gemeinsam/temp_ordner.hpp"
#include "kern/cover/daten.hpp"
#include "kern/cover/portale.hpp"

using namespace kern;
namespace fs = std::filesystem;
using testhilfe::datei_lesen;
using testhilfe::datei_schreiben;

namespace {

// Gives a rules file with one portal in which only "stand" is missing. The argument lands directly
// behind the "quelle" value, so it must be empty or start with a comma. Tests below search this
// text for literal pieces such as "[1600, 2560]", "0.05" and "3,", so changing a number or a space
// here means changing those searches too.
std::string portal_mit(std::string_view ersatz_fuer_stand) {
  return std::string(R"({"code_zeilenlaenge": 60, "edition": "2021", "portale": [{"name": "P", "beschreibung": "b",
    "cover_ebook_px": [1600, 2560], "druck_format_mm": [190, 270], "ruecken_mm_pro_seite": 0.05, "beschnitt_mm": 3,
    "seiten_min": 24, "seiten_max": 800, "quelle": "q")") + std::string(ersatz_fuer_stand) + "}]}";
}

}  // namespace

TEST(Portalregeln, GespeicherteVorgabeLaedtGleichUndZeigtKurzeZahlen) {
  testhilfe::TempOrdner band;
  ASSERT_TRUE(portalregeln_speichern(portalregeln_vorgabe(), band.pfad()));
  EXPECT_EQ(portalregeln_laden(band.pfad()).regeln, portalregeln_vorgabe());
  const std::string text = datei_lesen(band / ".zandorel/portale.json");
  // The values are floats, and 0.0575f widened to double is not exactly 0.0575. The writer must
  // therefore print the shortest form that reads back to the same float, or long digit tails would
  // appear in a file people edit.
  EXPECT_NE(text.find("\"ruecken_mm_pro_seite\": 0.0575,"), std::string::npos);
  EXPECT_NE(text.find("\"beschnitt_mm\": 3.2,"), std::string::npos);
  // Whole numbers keep their ".0", and a pair is spread over several lines.
  EXPECT_NE(text.find("\"druck_format_mm\": [\n        190.0,\n        270.0\n      ],"), std::string::npos);
  EXPECT_FALSE(text.ends_with("\n"));
}

TEST(Portalregeln, JederFehlerGibtDieGanzeVorgabe) {
  testhilfe::TempOrdner band;
  const fs::path datei = band / ".zandorel/portale.json";
  // An unknown member such as "extra" does no harm; this file loads with its own values.
  datei_schreiben(datei, portal_mit(R"(, "stand": "2026-01", "extra": 1)"));
  auto gelesen = portalregeln_laden(band.pfad()).regeln;
  ASSERT_EQ(gelesen.portale.size(), 1u);
  EXPECT_EQ(gelesen.code_zeilenlaenge, 60u);
  EXPECT_EQ(gelesen.portale[0].druck_format_mm.first, 190.0f);

  // One defect each: "stand" missing, "stand" given twice, a byte order mark in front, a fraction
  // where a whole number is needed, and text after the end of the document. None of them may leave
  // a half-read set of rules.
  for (std::string kaputt : {portal_mit(""), portal_mit(R"(, "stand": "x", "stand": "y")"),
                             "\xEF\xBB\xBF" + portal_mit(R"(, "stand": "x")"),
                             std::string(R"({"code_zeilenlaenge": 70.5, "edition": "2024", "portale": []})"),
                             std::string(R"({"code_zeilenlaenge": 70, "edition": "2024", "portale": []} x)")}) {
    datei_schreiben(datei, kaputt);
    EXPECT_EQ(portalregeln_laden(band.pfad()).regeln, portalregeln_vorgabe()) << kaputt;
  }
  std::string paare = portal_mit(R"(, "stand": "x")");
  // A pair needs exactly two entries, and pixel counts may not be negative.
  for (std::string_view falsch : {"[1600, 2560, 1]", "[1600]", "[-1, 2560]"}) {
    std::string text = paare;
    // 12 is the length of "[1600, 2560]"; only this pair changes, the rest of the file stays
    // valid.
    text.replace(text.find("[1600, 2560]"), 12, falsch);
    datei_schreiben(datei, text);
    EXPECT_EQ(portalregeln_laden(band.pfad()).regeln, portalregeln_vorgabe()) << falsch;
  }
  // An empty portal list is a valid choice and not an error. The defaults do contain portals, so
  // an empty result proves that the file was used.
  datei_schreiben(datei, R"({"code_zeilenlaenge": 70, "edition": "2024", "portale": []})");
  EXPECT_TRUE(portalregeln_laden(band.pfad()).regeln.portale.empty());
}

// Sizes from which no cover can be made are refused by name; the built-in rules stay in force.
TEST(Portalregeln, MasseOhneUmschlagWerdenBenanntAbgelehnt) {
  testhilfe::TempOrdner band;
  const fs::path datei = band / ".zandorel/portale.json";
  datei_schreiben(datei, datei_lesen(ZANDOREL_TESTDATEN "/fuzz/portale_masse-1.bin"));
  auto gelesen = portalregeln_laden(band.pfad());
  EXPECT_EQ(gelesen.regeln, portalregeln_vorgabe());
  // Stops the test here if there is no message, because the next line dereferences it.
  ASSERT_TRUE(gelesen.meldung);
  EXPECT_EQ(*gelesen.meldung, "Portalregeln nicht übernommen: Aus „cover_ebook_px“ von „Tolino Media“ in "
                              ".zandorel/portale.json entsteht kein Umschlag. Es gelten die eingebauten Regeln.");

  const std::string gut = portal_mit(R"(, "stand": "x")");
  // Each entry is the value to put in and the field the message must name. 1e39 and 1e40 fit a
  // double but exceed the largest float, about 3.4e38, so they must be caught although the JSON
  // itself is well formed.
  const std::pair<std::string_view, std::string_view> faelle[] = {
      {"[1600, 0]", "cover_ebook_px"},      {"[0, 270]", "druck_format_mm"},
      {"[190, -1]", "druck_format_mm"},     {"[190, 1e39]", "druck_format_mm"},
      {"[-1e300, 270]", "druck_format_mm"}, {"-0.05", "ruecken_mm_pro_seite"},
      {"1e40", "ruecken_mm_pro_seite"},     {"-3", "beschnitt_mm"},
  };
  for (const auto& [wert, feld] : faelle) {
    std::string text = gut;
    // Picks the original text of the field. The bleed value is searched with its comma, as "3,",
    // because a bare "3" would be too loose a search text.
    const std::string_view alt = feld == "cover_ebook_px"    ? "[1600, 2560]"
                                 : feld == "druck_format_mm" ? "[190, 270]"
                                 : feld == "beschnitt_mm"    ? "3,"
                                                             : "0.05";
    // Puts back the comma that was part of the search text: "3," becomes "-3,", while "0.05" is
    // replaced without one.
    text.replace(text.find(alt), alt.size(), std::string(wert) + (feld == "beschnitt_mm" ? "," : ""));
    datei_schreiben(datei, text);
    gelesen = portalregeln_laden(band.pfad());
    EXPECT_EQ(gelesen.regeln, portalregeln_vorgabe()) << text;
    ASSERT_TRUE(gelesen.meldung) << text;
    EXPECT_NE(gelesen.meldung->find(fmt::format("„{}“ von „P“", feld)), std::string::npos) << *gelesen.meldung;
  }
  // Zero is allowed for spine and bleed, unlike for the page and pixel sizes above.
  for (std::string_view null_ist_gut : {"\"ruecken_mm_pro_seite\": 0,", "\"beschnitt_mm\": 0,"}) {
    std::string text = gut;
    // Cuts out the quoted name with its colon and the space after it, hence the 2.
    const std::string_view name = null_ist_gut.substr(0, null_ist_gut.find(':') + 2);
    const auto von = text.find(name);
    // Replaces everything from the name up to and including the next comma, so "beschnitt_mm": 3,
    // turns into "beschnitt_mm": 0, whatever the old number was.
    text.replace(von, text.find(',', von) + 1 - von, null_ist_gut);
    datei_schreiben(datei, text);
    gelesen = portalregeln_laden(band.pfad());
    EXPECT_FALSE(gelesen.meldung) << text;
    // The portal name "P" shows that the rules came from the file and not from the defaults.
    EXPECT_EQ(gelesen.regeln.portale.at(0).name, "P") << text;
  }
}

TEST(CoverDaten, FehlendeMitgliederAusDerVorgabeFehlerVerwerfenAlles) {
  testhilfe::TempOrdner band;
  const fs::path datei = band / ".zandorel/cover.json";
  datei_schreiben(datei, "{}");
  EXPECT_EQ(cover_daten_laden(band.pfad()), cover_daten_vorgabe());
  // Leading byte order marks are skipped here, even two of them, whereas the portal rules refuse
  // one. A whole number is accepted for a float, and unknown members are ignored.
  datei_schreiben(datei, "\xEF\xBB\xBF\xEF\xBB\xBF" R"({"titel": "Rost", "bild_abdunkeln": 1, "unbekannt": [1]})");
  auto d = cover_daten_laden(band.pfad());
  ASSERT_TRUE(d);
  EXPECT_EQ(d->titel, "Rost");
  EXPECT_EQ(d->bild_abdunkeln, 1.0f);
  EXPECT_EQ(d->bandzeile, "Band 1");
  // One bad value spoils the whole file: a negative or fractional page count, 4294967296 (2^32,
  // one more than 32 unsigned bits hold), null for a text, a number for "barcode", or a repeated
  // member. The result is then empty, so a caller can tell a broken file from "{}", which yields
  // the defaults.
  for (std::string_view kaputt : {R"({"seiten": -1})", R"({"seiten": 1.5})", R"({"seiten": 4294967296})",
                                  R"({"titel": null})", R"({"barcode": 1})", R"({"titel": "a", "titel": "b"})"}) {
    datei_schreiben(datei, kaputt);
    EXPECT_FALSE(cover_daten_laden(band.pfad())) << kaputt;
  }
}

TEST(CoverDaten, SpeichertBildRelativUndStabil) {
  testhilfe::TempOrdner band;
  CoverDaten d = cover_daten_vorgabe();
  datei_schreiben(band / "bilder/titel.png", "png");
  d.bild = (band / "bilder/titel.png").string();
  ASSERT_TRUE(cover_daten_speichern(d, band.pfad()));
  const std::string erst = datei_lesen(band / ".zandorel/cover.json");
  EXPECT_NE(erst.find("\"bild\": \"bilder/titel.png\","), std::string::npos);
  EXPECT_NE(erst.find("\"bild_abdunkeln\": 0.35,"), std::string::npos);
  EXPECT_NE(erst.find("\"rueckseite_schrift_pt\": 11.0,"), std::string::npos);
  // Saving the same data again must give the same bytes, so that an unchanged cover does not show
  // up as a changed file.
  ASSERT_TRUE(cover_daten_speichern(d, band.pfad()));
  EXPECT_EQ(datei_lesen(band / ".zandorel/cover.json"), erst);
  auto geladen = cover_daten_laden(band.pfad());
  ASSERT_TRUE(geladen);
  // d was given the absolute image path, so equality means that loading joins the stored relative
  // path to the volume folder again.
  EXPECT_EQ(*geladen, d);
}

// A picked image outside the volume folder (a series keeps its images in a shared folder)
// keeps its absolute path through a save and a load; only a missing one is looked for by name.
TEST(CoverDaten, BildAusserhalbDesBandesBleibt) {
  testhilfe::TempOrdner draussen, band;
  datei_schreiben(draussen / "reihe.png", "png");
  // A file of the same name inside the volume. While the outside image exists, the first load must
  // not pick this one.
  datei_schreiben(band / "bilder/reihe.png", "png");
  CoverDaten d = cover_daten_vorgabe();
  d.bild = (draussen / "reihe.png").string();
  ASSERT_TRUE(cover_daten_speichern(d, band.pfad()));
  EXPECT_EQ(cover_daten_laden(band.pfad())->bild, d.bild);
  // No second save happens: the stored path stays the same, and only the load falls back to
  // "bilder" once the file is gone.
  fs::remove(draussen / "reihe.png");
  EXPECT_EQ(cover_daten_laden(band.pfad())->bild, (band / "bilder/reihe.png").string());
}

// A folder path ending in "/" (as a folder dialog or the settings may give it) still stores an
// image of the volume relative to it, so that it is found again after a move.
TEST(CoverDaten, OrdnerMitSchraegstrichAmEnde) {
  testhilfe::TempOrdner band;
  datei_schreiben(band / "bilder/titel.png", "png");
  CoverDaten d = cover_daten_vorgabe();
  d.bild = (band / "bilder/titel.png").string();
  for (const std::string& ordner : {band.pfad().string() + "/", band.pfad().string() + "//"}) {
    ASSERT_TRUE(cover_daten_speichern(d, ordner));
    EXPECT_NE(datei_lesen(band / ".zandorel/cover.json").find("\"bild\": \"bilder/titel.png\","), std::string::npos) << ordner;
    // Normalising removes the doubled slashes that the folder text may bring in, so the check is
    // about the file named and not its spelling.
    EXPECT_EQ(fs::path(cover_daten_laden(ordner)->bild).lexically_normal(), band / "bilder/titel.png");
  }
}
