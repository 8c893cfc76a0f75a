#pragma once
// Between the chapter editor and the book: opening a chapter in the editor, counting what the
// editor holds, writing its text back into the chapter, and marking a part's text as changed.
#include <optional>
#include <string>
#include <string_view>

#include "app/shell/anwendung.hpp"
#include "plattform/texteditor/puffer.hpp"

namespace app {

// Shows `text` in the chapter editor as the text of the current chapter (`aktuelles_kapitel`,
// which may name none), counts it once and makes that count the base of the next edit, and
// loads the chapter's notes. Boot, a volume switch, a chapter switch and a reload all open a
// chapter this way.
void kapitel_oeffnen(Anwendung& a, std::string_view text);
// Opens the current chapter's text again (empty when it is not found); an arm that changed that
// text wrote the editor back first. A changed text is a step of the chapter's undo history, so the
// current chapter must still be the one the editor holds: an arm that gave chapters new ids or read
// the book anew made the current chapter follow first (kapitelkennungen.hpp).
void editor_neu_laden(Anwendung& a);

// After an edit in the chapter editor that replaced the lines of `bereich`: the figures follow,
// and the chapter's title follows its heading line.
void editor_bearbeitet(Anwendung& a, const texteditor::Aenderungsbereich& bereich);

// The editor's text goes into its chapter only when something needs it: a save (by hand,
// automatic, before quitting or leaving a volume), a chapter switch, and every arm that reads or
// changes the open chapter's text (checks, preview, build, structure) calls this first. Nothing
// when the editor holds nothing new.
void editor_zurueckschreiben(Anwendung& a);

// Counts every chapter of the open book; an arm that changes chapter texts outside the editor
// calls it afterwards.
void buch_zaehlen(Anwendung& a);

void notizen_laden(Anwendung& a);

// Marks the part that holds the chapter as changed; the instant of the change is set either way.
void teil_geaendert(Anwendung& a, std::string_view kapitel_id, Anwendung::Zeitpunkt jetzt);
void teil_vormerken(Anwendung& a, const std::optional<std::string>& teil_id);

}  // namespace app
