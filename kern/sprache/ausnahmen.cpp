/*
 * Loads, saves and applies a book's exceptions to the language checks. Loading goes from bytes
 * through a UTF-8 check and strict JSON to two string lists, and a failure at any step gives empty
 * lists instead of an error. Applying them filters a list of findings and leaves the order of the
 * rest unchanged.
 */
#include "kern/sprache/ausnahmen.hpp"

#include <algorithm>
#include <optional>

#include "kern/io/atomar.hpp"
#include "kern/io/datei.hpp"
#include "kern/io/json.hpp"
#include "kern/text/unicode.hpp"

namespace kern {
namespace {

// All or nothing: a single element that is not a string rejects the whole list.
std::optional<std::vector<std::string>> textliste(const Json& wert) {
  if (!wert.is_array()) return std::nullopt;
  std::vector<std::string> liste;
  for (const Json& element : wert) {
    if (!element.is_string()) return std::nullopt;
    liste.push_back(element.get<std::string>());
  }
  return liste;
}

// Accepts two shapes: an array of exactly two lists, rules first, as in [["R1"],["Wort"]], or an
// object with the keys "regeln" and "woerter". In the object a missing key leaves its list empty,
// but a malformed one rejects everything.
std::optional<Ausnahmen> aus_json(const Json& wert) {
  Ausnahmen ausnahmen;
  if (wert.is_array()) {
    if (wert.size() != 2) return std::nullopt;
    auto regeln = textliste(wert[0]);
    auto woerter = textliste(wert[1]);
    if (!regeln || !woerter) return std::nullopt;
    return Ausnahmen{std::move(*regeln), std::move(*woerter)};
  }
  if (!wert.is_object()) return std::nullopt;
  for (auto [schluessel, ziel] : {std::pair{"regeln", &ausnahmen.regeln}, std::pair{"woerter", &ausnahmen.woerter}}) {
    if (!wert.contains(schluessel)) continue;
    auto liste = textliste(wert.at(schluessel));
    if (!liste) return std::nullopt;
    *ziel = std::move(*liste);
  }
  return ausnahmen;
}

bool enthaelt(const std::vector<std::string>& liste, const std::string& text) {
  return std::find(liste.begin(), liste.end(), text) != liste.end();
}

}  // namespace

std::filesystem::path ausnahmen_pfad(const std::filesystem::path& buchordner) {
  return buchordner / ".zandorel" / "sprache.json";
}

Ausnahmen ausnahmen_laden(const std::filesystem::path& buchordner) {
  auto text = datei_lesen(ausnahmen_pfad(buchordner));
  if (!text || !ist_gueltiges_utf8(*text)) return {};
  auto wert = json_streng_lesen(*text);
  if (!wert) return {};
  return aus_json(*wert).value_or(Ausnahmen{});
}

std::expected<void, std::string> ausnahmen_speichern(const Ausnahmen& ausnahmen,
                                                     const std::filesystem::path& buchordner) {
  Json wert = Json::object();
  wert["regeln"] = ausnahmen.regeln;
  wert["woerter"] = ausnahmen.woerter;
  return atomar_schreiben(ausnahmen_pfad(buchordner), json_schreiben(wert));
}

std::vector<Sprachhinweis> ausnahmen_anwenden(const Ausnahmen& ausnahmen, std::vector<Sprachhinweis> hinweise) {
  std::erase_if(hinweise, [&](const Sprachhinweis& h) {
    if (enthaelt(ausnahmen.regeln, h.regel)) return true;
    // Compared byte for byte, so case matters. An own word silences only its spelling findings; a
    // finding of another category on the same word stays.
    return h.kategorie == "TYPOS" && enthaelt(ausnahmen.woerter, h.stelle);
  });
  return hinweise;
}

}  // namespace kern
