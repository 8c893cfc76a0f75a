#pragma once
// Arms of the probe of the outside tools.
#include "app/shell/aktualisieren.hpp"

namespace app {

Aufgabe arm(Anwendung& a, nachrichten::WerkzeugePruefen m);
Aufgabe arm(Anwendung& a, nachrichten::WerkzeugeGeprueft m);

}  // namespace app
