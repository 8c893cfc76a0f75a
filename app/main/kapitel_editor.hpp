#pragma once
// The chapter editor "kapitel-editor" of the writing page, set up from the appearance in force.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/editor/inhalt.hpp"
#include "app/markierung/markierer.hpp"
#include "app/shell/nachricht.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

// The hover text of a marked span: (line, span text, finding or not, start byte).
using Markenhinweis = std::function<std::optional<std::string>(std::size_t, std::string_view, bool, std::size_t)>;

// Without bearbeitbar the editor shows the content but takes no edits: there is no chapter
// its text could go to.
oberflaeche::Element<Nachricht> kapitel_editor(const EditorInhalt& inhalt, std::optional<MarkiererEinstellungen> markierer,
                                               Markenhinweis hinweis, bool bearbeitbar);

}  // namespace app
