/*
 * Marks the bytes of a line with kinds, either by rank or by plain overwrite, and then turns runs
 * of equal bytes into spans; fence lines are recognised through the Markdown core.
 */
#include "app/markierung/zeilenarten.hpp"

#include "kern/markdown/code.hpp"

namespace app::markierung {

void hoeher_setzen(std::uint8_t* arten, std::size_t von, std::size_t bis, MarkenArt art) {
  const std::uint8_t k = art_wert(art);
  for (std::size_t i = von; i < bis; ++i) {
    // Unmarked is 0xFF, the largest byte value, so the comparison alone would never replace it.
    if (arten[i] == unmarkiert || arten[i] < k) arten[i] = k;
  }
}

void ueberall_setzen(std::uint8_t* arten, std::size_t von, std::size_t bis, MarkenArt art) {
  for (std::size_t i = von; i < bis; ++i) arten[i] = art_wert(art);
}

std::optional<Zaun> zaunzeile_pruefen(std::string_view text) {
  const auto zaun = kern::codezaun_erkennen(text);
  if (!zaun) return std::nullopt;
  return Zaun{zaun->zeichen, zaun->laenge, zaun->rest};
}

bool info_leer(std::string_view info) {
  return info.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos;
}

std::vector<Spanne> spannen_schneiden(const std::vector<std::uint8_t>& arten) {
  std::vector<Spanne> spannen;
  std::size_t i = 0;
  while (i < arten.size()) {
    std::size_t ende = i + 1;
    while (ende < arten.size() && arten[ende] == arten[i]) ++ende;
    // The bytes FF 2 2 1 give [1,3) of kind 2 and [3,4) of kind 1.
    if (arten[i] != unmarkiert) spannen.push_back({i, ende, static_cast<MarkenArt>(arten[i])});
    i = ende;
  }
  return spannen;
}

}  // namespace app::markierung
