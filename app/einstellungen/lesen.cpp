/*
 * Parses the settings text and copies the known keys into a record that starts as the defaults.
 * oberstes_objekt_lesen does the checks on the text as a whole, then einstellungen_lesen finds
 * each key in EINSTELLUNGS_SCHLUESSEL and std::visit picks the Zuweiser overload for its field.
 * The first error ends the run, and the partly filled record is dropped with it.
 */
#include "app/einstellungen/lesen.hpp"

#include <cmath>
#include <limits>
#include <set>

#include <fmt/format.h>

#include "app/einstellungen/felder.hpp"
#include "kern/io/json.hpp"

namespace app {
namespace {

using kern::Json;
using Ergebnis = std::expected<void, std::string>;

// A key twice in the top object is refused; inside "tasten" the later value wins, and the
// values of unknown keys are skipped whatever they hold.
std::expected<Json, std::string> oberstes_objekt_lesen(std::string_view text) {
  // The parser would skip this mark without a word, so it has to be looked for beforehand.
  if (text.starts_with("\xEF\xBB\xBF")) return std::unexpected("Byte-Order-Mark vor dem JSON-Wert");
  int tiefe = 0;
  std::set<std::string> schluessel;
  std::string doppelt;
  // The parsed object keeps one value per key, so a repeated key can be noticed only during
  // parsing. tiefe is 1 directly inside the outermost object or array and 2 inside "tasten", whose
  // keys are thus left out; returning true keeps every value.
  auto pruefen = [&](int, Json::parse_event_t ereignis, Json& wert) {
    switch (ereignis) {
      case Json::parse_event_t::object_start:
      case Json::parse_event_t::array_start: ++tiefe; break;
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end: --tiefe; break;
      case Json::parse_event_t::key:
        if (tiefe == 1 && !schluessel.insert(wert.get<std::string>()).second && doppelt.empty())
          doppelt = wert.get<std::string>();
        break;
      default: break;
    }
    return true;
  };
  try {
    Json wert = Json::parse(text.begin(), text.end(), pruefen);
    // The parse has run to its end by now, so broken JSON is reported ahead of a repeated key.
    if (!doppelt.empty()) return std::unexpected(fmt::format("Doppelter Schlüssel „{}“", doppelt));
    if (!wert.is_object()) return std::unexpected("Die Einstellungen sind kein JSON-Objekt");
    return wert;
  } catch (const Json::exception& e) {
    return std::unexpected(fmt::format("Ungültiges JSON: {}", e.what()));
  }
}

// The nearest 32-bit float; beyond its range the value becomes infinite (a plain cast would
// be undefined there).
float als_f32(double wert) {
  constexpr double grenze = 0x1.ffffffp127;  // halfway between the largest float and 2^128
  constexpr float unendlich = std::numeric_limits<float>::infinity();
  // 1e39 becomes infinity. The limit itself counts as beyond, since rounding to even takes it up
  // to 2^128; values just below it round down to the largest float.
  if (std::fabs(wert) >= grenze) return wert > 0 ? unendlich : -unendlich;
  return static_cast<float>(wert);
}

Ergebnis falscher_typ(std::string_view name) {
  return std::unexpected(fmt::format("„{}“ hat nicht den erwarteten Typ", name));
}

// A null fails the type test in every overload, and a failed test leaves ziel as it was.
struct Zuweiser {
  Einstellungen& ziel;
  const Json& wert;
  std::string_view name;

  Ergebnis operator()(bool Einstellungen::*feld) const {
    if (!wert.is_boolean()) return falscher_typ(name);
    ziel.*feld = wert.get<bool>();
    return {};
  }
  Ergebnis operator()(float Einstellungen::*feld) const {
    // Integers count as numbers here, so 17 is accepted and stored as 17.0.
    if (!wert.is_number()) return falscher_typ(name);
    ziel.*feld = als_f32(wert.get<double>());
    return {};
  }
  Ergebnis operator()(std::uint64_t Einstellungen::*feld) const {
    // Only non-negative integers parse as unsigned; fractions, exponents and numbers beyond
    // 64 bits parse as floating point and are refused.
    if (!wert.is_number_unsigned()) return falscher_typ(name);
    ziel.*feld = wert.get<std::uint64_t>();
    return {};
  }
  Ergebnis operator()(std::string Einstellungen::*feld) const {
    if (!wert.is_string()) return falscher_typ(name);
    ziel.*feld = wert.get<std::string>();
    return {};
  }
  Ergebnis operator()(std::vector<std::string> Einstellungen::*feld) const {
    if (!wert.is_array()) return falscher_typ(name);
    // Collected apart so that a wrong element further on leaves no half-filled list in ziel.
    std::vector<std::string> liste;
    for (const auto& element : wert) {
      if (!element.is_string()) return falscher_typ(name);
      liste.push_back(element.get<std::string>());
    }
    ziel.*feld = std::move(liste);
    return {};
  }
  Ergebnis operator()(std::map<std::string, std::string> Einstellungen::*feld) const {
    if (!wert.is_object()) return falscher_typ(name);
    std::map<std::string, std::string> karte;
    for (const auto& [schluessel, text] : wert.items()) {
      if (!text.is_string()) return falscher_typ(name);
      karte[schluessel] = text.get<std::string>();
    }
    ziel.*feld = std::move(karte);
    return {};
  }
};

const EinstellungsSchluessel* schluessel_finden(std::string_view name) {
  for (const auto& s : EINSTELLUNGS_SCHLUESSEL)
    if (s.name == name) return &s;
  return nullptr;
}

}  // namespace

std::expected<Einstellungen, std::string> einstellungen_lesen(std::string_view text) {
  auto objekt = oberstes_objekt_lesen(text);
  if (!objekt) return std::unexpected(objekt.error());
  Einstellungen ergebnis = einstellungen_standard();
  for (const auto& [name, wert] : objekt->items()) {
    const auto* schluessel = schluessel_finden(name);
    // Keys outside the table, "ki_schluessel" among them, are passed over, which lets a file with
    // foreign keys load.
    if (schluessel == nullptr) continue;
    auto zugewiesen = std::visit(Zuweiser{ergebnis, wert, schluessel->name}, schluessel->feld);
    if (!zugewiesen) return std::unexpected(zugewiesen.error());
  }
  ergebnis.ki_schluessel.clear();
  return ergebnis;
}

}  // namespace app
