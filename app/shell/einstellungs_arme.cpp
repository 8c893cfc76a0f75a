#include "app/shell/einstellungs_arme.hpp"

#include "app/shell/verteilen.hpp"

namespace app {

// There is no winget on Linux.
Aufgabe arm(Anwendung&, nachrichten::WingetInstallieren) { return {}; }

// A link clicked inside the built-in manual changes nothing.
Aufgabe arm(Anwendung&, nachrichten::HandbuchVerweis) { return {}; }

Aufgabe bereich_aktualisieren(Anwendung& a, Einstellungsnachricht&& n) { return zum_arm(a, std::move(n)); }

template const Bereichsart& bereichsart<Einstellungsnachricht>();

}  // namespace app
