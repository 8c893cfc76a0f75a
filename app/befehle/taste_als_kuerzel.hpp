#pragma once
// The shortcut text of a key event of the window.
#include <optional>
#include <string>

#include "app/befehle/kuerzel.hpp"

class QKeyEvent;

namespace app {

// The key event without the toolkit's types: named keys by their W3C names, character keys
// by the character of the bare key in the current keyboard layout (so Ctrl+Shift+1 stays "1").
Tastendruck tastendruck_aus(const QKeyEvent& ereignis);

// Nothing for a modifier key alone and for a key that cannot be identified.
std::optional<std::string> taste_als_kuerzel(const QKeyEvent& ereignis);

}  // namespace app
