/*
 * Follows an ISBN from the typed text to the Typst lines of a cover's barcode field. The text is
 * checked and reduced to digits, the digits become a row of modules, and portal, switch and ISBN
 * decide between no field, a white field and a printed code. The expected strings are exact, so a
 * change in rounding or number format fails here too.
 */
#include "satz/buchbau/barcode.hpp"

#include <gtest/gtest.h>

using namespace satz;

TEST(Isbn, GueltigeUndUngueltigeTexte) {
  EXPECT_TRUE(isbn_pruefen("978-3-16-148410-0"));
  EXPECT_TRUE(isbn_pruefen(" 978 3 16 148410 0"));
  EXPECT_TRUE(isbn_pruefen("9791234567896"));
  // 4006381333931 has a correct check digit but neither prefix, 978 or 979. Spaces and hyphens may
  // separate digits, a tab or a dot may not.
  for (const char* falsch : {"978-3-16-148410-1", "4006381333931", "978\t3161484100", "978.3161484100", "316148410X",
                             "3161484100", ""})
    EXPECT_FALSE(isbn_pruefen(falsch)) << falsch;
}

TEST(Ean13, MusterDerBeispielIsbn) {
  auto ziffern = isbn_pruefen("9783161484100");
  ASSERT_TRUE(ziffern);
  const auto module = ean13_balken(*ziffern);
  std::string text;
  for (int m : module) text += static_cast<char>('0' + m);
  // Leading 9: parity LGGLGL for the digits 7 8 3 1 6 1, then 4 8 4 1 0 0 in R.
  EXPECT_EQ(text,
            "101" "0111011" "0001001" "0100001" "0011001" "0000101" "0011001" "01010"
            "1011100" "1001000" "1011100" "1100110" "1110010" "1110010" "101");
  // A G code is the L code inverted and read backwards: 0001101, 1110010, 0100111.
  EXPECT_EQ(ean_g_code("0001101"), "0100111");
}

TEST(Barcodefeld, NachPortalUndIsbn) {
  EXPECT_EQ(barcode_feld("Tolino Media", false, "9783161484100"), Barcodefeld(BarcodeKein{}));
  EXPECT_EQ(barcode_feld("tolino", true, std::nullopt), Barcodefeld(BarcodeWeiss{33.4f, 18.1f, 16.0f}));
  EXPECT_EQ(barcode_feld("Amazon KDP", true, "9783161484100"), Barcodefeld(BarcodeWeiss{50.8f, 30.5f, 8.0f}));
  auto ean = barcode_feld("Tolino Media", true, " 978-3-16-148410-0 ");
  ASSERT_TRUE(std::holds_alternative<BarcodeEan13>(ean));
  EXPECT_EQ(std::get<BarcodeEan13>(ean).text, "978-3-16-148410-0");
}

TEST(Barcodefeld, TypstZeilen) {
  EXPECT_EQ(barcode_typst(BarcodeKein{}, 3, 190, 270), "");
  // The distance from the right and lower edge is 8.0 - 3.2 = 4.8, so dx = 190 - 50.8 - 4.8 =
  // 134.4.
  EXPECT_EQ(barcode_typst(BarcodeWeiss{50.8f, 30.5f, 8.0f}, 3.2f, 190, 270),
            "#place(top + left, dx: 134.400mm, dy: 234.700mm, rect(width: 50.800mm, height: 30.500mm, fill: white))\n");
  const std::string box = barcode_typst(barcode_feld("Tolino", true, "9783161484100"), 3, 190, 270);
  // One module is 33.4 / 113 = 0.296 mm wide, and the first bar follows 11 empty modules, at 3.251
  // mm.
  EXPECT_TRUE(box.starts_with("#place(top + left, dx: 143.600mm, dy: 238.900mm, box(width: 33.400mm, height: 18.100mm, fill: white, {\n"
                              "  set text(font: mono, size: 6pt, fill: black, top-edge: \"ascender\", bottom-edge: \"descender\")\n"
                              "  place(top + center, dy: 0.7mm, [ISBN 9783161484100])\n"
                              "  place(top + left, dx: 3.251mm, dy: 3.600mm, rect(width: 0.296mm, height: 11.300mm, fill: black, stroke: none))\n"))
      << box;
  EXPECT_NE(box.find("  place(top + left, dx: 0.591mm, dy: 15.100mm, [9])\n"), std::string::npos);
  EXPECT_NE(box.find("align(center, [783161])"), std::string::npos);
  EXPECT_TRUE(box.ends_with("align(center, [484100])))\n}))\n"));
}
