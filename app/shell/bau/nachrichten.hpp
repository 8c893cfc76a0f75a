#pragma once
// Messages of typesetting the book and running its build commands.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <type_traits>
#include <variant>

#include "app/shell/nachricht.hpp"
#include "satz/buchbau/setzen.hpp"

namespace app {

namespace nachrichten {

struct PdfxSetzen { bool an; };
struct Setzen {};
struct SetzenFertig { Ergebnis<satz::SatzErgebnis> ergebnis; };
struct BauBefehlStarten { std::size_t index; };
struct SetzenFortschritt { std::string text; };
struct Animationstakt {};
struct BauAusgabeZeile { std::string zeile; };
// zustand 0: the process did not exit by itself (killed), 1: it exited with the code.
struct BauenFertig { std::uint32_t zustand; std::int32_t code; };
struct BauenAbbrechen {};
struct AusgabeOeffnen { std::filesystem::path datei; };

}  // namespace nachrichten

struct Baunachricht {
  using Arten = std::variant<
      nachrichten::PdfxSetzen, nachrichten::Setzen, nachrichten::SetzenFertig, nachrichten::BauBefehlStarten,
      nachrichten::SetzenFortschritt, nachrichten::Animationstakt, nachrichten::BauAusgabeZeile,
      nachrichten::BauenFertig, nachrichten::BauenAbbrechen, nachrichten::AusgabeOeffnen>;
  Arten art;
};

namespace nachrichten {
template <class T>
  requires art_von<T, Baunachricht>
Baunachricht bereich_von(std::type_identity<T>);
}  // namespace nachrichten

}  // namespace app
