/*
 * Turns the bytes of an image into five cover colours. The image is scaled to a small RGBA grid,
 * its mostly opaque pixels are summed into coarse colour bins, and the bins become HSL colours
 * with their share of the total weight. The colour with the largest share is the background; text,
 * accent and the two box colours are derived from it or chosen against it. Every luminance and hex
 * string goes through the same conversion from HSL to RGB.
 */
#include "kern/cover/farbvorschlag.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <vips/vips.h>

#include "kern/cover/vips_bild.hpp"

namespace kern {

namespace {

struct Rgb {
  float r, g, b;
};

Rgb nach_rgb(const Hsl& f) {
  const float s = std::clamp(f.s, 0.0f, 1.0f), l = std::clamp(f.l, 0.0f, 1.0f);
  const float C = (1 - std::fabs(2 * l - 1)) * s;
  // fmod keeps the sign, so a hue of -30 needs the added 360 to become 330, sector 5. The default
  // case also takes H = 6, which a tiny negative hue reaches when the sum rounds to 360; X is 0
  // there, as it is for hue 0.
  float h = std::fmod(f.h, 360.0f);
  if (h < 0) h += 360.0f;
  const float H = h / 60.0f;
  const float X = C * (1 - std::fabs(std::fmod(H, 2.0f) - 1));
  Rgb k;
  switch (static_cast<int>(H)) {
    case 0: k = {C, X, 0}; break;
    case 1: k = {X, C, 0}; break;
    case 2: k = {0, C, X}; break;
    case 3: k = {0, X, C}; break;
    case 4: k = {X, 0, C}; break;
    default: k = {C, 0, X}; break;
  }
  const float m = l - C / 2;
  return {(k.r + m) * 255, (k.g + m) * 255, (k.b + m) * 255};
}

float kontrast(float l1, float l2) { return (std::max(l1, l2) + 0.05f) / (std::min(l1, l2) + 0.05f); }

// Brightens (dark background) or darkens the colour in steps of 0.02 until the contrast holds.
Hsl auf_kontrast(Hsl farbe, float hintergrund, float ziel, bool dunkel) {
  // Sixty steps of 0.02 exceed the whole lightness range, so from any start the loop can reach
  // white or black, and it then ends even if the target is not met.
  for (int schritt = 0; schritt < 60 && kontrast(leuchtdichte(farbe), hintergrund) < ziel; ++schritt)
    farbe.l = std::clamp(farbe.l + (dunkel ? 0.02f : -0.02f), 0.0f, 1.0f);
  return farbe;
}

// Hue is a circle, so the shorter way round counts: 350 and 10 differ by 340 one way and 20 the
// other, and 20 is returned.
float farbtonabstand(float a, float b) {
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

Hsl akzent_suchen(const std::vector<Farbanteil>& anteile, const Hsl& D, bool dunkel) {
  const float ziel = dunkel ? 0.62f : 0.38f;
  const Farbanteil* bester = nullptr;
  float beste_wertung = 0;
  for (const Farbanteil& e : anteile) {
    const Hsl& f = e.farbe;
    // A colour with under 2 % of the weight must lie more than 12 degrees from the background hue,
    // otherwise it is taken for a shade of the background.
    const bool kandidat = f.s >= 0.35f && e.anteil >= 0.0004 && (e.anteil >= 0.02 || farbtonabstand(f.h, D.h) > 12.0f) &&
                          f.l >= 0.25f && f.l <= 0.8f;
    if (!kandidat) continue;
    // The exponent 0.3 flattens the share: 50 % gives about 0.81 and 1 % about 0.25, so a small
    // vivid patch can beat a large dull area. On equal scores the later bin wins.
    const float wertung = f.s * f.s * (1 - std::fabs(f.l - ziel)) * static_cast<float>(std::pow(e.anteil, 0.3));
    if (!bester || wertung >= beste_wertung) {
      bester = &e;
      beste_wertung = wertung;
    }
  }
  if (bester) return {bester->farbe.h, std::max(bester->farbe.s, 0.35f), bester->farbe.l};
  return {D.h, 0.6f, dunkel ? 0.62f : 0.35f};
}

struct Rohbild {
  int breite = 0, hoehe = 0;
  std::vector<unsigned char> rgba;
};

// Decodes, reduces to fit 400 × 400 (smaller images are enlarged) and converts to 8-bit RGBA.
std::expected<Rohbild, std::string> verkleinert_lesen(std::string_view bytes) {
  auto geoeffnet = bild_oeffnen(bytes);
  if (!geoeffnet) return std::unexpected(fmt::format("Bild nicht lesbar: {}", geoeffnet.error()));
  VipsBild bild = std::move(*geoeffnet);
  const int w = vips_image_get_width(bild.get()), h = vips_image_get_height(bild.get());
  const double verhaeltnis = std::min(400.0 / w, 400.0 / h);
  // 1000 × 500 becomes 400 × 200. For 4000 × 3 the height would round to 0, so each side is held
  // at one pixel or more.
  const int nb = std::max(1, static_cast<int>(std::lround(w * verhaeltnis)));
  const int nh = std::max(1, static_cast<int>(std::lround(h * verhaeltnis)));
  VipsImage* aus = nullptr;
  // Takes over the result of one library call. The assignment swaps, so the previous image moves
  // into the temporary and is released with it; after a failure bild keeps its old image and aus
  // is not touched.
  auto schritt = [&](int ergebnis) {
    if (ergebnis != 0) return false;
    bild = VipsBild(aus);
    return true;
  };
  bool gut = schritt(vips_colourspace(bild.get(), &aus, VIPS_INTERPRETATION_sRGB, nullptr)) &&
             schritt(vips_resize(bild.get(), &aus, static_cast<double>(nb) / w, "vscale", static_cast<double>(nh) / h,
                                 "kernel", VIPS_KERNEL_LANCZOS3, nullptr));
  // The pixel loop in farben_aus_bild computes offsets from nb and nh, so a resize result that
  // differs through rounding is brought to exactly that size, with edge pixels repeated.
  if (gut && (vips_image_get_width(bild.get()) != nb || vips_image_get_height(bild.get()) != nh))
    gut = schritt(vips_embed(bild.get(), &aus, 0, 0, nb, nh, "extend", VIPS_EXTEND_COPY, nullptr));
  if (gut) gut = schritt(vips_cast_uchar(bild.get(), &aus, nullptr));
  if (gut && vips_image_get_bands(bild.get()) == 3) gut = schritt(vips_bandjoin_const1(bild.get(), &aus, 255.0, nullptr));
  if (gut && vips_image_get_bands(bild.get()) != 4) {
    VipsImage* teil = nullptr;
    gut = vips_extract_band(bild.get(), &teil, 0, "n", 4, nullptr) == 0;
    if (gut) bild = VipsBild(teil);
  }
  if (!gut) return std::unexpected(fmt::format("Bild nicht lesbar: {}", vips_fehler()));
  std::size_t groesse = 0;
  // The library computes lazily, so a decoding error may surface only here. The buffer belongs to
  // the caller and is released with g_free once it is copied.
  void* speicher = vips_image_write_to_memory(bild.get(), &groesse);
  if (!speicher) return std::unexpected(fmt::format("Bild nicht lesbar: {}", vips_fehler()));
  Rohbild roh{nb, nh, {}};
  roh.rgba.assign(static_cast<unsigned char*>(speicher), static_cast<unsigned char*>(speicher) + groesse);
  g_free(speicher);
  return roh;
}

}  // namespace

float leuchtdichte(const Hsl& farbe) {
  const Rgb k = nach_rgb(farbe);
  auto linear = [](float kanal) {
    const float v = std::clamp(kanal, 0.0f, 255.0f) / 255.0f;
    return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * linear(k.r) + 0.7152f * linear(k.g) + 0.0722f * linear(k.b);
}

std::string hsl_hex(const Hsl& farbe) {
  const Rgb k = nach_rgb(farbe);
  auto byte = [](float kanal) { return static_cast<int>(std::clamp(std::round(kanal), 0.0f, 255.0f)); };
  return fmt::format("#{:02x}{:02x}{:02x}", byte(k.r), byte(k.g), byte(k.b));
}

std::vector<Farbanteil> farbanteile(const std::vector<Farbfach>& faecher, double gesamt) {
  std::vector<Farbanteil> anteile;
  for (const Farbfach& f : faecher) {
    // Empty bins would divide by zero below; the result therefore holds filled bins only, in bin
    // order.
    if (f.gewicht <= 0) continue;
    const float r = static_cast<float>(f.rot / f.gewicht / 255.0), g = static_cast<float>(f.gruen / f.gewicht / 255.0),
                b = static_cast<float>(f.blau / f.gewicht / 255.0);
    const float hi = std::max({r, g, b}), lo = std::min({r, g, b});
    Hsl hsl{0, 0, (hi + lo) / 2};
    if (std::fabs(hi - lo) >= 0.000001f) {
      hsl.s = hsl.l > 0.5f ? (hi - lo) / (2 - hi - lo) : (hi - lo) / (hi + lo);
      float h;
      // The largest channel picks the third of the colour circle. Adding 6 keeps the hue from
      // going negative: r = 1, g = 0, b = 0.5 gives -0.5 + 6 = 5.5, or 330 degrees.
      if (std::fabs(hi - r) < 0.000001f) h = (g - b) / (hi - lo) + (g < b ? 6.0f : 0.0f);
      else if (std::fabs(hi - g) < 0.000001f) h = (b - r) / (hi - lo) + 2;
      else h = (r - g) / (hi - lo) + 4;
      hsl.h = h * 60;
    }
    anteile.push_back({hsl, f.gewicht / gesamt});
  }
  return anteile;
}

std::expected<Farbvorschlag, std::string> farben_aus_bild(std::string_view bytes) {
  auto bild = verkleinert_lesen(bytes);
  if (!bild) return std::unexpected(bild.error());
  if (bild->breite == 0 || bild->hoehe == 0) return std::unexpected(std::string("Bild ist leer"));

  // Sixteen levels per channel give 16 × 16 × 16 bins. The colour (200, 100, 30) lands in 12 × 256
  // + 6 × 16 + 1 = 3169.
  std::vector<Farbfach> faecher(4096);
  double gesamt = 0;
  // Pixels in the left 12 % of the width count three times, which at 400 pixels are columns 0 to
  // 47.
  const float linker_rand = 0.12f * static_cast<float>(bild->breite);
  for (int y = 0; y < bild->hoehe; ++y) {
    for (int x = 0; x < bild->breite; ++x) {
      const unsigned char* p = &bild->rgba[(static_cast<std::size_t>(y) * bild->breite + x) * 4];
      if (p[3] < 128) continue;
      const double gewicht = static_cast<float>(x) < linker_rand ? 3.0 : 1.0;
      Farbfach& fach = faecher[(p[0] / 16) * 256 + (p[1] / 16) * 16 + p[2] / 16];
      fach.rot += p[0] * gewicht;
      fach.gruen += p[1] * gewicht;
      fach.blau += p[2] * gewicht;
      fach.gewicht += gewicht;
      gesamt += gewicht;
    }
  }
  // Must come before the shares are formed: without any weight there is no bin, and front() below
  // would read an empty vector.
  if (gesamt == 0) return std::unexpected(std::string("Bild ist durchsichtig"));

  const auto anteile = farbanteile(faecher, gesamt);
  const Farbanteil* haeufigste = &anteile.front();
  for (const Farbanteil& e : anteile)
    if (e.anteil >= haeufigste->anteil) haeufigste = &e;
  const Hsl D = haeufigste->farbe;
  const float Ld = leuchtdichte(D);
  const bool dunkel = Ld < 0.3f;

  const Hsl akzent = auf_kontrast(akzent_suchen(anteile, D, dunkel), Ld, 4.5f, dunkel);
  const Hsl text = auf_kontrast({D.h, std::min(D.s, dunkel ? 0.15f : 0.2f), dunkel ? 0.95f : 0.1f}, Ld, 7.0f, dunkel);
  // A very dark background gets a lighter spine box, any other a darker one: lightness 0.10
  // becomes 0.15, 0.40 becomes 0.33 and 0.70 becomes 0.62.
  const float delta = D.l < 0.18f ? 0.05f : D.l > 0.6f ? -0.08f : -0.07f;
  const Hsl ruecken{D.h, std::max(D.s, 0.2f), std::clamp(D.l + delta, 0.04f, 0.96f)};
  const Hsl rueckseite{D.h, D.s, dunkel ? 0.55f * D.l : D.l + (1 - D.l) * 0.5f};
  return Farbvorschlag{hsl_hex(D), hsl_hex(text), hsl_hex(akzent), hsl_hex(ruecken), hsl_hex(rueckseite), 0.9f, 0.5f};
}

}  // namespace kern
