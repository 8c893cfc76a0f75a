/*
 * Gathers settings, volumes, book, chapter and palette into a PaletteLage for palette_filtern, and
 * leaves the state as it is.
 */
#include "app/shell/bedienung/palette_treffer.hpp"

namespace app {

std::vector<PaletteEintrag> palette_treffer(const Anwendung& a) {
  const BandEintrag offen{a.band.band_name, a.band.band_ordner};
  return palette_filtern(PaletteLage{a.konfig, offen, a.band.baende, a.band.offenes_buch,
                                     a.navigation.aktuelles_kapitel, a.bedienung.befehlspalette});
}

}  // namespace app
