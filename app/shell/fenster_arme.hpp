#pragma once
// Arms of the window itself: its size.
#include "app/shell/aktualisieren.hpp"

namespace app {

Aufgabe arm(Anwendung& a, nachrichten::FensterGeaendert m);

}  // namespace app
