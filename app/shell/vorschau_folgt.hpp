#pragma once
// The live preview beside the chapter editor.
#include "app/shell/aktualisieren.hpp"

namespace app {

// While the preview shows the quick text view, scrolls it to where the editor's cursor stands
// in the chapter; otherwise the empty task.
Aufgabe vorschau_folgt_cursor(const Anwendung& a);

}  // namespace app
