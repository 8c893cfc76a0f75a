#pragma once
// The overlays of menus, dialogs and the palette for the main view: the drop-down menu, the
// right-click menu, the name dialog, the book data dialog and the command palette.
#include <optional>

#include "app/befehle/menues.hpp"
#include "app/main/ueberlagerung.hpp"
#include "app/shell/anwendung.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

// None for the other overlays.
std::optional<oberflaeche::Element<Nachricht>> bedien_ueberlagerung(const Anwendung& a, Ueberlagerung welche);

MenueLage menue_lage(const Anwendung& a);

}  // namespace app
