#pragma once
// The name dialog: the title of a new chapter or part, or the new title of the current one; a
// new part also chooses between Markdown and Typst.
#include "app/shell/anwendung.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

oberflaeche::Element<Nachricht> anlegen_dialog(const Namensdialog& d);

}  // namespace app
