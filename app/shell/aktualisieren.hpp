#pragma once
// The update step: the only code that changes the state. One arm per message; each arm leaves
// the state consistent by itself and returns the task to run next.
#include "app/shell/anwendung.hpp"
#include "plattform/oberflaeche/aufgabe.hpp"

namespace app {

using Aufgabe = oberflaeche::Aufgabe<Nachricht>;

Aufgabe aktualisieren(Anwendung& a, Nachricht n);

}  // namespace app
