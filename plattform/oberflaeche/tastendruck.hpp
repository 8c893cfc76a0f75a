#pragma once
// A key event of the window as a plain value: what the subscriptions hand to the application and
// what its shortcut lookup reads, without the toolkit's event types.

#include <cstdint>
#include <string>

class QKeyEvent;

namespace oberflaeche {

struct Tastendruck {
    // A change of the modifiers comes on its own, before the press or release that made it.
    enum class Art : std::uint8_t { Gedrueckt, Losgelassen, Umschalter };
    Art art = Art::Gedrueckt;
    int taste = 0;     // Qt::Key; 0 with Art::Umschalter
    std::string text = {};  // what the key types, UTF-8
    bool strg = false, alt = false, umschalt = false, meta = false;
    bool wiederholt = false;
    std::uint32_t tastencode = 0;  // the physical key as the platform numbers it (X11: the key code)
};

// A press or release; the modifiers as the toolkit reports them with the event.
Tastendruck tastendruck_aus(const QKeyEvent& ereignis);

// The modifiers held after the event: a modifier key's own press or release counts already.
Tastendruck umschalter_nach(const QKeyEvent& ereignis);

}  // namespace oberflaeche
