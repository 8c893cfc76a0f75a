#pragma once
// The shortcut text of a key event of the window.
#include <optional>
#include <string>

#include "app/befehle/kuerzel.hpp"
#include "plattform/oberflaeche/tastendruck.hpp"

namespace app {

// The key in shortcut terms: named keys by their W3C names, character keys by the character of
// the bare key in the current keyboard layout (so Ctrl+Shift+1 stays "1" and AltGr+Q stays "Q").
// Reads the keyboard map on the window thread.
Kuerzeltaste kuerzeltaste_aus(const oberflaeche::Tastendruck& taste);

// Nothing for a modifier key alone and for a key that cannot be identified.
std::optional<std::string> taste_als_kuerzel(const oberflaeche::Tastendruck& taste);

}  // namespace app
