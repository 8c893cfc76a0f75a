#pragma once
// Arms of the live preview beside the chapter editor: typesetting the current chapter, its
// result, the switch to the text view, and links pressed in the preview.
#include "app/shell/aktualisieren.hpp"
#include "app/shell/pruefen/nachrichten.hpp"

namespace app {

// Typesets the current chapter off the window thread; one job at a time, a refresh that falls
// due meanwhile waits for the next tick after it.
Aufgabe arm(Anwendung& a, nachrichten::VorschauAktualisieren m);

// The result of the latest job is shown; one an older job made is dropped. A failure keeps the
// last good pages beside its text.
Aufgabe arm(Anwendung& a, nachrichten::VorschauFertig m);

Aufgabe arm(Anwendung& a, nachrichten::TextvorschauSetzen m);

// Opens the search over the current chapter with that text; a replacement typed earlier stays.
Aufgabe arm(Anwendung& a, nachrichten::SucheMitText m);


}  // namespace app
