#pragma once
// The preview column beside the chapter editor: the typeset pages of the last preview, or the
// quick text view of what the editor holds, its cursor's block marked.
#include "app/shell/anwendung.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

oberflaeche::Element<Nachricht> vorschau_spalte(const Anwendung& a);

}  // namespace app
