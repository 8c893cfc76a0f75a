#pragma once
// The command palette: a search field over the fixed commands, the settings pages, the other
// volumes of the series, the headings of the open chapter, every chapter and a reference to
// every chapter. The list is built afresh from the state on every call; nothing is cached.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/band_eintrag.hpp"
#include "app/befehle/aktion.hpp"
#include "app/einstellungen/einstellungen.hpp"
#include "kern/lib/buch.hpp"

namespace app {

struct PaletteEintrag {
  Aktion aktion;
  std::string text;     // the label, shown and searched
  std::string hinweis;  // shown beside the label and searched as well
  bool operator==(const PaletteEintrag&) const = default;
};

// The open palette: the query and the selected position among the hits.
struct PaletteZustand {
  std::string anfrage;
  std::size_t auswahl = 0;
  bool operator==(const PaletteZustand&) const = default;
};

inline constexpr std::size_t PALETTE_HOECHSTENS = 12;

// What the palette reads of the application state.
struct PaletteLage {
  const Einstellungen& einstellungen;
  const BandEintrag& offener_band;
  const std::vector<BandEintrag>& baende;  // the series' volumes, in order
  const kern::Buch& buch;
  std::string_view aktuelles_kapitel;      // the id of the current chapter
  const std::optional<PaletteZustand>& palette;  // nothing while it is closed
};

std::vector<PaletteEintrag> palette_eintraege(const PaletteLage& lage);

// The entries that contain every query word (lower-cased, split at white space) in their
// label or hint, in list order, at most `hoechstens` of them.
std::vector<PaletteEintrag> palette_treffer(std::vector<PaletteEintrag> eintraege, std::string_view anfrage,
                                            std::size_t hoechstens);

// The hits of the current query (the empty query while the palette is closed), at most 12.
std::vector<PaletteEintrag> palette_filtern(const PaletteLage& lage);

// Moves the selection by the step within the hits; nothing without hits.
void palette_auswahl_bewegen(PaletteZustand& zustand, int schritt, std::size_t treffer);

}  // namespace app
