/*
 * Defines the messages for changing the book's structure and gathers them in one variant, so that
 * a single type carries whichever was sent. None of them names its chapter or part: the arms take
 * the target from the navigation state when they run.
 */
#pragma once
// Messages of new, renamed, deleted and moved chapters and parts.
#include <cstdint>
#include <type_traits>
#include <variant>

#include "app/shell/nachricht.hpp"

namespace app {

namespace nachrichten {

struct NamensdialogBestaetigen {};
struct KapitelLoeschenFragen {};
struct KapitelLoeschen {};
struct KapitelVerschieben { std::int32_t richtung; };
struct TeilVerschieben { std::int32_t richtung; };
struct TeilEntfernenFragen {};
struct TeilEntfernen {};

}  // namespace nachrichten

struct Strukturnachricht {
  using Arten = std::variant<
      nachrichten::NamensdialogBestaetigen, nachrichten::KapitelLoeschenFragen, nachrichten::KapitelLoeschen,
      nachrichten::KapitelVerschieben, nachrichten::TeilVerschieben, nachrichten::TeilEntfernenFragen,
      nachrichten::TeilEntfernen>;
  Arten art;
};

namespace nachrichten {
// Ties a message type to this area through the return type alone.
template <class T>
  requires art_von<T, Strukturnachricht>
Strukturnachricht bereich_von(std::type_identity<T>);
}  // namespace nachrichten

}  // namespace app
