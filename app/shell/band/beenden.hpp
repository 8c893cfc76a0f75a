#pragma once
// Quitting: save or ask first, then stop what the workbench started and close the window.
#include "app/shell/aktualisieren.hpp"

namespace app {

// The close request: saves and quits when autosave is on or nothing is unsaved, else asks.
Aufgabe beenden_angefragt(Anwendung& a);

// The session ends from outside: what is unsaved is written as autosave writes it, whatever the
// setting, and the workbench ends without asking; a save that fails is named on standard error,
// since nobody is left to read the status line.
Aufgabe sitzung_endet(Anwendung& a);

// Writes the statistics when they changed, stops the servers the workbench started and closes
// the window; nothing else is saved.
Aufgabe beenden(Anwendung& a);

}  // namespace app
