#pragma once
// Arms of the settings, the shortcuts, the tool probe, the manual and the book data. Setters
// store the value as it comes (the page's controls keep their own ranges); the appearance
// follows at once, and the update step writes the settings file.
#include "app/shell/aktualisieren.hpp"
#include "app/shell/einstellungen/nachrichten.hpp"

namespace app {

Aufgabe arm(Anwendung& a, nachrichten::AutospeichernSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::TagespensumSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::SchriftartSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::ZeilenabstandSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::SchreibmaschineSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::HellSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::DesignSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::SchriftgroesseSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::SpaltenbreiteSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::StilhelferUmschalten m);
Aufgabe arm(Anwendung& a, nachrichten::StilhelferAlleAus m);
Aufgabe arm(Anwendung& a, nachrichten::KuerzelAufnehmen m);
Aufgabe arm(Anwendung& a, nachrichten::KuerzelZuruecksetzen m);
Aufgabe arm(Anwendung& a, nachrichten::KuerzelEntfernen m);
Aufgabe arm(Anwendung& a, nachrichten::WerkzeugePruefen m);
Aufgabe arm(Anwendung& a, nachrichten::WerkzeugeGeprueft m);
Aufgabe arm(Anwendung& a, nachrichten::AnleitungUmschalten m);
Aufgabe arm(Anwendung& a, nachrichten::WingetInstallieren m);
Aufgabe arm(Anwendung& a, nachrichten::HandbuchVerweis m);
Aufgabe arm(Anwendung& a, nachrichten::BuchdatenDialog m);
Aufgabe arm(Anwendung& a, nachrichten::BuchdatenFeldSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::BuchdatenSpeichern m);

}  // namespace app
