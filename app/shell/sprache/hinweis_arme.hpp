#pragma once
// Arms that act on the findings of the current chapter's language check, and on the book's
// exceptions to the checks (switched-off rules, its own words).
#include <cstddef>
#include <optional>

#include "app/shell/aktualisieren.hpp"
#include "app/shell/sprache/nachrichten.hpp"

namespace app {

// A copy of the finding when its place in the editor still shows its words; otherwise, for a
// valid index, every finding goes and the status asks for a new check.
std::optional<kern::Sprachhinweis> hinweis_holen(Anwendung& a, std::size_t index);

Aufgabe arm(Anwendung& a, nachrichten::HinweisVerwerfen m);
Aufgabe arm(Anwendung& a, nachrichten::HinweisAnspringen m);
// Later findings move by the change in length; a replacement over several lines, or one that
// brings a line break, drops them all.
Aufgabe arm(Anwendung& a, nachrichten::HinweisVorschlagUebernehmen m);
Aufgabe arm(Anwendung& a, nachrichten::WortMerken m);
Aufgabe arm(Anwendung& a, nachrichten::RegelAusschalten m);
Aufgabe arm(Anwendung& a, nachrichten::RegelEinschalten m);
Aufgabe arm(Anwendung& a, nachrichten::EigenesWortHinzufuegen m);
Aufgabe arm(Anwendung& a, nachrichten::EigenesWortEntfernen m);

}  // namespace app
