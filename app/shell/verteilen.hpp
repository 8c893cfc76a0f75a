#pragma once
// How a message reaches its arm: the update step picks the area, the area's dispatch picks the
// kind. Each area's dispatch is defined beside that area's arms, together with the area's
// Bereichsart (explicitly instantiated there).
#include <utility>
#include <variant>

#include "app/shell/aktualisieren.hpp"

namespace app {

Aufgabe bereich_aktualisieren(Anwendung& a, Dialognachricht&& n);
Aufgabe bereich_aktualisieren(Anwendung& a, Bandnachricht&& n);
Aufgabe bereich_aktualisieren(Anwendung& a, Navigationsnachricht&& n);
Aufgabe bereich_aktualisieren(Anwendung& a, Strukturnachricht&& n);
Aufgabe bereich_aktualisieren(Anwendung& a, Zeitleistennachricht&& n);
Aufgabe bereich_aktualisieren(Anwendung& a, Pruefnachricht&& n);
Aufgabe bereich_aktualisieren(Anwendung& a, Baunachricht&& n);
Aufgabe bereich_aktualisieren(Anwendung& a, Covernachricht&& n);
Aufgabe bereich_aktualisieren(Anwendung& a, Einstellungsnachricht&& n);
Aufgabe bereich_aktualisieren(Anwendung& a, Korrekturnachricht&& n);
Aufgabe bereich_aktualisieren(Anwendung& a, Sprachnachricht&& n);
Aufgabe bereich_aktualisieren(Anwendung& a, KiNachricht&& n);
Aufgabe bereich_aktualisieren(Anwendung& a, Bediennachricht&& n);
Aufgabe bereich_aktualisieren(Anwendung& a, Stilnachricht&& n);
Aufgabe bereich_aktualisieren(Anwendung& a, Installationsnachricht&& n);

template <Nachrichtenbereich B>
const Bereichsart& bereichsart() {
  static constexpr Bereichsart art{[](const void* w) -> void* { return new B(*static_cast<const B*>(w)); },
                                   [](void* w) { delete static_cast<B*>(w); },
                                   [](const void* w) { return static_cast<const B*>(w)->art.index(); }};
  return art;
}

template <class M>
concept hat_arm = requires(Anwendung& a, M m) { arm(a, std::move(m)); };

// Hands the area's message to the arm of its kind. There is no fallback: a kind without an arm
// fails to compile.
template <Nachrichtenbereich B>
Aufgabe zum_arm(Anwendung& a, B&& n) {
  return std::visit(
      [&a]<class M>(M&& m) -> Aufgabe {
        static_assert(hat_arm<M>, "this kind has no arm");
        return arm(a, std::forward<M>(m));
      },
      std::move(n.art));
}

}  // namespace app
