#pragma once
// Arms of the checks of the book, the inspector, the live preview and the links it follows.
#include <string_view>

#include "app/shell/aktualisieren.hpp"
#include "app/shell/pruefen/nachrichten.hpp"

namespace app {

// Shows the inspector on the tab given; a number past the last tab chooses the last.
Aufgabe arm(Anwendung& a, nachrichten::DetailsReiterWaehlen m);

// A press on the inspector's border starts the drag (true), the button's release ends it (false).
Aufgabe arm(Anwendung& a, nachrichten::InspektorZiehenEnde m);

// The pointer moved while dragging: moving left widens the inspector, which sits at the right.
// The first move of a drag only records where the pointer is.
Aufgabe arm(Anwendung& a, nachrichten::InspektorZiehen m);

// Checks every listing of the book off the window thread, one slot per listing for its result;
// nothing while a check runs.
Aufgabe arm(Anwendung& a, nachrichten::CodepruefungStarten m);
// A result for a slot beyond the listings is dropped.
Aufgabe arm(Anwendung& a, nachrichten::CodepruefungErgebnis m);
// Only listings that failed count as errors; syntax errors and unchecked ones do not.
Aufgabe arm(Anwendung& a, nachrichten::CodepruefungFertig m);

// Checks every chapter with LanguageTool, one after the other; nothing while a check runs.
Aufgabe arm(Anwendung& a, nachrichten::BuchSprachpruefungStarten m);
// A chapter whose check failed adds no entry: its text becomes the server's state.
Aufgabe arm(Anwendung& a, nachrichten::BuchSprachpruefungMeldung m);
Aufgabe arm(Anwendung& a, nachrichten::BuchSprachpruefungFertig m);

// To the writing page and the chapter (an unknown one leaves the current chapter open), then to
// the listing's line, or the chapter's check.
Aufgabe arm(Anwendung& a, nachrichten::CodestelleZeigen m);
Aufgabe arm(Anwendung& a, nachrichten::KapitelSprachpruefen m);

// Only an address that begins with "https://", "http://" or "mailto:" is opened.
Aufgabe arm(Anwendung& a, nachrichten::LinkOeffnen m);

// Whether the address is one the desktop's opener may get.
bool oeffenbare_adresse(std::string_view adresse);

}  // namespace app
