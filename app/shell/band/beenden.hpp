#pragma once
// Quitting: save or ask first, then stop what the workbench started and close the window.
#include "app/shell/aktualisieren.hpp"

namespace app {

// The close request: saves and quits when autosave is on or nothing is unsaved, else asks.
Aufgabe beenden_angefragt(Anwendung& a);

// Writes the statistics when they changed, stops the servers the workbench started and closes
// the window; nothing else is saved.
Aufgabe beenden(Anwendung& a);

}  // namespace app
