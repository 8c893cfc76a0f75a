/*
 * Passes a message of the writing page on to the arm for its kind.
 */
#include "app/shell/navigation_arme.hpp"

#include "app/shell/verteilen.hpp"

namespace app {

Aufgabe bereich_aktualisieren(Anwendung& a, Navigationsnachricht&& n) { return zum_arm(a, std::move(n)); }

template const Bereichsart& bereichsart<Navigationsnachricht>();

}  // namespace app
