#pragma once
// Between the chapter editor and the book: writing the editor's text back into its chapter,
// loading a chapter into the editor, and marking a part's text as changed.
#include <optional>
#include <string>
#include <string_view>

#include "app/shell/anwendung.hpp"

namespace app {

void editor_zurueckschreiben(Anwendung& a);
void editor_neu_laden(Anwendung& a);
// Marks the part that holds the chapter as changed; the instant of the change is set either way.
void teil_geaendert(Anwendung& a, std::string_view kapitel_id, Anwendung::Zeitpunkt jetzt);
void teil_vormerken(Anwendung& a, const std::optional<std::string>& teil_id);

}  // namespace app
