#pragma once
// Arms of the writing page: choosing and paging parts and chapters, following a reference,
// jumping to a line, the editor's actions with their unsaved marks and statistics, the page
// switch, the panel toggles, the chapter's goal and state, and the two page shortcuts of the
// build and check pages.
#include <string_view>

#include "app/shell/aktualisieren.hpp"

namespace app {

// Makes the chapter current (its part, a fresh editor content, its notes, a new language
// check); the editor's text goes back into the old chapter first. Unknown ids change nothing.
void kapitel_wechseln(Anwendung& a, std::string_view kapitel_id);

// Books one text edit of the current chapter into the writing statistics.
void schreibstatistik_erfassen(Anwendung& a);

// Whether the editor shows a chapter of the book; without one it takes no text.
bool kapitel_offen(const Anwendung& a);

Aufgabe arm(Anwendung& a, nachrichten::BereichWaehlen m);
Aufgabe arm(Anwendung& a, nachrichten::TeilWaehlen m);
Aufgabe arm(Anwendung& a, nachrichten::KapitelWaehlen m);
Aufgabe arm(Anwendung& a, nachrichten::KapitelBlaettern m);
Aufgabe arm(Anwendung& a, nachrichten::VerweisFolgen m);
Aufgabe arm(Anwendung& a, nachrichten::EditorAktion m);
Aufgabe arm(Anwendung& a, nachrichten::FokusModusUmschalten m);
Aufgabe arm(Anwendung& a, nachrichten::SeitenleistenUmschalten m);
Aufgabe arm(Anwendung& a, nachrichten::DetailsUmschalten m);
Aufgabe arm(Anwendung& a, nachrichten::VorschauUmschalten m);
Aufgabe arm(Anwendung& a, nachrichten::ZeileAnspringen m);
Aufgabe arm(Anwendung& a, nachrichten::WortzielSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::KapitelStatusSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::BauenStarten m);
Aufgabe arm(Anwendung& a, nachrichten::BuchPruefen m);

}  // namespace app
