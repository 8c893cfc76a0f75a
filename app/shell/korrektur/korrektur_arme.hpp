/*
 * Declares one arm overload for each alternative of Korrekturnachricht, so the message type alone
 * selects the handler. An arm changes the application state in place and returns the work still to
 * be done as an Aufgabe, which is empty when nothing follows.
 */
#pragma once
// Arms of the spelling check, search and replace, and the chapter notes.
#include "app/shell/aktualisieren.hpp"
#include "app/shell/korrektur/nachrichten.hpp"

namespace app {

Aufgabe arm(Anwendung& a, nachrichten::RechtschreibungLaden m);
Aufgabe arm(Anwendung& a, nachrichten::WoerterbuchGeladen m);
Aufgabe arm(Anwendung& a, nachrichten::RechtschreibungSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::WoerterbuchOrdnerSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::WortIgnorieren m);
Aufgabe arm(Anwendung& a, nachrichten::RechtschreibVorschlaege m);
Aufgabe arm(Anwendung& a, nachrichten::VorschlagEinsetzen m);

Aufgabe arm(Anwendung& a, nachrichten::SucheOeffnen m);
Aufgabe arm(Anwendung& a, nachrichten::SuchtextSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::ErsatztextSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::GrossKleinSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::GanzeWoerterSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::RegexSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::SuchbereichSetzen m);
// Withdraws the confirmation that AlleErsetzen waits for.
Aufgabe arm(Anwendung& a, nachrichten::AlleErsetzenAbbrechen m);
Aufgabe arm(Anwendung& a, nachrichten::SuchtrefferWaehlen m);
Aufgabe arm(Anwendung& a, nachrichten::SuchtrefferSpringen m);
Aufgabe arm(Anwendung& a, nachrichten::ErsetzenEinzeln m);
// Has to arrive twice: the first message only asks for confirmation, the second replaces.
Aufgabe arm(Anwendung& a, nachrichten::AlleErsetzen m);

Aufgabe arm(Anwendung& a, nachrichten::NotizenBearbeiten m);
Aufgabe arm(Anwendung& a, nachrichten::VerweisEinfuegen m);

}  // namespace app
