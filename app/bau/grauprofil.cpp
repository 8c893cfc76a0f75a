/*
 * Builds a grey ICC profile in memory with Little CMS: a computed tone curve goes into a new
 * profile, which gets its class, version and texts before being serialised. Owning pointers
 * release the library's objects on every early return, and all failures share one message.
 */
#include "app/bau/grauprofil.hpp"

#include <lcms2.h>

#include <array>
#include <memory>

namespace app {

namespace {

// Uncoated offset paper: about 18 % dot gain in the mid-tones, solid black at density 1.45.
constexpr double TONWERTZUNAHME = 0.18;
// Density 1.45 reflects 10^-1.45, about 0.035 of the light.
constexpr double SCHWARZ_Y = 0.035;
constexpr int STUETZSTELLEN = 256;

// Device grey runs from 0 (solid ink) to 1 (paper); the curve gives the luminance Y it prints.
cmsToneCurve* druckkurve() {
  std::array<cmsFloat32Number, STUETZSTELLEN> werte{};
  for (int i = 0; i < STUETZSTELLEN; ++i) {
    // Dividing by 255 makes the last point exactly 1, the bare paper.
    const double grau = double(i) / (STUETZSTELLEN - 1);
    const double flaeche = 1.0 - grau;
    // The added term is zero at both ends and largest in the middle: half coverage prints as 0.5 +
    // 0.72 · 0.25 = 0.68.
    const double gedruckt = flaeche + 4.0 * TONWERTZUNAHME * flaeche * (1.0 - flaeche);
    // Full coverage leaves 0.035, none leaves 1, and the 0.68 above gives about 0.344.
    werte[i] = cmsFloat32Number(1.0 - gedruckt * (1.0 - SCHWARZ_Y));
  }
  return cmsBuildTabulatedToneCurveFloat(nullptr, STUETZSTELLEN, werte.data());
}

bool text_setzen(cmsHPROFILE profil, cmsTagSignature tag, std::string_view text) {
  std::unique_ptr<cmsMLU, decltype(&cmsMLUfree)> mlu(cmsMLUalloc(nullptr, 1), cmsMLUfree);
  // The library expects a terminated C string, which a string_view does not guarantee.
  const std::string kopie(text);
  return mlu && cmsMLUsetASCII(mlu.get(), "en", "US", kopie.c_str()) && cmsWriteTag(profil, tag, mlu.get());
}

}  // namespace

std::expected<std::string, std::string> grauprofil() {
  const std::string fehler = "Das Graustufen-Druckprofil ließ sich nicht anlegen";
  std::unique_ptr<cmsToneCurve, decltype(&cmsFreeToneCurve)> kurve(druckkurve(), cmsFreeToneCurve);
  if (!kurve) return std::unexpected(fehler);
  std::unique_ptr<void, decltype(&cmsCloseProfile)> profil(cmsCreateGrayProfile(cmsD50_xyY(), kurve.get()),
                                                           cmsCloseProfile);
  if (!profil) return std::unexpected(fehler);
  cmsSetDeviceClass(profil.get(), cmsSigOutputClass);
  cmsSetProfileVersion(profil.get(), 2.1);
  if (!text_setzen(profil.get(), cmsSigProfileDescriptionTag, GRAUDRUCK_BEDINGUNG) ||
      !text_setzen(profil.get(), cmsSigCopyrightTag, "No copyright, use freely")) {
    return std::unexpected(fehler);
  }
  cmsUInt32Number groesse = 0;
  // Without a buffer the call only reports the size needed; the second call fills a buffer of that
  // size.
  if (!cmsSaveProfileToMem(profil.get(), nullptr, &groesse)) return std::unexpected(fehler);
  std::string bytes(groesse, '\0');
  if (!cmsSaveProfileToMem(profil.get(), bytes.data(), &groesse)) return std::unexpected(fehler);
  bytes.resize(groesse);
  return bytes;
}

}  // namespace app
