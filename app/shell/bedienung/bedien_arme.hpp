/*
 * Declares one overload of arm per message, so the message's type alone selects the handler. An
 * arm changes the state in place and returns the Aufgabe that is to follow, or
 * Aufgabe::unveraendert() when nothing changed. Arms that stand for another message, such as a
 * menu choice, pass it to aktualisieren and return its Aufgabe.
 */
#pragma once
// Arms of the keys, the command palette, the menus, the settings page and the window.
#include "app/shell/aktualisieren.hpp"
#include "app/shell/bedienung/einstellungsseite_arme.hpp"
#include "app/shell/bedienung/nachrichten.hpp"

namespace app {

Aufgabe arm(Anwendung& a, nachrichten::FensterGeaendert m);
Aufgabe arm(Anwendung& a, nachrichten::Tastatur m);

Aufgabe arm(Anwendung& a, nachrichten::BefehlspaletteOeffnen m);
Aufgabe arm(Anwendung& a, nachrichten::BefehlspaletteSchliessen m);
Aufgabe arm(Anwendung& a, nachrichten::PaletteSuche m);
Aufgabe arm(Anwendung& a, nachrichten::PaletteAuswahlBewegen m);
Aufgabe arm(Anwendung& a, nachrichten::PaletteBestaetigen m);
// The index counts within the hits of the current query, so it is meaningless once the query
// changes.
Aufgabe arm(Anwendung& a, nachrichten::PaletteAusfuehren m);

Aufgabe arm(Anwendung& a, nachrichten::MenueUmschalten m);
Aufgabe arm(Anwendung& a, nachrichten::MenueWechseln m);
Aufgabe arm(Anwendung& a, nachrichten::MenueSchliessen m);
// Closes the menu before the chosen message runs.
Aufgabe arm(Anwendung& a, nachrichten::MenueAuswahl m);
Aufgabe arm(Anwendung& a, nachrichten::KontextmenueOeffnen m);
Aufgabe arm(Anwendung& a, nachrichten::KontextmenueAuswahl m);
Aufgabe arm(Anwendung& a, nachrichten::KontextmenueSchliessen m);

Aufgabe arm(Anwendung& a, nachrichten::EinstellungenOeffnen m);
Aufgabe arm(Anwendung& a, nachrichten::EinstellungenSchliessen m);
Aufgabe arm(Anwendung& a, nachrichten::EinstellungenReiterWaehlen m);
Aufgabe arm(Anwendung& a, nachrichten::LtAnleitungZeigen m);
Aufgabe arm(Anwendung& a, nachrichten::LtAnleitungUmschalten m);
Aufgabe arm(Anwendung& a, nachrichten::LtAnleitungSystemWaehlen m);

}  // namespace app
