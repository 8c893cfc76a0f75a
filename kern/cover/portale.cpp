/*
 * Supplies the portal rules of a volume, either from its JSON file or from built-in values, and
 * writes them back. Loading runs in stages: text, strict JSON, typed members, then usable sizes;
 * the first stage that fails replaces the whole set with the built-in one, so file and defaults
 * are never mixed. The readers return an empty optional for a missing member and for a wrong type
 * alike, and their callers pass that on. The remaining functions work on rules already in memory.
 */
#include "kern/cover/portale.hpp"

#include <cfloat>
#include <cmath>

#include <fmt/format.h>

#include "kern/io/atomar.hpp"
#include "kern/io/datei.hpp"
#include "kern/io/json.hpp"
#include "kern/text/ascii.hpp"
#include "kern/text/unicode.hpp"

namespace kern {

namespace {

const char* const voreingestellte_quelle = "Voreinstellung der Zandorel – gegen Portal und eigene Skripte prüfen";

// Loading and saving both take the path from here, so they cannot drift apart.
std::filesystem::path datei(const std::filesystem::path& ordner) { return ordner / ".zandorel" / "portale.json"; }

// The member names must match those in portal_lesen. A name changed on one side only makes every
// saved file unreadable, and loading then falls back to the built-in rules without a message.
Json portal_json(const Portal& p) {
  Json j;
  j["name"] = p.name;
  j["beschreibung"] = p.beschreibung;
  j["cover_ebook_px"] = Json::array({p.cover_ebook_px.first, p.cover_ebook_px.second});
  j["druck_format_mm"] = Json::array({json_float(p.druck_format_mm.first), json_float(p.druck_format_mm.second)});
  j["ruecken_mm_pro_seite"] = json_float(p.ruecken_mm_pro_seite);
  j["beschnitt_mm"] = json_float(p.beschnitt_mm);
  j["seiten_min"] = p.seiten_min;
  j["seiten_max"] = p.seiten_max;
  j["quelle"] = p.quelle;
  j["stand"] = p.stand;
  return j;
}

// Reads a member that must be present exactly once (duplicates are refused by the parser).
const Json* mitglied(const Json& objekt, const char* name) {
  auto it = objekt.find(name);
  return it == objekt.end() ? nullptr : &*it;
}

std::optional<std::string> text_lesen(const Json& o, const char* name) {
  const Json* w = mitglied(o, name);
  if (!w || !w->is_string()) return std::nullopt;
  return w->get<std::string>();
}

// Reads an array of exactly two values. T has to be named by the caller because it appears in no
// parameter; lesen converts one element and returns an optional, and one unreadable element
// refuses the pair.
template <typename T, typename Lesen>
std::optional<std::pair<T, T>> paar_lesen(const Json& o, const char* name, Lesen lesen) {
  const Json* w = mitglied(o, name);
  if (!w || !w->is_array() || w->size() != 2) return std::nullopt;
  auto a = lesen((*w)[0]);
  auto b = lesen((*w)[1]);
  if (!a || !b) return std::nullopt;
  return std::pair<T, T>{*a, *b};
}

// A size in millimetres; one beyond the range of a float reads as infinite, so that the check of the
// sizes refuses it by name instead of the conversion going wrong.
std::optional<float> mass_lesen(const Json& wert) {
  if (!wert.is_number()) return std::nullopt;
  const double zahl = wert.get<double>();
  // Converting a double outside the float range is undefined behaviour. 1e39 lies above the
  // largest float, about 3.4e38, and becomes infinity with its sign kept.
  if (std::fabs(zahl) > FLT_MAX) return zahl < 0 ? -HUGE_VALF : HUGE_VALF;
  return static_cast<float>(zahl);
}

// The return type is whatever optional lesen returns; the call inside decltype is not evaluated. A
// missing member never reaches lesen.
template <typename Lesen>
auto zahl_lesen(const Json& o, const char* name, Lesen lesen) -> decltype(lesen(o)) {
  const Json* w = mitglied(o, name);
  if (!w) return std::nullopt;
  return lesen(*w);
}

// Checks presence and type only. Whether the sizes can be used is decided later by
// unbrauchbares_mass, which lets the message name the portal and the member.
std::optional<Portal> portal_lesen(const Json& o) {
  if (!o.is_object()) return std::nullopt;
  auto name = text_lesen(o, "name");
  auto beschreibung = text_lesen(o, "beschreibung");
  auto ebook = paar_lesen<std::uint32_t>(o, "cover_ebook_px", json_als_u32);
  auto format = paar_lesen<float>(o, "druck_format_mm", mass_lesen);
  auto ruecken = zahl_lesen(o, "ruecken_mm_pro_seite", mass_lesen);
  auto beschnitt = zahl_lesen(o, "beschnitt_mm", mass_lesen);
  auto min = zahl_lesen(o, "seiten_min", json_als_u32);
  auto max = zahl_lesen(o, "seiten_max", json_als_u32);
  auto quelle = text_lesen(o, "quelle");
  auto stand = text_lesen(o, "stand");
  if (!name || !beschreibung || !ebook || !format || !ruecken || !beschnitt || !min || !max || !quelle || !stand)
    return std::nullopt;
  // The values follow the declaration order of Portal. Neighbours of the same type, such as
  // seiten_min and seiten_max, would swap without a compiler error if either order changed.
  return Portal{*name, *beschreibung, *ebook, *format, *ruecken, *beschnitt, *min, *max, *quelle, *stand};
}

std::optional<Portalregeln> regeln_lesen(const Json& o) {
  if (!o.is_object()) return std::nullopt;
  auto laenge = zahl_lesen(o, "code_zeilenlaenge", json_als_u64);
  auto edition = text_lesen(o, "edition");
  const Json* portale = mitglied(o, "portale");
  if (!laenge || !edition || !portale || !portale->is_array()) return std::nullopt;
  Portalregeln regeln{*laenge, *edition, {}};
  // One unreadable portal refuses the whole set instead of being left out. An empty array is
  // accepted and gives rules without portals.
  for (const Json& p : *portale) {
    auto portal = portal_lesen(p);
    if (!portal) return std::nullopt;
    regeln.portale.push_back(std::move(*portal));
  }
  return regeln;
}

// The first member of the portal from whose value no cover can be made (a cover needs a size above
// zero, a spine and a bleed of zero or more, every one finite).
std::optional<std::string_view> unbrauchbares_mass(const Portal& p) {
  // Infinity is greater than zero, so the comparison alone would let it through; mass_lesen
  // produces it for oversized numbers.
  const auto positiv = [](float x) { return std::isfinite(x) && x > 0; };
  const auto nicht_negativ = [](float x) { return std::isfinite(x) && x >= 0; };
  // The order of the checks decides which member is named when several are unusable. The returned
  // views point to string literals and stay valid after the call.
  if (p.cover_ebook_px.first == 0 || p.cover_ebook_px.second == 0) return "cover_ebook_px";
  if (!positiv(p.druck_format_mm.first) || !positiv(p.druck_format_mm.second)) return "druck_format_mm";
  if (!nicht_negativ(p.ruecken_mm_pro_seite)) return "ruecken_mm_pro_seite";
  if (!nicht_negativ(p.beschnitt_mm)) return "beschnitt_mm";
  return std::nullopt;
}

}  // namespace

// These values do not pass through unbrauchbares_mass. A change here has to keep the sizes above
// zero, spine and bleed at zero or more, and everything finite.
Portalregeln portalregeln_vorgabe() {
  Portal tolino{"Tolino Media", "E-Book (EPUB 3) und Taschenbuch, Druck in Schwarzweiß", {1600, 2560}, {190.0f, 270.0f},
                0.0575f, 3.0f, 24, 800, voreingestellte_quelle, "2026-10"};
  Portal kdp{"Amazon KDP", "Kindle-E-Book und Taschenbuch, Druck in Schwarzweiß", {1600, 2560}, {190.0f, 270.0f},
             0.0572f, 3.2f, 24, 828, voreingestellte_quelle, "2026-10"};
  return {70, "2024", {tolino, kdp}};
}

std::string portalregeln_json(const Portalregeln& regeln) {
  Json j;
  j["code_zeilenlaenge"] = regeln.code_zeilenlaenge;
  j["edition"] = regeln.edition;
  // Set even without portals, because regeln_lesen refuses a file in which this array is missing.
  j["portale"] = Json::array();
  for (const auto& p : regeln.portale) j["portale"].push_back(portal_json(p));
  return json_schreiben(j);
}

GeladenePortalregeln portalregeln_laden(const std::filesystem::path& band_ordner) {
  auto text = datei_lesen(datei(band_ordner), 16u << 20);
  if (!text || !ist_gueltiges_utf8(*text)) return {portalregeln_vorgabe(), std::nullopt};
  auto json = json_streng_lesen(*text);
  if (!json) return {portalregeln_vorgabe(), std::nullopt};
  auto regeln = regeln_lesen(*json);
  if (!regeln) return {portalregeln_vorgabe(), std::nullopt};
  // The first unusable size discards all portals of the file, including the good ones, and is the
  // only one reported.
  for (const Portal& p : regeln->portale) {
    if (auto mass = unbrauchbares_mass(p))
      return {portalregeln_vorgabe(),
              fmt::format("Portalregeln nicht übernommen: Aus „{}“ von „{}“ in .zandorel/portale.json entsteht kein "
                          "Umschlag. Es gelten die eingebauten Regeln.",
                          *mass, p.name)};
  }
  return {std::move(*regeln), std::nullopt};
}

// Sizes are not checked on the way out; portalregeln_laden judges them when the file is read back.
std::expected<void, std::string> portalregeln_speichern(const Portalregeln& regeln, const std::filesystem::path& band_ordner) {
  return atomar_schreiben(datei(band_ordner), portalregeln_json(regeln));
}

// Changes the rules in memory only; the file keeps its sizes until portalregeln_speichern is
// called.
void buchformat_einsetzen(Portalregeln& regeln, std::pair<float, float> format_mm) {
  for (auto& p : regeln.portale) p.druck_format_mm = format_mm;
}

// The pointer leads into regeln.portale, so it must not outlive the rules or a change to that
// vector. It is null if no name matches.
const Portal* portal_finden(const Portalregeln& regeln, std::string_view wort) {
  for (const auto& p : regeln.portale) {
    // Written as a sum because sizes are unsigned: with a word longer than the name, a subtraction
    // would wrap to a huge bound, while here the loop does not run at all.
    for (std::size_t i = 0; i + wort.size() <= p.name.size(); ++i) {
      if (ascii_gleich(std::string_view(p.name).substr(i, wort.size()), wort)) return &p;
    }
  }
  return nullptr;
}

}  // namespace kern
