#include "kern/cover/bildpruefung.hpp"

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <vips/vips.h>
#include <zlib.h>

#include "gemeinsam/temp_ordner.hpp"
#include "kern/cover/farbvorschlag.hpp"
#include "kern/cover/vips_bild.hpp"

namespace {

using namespace kern;

std::string fixture(const char* name) { return testhilfe::datei_lesen(std::string(ZANDOREL_TESTDATEN "/fuzz/") + name); }

std::string gross32(std::uint32_t n) {
  return {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8), static_cast<char>(n)};
}

std::string block(std::string_view typ, std::string_view daten) {
  std::string roh = std::string(typ) + std::string(daten);
  const auto summe = crc32(0, reinterpret_cast<const Bytef*>(roh.data()), static_cast<uInt>(roh.size()));
  return gross32(static_cast<std::uint32_t>(daten.size())) + roh + gross32(static_cast<std::uint32_t>(summe));
}

// A PNG of 8-bit grey rows as given (each row its filter byte and pixels), every chunk's
// checksum right; the zlib stream's own checksum broken on request.
std::string grau_png(std::uint32_t breite, std::uint32_t hoehe, const std::string& zeilen, bool zlib_summe_falsch = false) {
  uLongf laenge = compressBound(static_cast<uLong>(zeilen.size()));
  std::string gepackt(laenge, '\0');
  compress(reinterpret_cast<Bytef*>(gepackt.data()), &laenge, reinterpret_cast<const Bytef*>(zeilen.data()),
           static_cast<uLong>(zeilen.size()));
  gepackt.resize(laenge);
  if (zlib_summe_falsch) gepackt.back() = static_cast<char>(gepackt.back() ^ 1);
  const std::string kopf = gross32(breite) + gross32(hoehe) + std::string("\x08\x00\x00\x00\x00", 5);
  return "\x89PNG\r\n\x1a\n" + block("IHDR", kopf) + block("IDAT", gepackt) + block("IEND", "");
}

std::string vips_png(VipsImage* bild, const char* option, int wert) {
  void* puffer = nullptr;
  std::size_t laenge = 0;
  vips_pngsave_buffer(bild, &puffer, &laenge, option, wert, nullptr);
  std::string bytes(static_cast<const char*>(puffer), laenge);
  g_free(puffer);
  return bytes;
}

bool dekodiert(const std::string& bytes) {
  auto bild = bild_oeffnen(bytes);
  if (!bild) return false;
  VipsImage* speicher = vips_image_copy_memory(bild->get());
  if (speicher) g_object_unref(speicher);
  return speicher != nullptr;
}

}  // namespace

// A PNG with broken checksums of its image data, which the library alone decodes in some runs
// and refuses in others: every reader refuses it, every time, with the same words.
TEST(Bildpruefung, BeschaedigtesPngJedesMalAbgelehnt) {
  const std::string png = fixture("bild-1.bin");
  for (int lauf = 0; lauf < 12; ++lauf) {
    auto bild = bild_oeffnen(png);
    ASSERT_FALSE(bild) << lauf;
    EXPECT_EQ(bild.error(), "Die PNG-Datei ist beschädigt: Die Prüfsumme des Blocks IDAT stimmt nicht.");
    EXPECT_EQ(farben_aus_bild(png).error(), "Bild nicht lesbar: " + bild.error());
  }
}

// 47 bytes whose one frame is far larger than the logical screen: the decoder's canvas would
// take 693 MB, so the image is refused before a pixel is decoded.
TEST(Bildpruefung, GifRahmenUeberDerSpeichergrenze) {
  const std::string gif = fixture("bild-2.bin");
  const auto leinwand = gif_leinwand(gif);
  ASSERT_TRUE(leinwand);
  EXPECT_EQ(leinwand->breite, 10553u);
  EXPECT_EQ(leinwand->hoehe, 16425u);
  const auto beginn = std::chrono::steady_clock::now();
  auto bild = bild_oeffnen(gif);
  auto vorschlag = farben_aus_bild(gif);
  EXPECT_LT(std::chrono::steady_clock::now() - beginn, std::chrono::seconds(1));
  ASSERT_FALSE(bild);
  EXPECT_EQ(bild.error(), "10553 × 16425 Pixel brauchen entpackt mehr als 512 MiB");
  EXPECT_EQ(vorschlag.error(), "Bild nicht lesbar: " + bild.error());
  EXPECT_FALSE(gif_leinwand("kein Bild"));
}

// Every layout the format allows passes the check and decodes.
TEST(Bildpruefung, GueltigePngsInJederForm) {
  VIPS_INIT("test");
  for (const auto& [breite, hoehe] : {std::pair{1, 1}, std::pair{7, 5}, std::pair{33, 17}}) {
    VipsImage* rauschen = nullptr;
    ASSERT_EQ(vips_gaussnoise(&rauschen, breite, hoehe, nullptr), 0);
    VipsImage* grau = nullptr;
    ASSERT_EQ(vips_cast_uchar(rauschen, &grau, nullptr), 0);
    VipsImage* farbig = nullptr;
    ASSERT_EQ(vips_bandjoin_const1(grau, &farbig, 128, nullptr), 0);
    VipsImage* tief = nullptr;
    ASSERT_EQ(vips_cast_ushort(grau, &tief, nullptr), 0);
    const std::vector<std::string> formen = {
        vips_png(grau, "interlace", 0),      vips_png(grau, "interlace", 1),   vips_png(farbig, "interlace", 1),
        vips_png(tief, "interlace", 0),      vips_png(grau, "bitdepth", 1),    vips_png(grau, "bitdepth", 2),
        vips_png(grau, "bitdepth", 4),       vips_png(farbig, "palette", 1),   vips_png(tief, "interlace", 1),
        grau_png(3, 2, std::string("\x00\x01\x02\x03\x04\x05\x06\x07", 8)),
    };
    for (std::size_t i = 0; i < formen.size(); ++i) EXPECT_TRUE(dekodiert(formen[i])) << breite << "×" << hoehe << " #" << i;
    for (VipsImage* b : {rauschen, grau, farbig, tief}) g_object_unref(b);
  }
}

TEST(Bildpruefung, BeschaedigtePngsMitIhremGrund) {
  const std::string gut = grau_png(3, 2, std::string("\x00\x01\x02\x03\x04\x05\x06\x07", 8));
  ASSERT_TRUE(png_bloecke_pruefen(gut));
  std::string ihdr_summe = gut;
  ihdr_summe[29] = static_cast<char>(ihdr_summe[29] ^ 1);
  struct Fall {
    std::string bytes, fehler;
  };
  const std::vector<Fall> faelle = {
      {ihdr_summe, "Die Prüfsumme des Blocks IHDR stimmt nicht."},
      {grau_png(3, 2, std::string("\x00\x01\x02\x03\x04\x05\x06\x07", 8), true), "Die Prüfsumme der Bilddaten stimmt nicht."},
      {grau_png(3, 2, std::string("\x00\x01\x02\x03\x05\x05\x06\x07", 8)), "Die Bilddaten passen nicht zur Bildgröße."},
      {grau_png(3, 2, std::string("\x00\x01\x02\x03", 4)), "Die Bilddaten passen nicht zur Bildgröße."},
      {grau_png(3, 2, std::string("\x00\x01\x02\x03\x04\x05\x06\x07\x00\x01\x02\x03", 12)),
       "Die Bilddaten passen nicht zur Bildgröße."},
      {grau_png(0, 2, ""), "Der Bildkopf ist ungültig."},
  };
  for (const Fall& f : faelle) {
    for (int lauf = 0; lauf < 3; ++lauf) {
      auto bild = bild_oeffnen(f.bytes);
      ASSERT_FALSE(bild) << f.fehler;
      EXPECT_EQ(bild.error(), "Die PNG-Datei ist beschädigt: " + f.fehler);
    }
  }
  EXPECT_EQ(bild_oeffnen(gut.substr(0, gut.size() - 1)).error(), "Die PNG-Datei ist unvollständig.");
}

// The library's error buffer is one for the process, and what earlier images left there is no
// part of a later image's error.
TEST(Bildpruefung, FehlerTextNenntNurDasEigeneBild) {
  vips_starten();
  vips_error("frueher", "%s", "Meldung eines anderen Bildes");
  auto bild = bild_oeffnen("kein Bild");
  ASSERT_FALSE(bild);
  EXPECT_EQ(bild.error().find("anderen Bildes"), std::string::npos) << bild.error();
  EXPECT_FALSE(bild.error().empty());
}
