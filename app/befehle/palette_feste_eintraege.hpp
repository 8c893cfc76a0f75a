#pragma once
// The palette's 52 fixed entries, with the current shortcut of their command as hint.
#include <vector>

#include "app/befehle/palette.hpp"

namespace app {

std::vector<PaletteEintrag> palette_feste_eintraege(const Einstellungen& einstellungen);

}  // namespace app
