#pragma once
// Arms of the LanguageTool check of the text and the 500 ms tick.
#include "app/shell/aktualisieren.hpp"
#include "app/shell/sprache/hinweis_arme.hpp"
#include "app/shell/sprache/nachrichten.hpp"

namespace app {

Aufgabe arm(Anwendung& a, nachrichten::Takt m);

// Checks the current chapter as the editor holds it off the window thread; one check at a time.
// The server's state is not asked: an unreachable server gives an error result.
Aufgabe arm(Anwendung& a, nachrichten::SprachpruefungStarten m);

// A result for a chapter that is no longer current is dropped.
Aufgabe arm(Anwendung& a, nachrichten::SprachpruefungErgebnis m);

Aufgabe arm(Anwendung& a, nachrichten::SprachpruefungSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::AutomatischPruefenSetzen m);
// A new language drops the findings and loads its dictionary.
Aufgabe arm(Anwendung& a, nachrichten::SpracheSetzen m);

}  // namespace app
