/*
 * Builds the shortcut text from a key press and takes the key out of such a text again. Both use
 * the same array of modifier words, because shortcuts are compared as text and a second order
 * would make equal presses differ.
 */
#include "app/befehle/kuerzel.hpp"

#include <array>
#include <algorithm>

#include "kern/text/unicode.hpp"

namespace app {
namespace {

constexpr std::array<std::string_view, 8> NUR_UMSCHALTER = {"Alt",  "AltGraph", "CapsLock", "Control",
                                                            "Shift", "Meta",    "Hyper",    "Super"};

constexpr std::array<std::string_view, 3> TEXTTASTEN = {"Space", "Backspace", "Delete"};

constexpr std::array<std::string_view, 3> UMSCHALTWOERTER = {"Strg+", "Alt+", "Umschalt+"};

}  // namespace

std::optional<std::string> kuerzel_aus_taste(const Kuerzeltaste& taste) {
  std::string teil;
  switch (taste.art) {
    case Kuerzeltaste::Art::Unbekannt: return std::nullopt;
    case Kuerzeltaste::Art::Benannt:
      if (std::ranges::find(NUR_UMSCHALTER, taste.taste) != NUR_UMSCHALTER.end()) return std::nullopt;
      teil = taste.taste;
      break;
    case Kuerzeltaste::Art::Zeichen:
      // The comma key gives "," whatever `taste` holds. Other characters are upper-cased, so "k"
      // with Ctrl becomes "Strg+K" as in the command table.
      teil = taste.komma_taste ? std::string(",") : kern::gross(taste.taste);
      if (teil.empty()) return std::nullopt;
      break;
  }
  std::string text;
  if (taste.strg) text += UMSCHALTWOERTER[0];
  if (taste.alt) text += UMSCHALTWOERTER[1];
  if (taste.umschalt) text += UMSCHALTWOERTER[2];
  return text + teil;
}

bool schreibt_text(const Kuerzeltaste& taste, bool logo) {
  // Shift is not among these, since a letter typed with Shift is still text.
  if (taste.strg || taste.alt || logo) return false;
  switch (taste.art) {
    case Kuerzeltaste::Art::Zeichen: return true;
    case Kuerzeltaste::Art::Benannt: return std::ranges::find(TEXTTASTEN, taste.taste) != TEXTTASTEN.end();
    case Kuerzeltaste::Art::Unbekannt: return false;
  }
  return false;
}

// A word is removed only if something follows it: "Strg+Umschalt+N" gives "N", while "Strg+" alone
// stays whole. The result is a view into the caller's text.
std::string_view kuerzel_taste(std::string_view kuerzel) {
  // The words stand in a fixed order; the key itself may be "+" (as in "Strg++").
  for (auto wort : UMSCHALTWOERTER)
    if (kuerzel.size() > wort.size() && kuerzel.starts_with(wort)) kuerzel.remove_prefix(wort.size());
  return kuerzel;
}

}  // namespace app
