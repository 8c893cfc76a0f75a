#pragma once
// The command palette's hits for the state as it stands: the view shows them, and the arms
// recompute them to find the hit behind an index.
#include <vector>

#include "app/befehle/palette.hpp"
#include "app/shell/anwendung.hpp"

namespace app {

std::vector<PaletteEintrag> palette_treffer(const Anwendung& a);

}  // namespace app
