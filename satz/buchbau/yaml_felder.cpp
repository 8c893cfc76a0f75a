/*
 * Checks YAML nodes against an expected kind and copies their values out, or returns a German
 * message naming the place and what stood there. satz_lesen walks a mapping and hands each known
 * key's value to that field's reader; elemente_lesen does the same for the items of a list. Both
 * extend the path they pass down, so an error deep inside can carry its full path. The first error
 * ends the reading, and nothing written to a target before it is undone.
 */
#include "satz/buchbau/yaml_felder.hpp"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace satz::yaml_felder {

namespace {

constexpr std::string_view ZAHL = "eine Zahl";
constexpr std::string_view GANZZAHL = "eine ganze Zahl von 0 bis 4294967295";

std::string art_text(const YAML::Node& knoten) {
  switch (knoten.Type()) {
    case YAML::NodeType::Sequence:
      return "eine Liste";
    case YAML::NodeType::Map:
      return "ein Abschnitt";
    case YAML::NodeType::Scalar:
      return fmt::format("der Text „{}“", knoten.Scalar());
    default:
      return "ein leerer Wert";
  }
}

Ergebnis falsche_art(const YAML::Node& knoten, const std::string& pfad, std::string_view erwartet) {
  return std::unexpected(fehler(knoten, pfad, fmt::format("Hier steht {}, erwartet ist {}", art_text(knoten), erwartet)));
}

// Numbers and flags are plain scalars: a quoted "22" is a text.
bool schlicht(const YAML::Node& knoten) { return knoten.IsScalar() && knoten.Tag() == "?"; }

// Key "titel" under path "band" gives "band.titel"; at the top, where the path is empty, the key
// stands alone without a leading dot.
std::string unterpfad(const std::string& pfad, std::string_view schluessel) {
  return pfad.empty() ? std::string(schluessel) : fmt::format("{}.{}", pfad, schluessel);
}

}  // namespace

std::string fehler(const YAML::Node& knoten, const std::string& pfad, std::string_view nachricht) {
  // yaml-cpp counts lines and columns from zero, hence the + 1 below; a node without a position
  // gets no place in its message.
  auto stelle = knoten.Mark();
  std::string ort = stelle.is_null() ? "" : fmt::format(" (Zeile {}, Spalte {})", stelle.line + 1, stelle.column + 1);
  if (pfad.empty()) return fmt::format("{}{}", nachricht, ort);
  return fmt::format("{}: {}{}", pfad, nachricht, ort);
}

Ergebnis text_lesen(const YAML::Node& knoten, const std::string& pfad, std::string& ziel) {
  // An empty value reads as the empty text, whereas the number and flag readers refuse it.
  if (knoten.IsNull()) {
    ziel.clear();
    return {};
  }
  if (!knoten.IsScalar()) return falsche_art(knoten, pfad, "ein Text");
  ziel = knoten.Scalar();
  return {};
}

Ergebnis zahl_lesen(const YAML::Node& knoten, const std::string& pfad, float& ziel) {
  if (!schlicht(knoten)) return falsche_art(knoten, pfad, ZAHL);
  const std::string& text = knoten.Scalar();
  std::string_view rest(text);
  // std::from_chars accepts a leading minus but no plus, so the plus is taken off by hand.
  if (rest.starts_with('+')) rest.remove_prefix(1);
  float wert = 0;
  auto [ende, fehlercode] = std::from_chars(rest.data(), rest.data() + rest.size(), wert);
  // from_chars would also take the words inf and nan: the first character rules these out, and
  // isfinite below catches -inf. The comparison of ende refuses trailing text, as in "12pt".
  bool ziffern = !rest.empty() && (std::isdigit(static_cast<unsigned char>(rest.front())) || rest.front() == '-' ||
                                   rest.front() == '.');
  if (fehlercode != std::errc{} || ende != rest.data() + rest.size() || !ziffern || !std::isfinite(wert)) {
    return falsche_art(knoten, pfad, ZAHL);
  }
  ziel = wert;
  return {};
}

Ergebnis ganzzahl_lesen(const YAML::Node& knoten, const std::string& pfad, std::uint32_t& ziel) {
  if (!schlicht(knoten)) return falsche_art(knoten, pfad, GANZZAHL);
  const std::string& text = knoten.Scalar();
  std::string_view rest(text);
  bool negativ = rest.starts_with('-');
  if (negativ || rest.starts_with('+')) rest.remove_prefix(1);
  std::uint64_t wert = 0;
  auto [ende, fehlercode] = std::from_chars(rest.data(), rest.data() + rest.size(), wert);
  // An overflow must not end here: from_chars still moves ende past all the digits then, so
  // 99999999999999999999 goes on to the range message below, while "12a" is a wrong kind.
  if (rest.empty() || ende != rest.data() + rest.size() || (fehlercode != std::errc{} && fehlercode != std::errc::result_out_of_range)) {
    return falsche_art(knoten, pfad, GANZZAHL);
  }
  // The sign was cut off before parsing, so -5 is reported as an invalid number and not as a text;
  // -0 fails as well.
  if (negativ || fehlercode == std::errc::result_out_of_range || wert > 0xffffffffu) {
    return std::unexpected(fehler(knoten, pfad, fmt::format("Die Zahl `{}` ist ungültig, erwartet ist {}", text, GANZZAHL)));
  }
  ziel = static_cast<std::uint32_t>(wert);
  return {};
}

Ergebnis flag_lesen(const YAML::Node& knoten, const std::string& pfad, bool& ziel) {
  if (schlicht(knoten)) {
    const std::string& t = knoten.Scalar();
    if (t == "true" || t == "True" || t == "TRUE") return ziel = true, Ergebnis{};
    if (t == "false" || t == "False" || t == "FALSE") return ziel = false, Ergebnis{};
  }
  return falsche_art(knoten, pfad, "true oder false");
}

Ergebnis elemente_lesen(const YAML::Node& knoten, const std::string& pfad,
                        const std::function<Ergebnis(const YAML::Node&, const std::string&)>& element) {
  if (knoten.IsNull()) return {};
  if (!knoten.IsSequence()) return falsche_art(knoten, pfad, "eine Liste");
  for (std::size_t i = 0; i < knoten.size(); ++i) {
    if (auto ok = element(knoten[i], fmt::format("{}[{}]", pfad, i)); !ok) return ok;
  }
  return {};
}

Ergebnis satz_lesen(const YAML::Node& knoten, const std::string& pfad, std::string_view struktur,
                    std::initializer_list<Feld> felder) {
  if (!knoten.IsNull() && !knoten.IsMap()) return falsche_art(knoten, pfad, fmt::format("ein Abschnitt `{}`", struktur));
  std::vector<bool> gesehen(felder.size(), false);
  if (knoten.IsMap()) {
    for (auto paar = knoten.begin(); paar != knoten.end(); ++paar) {
      if (!paar->first.IsScalar()) continue;
      const std::string& schluessel = paar->first.Scalar();
      std::size_t i = 0;
      for (const auto& feld : felder) {
        if (feld.schluessel == schluessel) break;
        ++i;
      }
      // Unknown keys leave before the check for repeats, so one given twice does not fail.
      if (i == felder.size()) continue;
      if (gesehen[i]) {
        return std::unexpected(fehler(paar->first, pfad, fmt::format("Das Feld `{}` steht doppelt", schluessel)));
      }
      gesehen[i] = true;
      if (auto ok = std::data(felder)[i].lesen(paar->second, unterpfad(pfad, schluessel)); !ok) return ok;
    }
  }
  // An empty record gets here too and fails on its first required field. A key with an empty value
  // counts as present; whether that value will do was up to the field's reader.
  std::size_t i = 0;
  for (const auto& feld : felder) {
    if (feld.pflicht && !gesehen[i]) {
      return std::unexpected(fehler(knoten, pfad, fmt::format("Das Feld `{}` fehlt", feld.schluessel)));
    }
    ++i;
  }
  return {};
}

}  // namespace satz::yaml_felder
