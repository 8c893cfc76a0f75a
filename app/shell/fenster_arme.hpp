#pragma once
// Arms of the window itself: its size and the drag of the inspector's border.
#include "app/shell/aktualisieren.hpp"

namespace app {

Aufgabe arm(Anwendung& a, nachrichten::FensterGeaendert m);

// A press on the border starts the drag (true), the button's release ends it (false).
Aufgabe arm(Anwendung& a, nachrichten::InspektorZiehenEnde m);

// The pointer moved while dragging: moving left widens the inspector, which sits at the right.
// The first move of a drag only records where the pointer is.
Aufgabe arm(Anwendung& a, nachrichten::InspektorZiehen m);

}  // namespace app
