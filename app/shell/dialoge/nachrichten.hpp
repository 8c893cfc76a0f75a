/*
 * Defines the dialog requests as plain values and bundles them in one variant, so that they travel
 * as a single type until a handler is chosen by the alternative held.
 */
#pragma once
// Messages of the confirmation dialog and the name dialog.
#include <cstddef>
#include <string>
#include <type_traits>
#include <variant>

#include "app/shell/nachricht.hpp"

namespace app {

namespace nachrichten {

struct NeuesKapitelDialog {};
struct NeuerTeilDialog {};
struct RueckfrageSchliessen {};
// Zero-based position in the question's button list; with two buttons, an index of 2 closes the
// question and runs no message.
struct RueckfrageKnopfGedrueckt { std::size_t index; };
struct NamensdialogEingabe { std::string text; };
struct TypstTeilWaehlen { bool typst; };
struct UmbenennenDialog {};
struct TeilUmbenennenDialog {};

}  // namespace nachrichten

struct Dialognachricht {
  using Arten = std::variant<
      nachrichten::NeuesKapitelDialog, nachrichten::NeuerTeilDialog, nachrichten::RueckfrageSchliessen,
      nachrichten::RueckfrageKnopfGedrueckt, nachrichten::NamensdialogEingabe, nachrichten::TypstTeilWaehlen,
      nachrichten::UmbenennenDialog, nachrichten::TeilUmbenennenDialog>;
  Arten art;
};

namespace nachrichten {
// Has no body here; its return type names the area of a message type that meets the constraint.
template <class T>
  requires art_von<T, Dialognachricht>
Dialognachricht bereich_von(std::type_identity<T>);
}  // namespace nachrichten

}  // namespace app
