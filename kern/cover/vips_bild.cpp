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

namespace {

// The library tells some refusals (a loader's complaint, a damaged file) only as a warning on
// its log, not in its error buffer. They are kept here, the last few, until a refusal takes them.
struct Warnungen {
  std::mutex sperre;
  std::string text;
};

Warnungen& warnungen() {
  static Warnungen w;
  return w;
}

void warnung_merken(const gchar*, GLogLevelFlags, const gchar* meldung, gpointer) {
  constexpr std::size_t hoechstens = 4096;
  Warnungen& w = warnungen();
  const std::lock_guard halten(w.sperre);
  if (!w.text.empty()) w.text += '\n';
  w.text += meldung ? meldung : "";
  if (w.text.size() > hoechstens) w.text.erase(0, w.text.size() - hoechstens);
}

std::string warnungen_nehmen() {
  Warnungen& w = warnungen();
  const std::lock_guard halten(w.sperre);
  return std::exchange(w.text, {});
}

std::string ohne_zeilenende(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace

void vips_umgebung_setzen() { vips_guess_prefix("zandorel", "VIPSHOME"); }

void vips_starten() {
  static std::once_flag einmal;
  std::call_once(einmal, [] {
    VIPS_INIT("zandorel");
    g_log_set_handler("VIPS", static_cast<GLogLevelFlags>(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE), warnung_merken,
                      nullptr);
  });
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
// canvas that grows to hold the frame, whatever logical screen the header states, and the
// decoded image of the same size stands beside that canvas: both count.
Entpackt entpackt(VipsImage* bild, std::string_view bytes) {
  Entpackt e{std::uint64_t(vips_image_get_width(bild)), std::uint64_t(vips_image_get_height(bild)),
             std::uint64_t(VIPS_IMAGE_SIZEOF_IMAGE(bild))};
  if (auto leinwand = gif_leinwand(bytes)) {
    e.breite = std::max<std::uint64_t>(e.breite, leinwand->breite);
    e.hoehe = std::max<std::uint64_t>(e.hoehe, leinwand->hoehe);
    const std::uint64_t rgba = e.breite * e.hoehe * 4;
    e.bytes = std::max(e.bytes, rgba) + rgba;
  }
  return e;
}

}  // namespace

std::expected<VipsBild, std::string> bild_oeffnen(std::string_view bytes) {
  vips_starten();
  // The library keeps one error buffer for the process, and decodes that succeed may leave text
  // in it: none of that belongs to this image's error.
  vips_error_clear();
  warnungen_nehmen();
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
  std::string text = ohne_zeilenende(vips_error_buffer());
  vips_error_clear();
  const std::string gewarnt = ohne_zeilenende(warnungen_nehmen());
  if (text.empty()) text = gewarnt;
  if (text.empty()) return "Die Bildbibliothek lehnt das Bild ab, ohne einen Grund zu nennen.";
  return fmt::format("Die Bildbibliothek lehnt das Bild ab: {}", text);
}

}  // namespace kern
