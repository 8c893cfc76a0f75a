#pragma once
// What the side panel reads from the open chapter's text, read once per text and kept in
// Anwendung's cell: its outline and its code lines.
#include "app/shell/anwendung.hpp"
#include "kern/lib/buch.hpp"

namespace app {

// Another text, or the same text as another kind, empties the cell, unknown words included.
Kapiteltextspeicher& kapiteltext_holen(const Anwendung& a, const kern::Kapitel& k);

}  // namespace app
