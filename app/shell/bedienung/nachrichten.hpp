/*
 * Defines the area's messages as plain structs that carry only what their arm needs, and gathers
 * them in the variant of Bediennachricht. The sender creates a struct, and bereich_von tells at
 * compile time which area it belongs to. A new message therefore needs its struct, its place in
 * Arten and an arm.
 */
#pragma once
// Messages of keys, the command palette, the menus, the settings page and the window.
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

#include "app/shell/kasten.hpp"
#include "app/shell/kontextmenue.hpp"
#include "app/shell/nachricht.hpp"
#include "plattform/oberflaeche/abo.hpp"

namespace app {

namespace nachrichten {

struct EinstellungenOeffnen {};
struct LtAnleitungZeigen {};
struct KontextmenueOeffnen { Kontextmenue menue; };
// The chosen entry's message travels inside this one; the arm takes the menu away and then passes
// it to aktualisieren.
struct KontextmenueAuswahl { Kasten<Nachricht> nachricht; };
struct KontextmenueSchliessen {};
struct MenueUmschalten { std::uint8_t menue; };
struct MenueWechseln { std::uint8_t menue; };
struct MenueSchliessen {};
struct MenueAuswahl { Kasten<Nachricht> nachricht; };
struct FensterGeaendert { float breite, hoehe; };
// Any number is accepted here, as the arm limits it to the last tab.
struct EinstellungenReiterWaehlen { std::uint8_t reiter; };
struct EinstellungenSchliessen {};
struct LtAnleitungUmschalten {};
// 0 Linux, 1 Windows, 2 macOS.
struct LtAnleitungSystemWaehlen { std::uint8_t system; };
struct BefehlspaletteOeffnen {};
struct BefehlspaletteSchliessen {};
struct PaletteSuche { std::string text; };
// The arrow keys send -1 for up and 1 for down.
struct PaletteAuswahlBewegen { std::int32_t schritt; };
struct PaletteBestaetigen {};
// A position in the current hits; one past the end only closes the palette.
struct PaletteAusfuehren { std::size_t index; };
struct Tastatur { oberflaeche::Tastendruck taste; };

}  // namespace nachrichten

struct Bediennachricht {
  using Arten = std::variant<
      nachrichten::EinstellungenOeffnen, nachrichten::LtAnleitungZeigen, nachrichten::KontextmenueOeffnen,
      nachrichten::KontextmenueAuswahl, nachrichten::KontextmenueSchliessen, nachrichten::MenueUmschalten,
      nachrichten::MenueWechseln, nachrichten::MenueSchliessen, nachrichten::MenueAuswahl,
      nachrichten::FensterGeaendert, nachrichten::EinstellungenReiterWaehlen,
      nachrichten::EinstellungenSchliessen, nachrichten::LtAnleitungUmschalten,
      nachrichten::LtAnleitungSystemWaehlen, nachrichten::BefehlspaletteOeffnen,
      nachrichten::BefehlspaletteSchliessen, nachrichten::PaletteSuche, nachrichten::PaletteAuswahlBewegen,
      nachrichten::PaletteBestaetigen, nachrichten::PaletteAusfuehren, nachrichten::Tastatur>;
  Arten art;
};

namespace nachrichten {
// Serves through its return type alone, so it has no body. Argument-dependent lookup finds it
// because T comes from this namespace, and the constraint limits it to this area's messages.
template <class T>
  requires art_von<T, Bediennachricht>
Bediennachricht bereich_von(std::type_identity<T>);
}  // namespace nachrichten

}  // namespace app
