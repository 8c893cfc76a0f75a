#pragma once
// The bubble text of a marked word in the chapter editor: a language-check finding, or a word
// the dictionary does not know. Both end with a line that points to the right-click menu.
#include <memory>
#include <string_view>
#include <vector>

#include "app/main/kapitel_editor.hpp"
#include "app/rechtschreibung/pruefer.hpp"
#include "kern/sprache/hinweise.hpp"

namespace app {

// The label of a LanguageTool category id; "Sprachprüfung" for one it does not name.
std::string_view kategorie_bezeichnung(std::string_view kategorie);

// The hover function over the open chapter's findings and the loaded checker (none while no
// dictionary is loaded). It keeps its own copy of the findings, so that it never reads a list
// the update step has replaced meanwhile.
Markenhinweis markierung_hinweis(std::vector<kern::Sprachhinweis> befunde, std::shared_ptr<Rechtschreibpruefer> pruefer);

}  // namespace app
