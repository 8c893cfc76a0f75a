#pragma once
// Which overlay lies over the base column: at most one, the first of a fixed order whose
// condition holds. A lower one stays hidden until every higher one is closed.
#include <cstdint>
#include <optional>

#include "app/shell/anwendung.hpp"

namespace app {

enum class Ueberlagerung : std::uint8_t {
  Menue = 1,
  Kontextmenue,
  Handbuch,
  Ueber,
  Rueckfrage,
  Buchdaten,
  Namensdialog,
  Zeitleiste,
  Suche,
  Einstellungen,
  Befehlspalette,
};

std::optional<Ueberlagerung> ueberlagerung_waehlen(const Anwendung& a);

}  // namespace app
