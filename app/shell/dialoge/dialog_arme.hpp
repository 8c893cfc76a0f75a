/*
 * Declares one overload per message type, so that the type alone selects the handler; each returns
 * the follow-up task, which is empty when nothing is left to do.
 */
#pragma once
// Arms of the confirmation dialog and the name dialog.
#include "app/shell/aktualisieren.hpp"
#include "app/shell/dialoge/nachrichten.hpp"

namespace app {

Aufgabe arm(Anwendung& a, nachrichten::NeuesKapitelDialog m);
Aufgabe arm(Anwendung& a, nachrichten::NeuerTeilDialog m);
Aufgabe arm(Anwendung& a, nachrichten::UmbenennenDialog m);
Aufgabe arm(Anwendung& a, nachrichten::TeilUmbenennenDialog m);
// Also closes the timeline panel, the book-data form and the search bar.
Aufgabe arm(Anwendung& a, nachrichten::RueckfrageSchliessen m);
Aufgabe arm(Anwendung& a, nachrichten::RueckfrageKnopfGedrueckt m);
Aufgabe arm(Anwendung& a, nachrichten::NamensdialogEingabe m);
Aufgabe arm(Anwendung& a, nachrichten::TypstTeilWaehlen m);

}  // namespace app
