#pragma once
// Messages of opening a folder, switching volumes, saving and quitting.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <type_traits>
#include <variant>

#include "app/band_eintrag.hpp"
#include "app/shell/nachricht.hpp"

namespace app {

namespace nachrichten {

struct BandWechseln { BandEintrag band; };
struct OrdnerOeffnen {};
// None when the dialog was cancelled.
struct OrdnerGewaehlt { std::optional<std::filesystem::path> ordner; };
struct Speichern {};
struct BeendenAngefragt { std::uint64_t fenster = 0; };
struct SpeichernUndBeenden {};
struct Beenden {};
// The session ends from outside (logout, shutdown, the terminal or the display gone).
struct SitzungEndet {};

}  // namespace nachrichten

struct Bandnachricht {
  using Arten = std::variant<
      nachrichten::BandWechseln, nachrichten::OrdnerOeffnen, nachrichten::OrdnerGewaehlt,
      nachrichten::Speichern, nachrichten::BeendenAngefragt, nachrichten::SpeichernUndBeenden,
      nachrichten::Beenden, nachrichten::SitzungEndet>;
  Arten art;
};

namespace nachrichten {
template <class T>
  requires art_von<T, Bandnachricht>
Bandnachricht bereich_von(std::type_identity<T>);
}  // namespace nachrichten

}  // namespace app
