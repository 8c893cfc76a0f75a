/*
 * Opens a PDF held in memory with poppler and either counts its pages or draws them into RGBA
 * buffers. Both entry points take the same process-wide lock first and keep it until their
 * document is destroyed, because locals are destroyed in reverse order. Rendering goes page by
 * page through one renderer, and umwandeln copies the pixels out, so the results do not depend on
 * poppler's objects.
 */
#include "plattform/typst_dienst/seitenbilder.hpp"

#include <algorithm>
#include <memory>
#include <mutex>

#include <fmt/format.h>
#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

namespace typst_dienst {

namespace {

// poppler keeps process-wide state; one render at a time.
std::mutex& poppler_sperre() {
  static std::mutex sperre;
  return sperre;
}

// Replaces poppler's default handler, which prints its messages to standard error.
void poppler_meldungen_schlucken(const std::string&, void*) {}

// poppler's ARGB32 is a native-endian 32-bit word per pixel, already premultiplied.
Seitenbild umwandeln(const poppler::image& bild) {
  Seitenbild ergebnis;
  ergebnis.breite = static_cast<std::uint32_t>(bild.width());
  ergebnis.hoehe = static_cast<std::uint32_t>(bild.height());
  // Widening to size_t first keeps the product from wrapping at 32 bits.
  ergebnis.pixel.resize(std::size_t{ergebnis.breite} * ergebnis.hoehe * 4);
  const char* daten = bild.const_data();
  std::uint8_t* ziel = ergebnis.pixel.data();
  for (std::uint32_t y = 0; y < ergebnis.hoehe; ++y) {
    // Rows are found through bytes_per_row, as a row may be longer than width times 4.
    auto* zeile = reinterpret_cast<const std::uint32_t*>(daten + std::size_t{y} * bild.bytes_per_row());
    for (std::uint32_t x = 0; x < ergebnis.breite; ++x) {
      // Shifts take the channels by value, whatever the byte order: 0x80402010 is written as 40 20
      // 10 80, alpha last.
      std::uint32_t argb = zeile[x];
      *ziel++ = static_cast<std::uint8_t>(argb >> 16);
      *ziel++ = static_cast<std::uint8_t>(argb >> 8);
      *ziel++ = static_cast<std::uint8_t>(argb);
      *ziel++ = static_cast<std::uint8_t>(argb >> 24);
    }
  }
  return ergebnis;
}

// poppler reads from the given bytes without copying them, so they must outlive the document. The
// result is null when the data cannot be opened.
std::unique_ptr<poppler::document> oeffnen(std::span<const std::uint8_t> pdf) {
  poppler::set_debug_error_function(poppler_meldungen_schlucken, nullptr);
  return std::unique_ptr<poppler::document>(
      poppler::document::load_from_raw_data(reinterpret_cast<const char*>(pdf.data()), static_cast<int>(pdf.size())));
}

}  // namespace

std::optional<std::uint32_t> pdf_seitenzahl(std::span<const std::uint8_t> pdf) {
  std::lock_guard sperre(poppler_sperre());
  auto dokument = oeffnen(pdf);
  // A document still locked by a password counts as not readable.
  if (!dokument || dokument->is_locked()) return std::nullopt;
  return static_cast<std::uint32_t>(std::max(dokument->pages(), 0));
}

std::expected<std::vector<Seitenbild>, std::string> seiten_rendern(std::span<const std::uint8_t> pdf,
                                                                   std::uint32_t hoechstens, float pixel_pro_punkt) {
  std::lock_guard sperre(poppler_sperre());
  auto dokument = oeffnen(pdf);
  if (!dokument) return std::unexpected("Das PDF ließ sich nicht zum Anzeigen öffnen.");
  poppler::page_renderer renderer;
  renderer.set_render_hints(poppler::page_renderer::antialiasing | poppler::page_renderer::text_antialiasing |
                            poppler::page_renderer::text_hinting);
  renderer.set_image_format(poppler::image::format_argb32);
  // A PDF point is 1/72 inch, so 2 pixels per point give 144 dpi.
  double dpi = 72.0 * pixel_pro_punkt;
  std::vector<Seitenbild> bilder;
  // Capping hoechstens at 2^20 before the cast keeps it a positive int; a page count of zero or
  // less gives an empty list.
  int anzahl = std::min<int>(dokument->pages(), static_cast<int>(std::min<std::uint32_t>(hoechstens, 1u << 20)));
  for (int i = 0; i < anzahl; ++i) {
    std::unique_ptr<poppler::page> seite(dokument->create_page(i));
    // One failing page fails the whole call, and the pages drawn before it are dropped. The
    // message counts pages from 1, poppler from 0.
    if (!seite) return std::unexpected(fmt::format("Seite {} des PDFs ließ sich nicht lesen.", i + 1));
    poppler::image bild = renderer.render_page(seite.get(), dpi, dpi);
    if (!bild.is_valid()) return std::unexpected(fmt::format("Seite {} ließ sich nicht als Bild zeichnen.", i + 1));
    bilder.push_back(umwandeln(bild));
  }
  return bilder;
}

}  // namespace typst_dienst
