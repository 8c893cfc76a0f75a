#pragma once
// Shortcut texts: the modifier words "Strg", "Alt", "Umschalt" in this order, each followed by
// "+", then the key: an upper-cased character or a named key ("F3", "ArrowUp", "Enter").
// Two shortcuts are the same only when their texts are equal byte for byte.
#include <optional>
#include <string>
#include <string_view>

namespace app {

// A key press in the terms of a shortcut: the key by name or by the character of the bare key,
// and the three modifiers a shortcut names.
struct Kuerzeltaste {
  enum class Art { Benannt, Zeichen, Unbekannt };
  Art art = Art::Unbekannt;
  // Named: the key's name in the W3C list of key values ("Enter", "F1", "Control").
  // Character: the text of the bare key in the current layout, no modifier applied.
  std::string taste;
  bool komma_taste = false;  // the key at the comma key's place, whatever the layout puts there
  bool strg = false;
  bool alt = false;
  bool umschalt = false;
};

// The press writes or deletes text (a character, Space, Backspace, Delete) with neither Ctrl,
// Alt nor the logo key held (which no shortcut text names): in a text field it belongs to the
// text, never to a command.
bool schreibt_text(const Kuerzeltaste& taste, bool logo);

// Nothing for a modifier key alone and for an unidentified key.
std::optional<std::string> kuerzel_aus_taste(const Kuerzeltaste& taste);

// The key part of a shortcut text, without its modifier words.
std::string_view kuerzel_taste(std::string_view kuerzel);

}  // namespace app
