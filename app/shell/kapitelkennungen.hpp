#pragma once
// The window keeps chapters by id (the open chapter, the undo histories, the counts, the
// timeline's chapter, the book check's list). A chapter without a declared id is known by its
// running number, so a structural edit or a new reading of the book can give it another id, or give
// its id to another chapter: these make everything kept by id follow its chapter.
#include <set>
#include <string>
#include <vector>

#include "app/shell/anwendung.hpp"
#include "kern/lib/buch.hpp"
#include "kern/speicher/kapitelnummern.hpp"

namespace app {

// After a structural edit of the open book, and at every save: the parts are cut into the chapters
// and ids their next load gives (kern::buch_neu_schneiden), and what the window keeps by id
// follows each chapter. What belonged to a chapter no longer in the book (its undo history above
// all) goes, so that no other chapter inherits it. When the open chapter's part was cut otherwise,
// the editor opens the chapter that now holds the caret, with the caret where it was. Chapter data
// that changed ids is marked for the next save. The editor's text is back in its chapter before
// (editor_zurueckschreiben), unless that chapter is the one taken out. `nur`: the parts whose text
// changed since they were last cut (none: all). Every chapter's id before and after, for the
// caller to follow a chapter of its own.
std::vector<kern::Kennungswechsel> kennungen_nachfuehren(Anwendung& a, const std::set<std::string>* nur = nullptr);

// The open book replaced by a new reading of the volume: chapters are matched by their place in
// their part file and what the window keeps by id follows them. The chapter the editor held stays
// open (a text changed meanwhile becomes a step of its own history); when the reading no longer
// holds it, the first chapter opens, with no step in anyone's history.
void buch_neu_eingelesen(Anwendung& a, kern::Buch buch);

}  // namespace app
