#include <gtest/gtest.h>

#include "gemeinsam/temp_ordner.hpp"
#include "kern/cover/bild.hpp"
#include "png.hpp"

#include <sys/stat.h>

using namespace kern;
namespace fs = std::filesystem;
using testhilfe::datei_schreiben;

TEST(Coverbild, FindetBilderNachDenRegeln) {
  testhilfe::TempOrdner band, anderswo;
  const std::string b = band.pfad().string();
  EXPECT_EQ(coverbild_finden("   ", band.pfad()), "");
  EXPECT_EQ(coverbild_finden("bilder\\titel.png", band.pfad()), b + "/bilder/titel.png");
  datei_schreiben(anderswo / "da.png", "x");
  EXPECT_EQ(coverbild_finden((anderswo / "da.png").string(), band.pfad()), (anderswo / "da.png").string());
  EXPECT_EQ(coverbild_finden("C:\\Users\\x\\cover.jpg", band.pfad()), "C:\\Users\\x\\cover.jpg");
  datei_schreiben(band / "bilder/cover.jpg", "x");
  EXPECT_EQ(coverbild_finden("C:\\Users\\x\\cover.jpg", band.pfad()), b + "/bilder/cover.jpg");
  datei_schreiben(band / ".zandorel/cover.jpg", "x");
  EXPECT_EQ(coverbild_finden("C:\\Users\\x\\cover.jpg", band.pfad()), b + "/.zandorel/cover.jpg");
  fs::create_directories(anderswo / "ordner.png");
  datei_schreiben(band / "ordner.png", "x");
  EXPECT_EQ(coverbild_finden((anderswo / "ordner.png").string(), band.pfad()), b + "/ordner.png");
  EXPECT_EQ(coverbild_finden("/weg/", band.pfad()), "/weg/");
}

TEST(Bildgroesse, LiestPngUndJpegKoepfe) {
  testhilfe::TempOrdner ordner;
  std::string png = "\x89PNG\r\n\x1a\n" + std::string(8, '\0') + std::string("\x00\x00\x06\x40\x00\x00\x0a\x00", 8);
  datei_schreiben(ordner / "a.png", png.substr(0, 24));
  EXPECT_FALSE(bildgroesse_lesen(ordner / "a.png"));
  datei_schreiben(ordner / "a.png", png + "x");
  EXPECT_EQ(bildgroesse_lesen(ordner / "a.png"), (std::pair<std::uint32_t, std::uint32_t>{1600, 2560}));

  // SOI, a DHT segment whose bytes look like a frame, then a progressive frame header.
  std::string dht = std::string("\xFF\xC4\x00\x08", 4) + std::string("\x00\x11\x22\x33\xFF\xC0", 6);
  std::string sof2 = std::string("\xFF\xC2\x00\x11\x08\x03\x20\x04\xB0", 9) + std::string(10, '\0');
  datei_schreiben(ordner / "b.jpg", std::string("\xFF\xD8", 2) + dht + sof2);
  EXPECT_EQ(bildgroesse_lesen(ordner / "b.jpg"), (std::pair<std::uint32_t, std::uint32_t>{1200, 800}));
  datei_schreiben(ordner / "c.jpg", std::string("\xFF\xD8\xFF\xE0\x7F\xFF", 6) + std::string(20, '\0'));
  EXPECT_FALSE(bildgroesse_lesen(ordner / "c.jpg"));
  EXPECT_FALSE(bildgroesse_lesen(ordner / "fehlt.png"));
}

TEST(Bildgroesse, EinFifoBlockiertNicht) {
  testhilfe::TempOrdner ordner;
  const fs::path fifo = ordner / "bild.png";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(bildgroesse_lesen(fifo));
}

// Only an image is read: a cover path in a shared book may name any file, a key or a
// device, and nothing but an image may end up in a cover.
TEST(Coverbild, LiestNurBilddateien) {
  testhilfe::TempOrdner ordner;
  const std::string png = testhilfe::kleines_png();
  datei_schreiben(ordner / "titel.png", png);
  datei_schreiben(ordner / "geheim.png", "-----BEGIN PRIVATE KEY-----\n");
  fs::create_directories(ordner / "ordner.png");
  ASSERT_EQ(::mkfifo((ordner / "fifo.png").c_str(), 0600), 0);
  EXPECT_EQ(coverbild_lesen(ordner / "titel.png"), png);
  for (const char* name : {"geheim.png", "ordner.png", "fifo.png", "fehlt.png"})
    EXPECT_FALSE(coverbild_lesen(ordner / name)) << name;
}

TEST(Umschlagmasse, DieDurchgerechnetenWerteDesTolinoPortals) {
  const auto portale = portalregeln_vorgabe().portale;
  const auto ganz = umschlag_masse_text(portale, 200, false);
  ASSERT_EQ(ganz.size(), 4u);
  EXPECT_EQ(ganz[0], (Umschlagmass{"Gesamtumschlag Tolino Media",
                                   "397,5 × 276,0 mm (Rückseite, Rücken 11,5 mm, Vorderseite, Beschnitt) bei 300 dpi", 4695, 3260}));
  EXPECT_EQ(ganz[1], (Umschlagmass{"E-Book-Cover Tolino Media", "1600 × 2560 px, Seitenverhältnis 1,60:1 (Höhe:Breite)", 1600, 2560}));
  EXPECT_EQ(umschlag_masse_text(portale, 200, true)[0],
            (Umschlagmass{"Vorderseite Tolino Media (Druck)", "193,0 × 276,0 mm mit Beschnitt bei 300 dpi", 2280, 3260}));
  EXPECT_EQ(umschlag_masse_text(portale, 0, false)[0].angabe.find("Rücken 0,0 mm") != std::string::npos, true);
  EXPECT_TRUE(umschlag_masse_text({}, 200, false).empty());
}

TEST(Aufloesung, UrteileUndIhreGrenzen) {
  const auto portale = portalregeln_vorgabe().portale;
  auto a = aufloesung_urteil(4800, 3300, portale, 200, false);
  EXPECT_EQ(a[0].angabe, "304 dpi effektiv – ausreichend");
  EXPECT_EQ(a[1].angabe, "ausreichend");
  auto b = aufloesung_urteil(1600, 2560, portale, 200, true);
  EXPECT_EQ(b[0].angabe, "211 dpi effektiv – wird etwas hochskaliert, der Druck kann weicher wirken");
  EXPECT_EQ(b[1].bewertung, Aufloesungsstufe::Ausreichend);
  auto c = aufloesung_urteil(1200, 1800, portale, 200, true);
  EXPECT_EQ(c[0].angabe, "158 dpi effektiv – zu klein, das Bild würde sichtbar unscharf");
  EXPECT_EQ(c[1].angabe, "wird 1,4-fach vergrößert");

  // A square portal of 25.4 mm without bleed: dpi equals the pixel count.
  Portal zoll{"Z", "", {100, 100}, {25.4f, 25.4f}, 0, 0, 0, 0, "", ""};
  struct Fall { std::uint32_t px; Aufloesungsstufe druck; Aufloesungsstufe ebook; };
  for (Fall f : {Fall{299, Aufloesungsstufe::Ausreichend, Aufloesungsstufe::Ausreichend},
                 Fall{298, Aufloesungsstufe::Hochskaliert, Aufloesungsstufe::Ausreichend},
                 Fall{200, Aufloesungsstufe::Hochskaliert, Aufloesungsstufe::Ausreichend},
                 Fall{199, Aufloesungsstufe::ZuKlein, Aufloesungsstufe::Ausreichend},
                 Fall{100, Aufloesungsstufe::ZuKlein, Aufloesungsstufe::Ausreichend}}) {
    auto u = aufloesung_urteil(f.px, f.px, {zoll}, 0, true);
    EXPECT_EQ(u[0].bewertung, f.druck) << f.px;
    EXPECT_EQ(u[1].bewertung, f.ebook) << f.px;
  }
  Portal gross = zoll;
  gross.cover_ebook_px = {150, 150};
  EXPECT_EQ(aufloesung_urteil(100, 100, {gross}, 0, true)[1].bewertung, Aufloesungsstufe::Hochskaliert);
  gross.cover_ebook_px = {151, 150};
  EXPECT_EQ(aufloesung_urteil(100, 100, {gross}, 0, true)[1].angabe, "müsste 1,5-fach vergrößert werden, zu unscharf");
}
