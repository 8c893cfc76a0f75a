#pragma once
// The keys of "einstellungen.json" in file order, each with the field it holds, so that the
// reader and the writer share one list.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/einstellungen/einstellungen.hpp"

namespace app {

using EinstellungsFeld = std::variant<std::map<std::string, std::string> Einstellungen::*,  // text map
                                      bool Einstellungen::*, float Einstellungen::*,
                                      std::uint64_t Einstellungen::*, std::string Einstellungen::*,
                                      std::vector<std::string> Einstellungen::*>;

struct EinstellungsSchluessel {
  std::string_view name;
  EinstellungsFeld feld;
};

// The 38 keys of the file; the key of the AI server is not among them.
extern const std::array<EinstellungsSchluessel, 38> EINSTELLUNGS_SCHLUESSEL;

}  // namespace app
