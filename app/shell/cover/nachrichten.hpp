#pragma once
// Messages of the cover designer with its portals and the ISBN.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "app/hintergrund/vorschau_ergebnisse.hpp"
#include "app/shell/nachricht.hpp"
#include "kern/cover/farbvorschlag.hpp"

namespace app {

namespace nachrichten {

struct PortalregelnSchreiben {};
struct CoverFeldSetzen { std::string text; std::uint8_t feld; };
struct BarcodeFlaecheSetzen { bool an; };
struct IsbnSpeichern { std::string isbn; };
struct CoverFarbvorschlag {};
// The colours decoded from the image on a worker; `lauf` names the request it answers.
struct CoverFarbvorschlagFertig { Ergebnis<kern::Farbvorschlag> ergebnis; std::uint64_t lauf; };
struct CoverFarbenZuruecksetzen {};
struct RueckseiteSchriftAutoSetzen { bool an; };
struct CoverReglerSetzen { std::uint32_t wert; std::uint8_t regler; };
// ausrichtung false: the image's mode, true: its alignment.
struct BildOptionSetzen { std::string wert; bool ausrichtung; };
struct EinkVorschauSetzen { bool an; };
struct GesamtumschlagZeigen { bool an; };
struct PortalWaehlen { std::string portal; };
struct CoverBildWaehlen {};
// None removes the background image.
struct CoverBildGewaehlt { std::optional<std::filesystem::path> bild; };
struct CoverVorschau { Ergebnis<Coverbild> ergebnis; std::uint64_t generation; };
struct CoverExportieren {};
struct CoverExportFertig { Ergebnis<std::vector<std::filesystem::path>> ergebnis; };

}  // namespace nachrichten

struct Covernachricht {
  using Arten = std::variant<
      nachrichten::PortalregelnSchreiben, nachrichten::CoverFeldSetzen, nachrichten::BarcodeFlaecheSetzen,
      nachrichten::IsbnSpeichern, nachrichten::CoverFarbvorschlag, nachrichten::CoverFarbenZuruecksetzen,
      nachrichten::RueckseiteSchriftAutoSetzen, nachrichten::CoverReglerSetzen, nachrichten::BildOptionSetzen,
      nachrichten::EinkVorschauSetzen, nachrichten::GesamtumschlagZeigen, nachrichten::PortalWaehlen,
      nachrichten::CoverBildWaehlen, nachrichten::CoverBildGewaehlt, nachrichten::CoverVorschau,
      nachrichten::CoverExportieren, nachrichten::CoverExportFertig, nachrichten::CoverFarbvorschlagFertig>;
  Arten art;
};

namespace nachrichten {
template <class T>
  requires art_von<T, Covernachricht>
Covernachricht bereich_von(std::type_identity<T>);
}  // namespace nachrichten

}  // namespace app
