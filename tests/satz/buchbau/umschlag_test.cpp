// The print cover's source and its fitting, compiled by the real engine.
#include "satz/buchbau/umschlag.hpp"

#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

#include "gemeinsam/temp_ordner.hpp"
#include "kern/cover/daten.hpp"
#include "kern/io/prozess.hpp"

namespace {

using satz::Klappentext;
using satz::Umschlagteile;

// Measures for a 135 × 215 mm book with 3 mm of bleed: total width and height, spine, bleed, then
// the trim size. Only the spine varies; 16.5 mm gives a total width of 270 + 6 + 16.5 = 292.5 mm.
satz::Umschlaggeometrie geometrie(float ruecken) {
  return {2 * 135 + 6 + ruecken, 221, ruecken, 3, 135, 215};
}

// Complete cover parts with the default colours, so that a test changes just the field it is
// about. The start size of 10 pt lies inside the accepted range and is used as it is.
Umschlagteile teile(const Klappentext& k, float ruecken = 16.5f, float schrift_pt = 10) {
  Umschlagteile t;
  t.farben = satz::umschlag_farben(kern::cover_daten_vorgabe());
  t.klappentext = k;
  t.autor = "Ada Autorin";
  t.ruecken_titel = "Rust lernen";
  t.geometrie = geometrie(ruecken);
  t.seiten = 300;
  t.schrift_pt = schrift_pt;
  return t;
}

// A blurb that fits the back at 10 pt. The bold and code marks take the inline formatting through
// the engine as well.
Klappentext kurz() {
  Klappentext k;
  k.schlagzeile = "Ein Buch über Besitz";
  k.absaetze = {"Ein kurzer Absatz mit **Fettem** und `code`."};
  return k;
}

// Text that never fits the back, whatever the size.
Klappentext zu_lang() {
  Klappentext k = kurz();
  std::string absatz;
  for (int i = 0; i < 400; ++i) absatz += "Wort für Wort ein langer Text. ";
  k.absaetze = {absatz, absatz};
  return k;
}

// Asks for the PDF and no picture. On an error it records the failure and returns an empty result,
// so the caller's own checks still run, and a test that reads the PDF has to assert that it is
// there.
satz::Umschlagsatz setzen(const Umschlagteile& t) {
  auto satz = satz::umschlag_setzen(t, true, false, 0);
  EXPECT_TRUE(satz) << (satz ? "" : satz.error());
  return satz ? *satz : satz::Umschlagsatz{};
}

TEST(Umschlag, RueckenErstAbSechsMillimeternMitWachsenderSchrift) {
  struct Fall {
    float ruecken;
    const char* erwartet;  // nullptr: no spine text
  };
  // The expected sizes agree with half the spine width: 3 mm is 8.50 pt, and 3.525 mm is 9.99 pt,
  // printed as 10.0. The 30 mm spine still gets 10.0, so the size is capped there, and 5.9 mm lies
  // just under the limit for text.
  for (const Fall& f : {Fall{5.9f, nullptr}, Fall{6.0f, "text(size: 8.5pt, weight: 600"},
                        Fall{7.05f, "text(size: 10.0pt, weight: 600"}, Fall{30.0f, "text(size: 10.0pt, weight: 600"}}) {
    auto t = teile(kurz(), f.ruecken);
    // Full opacity gives the box behind the spine text a colour ending in ff, which can be
    // searched for. The box has to vanish together with the text.
    t.farben.ruecken_kasten_deckkraft = 1;
    const std::string quelle = satz::umschlag_typst_quelle(t).text;
    if (f.erwartet) {
      EXPECT_NE(quelle.find(f.erwartet), std::string::npos) << f.ruecken;
      EXPECT_NE(quelle.find("rgb(\"#000000ff\")"), std::string::npos) << f.ruecken;
    } else {
      EXPECT_EQ(quelle.find("rotate(-90deg"), std::string::npos);
      EXPECT_EQ(quelle.find("#000000ff"), std::string::npos);
    }
    // The source is also compiled, so a spine without text has to leave valid markup behind.
    auto satz = setzen(t);
    ASSERT_TRUE(satz.pdf) << f.ruecken;
  }
}

TEST(Umschlag, StartgroesseUndUntergrenze) {
  // The two ends differ: 24 is cut to 20, but 5 is not raised to 7; like NaN it gives the default
  // of 11. The lower limit of 7 itself is accepted.
  for (auto [eingabe, start] : {std::pair{5.0f, 11.0f}, {24.0f, 20.0f}, {7.0f, 7.0f}, {NAN, 11.0f}})
    EXPECT_FLOAT_EQ(satz::startgroesse(eingabe), start) << eingabe;
  // Steps of 0.25 pt count from the start size, so 10.1 pt ends below the floor.
  auto satz = setzen(teile(zu_lang(), 16.5f, 10.1f));
  EXPECT_FALSE(satz.passt);
  // Eleven steps down from the start: 10.1 − 11 × 0.25 = 7.35. The text still does not fit there,
  // so the result reports the overflow instead of an error.
  EXPECT_NEAR(satz.pt, 7.35f, 1e-3);
  EXPECT_NEAR(satz.start, 10.1f, 1e-3);
  EXPECT_GT(satz.ueber_mm, 0);
  EXPECT_NEAR(satz.ueber_mm, satz.natuerlich - satz.hoch, 1e-3);
  // A start of 7 pt is also the floor: the text stays at 7.
  auto sieben = setzen(teile(zu_lang(), 16.5f, 7.0f));
  EXPECT_NEAR(sieben.pt, 7.0f, 1e-3);
}

TEST(Umschlag, KurzerTextPasstOhneSchrumpfen) {
  auto satz = setzen(teile(kurz()));
  EXPECT_TRUE(satz.passt);
  EXPECT_NEAR(satz.pt, 10.0f, 1e-3);
  // The overflow is zero when the text fits, not a negative number for the space left over.
  EXPECT_FLOAT_EQ(satz.ueber_mm, 0);
  EXPECT_GT(satz.natuerlich, 0);
}

TEST(Umschlag, OhneAutomatikBleibtDieStartgroesse) {
  auto t = teile(zu_lang());
  // The same text shrinks in the test above; with the automatic sizing off it keeps 10 pt and is
  // reported as too long.
  t.schrift_auto = false;
  auto satz = setzen(t);
  EXPECT_FALSE(satz.passt);
  EXPECT_NEAR(satz.pt, 10.0f, 1e-3);
  EXPECT_GT(satz.ueber_mm, 10);
}

TEST(Umschlag, OhneRueckentextKeineMetadaten) {
  Klappentext k;
  k.dachzeile = "Nur eine Dachzeile";
  k.fusszeilen = {"Nur ein Fuß"};
  // With neither headline nor paragraphs there is nothing to measure, so the result counts as
  // fitting and its height stays 0. The size is the start size, and the 5 pt asked for here falls
  // outside the range and becomes 11.
  auto satz = setzen(teile(k, 16.5f, 5));
  EXPECT_TRUE(satz.passt);
  EXPECT_FLOAT_EQ(satz.pt, 11);
  EXPECT_FLOAT_EQ(satz.start, 11);
  EXPECT_FLOAT_EQ(satz.hoch, 0);
}

TEST(Umschlag, FusszeilenUndBarcodeReservierenHoehe) {
  Klappentext k = kurz();
  // Four lines, so that the footer's reserve of 4 × 5 + 12 = 32 mm is the larger value while there
  // is no barcode, and the smaller one once the Tolino field is added.
  k.fusszeilen = {"{seiten} Seiten", "zwei", "drei", "vier"};
  auto ohne = teile(k);
  ohne.barcode = satz::BarcodeKein{};
  // (215 − 14) − (max(0, 4 × 5 + 12) + 6)
  EXPECT_NEAR(setzen(ohne).hoch, 163.0f, 0.01f);
  // The placeholder in the footer is replaced by the page count that the parts carry.
  EXPECT_NE(satz::umschlag_typst_quelle(ohne).text.find("300 Seiten"), std::string::npos);
  auto tolino = teile(k);
  tolino.barcode = satz::barcode_feld("Tolino", true, std::nullopt);
  // The Tolino area reserves 18.1 + 16 = 34.1 mm, more than the footer's 32.
  EXPECT_NEAR(setzen(tolino).hoch, 201.0f - 40.1f, 0.01f);
}

TEST(Umschlag, FarbeMitDeckkraft) {
  // Three digits are doubled to six, extra "#" signs are dropped, and the opacity becomes a fourth
  // byte: 0.5 × 255 = 127.5 rounds to 128, hex 80. An opacity of 7 is held to 1 and gives ff.
  EXPECT_EQ(satz::farbe_mit_deckkraft("#abc", 1), "#aabbccff");
  EXPECT_EQ(satz::farbe_mit_deckkraft("##102030", 0), "#10203000");
  EXPECT_EQ(satz::farbe_mit_deckkraft("#102030", 0.5f), "#10203080");
  EXPECT_EQ(satz::farbe_mit_deckkraft("#102030", 7), "#102030ff");
}

// The author's text carries a code import, a closing quote with a bracket, a backslash and a page
// rule. If one of them took effect as markup, the compile would fail or the words would be missing
// from the page.
TEST(Umschlag, AutorentextBleibtText) {
  Klappentext k;
  k.schlagzeile = "#import \"x.typ\": *";
  k.absaetze = {"Ein \") Klammer und \\ Rückstrich #set page(width: 1mm)"};
  // An info block with a title and no entries gives the empty list that is looked for below.
  k.infobloecke = {{"Kein Absatz", {}}};
  auto t = teile(k);
  const std::string quelle = satz::umschlag_typst_quelle(t).text;
  // An empty list must still compile.
  EXPECT_NE(quelle.find("for a in () {"), std::string::npos);
  auto satz = setzen(t);
  ASSERT_TRUE(satz.pdf);
  testhilfe::TempOrdner ordner;
  testhilfe::datei_schreiben(ordner / "u.pdf", std::string(satz.pdf->begin(), satz.pdf->end()));
  auto lauf = kern::ausfuehren({"/usr/bin/pdftotext", {(ordner / "u.pdf").string(), "-"}}, std::chrono::seconds(30));
  ASSERT_TRUE(lauf && lauf->erfolg());
  // The mark itself has to be readable on the page: it was printed, not run.
  EXPECT_NE(lauf->ausgabe.find("#import"), std::string::npos) << lauf->ausgabe;
  EXPECT_NE(lauf->ausgabe.find("Rückstrich"), std::string::npos);
}

// A PNG of one pixel.
const std::string winzig_png(
    "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x02\0\0\0\x90wS\xde\0\0\0\x0cIDATx\x9c" "c\xf8\xcf\xc0\0\0\x03\x01"
    "\x01\0\xc9\xfe\x92\xef\0\0\0\0IEND\xae\x42\x60\x82",
    69);

TEST(Umschlag, BilderAusDemBandordner) {
  testhilfe::TempOrdner ordner;
  testhilfe::datei_schreiben(ordner / "bilder/grund.webp", "RIFF\0\0\0\0WEBPVP8 kaputt");
  // The readable PNG bears the same base name as the broken WebP, yet the first loop has to end
  // without a background: the name in the data is taken as it stands.
  testhilfe::datei_schreiben(ordner / "bilder/grund.png", winzig_png);
  kern::CoverDaten daten = kern::cover_daten_vorgabe();
  satz::Umschlagangaben angaben{300, "Ada", "Titel", "", "KDP", std::nullopt};
  // A background the engine could not read is left out; the cover still sets.
  for (const char* bild : {"bilder/grund.webp", "bilder/fehlt.png"}) {
    daten.bild = bild;
    auto t = satz::umschlag_svg(daten, ordner.pfad(), geometrie(16.5f), kurz(), angaben);
    auto quelle = satz::umschlag_typst_quelle(t);
    EXPECT_FALSE(quelle.dateien.contains("hintergrund.png")) << bild;
    // The front is still drawn from the data, so losing the background does not cost the title.
    EXPECT_TRUE(quelle.dateien.contains("titel.svg"));
    EXPECT_TRUE(setzen(t).pdf) << bild;
  }
  daten.bild = "bilder/grund.png";
  daten.bild_modus = "vorderseite";
  auto t = satz::umschlag_svg(daten, ordner.pfad(), geometrie(16.5f), kurz(), angaben);
  auto quelle = satz::umschlag_typst_quelle(t);
  EXPECT_TRUE(quelle.dateien.contains("hintergrund.png"));
  // The front starts after bleed, back and spine, 3 + 135 + 16.5 = 154.5 mm, and its box is 135 mm
  // plus the outer bleed, 138 mm wide.
  EXPECT_NE(quelle.text.find("#place(top + left, dx: 154.500mm, box(width: 138.000mm"), std::string::npos)
      << quelle.text;
  EXPECT_TRUE(setzen(t).pdf);
  // With the volume's cover.png and no image, the front is that picture alone.
  daten.bild.clear();
  testhilfe::datei_schreiben(ordner / "cover.png", winzig_png);
  auto fertig = satz::umschlag_typst_quelle(satz::umschlag_svg(daten, ordner.pfad(), geometrie(16.5f), kurz(), angaben));
  EXPECT_TRUE(fertig.dateien.contains("vorn.png"));
  EXPECT_FALSE(fertig.dateien.contains("titel.svg"));
  // A cover.png that links out of the volume is not read: the front is drawn from the data.
  testhilfe::TempOrdner aussen;
  testhilfe::datei_schreiben(aussen / "fremd.png", winzig_png);
  // The old file has to go first, because a link cannot be created over an existing name.
  std::filesystem::remove(ordner / "cover.png");
  std::filesystem::create_symlink(aussen / "fremd.png", ordner / "cover.png");
  auto verlinkt = satz::umschlag_typst_quelle(satz::umschlag_svg(daten, ordner.pfad(), geometrie(16.5f), kurz(), angaben));
  EXPECT_FALSE(verlinkt.dateien.contains("vorn.png"));
  EXPECT_TRUE(verlinkt.dateien.contains("titel.svg"));
}

TEST(Umschlag, BildZuGross) {
  auto t = teile(kurz());
  // 400 million pages give a spine of 22,000,000 mm. Together with the ten million pixels of width
  // asked for below, this has to end in a plain error message.
  t.geometrie = geometrie(400000000 * 0.055f);
  auto satz = satz::umschlag_setzen(t, false, true, 10000000);
  ASSERT_FALSE(satz);
  EXPECT_EQ(satz.error(), "Bild zu groß");
}

TEST(Umschlag, BildInDerVerlangtenBreite) {
  auto satz = satz::umschlag_setzen(teile(kurz()), false, true, 600);
  ASSERT_TRUE(satz) << satz.error();
  ASSERT_TRUE(satz->bild);
  // The width may be off by one pixel, as the page size in millimetres need not divide evenly into
  // pixels.
  EXPECT_NEAR(double(satz->bild->breite), 600, 1);
  // Picture and PDF are asked for separately, and the one not asked for stays empty.
  EXPECT_FALSE(satz->pdf);
}

}  // namespace
