/*
 * Forwards check messages to zum_arm and explicitly instantiates bereichsart for their message
 * type.
 */
#include "app/shell/pruef_arme.hpp"

#include "app/shell/verteilen.hpp"
#include "app/shell/vorschau_arme.hpp"

namespace app {

Aufgabe bereich_aktualisieren(Anwendung& a, Pruefnachricht&& n) { return zum_arm(a, std::move(n)); }

template const Bereichsart& bereichsart<Pruefnachricht>();

}  // namespace app
