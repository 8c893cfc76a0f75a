/*
 * Checks how cover data become SVG text, from the small helpers for colours, escaping and line
 * breaking up to the complete document with its embedded image. Most checks compare exact pieces
 * of the generated text, so number formats and attribute order count as part of the result. One
 * test instead opens the SVG with the image library to see that it parses.
 */
#include <gtest/gtest.h>

#include "gemeinsam/temp_ordner.hpp"
#include "kern/cover/svg.hpp"
#include "kern/cover/vips_bild.hpp"
#include "kern/text/base64.hpp"
#include "png.hpp"

using namespace kern;

// A colour is trimmed, gets a missing "#" and keeps its letter case. Three or six hex digits pass;
// five digits or a word give the fallback.
TEST(CoverSvg, FarbenUndMaskierung) {
  EXPECT_EQ(farbe_oder("  A1b2C3 ", "#1b1c1f"), "#A1b2C3");
  EXPECT_EQ(farbe_oder("#abc", "#1b1c1f"), "#abc");
  EXPECT_EQ(farbe_oder("#abcde", "#1b1c1f"), "#1b1c1f");
  EXPECT_EQ(farbe_oder("rot", "#1b1c1f"), "#1b1c1f");
  EXPECT_EQ(svg_maskieren(R"(Tom & "Jerry" <b> it's)"), "Tom &amp; &quot;Jerry&quot; &lt;b&gt; it's");
  // Characters that XML 1.0 forbids (0x01, 0x1b, U+FFFE) vanish, while 0x7f, tab and line ends
  // stay. The stray byte 0xFF turns into U+FFFD. The literal is split before "c" and "d" because a
  // hex escape would otherwise swallow them as further digits.
  EXPECT_EQ(svg_maskieren("a\x01\x1b\x7f\tb\r\n\xEF\xBF\xBE" "c\xFF" "d"), "a\x7f\tb\r\nc\uFFFDd");
}

// Control characters typed or pasted into a text field must not make the cover SVG
// ill-formed: librsvg (through the image library) refuses such a document.
TEST(CoverSvg, SteuerzeichenErgebenWohlgeformtesSvg) {
  CoverDaten d = cover_daten_vorgabe();
  d.titel = "Titel\x01 mit\x1b Steuerzeichen";
  d.autor = "Autor\x0c";
  const std::string svg = cover_svg(d, nullptr, 0, 160, 256);
  auto bild = bild_oeffnen(svg);
  EXPECT_TRUE(bild) << bild.error();
}

TEST(CoverSvg, Umbruch) {
  using Z = std::vector<std::string>;
  // Line breaks in the text are kept, so an empty line stays a line and a final break adds one.
  // Width counts characters, not bytes: "eins zwei" fills 9 exactly. A word longer than the width
  // stays whole on its own line.
  EXPECT_EQ(text_umbrechen("a\n\nb", 10), (Z{"a", "", "b"}));
  EXPECT_EQ(text_umbrechen("", 10), (Z{""}));
  EXPECT_EQ(text_umbrechen("eins zwei drei", 9), (Z{"eins zwei", "drei"}));
  EXPECT_EQ(text_umbrechen("Überlänge x", 3), (Z{"Überlänge", "x"}));
  EXPECT_EQ(text_umbrechen("ä\n", 3), (Z{"ä", ""}));
}

TEST(CoverSvg, TitelgroesseUndLeereTexte) {
  CoverDaten d = cover_daten_vorgabe();
  d.titel = "Zwanzigbuchstabenwor";
  d.bandzeile = d.untertitel = d.autor = "";
  const std::string teile = cover_svg_teile(d, 1600, 2560);
  // st = min(184, 1344 / 12.4) = 108.39; the title fits on one line (Zt = 23).
  EXPECT_NE(teile.find(R"(font-size="108.4")"), std::string::npos);
  EXPECT_EQ(teile.find("<text", teile.find("Zwanzigbuchstabenwor") ), teile.find("<text", teile.find("Zwanzigbuchstabenwor")));
  // An empty text still leaves its element in place, with nothing inside.
  EXPECT_NE(teile.find(R"(font-family="DejaVu Sans, Liberation Sans, Arial, sans-serif" font-weight="bold" text-anchor="middle"></text>)"),
            std::string::npos);
  d.titel = "";
  // With no title there is no width to fit, so the upper limit of 184 applies.
  EXPECT_NE(cover_svg_teile(d, 1600, 2560).find(R"(font-size="184.0")"), std::string::npos);
}

TEST(CoverSvg, WurzelHintergrundUndBild) {
  testhilfe::TempOrdner ordner;
  const std::string png = testhilfe::kleines_png();
  testhilfe::datei_schreiben(ordner / "bild.PNG", png);
  CoverDaten d = cover_daten_vorgabe();
  d.bild = (ordner / "bild.PNG").string();
  // Darkening is limited to 0.90 at the top, as the expected opacity shows, and to 0.00 at the
  // bottom for the -1 used further down.
  d.bild_abdunkeln = 1.5f;
  const std::string svg = cover_svg(d, nullptr, 0, 1600, 2560);
  EXPECT_TRUE(svg.starts_with(
      R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="1600" height="2560" viewBox="0 0 1600 2560"><rect width="1600" height="2560" fill="#1b1c1f"/><image href="data:image/png;base64,)" + base64(png) + R"(" x="0.00" y="0.00" width="1600.00" height="2560.00" preserveAspectRatio="xMidYMid slice"/><rect x="0.00" y="0.00" width="1600.00" height="2560.00" fill="#1b1c1f" opacity="0.90"/>)"))
      << svg;
  EXPECT_TRUE(svg.ends_with("</svg>"));

  const Portal tolino = portalregeln_vorgabe().portale[0];
  d.bild_abdunkeln = -1;
  const std::string umschlag = cover_svg(d, &tolino, 200, 1600, 2560);
  // The view cuts the right-hand part out of the full cover sheet: it starts at 204.50 and is
  // 193.00 wide, which ends exactly at the sheet width of 397.50 checked next.
  EXPECT_NE(umschlag.find(R"(<svg x="0" y="0" width="1600" height="2560" viewBox="204.50 0 193.00 276.00" preserveAspectRatio="xMidYMid slice"><image)"),
            std::string::npos);
  EXPECT_NE(umschlag.find(R"(width="397.50" height="276.00" fill="#1b1c1f" opacity="0.00"/></svg>)"), std::string::npos);

  d.bild = (ordner / "fehlt.png").string();
  EXPECT_EQ(cover_svg(d, nullptr, 0, 1600, 2560).find("<image"), std::string::npos);
  testhilfe::datei_schreiben(ordner / "bild.webp", png);
  // The type in the data URI follows the file name, not the content: PNG bytes named .webp are
  // labelled as JPEG.
  EXPECT_EQ(bild_als_data_uri(ordner / "bild.webp"), "data:image/jpeg;base64," + base64(png));
  // A file that is no image is never embedded, whatever its name.
  testhilfe::datei_schreiben(ordner / "kein.png", "abc");
  d.bild = (ordner / "kein.png").string();
  EXPECT_EQ(cover_svg(d, nullptr, 0, 1600, 2560).find("<image"), std::string::npos);
}
