#pragma once
// The keyboard map of the display the window is on, for the character a key carries bare.
#include <cstdint>
#include <memory>
#include <string>

#include <xkbcommon/xkbcommon.h>

namespace app {

class Tastaturbelegung {
 public:
  virtual ~Tastaturbelegung() = default;
  // The character of the key's first level in the active layout, without any modifier; empty
  // when the key carries none or the map does not know it. Key codes as X11 and Wayland number
  // them (the evdev code plus 8).
  virtual std::string zeichen(xkb_keycode_t code) = 0;
};

// The map of the toolkit's display, read on the window thread only: the X server's, the
// compositor's on Wayland, else the default of the system's keyboard rules.
Tastaturbelegung& tastaturbelegung();

// The map the X server's keyboard has; null without an X connection of the toolkit.
std::unique_ptr<Tastaturbelegung> x11_belegung();

// The map the compositor gives the seat's keyboard; null without a Wayland connection of the
// toolkit.
std::unique_ptr<Tastaturbelegung> wayland_belegung();

// What the library frees each of its objects with.
struct XkbFreigabe {
  void operator()(xkb_context* c) const { xkb_context_unref(c); }
  void operator()(xkb_keymap* k) const { xkb_keymap_unref(k); }
  void operator()(xkb_state* s) const { xkb_state_unref(s); }
};
using XkbKontext = std::unique_ptr<xkb_context, XkbFreigabe>;
using XkbKarte = std::unique_ptr<xkb_keymap, XkbFreigabe>;
using XkbZustand = std::unique_ptr<xkb_state, XkbFreigabe>;

// The character of the key's first level in the layout; empty for control characters (a keypad
// key, for example), which are no character of their own.
std::string erstes_zeichen(xkb_keymap* karte, xkb_keycode_t code, xkb_layout_index_t layout);

}  // namespace app
