#pragma once
// The three ready-made typesetting styles and what the style editor offers per element.
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "satz/buchbau/mod/satzstil.hpp"

namespace satz {

struct Voreinstellung {
  std::string name;
  std::string beschreibung;
  Satzstil stil;
};

struct StilZeile {
  std::string_view element;
  std::string_view feld;
  std::string_view wert;
};

// The presets in the editor's order, each style built anew.
std::vector<Voreinstellung> voreinstellungen();
Satzstil stil_aus_tabelle(std::span<const StilZeile> zeilen);

// The field keys the editor offers for an element, in the order shown.
std::vector<std::string_view> stil_felder(std::string_view element);
// Label and input hint of a field; "?" and an empty hint for an unknown key.
std::pair<std::string_view, std::string_view> feld_beschriftung(std::string_view feld);

}  // namespace satz
