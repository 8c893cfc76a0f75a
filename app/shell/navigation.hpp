#pragma once
// The writing page's moves between chapters and its bookkeeping of text edits, shared by its
// arms and by the arms of other areas.
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/aktualisieren.hpp"

namespace app {

// A refresh due this long ago is found due by the next tick.
inline constexpr std::chrono::seconds sofort_faellig{5};

// Makes the chapter current (its part, a fresh editor content, its notes, a new language
// check); the editor's text goes back into the old chapter first. Unknown ids change nothing.
void kapitel_wechseln(Anwendung& a, std::string_view kapitel_id);

// Makes the chapter current unless it is so already: choosing the open chapter again keeps its
// cursor, selection, scroll position and findings.
void kapitel_waehlen(Anwendung& a, std::string_view kapitel_id);

// The ids of every chapter in book order.
std::vector<std::string> kapitel_der_reihe_nach(const kern::Buch& buch);

// Books one text edit of the current chapter into the writing statistics.
void schreibstatistik_erfassen(Anwendung& a);

// Whether the editor shows a chapter of the book; without one it takes no text.
bool kapitel_offen(const Anwendung& a);

// After the chapter editor's text changed in the lines of `bereich`: the unsaved mark, the
// counts, the statistics and the due check and preview follow.
void nach_bearbeitung(Anwendung& a, const texteditor::Aenderungsbereich& bereich);

// The open chapter's undo history.
Verlauf& offener_verlauf(Anwendung& a);

}  // namespace app
