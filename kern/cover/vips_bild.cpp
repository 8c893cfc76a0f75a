#include "kern/cover/vips_bild.hpp"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <optional>
#include <utility>

#include <fmt/format.h>
#include <vips/vips.h>

#include "kern/cover/bildpruefung.hpp"

namespace kern {

void vips_starten() {
  static std::once_flag einmal;
  std::call_once(einmal, [] { VIPS_INIT("zandorel"); });
}

VipsBild& VipsBild::operator=(VipsBild&& anderes) noexcept {
  std::swap(bild_, anderes.bild_);
  return *this;
}

VipsBild::~VipsBild() {
  if (bild_) g_object_unref(bild_);
}

namespace {

struct Entpackt {
  std::uint64_t breite, hoehe, bytes;
};

// What decoding the image would hold in memory. A GIF's decoder paints each frame on an RGBA
// canvas that grows to hold the frame, whatever logical screen the header states.
Entpackt entpackt(VipsImage* bild, std::string_view bytes) {
  Entpackt e{std::uint64_t(vips_image_get_width(bild)), std::uint64_t(vips_image_get_height(bild)),
             std::uint64_t(VIPS_IMAGE_SIZEOF_IMAGE(bild))};
  if (auto leinwand = gif_leinwand(bytes)) {
    e.breite = std::max<std::uint64_t>(e.breite, leinwand->breite);
    e.hoehe = std::max<std::uint64_t>(e.hoehe, leinwand->hoehe);
    e.bytes = std::max(e.bytes, e.breite * e.hoehe * 4);
  }
  return e;
}

}  // namespace

std::expected<VipsBild, std::string> bild_oeffnen(std::string_view bytes) {
  vips_starten();
  // The library keeps one error buffer for the process, and decodes that succeed may leave text
  // in it: none of that belongs to this image's error.
  vips_error_clear();
  std::optional<Pngkopf> png;
  if (ist_png(bytes)) {
    auto kopf = png_bloecke_pruefen(bytes);
    if (!kopf) return std::unexpected(kopf.error());
    png = *kopf;
  }
  VipsBild bild(vips_image_new_from_buffer(bytes.data(), bytes.size(), "", nullptr));
  if (!bild.get()) return std::unexpected(vips_fehler());
  // A small file may claim a huge image (a PNG of one colour packs 24,000 × 24,000 pixels
  // into 300 KB); decoding it would take minutes and more memory than the limit allows.
  const Entpackt e = entpackt(bild.get(), bytes);
  if (e.bytes > dekodieren_bytes_hoechstens)
    return std::unexpected(fmt::format("{} × {} Pixel brauchen entpackt mehr als 512 MiB", e.breite, e.hoehe));
  // Whether the library fails a damaged PNG depends on which of its threads meets the damage
  // first; checked here, every reader decides the same way every time.
  if (png) {
    if (auto daten = png_bilddaten_pruefen(bytes, *png); !daten) return std::unexpected(daten.error());
  }
  return bild;
}

std::string vips_fehler() {
  std::string text = vips_error_buffer();
  vips_error_clear();
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace kern
