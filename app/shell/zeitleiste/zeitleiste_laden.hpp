#pragma once
// Filling the timeline panel from the book and its folder: opening it for the current chapter,
// listing the versions and the recycle bin anew, and reading the chosen version and bin entry.
#include <filesystem>
#include <optional>

#include "app/shell/anwendung.hpp"

namespace app {

// Writes the editor back and opens a fresh panel for the current chapter, replacing an open one.
void zeitleiste_oeffnen(Anwendung& a, bool papierkorb);

// Lists everything anew. The version with the path `behalten` stays chosen while it is listed,
// else the newest is chosen; only the chosen version's session stays open. Nothing while the
// panel is closed.
void zeitleiste_auffrischen(Anwendung& a, const std::optional<std::filesystem::path>& behalten);

// The chosen version's text of the panel's chapter, its comparison with the current text and
// its name in the naming field; all cleared without a valid choice.
void stand_laden(const kern::Buch& buch, Zeitleiste& z);

// The whole text of the chosen bin entry; none when nothing is chosen or it cannot be read.
void papierkorb_vorschau_laden(Zeitleiste& z);

}  // namespace app
