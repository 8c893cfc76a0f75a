/*
 * Hands a language message to the arm for its kind, through zum_arm.
 */
#include "app/shell/sprach_arme.hpp"

#include "app/shell/verteilen.hpp"

namespace app {

Aufgabe bereich_aktualisieren(Anwendung& a, Sprachnachricht&& n) { return zum_arm(a, std::move(n)); }

template const Bereichsart& bereichsart<Sprachnachricht>();

}  // namespace app
