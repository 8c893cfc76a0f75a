#pragma once
// Arms of the checks of the book, the inspector and the live preview.
#include "app/shell/aktualisieren.hpp"
#include "app/shell/nachrichten/pruefen.hpp"

namespace app {

// Shows the inspector on the tab given; a number past the last tab chooses the last.
Aufgabe arm(Anwendung& a, nachrichten::DetailsReiterWaehlen m);

// A press on the inspector's border starts the drag (true), the button's release ends it (false).
Aufgabe arm(Anwendung& a, nachrichten::InspektorZiehenEnde m);

// The pointer moved while dragging: moving left widens the inspector, which sits at the right.
// The first move of a drag only records where the pointer is.
Aufgabe arm(Anwendung& a, nachrichten::InspektorZiehen m);

}  // namespace app
