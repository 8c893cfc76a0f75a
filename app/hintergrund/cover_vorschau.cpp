/*
 * Turns cover designs into pixels for the designer and into PNG and PDF files for the portals. A
 * front cover comes from an SVG drawn by svg_rendern or from a finished cover.png, while a print
 * cover goes through umschlag_vorschau_vorbereiten in both preview and export. Pixels stay
 * premultiplied RGBA in memory, and png_kodieren converts them back to straight alpha. Errors
 * travel up as texts, and the first one ends an export.
 */
#include "app/hintergrund/cover_vorschau.hpp"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <vips/vips.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "kern/cover/bild.hpp"
#include "kern/cover/svg.hpp"
#include "kern/cover/vips_bild.hpp"
#include "kern/io/atomar.hpp"
#include "kern/io/datei.hpp"
#include "kern/speicher/kennung.hpp"
#include "satz/buchbau/banddaten.hpp"
#include "satz/buchbau/profil.hpp"
#include "satz/welt.hpp"

namespace app {
namespace fs = std::filesystem;

namespace {

// At four bytes a pixel this width makes a row of 2147483644 bytes, which still fits a signed
// 32-bit int, so the later casts of the width to int lose nothing.
constexpr std::uint32_t breite_hoechstens = 536870911;

// Rounds to the nearest whole number and clamps to the range of uint32, because casting a double
// outside that range is undefined. A value such as 0.4 still gives 0, so callers that need at
// least one pixel apply their own minimum.
std::uint32_t saettigen(double wert) {
  // The negated comparison also catches NaN, which a plain "wert <= 0" would let through.
  if (!(wert > 0)) return 0;
  return wert >= double(std::numeric_limits<std::uint32_t>::max()) ? std::numeric_limits<std::uint32_t>::max()
                                                                   : std::uint32_t(std::round(wert));
}

// Frees a C object on each way out of the scope and skips null. A copy would free the same pointer
// twice, so keep it as a local that stays in place.
template <class T, void (*Frei)(T*)>
struct Eigen {
  T* p;
  ~Eigen() {
    if (p) Frei(p);
  }
};

// g_object_unref takes an untyped pointer, so this wrapper supplies the exact signature that
// Eigen's template parameter demands.
void objekt_frei(RsvgHandle* h) { g_object_unref(h); }

// cairo's ARGB32 is a native-endian word per pixel, already premultiplied.
std::vector<std::uint8_t> cairo_zu_rgba(cairo_surface_t* flaeche, std::uint32_t breite, std::uint32_t hoehe) {
  // Pending drawing must reach the buffer before its bytes are read directly.
  cairo_surface_flush(flaeche);
  const unsigned char* daten = cairo_image_surface_get_data(flaeche);
  const int schritt = cairo_image_surface_get_stride(flaeche);
  std::vector<std::uint8_t> rgba(std::size_t(breite) * hoehe * 4);
  std::uint8_t* ziel = rgba.data();
  for (std::uint32_t y = 0; y < hoehe; ++y) {
    // cairo may pad its rows, so each row start comes from the stride in bytes; the target is
    // packed without gaps.
    const auto* zeile = reinterpret_cast<const std::uint32_t*>(daten + std::size_t(y) * schritt);
    for (std::uint32_t x = 0; x < breite; ++x) {
      // The shifts act on the word's value and so work in either byte order: 0x80402010 becomes
      // the bytes 40 20 10 80.
      const std::uint32_t argb = zeile[x];
      *ziel++ = std::uint8_t(argb >> 16);
      *ziel++ = std::uint8_t(argb >> 8);
      *ziel++ = std::uint8_t(argb);
      *ziel++ = std::uint8_t(argb >> 24);
    }
  }
  return rgba;
}

// The buffer is moved, not copied, into shared read-only storage, so copying a Vorschaubild later
// costs no pixels.
Vorschaubild bild_aus(std::vector<std::uint8_t> rgba, std::uint32_t breite, std::uint32_t hoehe) {
  return {breite, hoehe, std::make_shared<const std::vector<std::uint8_t>>(std::move(rgba))};
}

bool ist_png(std::string_view daten) { return daten.starts_with("\x89PNG\r\n\x1a\n"); }

// The volume's cover.png, decoded; nothing when missing, unreadable or no PNG.
std::optional<std::string> cover_png(const std::optional<fs::path>& ordner) {
  if (!ordner) return std::nullopt;
  auto bytes = kern::coverbild_lesen(*ordner / "cover.png");
  if (!bytes || !ist_png(*bytes)) return std::nullopt;
  return bytes;
}

// Scaled bilinearly to the width, as premultiplied RGBA over a transparent ground.
std::expected<Vorschaubild, std::string> png_skalieren(const std::string& png, std::uint32_t breite) {
  auto bild = kern::bild_oeffnen(png);
  if (!bild) return std::unexpected(bild.error());
  VipsImage* ein = bild->get();
  // The height follows the width's factor: 1600 × 2560 scaled to 520 gives 0.325 and 832 rows.
  // Very flat images keep at least one row.
  const double faktor = double(breite) / vips_image_get_width(ein);
  const std::uint32_t hoehe = std::max<std::uint32_t>(1, saettigen(vips_image_get_height(ein) * faktor));
  VipsImage *srgb = nullptr, *mit_alpha = nullptr, *skaliert = nullptr, *vormult = nullptr, *bytes = nullptr;
  bool gut = vips_colourspace(ein, &srgb, VIPS_INTERPRETATION_sRGB, nullptr) == 0;
  // Each result gets its owner right after the call that made it, so any return below releases it.
  // Once a step fails, "gut" skips the later ones and their pointers stay null.
  kern::VipsBild s(srgb);
  if (gut && vips_image_hasalpha(srgb)) {
    // An image that already has alpha is used as it is. Both s and a will release it, hence the
    // extra reference.
    mit_alpha = srgb;
    g_object_ref(mit_alpha);
  } else if (gut) {
    gut = vips_addalpha(srgb, &mit_alpha, nullptr) == 0;
  }
  kern::VipsBild a(mit_alpha);
  // The vertical scale is derived from the rounded height, so it can differ slightly from the
  // horizontal one.
  gut = gut && vips_resize(mit_alpha, &skaliert, faktor, "vscale", double(hoehe) / vips_image_get_height(ein), "kernel",
                           VIPS_KERNEL_LINEAR, nullptr) == 0;
  kern::VipsBild k(skaliert);
  gut = gut && vips_premultiply(skaliert, &vormult, nullptr) == 0;
  kern::VipsBild v(vormult);
  // Premultiplying yields floating-point samples, while the preview needs one byte per channel.
  gut = gut && vips_cast(vormult, &bytes, VIPS_FORMAT_UCHAR, nullptr) == 0;
  kern::VipsBild b(bytes);
  if (!gut) return std::unexpected(kern::vips_fehler());
  std::size_t groesse = 0;
  void* speicher = vips_image_write_to_memory(bytes, &groesse);
  if (!speicher) return std::unexpected(kern::vips_fehler());
  // The memory belongs to GLib and must go back through g_free, so the pixels are copied into a
  // vector first.
  std::vector<std::uint8_t> rgba(static_cast<std::uint8_t*>(speicher), static_cast<std::uint8_t*>(speicher) + groesse);
  g_free(speicher);
  return bild_aus(std::move(rgba), std::uint32_t(vips_image_get_width(bytes)), std::uint32_t(vips_image_get_height(bytes)));
}

// Fails with the bare words "Größe" or "Bild" when the input itself is unusable, and with libvips'
// text otherwise. png_schreiben compares against these two words, so change them in both places.
std::expected<std::string, std::string> png_kodieren(const Vorschaubild& bild) {
  if (bild.breite_px == 0 || bild.hoehe_px == 0) return std::unexpected("Größe");
  // libvips reads the buffer by the given dimensions, so its length must be exactly width × height
  // × 4.
  if (!bild.rgba || bild.breite_px > breite_hoechstens ||
      bild.rgba->size() != std::size_t(bild.breite_px) * bild.hoehe_px * 4)
    return std::unexpected("Bild");
  kern::vips_starten();
  // libvips appends to its error buffer; without clearing, an older failure could show up in this
  // call's message.
  vips_error_clear();
  // The pixels are not copied here, so bild.rgba has to outlive this image.
  kern::VipsBild roh(vips_image_new_from_memory(bild.rgba->data(), bild.rgba->size(), int(bild.breite_px),
                                                int(bild.hoehe_px), 4, VIPS_FORMAT_UCHAR));
  VipsImage *gerade = nullptr, *bytes = nullptr;
  // PNG stores straight alpha: a premultiplied 40 at alpha 51 becomes 200 again.
  bool gut = roh.get() && vips_unpremultiply(roh.get(), &gerade, nullptr) == 0;
  kern::VipsBild g(gerade);
  gut = gut && vips_cast(gerade, &bytes, VIPS_FORMAT_UCHAR, nullptr) == 0;
  kern::VipsBild b(bytes);
  void* puffer = nullptr;
  std::size_t laenge = 0;
  if (!gut || vips_pngsave_buffer(bytes, &puffer, &laenge, nullptr) != 0) return std::unexpected(kern::vips_fehler());
  std::string png(static_cast<const char*>(puffer), laenge);
  g_free(puffer);
  return png;
}

std::expected<void, std::string> png_schreiben(const Vorschaubild& bild, const fs::path& pfad) {
  auto png = png_kodieren(bild);
  // The two input errors pass unchanged, while encoder errors get the path in front.
  if (!png) return std::unexpected(png.error() == "Größe" || png.error() == "Bild"
                                       ? png.error()
                                       : fmt::format("{}: {}", pfad.string(), png.error()));
  if (auto ok = kern::atomar_schreiben(pfad, *png); !ok) return std::unexpected(fmt::format("{}: {}", pfad.string(), ok.error()));
  return {};
}

// The sheet is back, spine and front side by side with bleed around the outside. With 120 × 190
// mm, 300 pages at 0.06 mm and 3 mm bleed, the spine is 18 mm and the sheet 240 + 18 + 6 = 264 mm
// by 196 mm.
satz::Umschlaggeometrie geometrie(const kern::Portal& portal, std::uint32_t seiten) {
  const auto [w, h] = portal.druck_format_mm;
  satz::Umschlaggeometrie g;
  g.ruecken_breite = float(seiten) * portal.ruecken_mm_pro_seite;
  g.gesamt_breite = 2 * w + g.ruecken_breite + 2 * portal.beschnitt_mm;
  g.gesamt_hoehe = h + 2 * portal.beschnitt_mm;
  g.beschnitt = portal.beschnitt_mm;
  g.breite = w;
  g.hoehe = h;
  return g;
}

// A series volume's spine as the build sets it; a book of its own names its cover data.
satz::Rueckentext rueckentext(const kern::CoverDaten& daten, const std::optional<fs::path>& ordner) {
  // The folder, its profile and the matching volume must all be found; otherwise the cover data's
  // author and title are used with an empty third text.
  if (ordner) {
    if (auto profil = satz::buchbau_finden(*ordner)) {
      if (const satz::Band* band = satz::band_zum_ordner(profil->second, profil->first, *ordner))
        return satz::rueckentext(profil->second, *band);
    }
  }
  return {daten.autor, daten.titel, ""};
}

// A missing folder or an unreadable file counts as empty text. Leading UTF-8 byte order marks,
// even several in a row, are removed before parsing.
satz::Klappentext klappentext(const std::optional<fs::path>& ordner) {
  std::string text;
  if (ordner) text = kern::textdatei_lesen(*ordner / "klappentext.md").value_or("");
  while (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  return satz::klappentext_lesen(text);
}

// The pixels are taken over unconverted, so they must already be premultiplied RGBA.
Vorschaubild aus_seitenbild(satz::Seitenbild bild) {
  return bild_aus(std::move(bild.pixel), bild.breite, bild.hoehe);
}

// Dereferences the portal without a check; umschlag_vorschau_rendern calls it only when one is
// set.
std::expected<Vorschauergebnis, std::string> gesamtumschlag(const Vorschauauftrag& a) {
  auto satz = umschlag_vorschau_vorbereiten(a.daten, *a.portal, a.seiten, a.ordner, a.isbn, false, gesamtumschlag_px);
  if (!satz) return std::unexpected(satz.error());
  if (!satz->bild) return std::unexpected("kein Umschlagbild");
  Vorschaubild bild = aus_seitenbild(std::move(*satz->bild));
  // Moving out leaves the optional filled with an emptied image, so it is reset before the typeset
  // cover is passed on.
  satz->bild.reset();
  return Vorschauergebnis{std::move(bild), std::move(*satz)};
}

// Wraps the finished cover in an SVG, so that the same source serves both PNG and PDF. An empty
// string means failure and leaves "hoehe" untouched. On success "hoehe" follows the picture's own
// proportions: 2000 × 3000 at width 1600 gives 2400.
std::string ebook_svg_aus_png(const fs::path& png_pfad, std::uint32_t breite, std::uint32_t& hoehe) {
  auto groesse = kern::bildgroesse_lesen(png_pfad);
  auto uri = kern::bild_als_data_uri(png_pfad);
  if (!groesse || !uri || groesse->first == 0) return {};
  hoehe = std::max<std::uint32_t>(1, saettigen(double(groesse->second) * breite / groesse->first));
  return fmt::format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" viewBox=\"0 0 {0} {1}\"><image "
      "href=\"{2}\" x=\"0\" y=\"0\" width=\"{0}\" height=\"{1}\"/></svg>",
      breite, hoehe, *uri);
}

// Writes e-book PNG, e-book PDF, print PNG and print PDF in this order and lists each after it is
// written. An error stops the portal but leaves the earlier files on disk.
std::expected<void, std::string> portal_exportieren(const Exportauftrag& a, const kern::Portal& portal,
                                                    const fs::path& ziel, std::vector<fs::path>& dateien) {
  const std::string kennung = kern::kennung_aus_titel(portal.name);
  const auto [w, h] = portal.cover_ebook_px;
  std::uint32_t hoehe = h;
  std::string svg;
  // The finished cover.png is used only if the design has no picture of its own; if embedding
  // fails, the designer's cover is drawn below.
  if (a.daten.bild.empty() && cover_png(a.ordner)) svg = ebook_svg_aus_png(a.ordner / "cover.png", w, hoehe);
  if (svg.empty()) {
    hoehe = h;
    svg = kern::cover_svg(a.daten, &portal, a.seiten, float(w), float(h));
  }
  auto bild = svg_rendern(svg, w);
  if (!bild) return std::unexpected(bild.error());
  const fs::path ebook_png = ziel / fmt::format("cover-ebook-{}-{}x{}.png", kennung, w, hoehe);
  if (auto ok = png_schreiben(*bild, ebook_png); !ok) return ok;
  dateien.push_back(ebook_png);
  // Pixels become millimetres at 96 per inch, so a width of 1600 gives about 423.3 mm.
  auto pdf = satz::cover_svg_pdf(satz::Bytes(svg.begin(), svg.end()), float(w) / 96.0f * 25.4f,
                                 float(hoehe) / 96.0f * 25.4f);
  if (!pdf) return std::unexpected(pdf.error());
  const fs::path ebook_pdf = ziel / fmt::format("cover-ebook-{}-{}x{}.pdf", kennung, w, hoehe);
  if (auto ok = kern::atomar_schreiben(ebook_pdf, std::string_view(reinterpret_cast<const char*>(pdf->data()), pdf->size())); !ok)
    return ok;
  dateien.push_back(ebook_pdf);
  // The same sum as gesamt_breite in geometrie, turned into pixels at 300 per inch: 264 mm gives
  // 3118.
  const double mm = 2.0 * portal.druck_format_mm.first + double(a.seiten) * portal.ruecken_mm_pro_seite + 2.0 * portal.beschnitt_mm;
  auto satz = umschlag_vorschau_vorbereiten(a.daten, portal, a.seiten, a.ordner, a.isbn, true, saettigen(mm / 25.4 * 300));
  if (!satz) return std::unexpected(satz.error());
  if (!satz->bild) return std::unexpected("kein Umschlagbild");
  const fs::path druck_png = ziel / fmt::format("umschlag-{}-{}-seiten.png", kennung, a.seiten);
  if (auto ok = png_schreiben(aus_seitenbild(std::move(*satz->bild)), druck_png); !ok) return ok;
  dateien.push_back(druck_png);
  if (!satz->pdf) return std::unexpected("kein Umschlag-PDF");
  const fs::path druck_pdf = ziel / fmt::format("umschlag-{}-{}-seiten.pdf", kennung, a.seiten);
  if (auto ok = kern::atomar_schreiben(druck_pdf, std::string_view(reinterpret_cast<const char*>(satz->pdf->data()), satz->pdf->size())); !ok)
    return ok;
  dateien.push_back(druck_pdf);
  return {};
}

}  // namespace

// Draws the SVG at the wanted width, raising 0 to 1, with the height following its proportions.
// Size limits are checked before the surface is created.
std::expected<Vorschaubild, std::string> svg_rendern(std::string_view svg, std::uint32_t pixel_breite) {
  GError* fehler = nullptr;
  Eigen<RsvgHandle, objekt_frei> handle{
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), gsize(svg.size()), &fehler)};
  if (!handle.p) {
    // The message lives inside the GError, so it is copied before that is freed.
    std::string text = fehler ? fehler->message : "unbekannter Fehler";
    if (fehler) g_error_free(fehler);
    return std::unexpected(fmt::format("SVG nicht lesbar: {}", text));
  }
  gdouble svg_breite = 0, svg_hoehe = 0;
  // Without a size in pixels, or with a width of zero, no scale factor can be computed.
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.p, &svg_breite, &svg_hoehe) || svg_breite <= 0)
    return std::unexpected("SVG nicht lesbar: keine Größe");
  const std::uint32_t breite = std::max<std::uint32_t>(pixel_breite, 1);
  if (breite > breite_hoechstens) return std::unexpected("Bild zu groß");
  const double faktor = breite / svg_breite;
  const std::uint32_t hoehe = std::max<std::uint32_t>(1, saettigen(svg_hoehe * faktor));
  // Multiplying as double keeps the area from wrapping in 32 bits. The limit on the height keeps
  // its cast to int valid.
  if (double(breite) * hoehe > satz::umschlag_pixel_hoechstens || hoehe > breite_hoechstens)
    return std::unexpected("Bild zu groß");
  cairo_surface_t* flaeche = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(breite), int(hoehe));
  cairo_t* cr = cairo_create(flaeche);
  // The frame keeps the unrounded height, so the drawing is not distorted to fit the rounded
  // surface.
  const RsvgRectangle rahmen{0, 0, double(breite), svg_hoehe * faktor};
  const bool gezeichnet = rsvg_handle_render_document(handle.p, cr, &rahmen, &fehler);
  cairo_destroy(cr);
  if (!gezeichnet) {
    cairo_surface_destroy(flaeche);
    std::string text = fehler ? fehler->message : "unbekannter Fehler";
    if (fehler) g_error_free(fehler);
    return std::unexpected(fmt::format("SVG nicht lesbar: {}", text));
  }
  auto rgba = cairo_zu_rgba(flaeche, breite, hoehe);
  cairo_surface_destroy(flaeche);
  return bild_aus(std::move(rgba), breite, hoehe);
}

// Preview and export share this path and differ in "exportieren" and the pixel width, so a change
// to the spine, blurb or geometry affects both.
std::expected<satz::Umschlagsatz, std::string> umschlag_vorschau_vorbereiten(
    const kern::CoverDaten& daten, const kern::Portal& portal, std::uint32_t seiten,
    const std::optional<fs::path>& ordner, const std::optional<std::string>& isbn, bool exportieren,
    std::uint32_t pixel_breite) {
  const satz::Rueckentext ruecken = rueckentext(daten, ordner);
  const satz::Umschlagangaben angaben{seiten, ruecken.autor, ruecken.titel, ruecken.band, portal.name, isbn};
  const auto teile = satz::umschlag_svg(daten, ordner.value_or(fs::path()), geometrie(portal, seiten),
                                        klappentext(ordner), angaben);
  return satz::umschlag_setzen(teile, exportieren, true, pixel_breite);
}

// A whole cover needs a portal; without one the request falls through to the drawn front and skips
// cover.png. If a finished cover.png cannot be scaled, the front is drawn instead of reporting
// that error.
std::expected<Vorschauergebnis, std::string> umschlag_vorschau_rendern(const Vorschauauftrag& a) {
  if (a.gesamt && a.portal) return gesamtumschlag(a);
  if (!a.gesamt && a.daten.bild.empty()) {
    if (auto png = cover_png(a.ordner)) {
      if (auto bild = png_skalieren(*png, vorderseite_px)) return Vorschauergebnis{std::move(*bild), std::nullopt, true};
    }
  }
  const auto [w, h] = a.portal ? a.portal->cover_ebook_px : std::pair<std::uint32_t, std::uint32_t>{1600, 2560};
  const std::string svg = kern::cover_svg(a.daten, a.portal ? &*a.portal : nullptr, a.seiten, float(w), float(h));
  auto bild = svg_rendern(svg, vorderseite_px);
  if (!bild) return std::unexpected(bild.error());
  return Vorschauergebnis{std::move(*bild), std::nullopt};
}

// An existing target folder is fine, and no portals give an empty list. If a portal fails, the
// caller gets just the error, though files already written remain.
std::expected<std::vector<fs::path>, std::string> cover_dateien_exportieren(const Exportauftrag& a) {
  const fs::path ziel = a.ordner / ".zandorel" / "cover";
  std::error_code fehler;
  fs::create_directories(ziel, fehler);
  if (fehler) return std::unexpected(fehler.message());
  std::vector<fs::path> dateien;
  for (const auto& portal : a.portale) {
    if (auto ok = portal_exportieren(a, portal, ziel, dateien); !ok) return std::unexpected(ok.error());
  }
  return dateien;
}

// Error texts from drawing and encoding are dropped, so the caller learns only that there is no
// picture.
std::optional<std::vector<std::uint8_t>> vorderseite_png(const kern::CoverDaten& daten, const kern::Portal* portal,
                                                         std::uint32_t seiten) {
  auto bild = svg_rendern(kern::cover_svg(daten, portal, seiten, 1600, 2560), 1600);
  if (!bild) return std::nullopt;
  auto png = png_kodieren(*bild);
  if (!png) return std::nullopt;
  return std::vector<std::uint8_t>(png->begin(), png->end());
}

std::vector<std::uint8_t> graustufen(const std::vector<std::uint8_t>& rgba, bool stufen16) {
  std::vector<std::uint8_t> grau(rgba.size());
  // An incomplete pixel at the end of the buffer is not converted and stays zero.
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    const float y = 0.2126f * rgba[i] + 0.7152f * rgba[i + 1] + 0.0722f * rgba[i + 2];
    // Sixteen levels lie 17 apart. The pixel (200, 100, 50) has a brightness of 117.65, which
    // gives 118 normally and 7 × 17 = 119 in 16 levels.
    const float v = stufen16 ? std::round(y / 255.0f * 15.0f) * 255.0f / 15.0f : std::round(y);
    const auto wert = std::uint8_t(std::clamp(v, 0.0f, 255.0f));
    grau[i] = grau[i + 1] = grau[i + 2] = wert;
    grau[i + 3] = rgba[i + 3];
  }
  return grau;
}

}  // namespace app
