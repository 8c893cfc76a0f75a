#pragma once
// The ISBN-13 test, the EAN-13 module pattern and the barcode area of a print cover's back.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace satz {

using IsbnZiffern = std::array<int, 13>;

// The digit values of a text; spaces and hyphens are skipped, any other character gives none.
std::optional<std::string> isbn_ziffern(std::string_view text);
std::optional<IsbnZiffern> isbn_pruefen(std::string_view text);
std::array<int, 95> ean13_balken(const IsbnZiffern& ziffern);

struct BarcodeKein {
  bool operator==(const BarcodeKein&) const = default;
};
struct BarcodeWeiss {
  float breite, hoehe, rand;
  bool operator==(const BarcodeWeiss&) const = default;
};
struct BarcodeEan13 {
  std::string text;
  float breite, hoehe, rand;
  IsbnZiffern ziffern;
  bool operator==(const BarcodeEan13&) const = default;
};
using Barcodefeld = std::variant<BarcodeKein, BarcodeWeiss, BarcodeEan13>;

Barcodefeld barcode_feld(std::string_view portal_name, bool barcode, const std::optional<std::string>& isbn);

// The Typst lines that draw the area at the bottom right of the back cover: bleed B, trim
// width b of one cover side and trim height h, all in mm.
std::string barcode_typst(const Barcodefeld& feld, float beschnitt, float seite_breite, float seite_hoehe);

// A pattern text of "0" and "1" as module values; the G pattern of a digit from its L pattern.
std::vector<int> ean_muster(std::string_view muster);
std::string ean_g_code(std::string_view l_muster);

}  // namespace satz
