#pragma once
// Messages of the typesetting style editor and its sample.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "app/shell/nachricht.hpp"
#include "plattform/oberflaeche/knoten.hpp"

namespace app {

namespace nachrichten {

struct MusterUmschalten {};
struct VoreinstellungWaehlen { std::string name; };
struct StilElementWaehlen { std::string element; };
struct StilFeldSetzen { std::string feld; std::string wert; };
// True resets the whole style, false only the chosen element.
struct StilZuruecksetzen { bool alle; };
struct MusterFarbeSetzen { bool farbig; };
struct MusterFertig {
  Ergebnis<std::shared_ptr<const std::vector<oberflaeche::Raster>>> ergebnis;
  std::uint64_t generation;
};

}  // namespace nachrichten

struct Stilnachricht {
  using Arten = std::variant<
      nachrichten::MusterUmschalten, nachrichten::VoreinstellungWaehlen, nachrichten::StilElementWaehlen,
      nachrichten::StilFeldSetzen, nachrichten::StilZuruecksetzen, nachrichten::MusterFarbeSetzen,
      nachrichten::MusterFertig>;
  Arten art;
};

namespace nachrichten {
template <class T>
  requires art_von<T, Stilnachricht>
Stilnachricht bereich_von(std::type_identity<T>);
}  // namespace nachrichten

}  // namespace app
