#pragma once
// The menu bar with its five titles, and the drop-down card under the open title. The drop-down
// leaves the bar uncovered, so the pointer can slide from title to title.
#include <cstdint>
#include <optional>
#include <vector>

#include "app/befehle/menues.hpp"
#include "app/shell/nachricht.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

// Characters, not bytes, count.
float menuetitel_breite(std::string_view titel);
// Where the drop-down of title 0 to 4 starts: the bar's padding and the widths of the titles before it.
float menue_links(std::size_t menue);

oberflaeche::Element<Nachricht> menueleiste(std::optional<std::uint8_t> offenes_menue);
oberflaeche::Element<Nachricht> ausklappmenue(std::size_t menue, const std::vector<MenueEintrag>& eintraege);

}  // namespace app
