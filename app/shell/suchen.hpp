#pragma once
// Running the dialog's search over the open volume (and the other volumes of the series) and
// showing one of its hits; shared by the search arms and the preview's search for a text.
#include <cstddef>
#include <optional>
#include <string>

#include "app/shell/aktualisieren.hpp"

namespace app {

// Writes the editor back, then searches again with the state's text, options and scope; the
// confirmation of replace-all is withdrawn and the current hit stays within the hits. Nothing
// without a search state.
void suche_ausfuehren(Anwendung& a);

// Shows hit i: its chapter in the editor with the hit selected and focused; a hit in another
// volume opens that volume first and selects the same hit there.
Aufgabe treffer_anspringen(Anwendung& a, std::size_t i);

// The text when it is not empty and holds no line break.
std::optional<std::string> einzeilige_auswahl(std::optional<std::string> text);

// The number of hits in the open volume and in the other volumes.
std::size_t treffer_gesamt(const Suche& s);

}  // namespace app
