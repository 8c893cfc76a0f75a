#pragma once
// The top bar: the volume pick list at the left, the five page tabs in the middle, the save
// button (only while something is unsaved) and the search button at the right.
#include <vector>

#include "app/band_eintrag.hpp"
#include "app/bereich.hpp"
#include "app/shell/nachricht.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

oberflaeche::Element<Nachricht> kopfleiste(Bereich bereich, bool ungespeichert, std::vector<BandEintrag> baende,
                                           BandEintrag aktuell, Nachricht speichern, Nachricht suchen);

}  // namespace app
