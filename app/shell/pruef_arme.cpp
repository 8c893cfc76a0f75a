#include "app/shell/pruef_arme.hpp"

#include "app/shell/hilfe_arme.hpp"
#include "app/shell/verteilen.hpp"

namespace app {

Aufgabe bereich_aktualisieren(Anwendung& a, Pruefnachricht&& n) { return zum_arm(a, std::move(n)); }

template const Bereichsart& bereichsart<Pruefnachricht>();

}  // namespace app
