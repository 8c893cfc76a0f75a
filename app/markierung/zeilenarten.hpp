#pragma once
// The per-byte kind array of one line and the steps the two line passes share.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "app/markierung/markierer.hpp"

namespace app::markierung {

inline constexpr std::uint8_t unmarkiert = 0xFF;

inline constexpr std::uint8_t art_wert(MarkenArt art) { return static_cast<std::uint8_t>(art); }

// Writes kind k on [von, bis) wherever the byte is unmarked or of a lower kind.
void hoeher_setzen(std::uint8_t* arten, std::size_t von, std::size_t bis, MarkenArt art);
void ueberall_setzen(std::uint8_t* arten, std::size_t von, std::size_t bis, MarkenArt art);

struct Zaun {
  char zeichen;
  std::size_t laenge;
  std::string_view info;
};

// A code fence: at most three leading spaces, then a run of three or more backticks or tildes.
std::optional<Zaun> zaunzeile_pruefen(std::string_view text);
bool info_leer(std::string_view info);

std::vector<Spanne> spannen_schneiden(const std::vector<std::uint8_t>& arten);

}  // namespace app::markierung
