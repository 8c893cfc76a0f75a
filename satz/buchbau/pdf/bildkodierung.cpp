/*
 * Decodes and encodes images through libvips. Decoding checks the header, then loads all pixels
 * into memory, so the image handed back no longer depends on the input bytes. Encoding chooses the
 * writer by format and copies the result out of the library's buffer. Failures come back as the
 * library's error text.
 */
#include "satz/buchbau/pdf/bildkodierung.hpp"

#include <vips/vips.h>

namespace satz {

namespace {

std::unexpected<std::string> fehler() { return std::unexpected(kern::vips_fehler()); }

// Always gives the caller a reference of its own. An image without alpha is not copied; its count
// is raised, so that releasing the result leaves the original intact.
std::expected<kern::VipsBild, std::string> ohne_alpha(VipsImage* bild) {
  VipsImage* aus = nullptr;
  if (!vips_image_hasalpha(bild)) {
    g_object_ref(bild);
    return kern::VipsBild(bild);
  }
  // One value serves for all colour bands. The array is released after the call on success and
  // failure alike, hence the check only afterwards.
  VipsArrayDouble* weiss = vips_array_double_newv(1, 255.0);
  int ergebnis = vips_flatten(bild, &aus, "background", weiss, nullptr);
  vips_area_unref(VIPS_AREA(weiss));
  if (ergebnis != 0) return fehler();
  return kern::VipsBild(aus);
}

}  // namespace

std::expected<kern::VipsBild, std::string> bild_dekodieren(std::span<const std::uint8_t> bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // The header alone first: it tells an image too large or damaged to decode before any pixel
  // is.
  if (auto kopf = kern::bild_oeffnen(text); !kopf) return std::unexpected(kopf.error());
  // By default the loader tolerates a truncated file; this setting turns it into an error.
  kern::VipsBild bild(vips_image_new_from_buffer(bytes.data(), bytes.size(), "", "fail_on", VIPS_FAIL_ON_TRUNCATED,
                                                 nullptr));
  if (!bild.get()) return fehler();
  // Decoding into memory reads every pixel, and later steps do not decode again.
  kern::VipsBild geladen(vips_image_copy_memory(bild.get()));
  if (!geladen.get()) return fehler();
  return geladen;
}

std::expected<Bildbytes, std::string> bild_kodieren(VipsImage* bild, Bildformat format) {
  void* puffer = nullptr;
  std::size_t laenge = 0;
  int ergebnis = -1;
  switch (format) {
    case Bildformat::Png: ergebnis = vips_pngsave_buffer(bild, &puffer, &laenge, nullptr); break;
    case Bildformat::Gif: ergebnis = vips_gifsave_buffer(bild, &puffer, &laenge, nullptr); break;
    case Bildformat::Webp: ergebnis = vips_webpsave_buffer(bild, &puffer, &laenge, nullptr); break;
    // JPEG has no transparency, so transparent parts are laid on white before saving.
    case Bildformat::Jpeg: {
      auto flach = ohne_alpha(bild);
      if (!flach) return std::unexpected(flach.error());
      ergebnis = vips_jpegsave_buffer(flach->get(), &puffer, &laenge, "Q", 75, nullptr);
      break;
    }
    // SVG, PDF and an unknown format end here, before any buffer exists.
    default: return std::unexpected("kein Rasterformat");
  }
  if (ergebnis != 0) return fehler();
  // The buffer belongs to GLib, so the bytes are copied and it is freed with g_free.
  Bildbytes bytes(static_cast<std::uint8_t*>(puffer), static_cast<std::uint8_t*>(puffer) + laenge);
  g_free(puffer);
  return bytes;
}

// Draws at three times the nominal size, so a width of 100 becomes 300 pixels. The loader does not
// copy the text, which must therefore outlive the returned image.
std::expected<kern::VipsBild, std::string> svg_zeichnen(std::string_view svg) {
  kern::vips_starten();
  // Cleared first, so that an error reported below does not carry text from an earlier call.
  vips_error_clear();
  VipsImage* aus = nullptr;
  if (vips_svgload_buffer(const_cast<char*>(svg.data()), svg.size(), &aus, "scale", 3.0, nullptr) != 0) return fehler();
  return kern::VipsBild(aus);
}

}  // namespace satz
