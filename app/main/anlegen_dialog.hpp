#pragma once
// The name dialog: the title of a new chapter or part, or the new title of the current one; a
// new part also chooses between Markdown and Typst. Shown while the state holds a name dialog.
#include "app/shell/anwendung.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

oberflaeche::Element<Nachricht> anlegen_dialog(const Anwendung& a);

}  // namespace app
