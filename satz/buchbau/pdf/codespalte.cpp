#include "satz/buchbau/pdf/codespalte.hpp"

#include <algorithm>
#include <cmath>

#include "satz/buchbau/pdf/stilwerte.hpp"

namespace satz {

namespace {

constexpr float punkte_je_mm = 72.0f / 25.4f;
// A bound far beyond any page, so a tiny size from the style never overflows the count.
constexpr float hoechstens = 1e6f;

}  // namespace

std::uint64_t code_zeichen(const Profil& profil, const Satzstil& stil) {
  const float groesse = stil_zahl(stil, "codeblock", "groesse", codeblock_groesse_vorgabe);
  const float innen = stil_zahl(stil, "codeblock", "innen", codeblock_innen_vorgabe);
  const bool nummern = stil_schalter(stil, "codeblock", "zeilennummern", profil.zeilennummern);
  const float textbreite = (profil.format_mm[0] - profil.raender_mm.innen - profil.raender_mm.aussen) * punkte_je_mm;
  const float spalte = textbreite - 2 * innen - (nummern ? zeilennummern_em * groesse : 0.0f);
  const float vorschub = mono_vorschub_em * groesse;
  if (!(vorschub > 0) || !(spalte > vorschub)) return 1;
  return static_cast<std::uint64_t>(std::floor(std::min(spalte / vorschub, hoechstens)));
}

}  // namespace satz
