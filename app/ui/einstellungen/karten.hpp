#pragma once
// The cards of the settings page's tabs, each a column that the page puts into a card.
#include <vector>

#include "app/shell/anwendung.hpp"
#include "app/ui/einstellungen/zeilen.hpp"

namespace app::einstellungsseite {

// "Allgemein" and "Editor".
El schreiben_karte(const Einstellungen& e);
El darstellung_karte(const Einstellungen& e);

// "Prüfung": spelling, the LanguageTool settings, the server, the local server, the guide (a
// card of its own) and the book's exceptions.
El rechtschreibung_karte(const Anwendung& a);
El sprachpruefung_karte(const Anwendung& a);
El server_karte(const Anwendung& a);
El lokaler_server_karte(const Anwendung& a);
El lt_anleitung_karte(const Anwendung& a);
El ausnahmen_karte(const kern::Ausnahmen& ausnahmen);

// "Werkzeuge".
El werkzeuge_karte(const Anwendung& a);

// "Tastenkürzel".
El tastenkuerzel_karte(const Anwendung& a);

}  // namespace app::einstellungsseite
