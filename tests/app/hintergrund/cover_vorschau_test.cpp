// The cover previews and the export, rendered for real (librsvg, libvips, the Typst engine).
#include "app/hintergrund/cover_vorschau.hpp"
#include "app/hintergrund/vorschau_folge.hpp"

#include <gtest/gtest.h>
#include <vips/vips.h>

#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "gemeinsam/temp_ordner.hpp"
#include "kern/cover/bild.hpp"
#include "kern/cover/vips_bild.hpp"

namespace {

namespace fs = std::filesystem;

// A PNG of the given size in one colour, written by the image library.
std::string png(int breite, int hoehe) {
  // Starts libvips here, so a test can call this helper before other code has touched the image
  // library.
  kern::vips_starten();
  VipsImage *schwarz = nullptr, *farbig = nullptr;
  vips_black(&schwarz, breite, hoehe, "bands", 3, nullptr);
  kern::VipsBild s(schwarz);
  // vips_linear computes in * a + b for each band. The input is black, so the factors in eins drop
  // out and each pixel becomes the offsets 200, 40, 40. The "uchar" option keeps 8 bits per band;
  // without it the result would be float.
  double farbe[] = {200, 40, 40};
  double eins[] = {0, 0, 0};
  vips_linear(schwarz, &farbig, eins, farbe, 3, "uchar", TRUE, nullptr);
  kern::VipsBild f(farbig);
  void* puffer = nullptr;
  std::size_t laenge = 0;
  vips_pngsave_buffer(farbig, &puffer, &laenge, nullptr);
  // The buffer comes from GLib's allocator and belongs to the caller. The bytes are copied with
  // their explicit length, since PNG data holds zero bytes, and the buffer is released only
  // afterwards.
  std::string bytes(static_cast<char*>(puffer), laenge);
  g_free(puffer);
  return bytes;
}

// The expected numbers in the tests below rest on these measures, so changing one means
// recalculating them. Only the name varies; the export puts it into its file names in lower case,
// "Tolino" becoming "tolino".
kern::Portal portal(std::string name) {
  kern::Portal p;
  p.name = std::move(name);
  p.cover_ebook_px = {1600, 2560};
  p.druck_format_mm = {135, 215};
  p.ruecken_mm_pro_seite = 0.055f;
  p.beschnitt_mm = 3;
  return p;
}

TEST(CoverVorschau, VorderseiteAusCoverPngOderGezeichnet) {
  testhilfe::TempOrdner ordner;
  testhilfe::datei_schreiben(ordner / "cover.png", png(1000, 1600));
  app::Vorschauauftrag auftrag{kern::cover_daten_vorgabe(), portal("Tolino"), ordner.pfad(), std::nullopt, 120, false};
  auto aus_datei = app::umschlag_vorschau_rendern(auftrag);
  ASSERT_TRUE(aus_datei) << aus_datei.error();
  // The preview is 520 wide and keeps the file's ratio: 520 × 1600 / 1000 = 832.
  EXPECT_EQ(aus_datei->bild.breite_px, 520u);
  EXPECT_EQ(aus_datei->bild.hoehe_px, 832u);
  // The file's red shows in the middle.
  const auto& px = *aus_datei->bild.rgba;
  // Four bytes per pixel, row after row: row 416 of 832, column 260 of 520. The index points at
  // the pixel's red byte, and + 3 at its alpha.
  const std::size_t mitte = (std::size_t(416) * 520 + 260) * 4;
  EXPECT_EQ(px[mitte], 200);
  EXPECT_EQ(px[mitte + 3], 255);
  EXPECT_TRUE(aus_datei->aus_cover_png);
  // With an image chosen, the drawn cover shows although cover.png exists.
  auftrag.daten.bild = "bilder/fehlt.png";
  // The chosen image does not exist, yet the render must succeed. The portal's 1600 × 2560 also
  // gives 520 × 832, so the size cannot tell the drawn cover from the file; the middle pixel and
  // aus_cover_png do.
  auto gezeichnet = app::umschlag_vorschau_rendern(auftrag);
  ASSERT_TRUE(gezeichnet) << gezeichnet.error();
  EXPECT_EQ(gezeichnet->bild.breite_px, 520u);
  EXPECT_EQ(gezeichnet->bild.hoehe_px, 832u);
  EXPECT_NE((*gezeichnet->bild.rgba)[mitte], 200);
  EXPECT_FALSE(gezeichnet->satz);
  EXPECT_FALSE(gezeichnet->aus_cover_png);
}

TEST(CoverVorschau, GesamtumschlagMitPassung) {
  testhilfe::TempOrdner ordner;
  // The blurb begins with a UTF-8 byte order mark, which must not keep the heading and paragraph
  // from being set.
  testhilfe::datei_schreiben(ordner / "klappentext.md", "\xEF\xBB\xBF# Schlagzeile\n\nEin Absatz.\n");
  app::Vorschauauftrag auftrag{kern::cover_daten_vorgabe(), portal("KDP"), ordner.pfad(), std::nullopt, 300, true};
  auto ergebnis = app::umschlag_vorschau_rendern(auftrag);
  ASSERT_TRUE(ergebnis) << ergebnis.error();
  EXPECT_NEAR(double(ergebnis->bild.breite_px), 1100, 1);
  ASSERT_TRUE(ergebnis->satz);
  EXPECT_TRUE(ergebnis->satz->passt);
  EXPECT_GT(ergebnis->satz->hoch, 0);
  // Without a portal the whole cover falls back to the drawn front.
  auftrag.portal.reset();
  // The red file is put there on purpose: if the fallback used it, the middle pixel's red would be
  // 200.
  testhilfe::datei_schreiben(ordner / "cover.png", png(1000, 1600));
  auto vorn = app::umschlag_vorschau_rendern(auftrag);
  ASSERT_TRUE(vorn) << vorn.error();
  EXPECT_EQ(vorn->bild.hoehe_px, 832u);
  EXPECT_NE((*vorn->bild.rgba)[(std::size_t(416) * 520 + 260) * 4], 200);
}

TEST(CoverVorschau, SvgFehlerUndGrenzen) {
  auto kaputt = app::svg_rendern("<svg", 100);
  ASSERT_FALSE(kaputt);
  EXPECT_TRUE(kaputt.error().starts_with("SVG nicht lesbar: ")) << kaputt.error();
  const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="20"/>)";
  // At a ratio of 1:2 this width would mean a height of 1,200,000,000 pixels, which has to come
  // back as an error.
  EXPECT_EQ(app::svg_rendern(svg, 600000000).error(), "Bild zu groß");
  // A width of 0 is raised to 1, and the height follows the ratio 10:20 to 2.
  auto eins = app::svg_rendern(svg, 0);
  ASSERT_TRUE(eins);
  EXPECT_EQ(eins->breite_px, 1u);
  EXPECT_EQ(eins->hoehe_px, 2u);
}

TEST(CoverVorschau, Graustufen) {
  // Pure red must become 54, which is 0.2126 × 255 = 54.2, the red weight of Rec. 709; the Rec.
  // 601 weight would give 76. The second pixel shows that alpha passes through unchanged.
  const std::vector<std::uint8_t> rot = {255, 0, 0, 255, 10, 200, 90, 128};
  auto grau = app::graustufen(rot, false);
  EXPECT_EQ((std::vector<std::uint8_t>{grau.begin(), grau.begin() + 4}), (std::vector<std::uint8_t>{54, 54, 54, 255}));
  EXPECT_EQ(grau[7], 128);
  std::vector<std::uint8_t> alle;
  for (int i = 0; i < 256; ++i) alle.insert(alle.end(), {std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i / 2), 255});
  std::set<int> stufen;
  auto sechzehn = app::graustufen(alle, true);
  for (std::size_t i = 0; i < sechzehn.size(); i += 4) stufen.insert(sechzehn[i]);
  // Sixteen even steps from 0 to 255 lie 255 / 15 = 17 apart, so a value off that grid is not one
  // of them.
  for (int s : stufen) EXPECT_EQ(s % 17, 0) << s;
}

TEST(CoverExport, ZweiPortaleAchtDateien) {
  testhilfe::TempOrdner ordner;
  testhilfe::datei_schreiben(ordner / "klappentext.md", "# Schlagzeile\n\nEin Absatz.\n");
  // The ratio 2:3 differs from the portal's on purpose: the e-book cover keeps the file's shape,
  // 1600 × 1500 / 1000 = 2400, and the file name carries that height instead of 2560.
  testhilfe::datei_schreiben(ordner / "cover.png", png(1000, 1500));
  app::Exportauftrag auftrag{kern::cover_daten_vorgabe(), {portal("Tolino"), portal("KDP")}, ordner.pfad(), std::nullopt, 200};
  auto dateien = app::cover_dateien_exportieren(auftrag);
  ASSERT_TRUE(dateien) << dateien.error();
  // Each portal yields an e-book cover and a full cover, both as PNG and PDF: 2 × 2 × 2 = 8, with
  // the first portal's four in front.
  ASSERT_EQ(dateien->size(), 8u);
  const fs::path ziel = ordner / ".zandorel/cover";
  EXPECT_EQ((*dateien)[0], ziel / "cover-ebook-tolino-1600x2400.png");
  EXPECT_EQ((*dateien)[1], ziel / "cover-ebook-tolino-1600x2400.pdf");
  EXPECT_EQ((*dateien)[2], ziel / "umschlag-tolino-200-seiten.png");
  EXPECT_EQ((*dateien)[7], ziel / "umschlag-kdp-200-seiten.pdf");
  for (const auto& d : *dateien) EXPECT_GT(fs::file_size(d), 100u) << d;
  // Entry 2 is the first portal's full cover as PNG. Its 287 mm make 287 / 25.4 × 300 = 3389.8
  // pixels, rounded to 3390.
  auto gross = kern::bildgroesse_lesen((*dateien)[2]);
  ASSERT_TRUE(gross);
  // (2 × 135 + 200 × 0.055 + 6) mm at 300 dpi.
  EXPECT_EQ(gross->first, 3390u);
  // No portals is a success with an empty list, and the target folder is still created, including
  // the parent "neu" that did not exist.
  auto leer = app::cover_dateien_exportieren({kern::cover_daten_vorgabe(), {}, ordner / "neu", std::nullopt, 0});
  ASSERT_TRUE(leer);
  EXPECT_TRUE(leer->empty());
  EXPECT_TRUE(fs::is_directory(ordner / "neu/.zandorel/cover"));
}

}  // namespace

namespace {

// While one render runs, a waiting request gives way to a newer one; the newest runs next.
TEST(Vorschaufolge, NeuereAnfrageErsetztWartende) {
  app::Vorschaufolge folge;
  folge.angefragt(1);
  ASSERT_TRUE(folge.beginnen(1));
  folge.angefragt(2);
  std::optional<bool> zweite;
  // This thread may reach beginnen before or after request 3 is announced. Run 1 is still open in
  // both cases, so the answer has to be false and the test needs no sleep.
  std::thread warten([&] { zweite = folge.beginnen(2); });
  folge.angefragt(3);
  warten.join();
  EXPECT_EQ(zweite, false);
  std::optional<bool> dritte;
  std::thread danach([&] { dritte = folge.beginnen(3); });
  // Ends run 1, which is what lets request 3 start. Each beginnen that returned true is paired
  // with one beenden; the refused request 2 has none.
  folge.beenden();
  danach.join();
  EXPECT_EQ(dritte, true);
  folge.beenden();
}

}  // namespace
