/*
 * Makes two shop images from a cover file with libvips: a PNG of 1700 × 2400 and a JPEG of 1600 ×
 * 2560, both RGB at 300 dpi. Both paths read the file into memory, bring it to 8-bit RGB, fit it
 * to a canvas, encode it in memory and write the result. The PNG shows the whole cover, while the
 * JPEG fills the width and may cut the bottom. Since libvips computes pixels on demand, much of
 * the work happens only in the save call.
 */
#include "satz/buchbau/pakete/shop_cover.hpp"

#include <vips/vips.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "kern/io/datei.hpp"
#include "kern/cover/vips_bild.hpp"
#include "satz/buchbau/ausgabedatei.hpp"

namespace satz {

namespace fs = std::filesystem;

namespace {

// The width stands a second time as 1600.0f in skalierte_hoehe and has to change together with it.
constexpr int breite = 1600;
constexpr int hoehe = 2560;

using Bild = kern::VipsBild;

// Height at full canvas width with proportions kept: 800 × 1200 becomes 1600 × 2400. A result of 0
// tells the caller that the image cannot be used.
std::uint32_t skalierte_hoehe(int w, int h) {
  float wert = std::round(1600.0f / static_cast<float>(w) * static_cast<float>(h));
  // Written as a negation so that NaN ends here too. Very flat images also do: 4000 × 1 gives 0.4,
  // rounded to 0.
  if (!(wert > 0)) return 0;
  // Converting a float beyond the integer range is undefined, so large values and infinity are
  // capped first.
  if (wert >= static_cast<float>(std::numeric_limits<std::uint32_t>::max())) return std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(wert);
}

// Eight-bit RGB; an alpha channel is dropped, not composited.
bool als_rgb(Bild& bild) {
  // Each step wraps its output in bild before the next, so aus can be reused.
  VipsImage* aus = nullptr;
  if (vips_colourspace(bild.get(), &aus, VIPS_INTERPRETATION_sRGB, nullptr) != 0) return false;
  bild = Bild(aus);
  if (vips_cast_uchar(bild.get(), &aus, nullptr) != 0) return false;
  bild = Bild(aus);
  // Comes after the colour conversion because a grey image has a single band until then, and
  // taking three would fail.
  if (vips_extract_band(bild.get(), &aus, 0, "n", 3, nullptr) != 0) return false;
  bild = Bild(aus);
  return true;
}

bool auf_breite(Bild& bild, std::uint32_t neue_hoehe) {
  int w = vips_image_get_width(bild.get()), h = vips_image_get_height(bild.get());
  // An image that already fits is not resampled, which would only soften it.
  if (w == breite && neue_hoehe == static_cast<std::uint32_t>(h)) return true;
  VipsImage* aus = nullptr;
  // The two factors differ slightly because the height is rounded: 1000 × 1601 is scaled by 1.6
  // across but by 2562 / 1601 down, to hit the whole pixel.
  double waagrecht = static_cast<double>(breite) / w;
  double senkrecht = static_cast<double>(neue_hoehe) / h;
  if (vips_resize(bild.get(), &aus, waagrecht, "vscale", senkrecht, "kernel", VIPS_KERNEL_LANCZOS3, nullptr) != 0)
    return false;
  bild = Bild(aus);
  return true;
}

// The whole canvas is the canvas colour where the image does not reach, above and below alike.
bool auf_leinwand(Bild& bild, std::uint32_t bildhoehe) {
  // A height of 2400 leaves 80 pixels above and below. A taller image starts at 0, so its top is
  // kept and the surplus is cut at the bottom.
  int y0 = bildhoehe < static_cast<std::uint32_t>(hoehe) ? (hoehe - static_cast<int>(bildhoehe)) / 2 : 0;
  double grund[3] = {0x0B, 0x11, 0x20};
  VipsArrayDouble* hintergrund = vips_array_double_new(grund, 3);
  VipsImage* aus = nullptr;
  int fehler = vips_embed(bild.get(), &aus, 0, y0, breite, hoehe, "extend", VIPS_EXTEND_BACKGROUND, "background",
                          hintergrund, nullptr);
  // Released before the error check, so both outcomes free the colour array.
  vips_area_unref(VIPS_AREA(hintergrund));
  if (fehler != 0) return false;
  bild = Bild(aus);
  return true;
}

constexpr int web_breite = 1700;
constexpr int web_hoehe = 2400;
constexpr double web_dpi = 300;

// Shops read the resolution from the file; without it an image says 25.4 dpi.
bool aufloesung_setzen(Bild& bild) {
  // libvips counts resolution in pixels per millimetre: 300 / 25.4 is about 11.8.
  const double pro_mm = web_dpi / 25.4;
  VipsImage* aus = nullptr;
  if (vips_copy(bild.get(), &aus, "xres", pro_mm, "yres", pro_mm, nullptr) != 0) return false;
  bild = Bild(aus);
  return true;
}

// The whole cover inside the web canvas, centred, with the canvas colour where it does not reach.
bool in_webleinwand(Bild& bild) {
  const double w = vips_image_get_width(bild.get()), h = vips_image_get_height(bild.get());
  // The smaller factor keeps both sides inside: 1600 × 2560 gives min(1.0625, 0.9375), so 1500 ×
  // 2400 with 100 pixels of canvas left and right.
  const double faktor = std::min(web_breite / w, web_hoehe / h);
  VipsImage* aus = nullptr;
  if (vips_resize(bild.get(), &aus, faktor, "kernel", VIPS_KERNEL_LANCZOS3, nullptr) != 0) return false;
  bild = Bild(aus);
  const int x0 = std::max(0, (web_breite - vips_image_get_width(bild.get())) / 2);
  const int y0 = std::max(0, (web_hoehe - vips_image_get_height(bild.get())) / 2);
  double grund[3] = {0x0B, 0x11, 0x20};
  VipsArrayDouble* hintergrund = vips_array_double_new(grund, 3);
  int fehler = vips_embed(bild.get(), &aus, x0, y0, web_breite, web_hoehe, "extend", VIPS_EXTEND_BACKGROUND,
                          "background", hintergrund, nullptr);
  vips_area_unref(VIPS_AREA(hintergrund));
  if (fehler != 0) return false;
  bild = Bild(aus);
  return aufloesung_setzen(bild);
}

// The image reads its pixels from the bytes as it goes: they must outlive it.
std::expected<Bild, std::string> rgb_lesen(const std::string& bytes, const fs::path& quelle) {
  auto geoeffnet = kern::bild_oeffnen(bytes);
  if (!geoeffnet) return std::unexpected(fmt::format("{}: {}", quelle.string(), geoeffnet.error()));
  Bild bild = std::move(*geoeffnet);
  if (!als_rgb(bild)) return std::unexpected(fmt::format("{}: {}", quelle.string(), kern::vips_fehler()));
  return bild;
}

}  // namespace

std::expected<void, std::string> webshop_cover_bild(const fs::path& quelle, const fs::path& ziel) {
  // Declared before the image and alive until the end of the function, because saving still reads
  // from these bytes.
  auto bytes = kern::datei_lesen(quelle);
  if (!bytes) return std::unexpected(fmt::format("{}: {}", quelle.string(), bytes.error()));
  auto gelesen = rgb_lesen(*bytes, quelle);
  if (!gelesen) return std::unexpected(gelesen.error());
  Bild bild = std::move(*gelesen);
  if (!in_webleinwand(bild)) return std::unexpected(fmt::format("{}: {}", quelle.string(), kern::vips_fehler()));
  void* puffer = nullptr;
  std::size_t laenge = 0;
  if (vips_pngsave_buffer(bild.get(), &puffer, &laenge, nullptr) != 0) return std::unexpected(kern::vips_fehler());
  std::string png(static_cast<const char*>(puffer), laenge);
  // The buffer comes from GLib's allocator, so it is copied into the string and returned with
  // g_free.
  g_free(puffer);
  return ausgabe_schreiben(ziel, png);
}

std::expected<void, std::string> shop_cover_bilder(const fs::path& quelle, const fs::path& ziel) {
  auto bytes = kern::datei_lesen(quelle);
  if (!bytes) return std::unexpected(fmt::format("{}: {}", quelle.string(), bytes.error()));
  auto gelesen = rgb_lesen(*bytes, quelle);
  if (!gelesen) return std::unexpected(gelesen.error());
  Bild bild = std::move(*gelesen);
  std::uint32_t bildhoehe = skalierte_hoehe(vips_image_get_width(bild.get()), vips_image_get_height(bild.get()));
  // The order matters: a height of 0 stops before it becomes a scale factor, and the canvas step
  // expects the width already set.
  if (bildhoehe == 0 || !auf_breite(bild, bildhoehe) || !auf_leinwand(bild, bildhoehe) || !aufloesung_setzen(bild))
    return std::unexpected(fmt::format("{}: {}", quelle.string(), kern::vips_fehler()));
  void* puffer = nullptr;
  std::size_t laenge = 0;
  if (vips_jpegsave_buffer(bild.get(), &puffer, &laenge, "Q", 95, nullptr) != 0) return std::unexpected(kern::vips_fehler());
  std::string jpeg(static_cast<const char*>(puffer), laenge);
  g_free(puffer);
  return ausgabe_schreiben(ziel, jpeg);
}

}  // namespace satz
