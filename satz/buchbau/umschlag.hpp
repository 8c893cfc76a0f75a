#pragma once
// The print cover: one page with back, spine and front side by side and bleed on the outer
// edges. The pieces are gathered (umschlag_svg), written as Typst source
// (umschlag_typst_quelle) and compiled (umschlag_setzen); the source itself shrinks the back
// text until it fits and reports its sizes as metadata labelled "fit".
#include <cstdint>
#include <expected>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "kern/cover/daten.hpp"
#include "satz/buchbau/barcode.hpp"
#include "satz/buchbau/klappentext.hpp"
#include "satz/welt.hpp"

namespace satz {

// Sizes in mm. The back with its left bleed covers x = 0 … beschnitt + breite, the spine
// follows, then the front with its right bleed.
struct Umschlaggeometrie {
  float gesamt_breite = 0;
  float gesamt_hoehe = 0;
  float ruecken_breite = 0;
  float beschnitt = 0;
  float breite = 0;
  float hoehe = 0;
};

struct Umschlagfarben {
  std::string grund;
  std::string text;
  std::string akzent;
  std::string rueckseite;
  std::string ruecken;
  std::string rueckseite_kasten;
  float rueckseite_kasten_deckkraft = 0;
  std::string ruecken_kasten;
  float ruecken_kasten_deckkraft = 0;
};

// What the spine and the barcode area show; the portal name chooses the barcode area.
struct Umschlagangaben {
  std::uint64_t seiten = 0;
  std::string autor;
  std::string ruecken_titel;
  std::string band_ruecken;
  std::string portal;
  std::optional<std::string> isbn;
};

struct Umschlagteile {
  Umschlagfarben farben;
  std::optional<Bytes> fertiges_cover;
  std::optional<Bytes> bild_daten;
  float abdunkeln = 0;
  float ausrichtung = 0.5f;
  bool nur_vorderseite = false;
  std::optional<std::string> titel_svg;
  Barcodefeld barcode;
  Klappentext klappentext;
  std::string autor;
  std::string ruecken_titel;
  std::string band_ruecken;
  Umschlaggeometrie geometrie;
  std::uint64_t seiten = 0;
  float schrift_pt = 0;
  bool schrift_auto = true;
};

struct Umschlagquelle {
  std::string text;
  std::map<std::string, Bytes> dateien;
};

struct Umschlagsatz {
  std::vector<std::string> hinweise;   // compile warnings, at most ten
  std::vector<std::string> warnungen;  // the print-cover step's own
  float pt = 0;
  float start = 0;
  float ueber_mm = 0;
  float natuerlich = 0;
  float hoch = 0;
  bool passt = true;
  std::optional<Bytes> pdf;
  std::optional<Seitenbild> bild;
};

// A picture above this many pixels is refused: a mistyped page count would ask for a cover
// kilometres wide.
inline constexpr double umschlag_pixel_hoechstens = 100e6;

Umschlagfarben umschlag_farben(const kern::CoverDaten& daten);

// Never fails: an image that cannot be read is left out.
Umschlagteile umschlag_svg(const kern::CoverDaten& daten, const std::filesystem::path& band_ordner,
                           const Umschlaggeometrie& geometrie, const Klappentext& klappentext,
                           const Umschlagangaben& angaben);

Umschlagquelle umschlag_typst_quelle(const Umschlagteile& teile);

// The picture, when asked for, is `pixel_breite` pixels wide.
std::expected<Umschlagsatz, std::string> umschlag_setzen(const Umschlagteile& teile, bool pdf_gewuenscht,
                                                         bool bild_gewuenscht, std::uint32_t pixel_breite);

// The start size of the back text: 11 below 6 pt (or not a number), else at most 20.
float startgroesse(float schrift_pt);

// "#" and eight hex digits: the colour (three digits doubled) and the opacity as alpha.
std::string farbe_mit_deckkraft(std::string_view farbe, float deckkraft);

// An image that fills a box of BW × BH mm and is cropped; `ausrichtung` 0 left … 1 right.
std::string bild_platzieren(float box_breite, float box_hoehe, float ausrichtung, std::string_view datei,
                            std::uint32_t breite_px, std::uint32_t hoehe_px);

std::string fusszeile_typst(std::string_view zeile, bool erste, std::uint64_t seiten);

}  // namespace satz
