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

namespace {

// A PNG of 2 × 2 pixels from its header fields and the chunks around its image data (two rows,
// filter 0, all zero).
std::string png_mit(std::uint8_t farbtyp, std::uint8_t tiefe, const std::string& davor, const std::string& danach = "",
                    const std::string& ende = "") {
  const std::size_t kanaele = farbtyp == 2 ? 3 : farbtyp == 4 ? 2 : farbtyp == 6 ? 4 : 1;
  const std::string zeilen(2 * (1 + (2 * kanaele * tiefe + 7) / 8), '\0');
  uLongf laenge = compressBound(static_cast<uLong>(zeilen.size()));
  std::string gepackt(laenge, '\0');
  compress(reinterpret_cast<Bytef*>(gepackt.data()), &laenge, reinterpret_cast<const Bytef*>(zeilen.data()),
           static_cast<uLong>(zeilen.size()));
  gepackt.resize(laenge);
  const std::string kopf = gross32(2) + gross32(2) + std::string{static_cast<char>(tiefe), static_cast<char>(farbtyp)} +
                           std::string("\0\0\0", 3);
  return "\x89PNG\r\n\x1a\n" + block("IHDR", kopf) + davor + block("IDAT", gepackt) + danach + block("IEND", ende);
}

}  // namespace

// The rules the format sets for critical chunks, the fuzz inputs among them: each breach is
// refused before the library sees the file, with its reason, and the colour proposal says it.
TEST(Bildpruefung, RegelnDerKritischenBloecke) {
  const std::string palette = block("PLTE", std::string(6, '\x40'));
  struct Fall {
    std::string name, bytes, fehler;
  };
  const std::vector<Fall> faelle = {
      {"png_pruefung-1", fixture("png_pruefung-1.bin"), "Der Block ABCD ist unbekannt, wird aber zum Lesen des Bildes gebraucht."},
      {"png_pruefung-2", fixture("png_pruefung-2.bin"), "Die Farbpalette fehlt."},
      {"png_pruefung-3", fixture("png_pruefung-3.bin"), "Der Blockname „ab1d“ ist ungültig: Ein Blockname besteht aus vier Buchstaben."},
      {"png_pruefung-4", fixture("png_pruefung-4.bin"),
       "Die Farbpalette ist ungültig: 7 Bytes sind nicht 1 bis 256 Farben zu je 3 Bytes."},
      {"Palette im Graustufenbild", png_mit(0, 8, palette), "Ein Graustufenbild hat keine Farbpalette."},
      {"Palette doppelt", png_mit(3, 8, palette + palette), "Die Farbpalette steht doppelt."},
      {"Palette hinter den Bilddaten", png_mit(2, 8, "", palette), "Die Farbpalette steht hinter den Bilddaten."},
      {"leere Palette", png_mit(3, 8, block("PLTE", "")),
       "Die Farbpalette ist ungültig: 0 Bytes sind nicht 1 bis 256 Farben zu je 3 Bytes."},
      {"257 Farben", png_mit(2, 8, block("PLTE", std::string(3 * 257, '\0'))),
       "Die Farbpalette ist ungültig: 771 Bytes sind nicht 1 bis 256 Farben zu je 3 Bytes."},
      {"Palette über der Bittiefe", png_mit(3, 1, block("PLTE", std::string(9, '\0'))),
       "Die Farbpalette hat 3 Farben, die Bittiefe 1 fasst nur 2."},
      {"IEND mit Daten", png_mit(0, 8, "", "", "x"), "Der Schlussblock IEND ist nicht leer."},
      {"zweiter Bildkopf", png_mit(0, 8, block("IHDR", std::string(13, '\0'))), "Der Bildkopf steht doppelt."},
      {"Blockname mit Steuerzeichen", png_mit(0, 8, block(std::string("a\x01\x02z", 4), "")),
       "Der Blockname ist ungültig: Ein Blockname besteht aus vier Buchstaben."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    auto bild = bild_oeffnen(f.bytes);
    ASSERT_FALSE(bild);
    EXPECT_EQ(bild.error(), "Die PNG-Datei ist beschädigt: " + f.fehler);
    EXPECT_EQ(farben_aus_bild(f.bytes).error(), "Bild nicht lesbar: " + bild.error());
  }
  // What the format allows: a palette in a colour image of type 2 and 3, an unknown ancillary
  // chunk anywhere.
  for (const std::string& gut : {png_mit(3, 8, palette), png_mit(2, 8, palette), png_mit(3, 1, block("PLTE", std::string(6, '\0'))),
                                 png_mit(0, 8, block("zzZz", "frei"), block("tEXt", "a\0b"))}) {
    EXPECT_TRUE(png_bloecke_pruefen(gut)) << png_bloecke_pruefen(gut).error();
    EXPECT_TRUE(dekodiert(gut));
  }
}

// The library refuses the fuzz PNGs on its own too; what it says is never empty and opens with
// a German sentence, its warnings included, and a refusal it gives no words for says so.
TEST(Bildpruefung, AblehnungDerBibliothekMitGrund) {
  vips_starten();
  const std::string einleitung = "Die Bildbibliothek lehnt das Bild ab: ";
  for (const char* name : {"png_pruefung-1.bin", "png_pruefung-2.bin", "png_pruefung-3.bin", "png_pruefung-4.bin"}) {
    SCOPED_TRACE(name);
    const std::string png = fixture(name);
    vips_error_clear();
    VipsImage* bild = vips_image_new_from_buffer(png.data(), png.size(), "", "fail_on", VIPS_FAIL_ON_TRUNCATED, nullptr);
    VipsImage* speicher = bild ? vips_image_copy_memory(bild) : nullptr;
    EXPECT_EQ(speicher, nullptr);
    const std::string grund = vips_fehler();
    EXPECT_TRUE(grund.starts_with(einleitung) && grund.size() > einleitung.size()) << grund;
    for (VipsImage* b : {bild, speicher})
      if (b) g_object_unref(b);
  }
  g_log("VIPS", G_LOG_LEVEL_WARNING, "%s", "libpng warning: etwas");
  EXPECT_EQ(vips_fehler(), einleitung + "libpng warning: etwas");
  EXPECT_EQ(vips_fehler(), "Die Bildbibliothek lehnt das Bild ab, ohne einen Grund zu nennen.");
}

// Every file the library reads as a GIF passes the canvas guard ("GIF88a" too), and the guard
// counts the canvas and the decoded image beside it: a 57-byte GIF whose canvas alone would fit
// the limit is refused at once.
TEST(Bildpruefung, GifLeinwandJederFassung) {
  struct Fall {
    const char* datei;
    const char* fehler;
  };
  for (const Fall& f : {Fall{"gif_leinwand-2.bin", "10553 × 16425 Pixel brauchen entpackt mehr als 512 MiB"},
                        Fall{"gif_leinwand-1.bin", "10002 × 10100 Pixel brauchen entpackt mehr als 512 MiB"}}) {
    SCOPED_TRACE(f.datei);
    const std::string gif = fixture(f.datei);
    ASSERT_TRUE(gif_leinwand(gif));
    const auto beginn = std::chrono::steady_clock::now();
    auto bild = bild_oeffnen(gif);
    auto vorschlag = farben_aus_bild(gif);
    EXPECT_LT(std::chrono::steady_clock::now() - beginn, std::chrono::seconds(1));
    ASSERT_FALSE(bild);
    EXPECT_EQ(bild.error(), f.fehler);
    EXPECT_EQ(vorschlag.error(), std::string("Bild nicht lesbar: ") + f.fehler);
  }
  std::string klein = fixture("gif_leinwand-1.bin");
  klein[22] = klein[23] = klein[24] = klein[25] = 0;  // the frame at the screen's corner
  ASSERT_EQ(gif_leinwand(klein)->breite, 2u);
  klein[4] = '8';
  EXPECT_TRUE(gif_leinwand(klein));
}
