#pragma once
// Arms of the keys, the command palette, the menus, the settings page and the window.
#include "app/shell/aktualisieren.hpp"
#include "app/shell/einstellungsseite_arme.hpp"
#include "app/shell/nachrichten/bedienung.hpp"

namespace app {

Aufgabe arm(Anwendung& a, nachrichten::FensterGeaendert m);
Aufgabe arm(Anwendung& a, nachrichten::Tastatur m);

}  // namespace app
