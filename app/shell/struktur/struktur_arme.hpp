#pragma once
// Arms of new, renamed, deleted and moved chapters and parts.
#include "app/shell/aktualisieren.hpp"
#include "app/shell/struktur/nachrichten.hpp"

namespace app {

Aufgabe arm(Anwendung& a, nachrichten::NamensdialogBestaetigen m);
Aufgabe arm(Anwendung& a, nachrichten::KapitelLoeschenFragen m);
Aufgabe arm(Anwendung& a, nachrichten::KapitelLoeschen m);
Aufgabe arm(Anwendung& a, nachrichten::KapitelVerschieben m);
Aufgabe arm(Anwendung& a, nachrichten::TeilVerschieben m);
Aufgabe arm(Anwendung& a, nachrichten::TeilEntfernenFragen m);
Aufgabe arm(Anwendung& a, nachrichten::TeilEntfernen m);

}  // namespace app
