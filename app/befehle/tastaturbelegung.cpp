/*
 * Chooses the keyboard map for the process and reads from it the character a key types without
 * modifiers. The X server's map is tried first, then the compositor's, then the default rules, and
 * erstes_zeichen does the reading for whichever was chosen.
 */
#include "app/befehle/tastaturbelegung.hpp"

namespace app {

namespace {

// Without a display of its own (the offscreen platform): the default of the system's keyboard
// rules.
class Regelbelegung final : public Tastaturbelegung {
 public:
  std::string zeichen(xkb_keycode_t code) override { return karte_ ? erstes_zeichen(karte_.get(), code, 0) : std::string(); }

 private:
  // Declared before karte_, whose initialiser uses it; members are initialised in the order of
  // declaration.
  XkbKontext kontext_{xkb_context_new(XKB_CONTEXT_NO_FLAGS)};
  XkbKarte karte_{kontext_ ? xkb_keymap_new_from_names(kontext_.get(), nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS) : nullptr};
};

std::unique_ptr<Tastaturbelegung> belegung_waehlen() {
  if (auto x11 = x11_belegung()) return x11;
  if (auto wayland = wayland_belegung()) return wayland;
  return std::make_unique<Regelbelegung>();
}

}  // namespace

std::string erstes_zeichen(xkb_keymap* karte, xkb_keycode_t code, xkb_layout_index_t layout) {
  if (!karte || code == 0) return {};
  const xkb_keysym_t* symbole = nullptr;
  if (xkb_keymap_key_get_syms_by_level(karte, code, layout, 0, &symbole) < 1) return {};
  char puffer[16];
  const int laenge = xkb_keysym_to_utf8(symbole[0], puffer, sizeof puffer);
  // The length includes the closing zero byte: "ä" gives 3, of which 2 are kept, and 1 means an
  // empty text.
  if (laenge <= 1 || static_cast<unsigned char>(puffer[0]) < 0x20 || puffer[0] == 0x7f) return {};
  return std::string(puffer, static_cast<std::size_t>(laenge - 1));
}

Tastaturbelegung& tastaturbelegung() {
  // Chosen once, at the first call. Before the toolkit's application object exists both display
  // maps answer null, and the default rules would then stay for good.
  static const std::unique_ptr<Tastaturbelegung> belegung = belegung_waehlen();
  return *belegung;
}

}  // namespace app
