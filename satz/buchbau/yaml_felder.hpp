#pragma once
// Strict reading of YAML records by field: each record lists its fields in order; a field given
// twice fails, a required field that is absent fails (the first in field order), other keys are
// skipped with their whole value. An empty value reads as an empty record or list.
#include <cstdint>
#include <expected>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <yaml-cpp/yaml.h>

namespace satz::yaml_felder {

using Ergebnis = std::expected<void, std::string>;

// "{where}: {message} (Zeile {}, Spalte {})", the where left out at the top.
std::string fehler(const YAML::Node& knoten, const std::string& pfad, std::string_view nachricht);

Ergebnis text_lesen(const YAML::Node& knoten, const std::string& pfad, std::string& ziel);
Ergebnis zahl_lesen(const YAML::Node& knoten, const std::string& pfad, float& ziel);
Ergebnis ganzzahl_lesen(const YAML::Node& knoten, const std::string& pfad, std::uint32_t& ziel);
Ergebnis flag_lesen(const YAML::Node& knoten, const std::string& pfad, bool& ziel);

// The elements of a sequence; an empty value is an empty list.
Ergebnis elemente_lesen(const YAML::Node& knoten, const std::string& pfad,
                        const std::function<Ergebnis(const YAML::Node&, const std::string&)>& element);

template <typename T, typename Leser>
Ergebnis liste_lesen(const YAML::Node& knoten, const std::string& pfad, std::vector<T>& ziel, Leser leser) {
  ziel.clear();
  return elemente_lesen(knoten, pfad, [&](const YAML::Node& e, const std::string& p) -> Ergebnis {
    T wert{};
    if (auto ok = leser(e, p, wert); !ok) return ok;
    ziel.push_back(std::move(wert));
    return {};
  });
}

inline Ergebnis texte_lesen(const YAML::Node& knoten, const std::string& pfad, std::vector<std::string>& ziel) {
  return liste_lesen(knoten, pfad, ziel, text_lesen);
}

struct Feld {
  std::string_view schluessel;
  bool pflicht;
  std::function<Ergebnis(const YAML::Node&, const std::string&)> lesen;
};

// Reads a mapping into the record named `struktur` ("Profil", "Band", …).
Ergebnis satz_lesen(const YAML::Node& knoten, const std::string& pfad, std::string_view struktur,
                    std::initializer_list<Feld> felder);

}  // namespace satz::yaml_felder
