/*
 * Decodes a figure, reduces it to one 8-bit grey band, with alpha where the target keeps it, and
 * encodes it again. The target format comes from the name alone, so PNG content under a ".jpg"
 * name leaves as a JPEG. Each step hands its error text on to the caller.
 */
#include "satz/buchbau/pdf/graustufen.hpp"

#include <vips/vips.h>

#include "satz/buchbau/pdf/bildkodierung.hpp"

namespace satz {

namespace {

std::expected<kern::VipsBild, std::string> luminanz(VipsImage* bild, bool alpha_behalten) {
  VipsImage* aus = nullptr;
  if (vips_colourspace(bild, &aus, VIPS_INTERPRETATION_sRGB, nullptr) != 0) return std::unexpected(kern::vips_fehler());
  // Each result gets an owner before the next call reuses `aus`, so an early return leaks no
  // image.
  kern::VipsBild rgb(aus);
  if (vips_colourspace(rgb.get(), &aus, VIPS_INTERPRETATION_B_W, nullptr) != 0) return std::unexpected(kern::vips_fehler());
  kern::VipsBild grau(aus);
  if (vips_cast_uchar(grau.get(), &aus, nullptr) != 0) return std::unexpected(kern::vips_fehler());
  grau = kern::VipsBild(aus);
  if (alpha_behalten || !vips_image_hasalpha(grau.get())) return grau;
  // Band 0 is the luminance; dropping the rest leaves bild_kodieren no alpha to flatten for a
  // JPEG.
  if (vips_extract_band(grau.get(), &aus, 0, "n", 1, nullptr) != 0) return std::unexpected(kern::vips_fehler());
  return kern::VipsBild(aus);
}

}  // namespace

std::expected<Bildbytes, std::string> bild_in_graustufen(std::span<const std::uint8_t> bytes, std::string_view name) {
  const Bildformat ziel = format_nach_name(name);
  auto bild = bild_dekodieren(bytes);
  if (!bild) return std::unexpected(bild.error());
  // Checked after decoding, so content that cannot be decoded reports the library's error even
  // under a name that would be refused.
  if (ziel != Bildformat::Jpeg && ziel != Bildformat::Png && ziel != Bildformat::Gif) {
    return std::unexpected("nur PNG, JPEG und GIF werden umgerechnet");
  }
  auto grau = luminanz(bild->get(), ziel != Bildformat::Jpeg);
  if (!grau) return std::unexpected(grau.error());
  return bild_kodieren(grau->get(), ziel);
}

}  // namespace satz
