/*
 * Routes a message to the overload for its area through a function table, then hands the settings
 * from before and after to the saving step.
 */
#include "app/shell/aktualisieren.hpp"

#include <utility>

#include "app/shell/einstellungen_sichern.hpp"
#include "app/shell/verteilen.hpp"

namespace app {

namespace {

template <class B>
Aufgabe bereich_auspacken(Anwendung& a, Nachricht& n) {
  return bereich_aktualisieren(a, std::move(*n.bereich<B>()));
}

template <class... Bs>
Aufgabe verteilen(Anwendung& a, Nachricht& n, Typliste<Bs...>) {
  using Bereich = Aufgabe (*)(Anwendung&, Nachricht&);
  // bereichsstelle() indexes this table, so it must count the areas in the order of
  // Nachrichtenbereiche.
  static constexpr Bereich bereiche[] = {&bereich_auspacken<Bs>...};
  return bereiche[n.bereichsstelle()](a, n);
}

}  // namespace

Aufgabe aktualisieren(Anwendung& a, Nachricht nachricht) {
  ++a.aktualisierungen;
  // Taken before the dispatch, because the area changes the state in place.
  const Einstellungsstand vorher = einstellungsstand(a);
  Aufgabe aufgabe = verteilen(a, nachricht, Nachrichtenbereiche{});
  einstellungen_sichern(a, vorher);
  return aufgabe;
}

}  // namespace app
