/*
 * Finds the id a heading declares in brackets, first at the front or after the number word, then
 * at the end of the text. The views in the result point into the caller's text, which has to
 * outlive them.
 */
#include "kern/markdown/kopfkennung.hpp"

#include "kern/lib/buch.hpp"
#include "kern/text/unicode.hpp"

namespace kern {

namespace {

// The id read from the start must cover the whole text, so "a b" is none.
bool ist_kennung(std::string_view text) { return !text.empty() && kennung_lesen(text).size() == text.size(); }

std::string_view doppelpunkte_weg(std::string_view s) {
  s = trimmen(s);
  while (s.starts_with(':')) s.remove_prefix(1);
  return trimmen(s);
}

// Where the brackets of "Wort [id]", "Wort[id]" or "Wort 7 [id]" open; npos when the text has no such start.
std::size_t nach_nummernwort(std::string_view text, std::string_view wort) {
  if (!text.starts_with(wort) || text.size() == wort.size()) return std::string_view::npos;
  // Keeps a longer word that merely begins with wort, such as "Kapitelende [x]", from passing as a
  // numbered heading.
  if (text[wort.size()] != ' ' && text[wort.size()] != '[') return std::string_view::npos;
  std::size_t i = wort.size();
  while (i < text.size() && text[i] == ' ') ++i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  while (i < text.size() && text[i] == ' ') ++i;
  return i < text.size() && text[i] == '[' ? i : std::string_view::npos;
}

}  // namespace

std::optional<Kopfkennung> kopfkennung_lesen(std::string_view text, std::string_view wort) {
  text = trimmen(text);
  const std::size_t nach_wort = nach_nummernwort(text, wort);
  const std::size_t auf = text.starts_with('[') ? 0 : nach_wort;
  if (auf != std::string_view::npos) {
    const std::size_t zu = text.find(']', auf);
    if (zu != std::string_view::npos) {
      const std::string_view kennung = trimmen(text.substr(auf + 1, zu - auf - 1));
      if (ist_kennung(kennung)) return Kopfkennung{kennung, trimmen(text.substr(0, auf)), doppelpunkte_weg(text.substr(zu + 1))};
    }
  }
  // Reached as well when the front brackets hold no id: "[a b] Titel [id]" still yields "id", with
  // "[a b] Titel" as vorne.
  if (!text.ends_with(']')) return std::nullopt;
  const std::size_t hinten_auf = text.rfind('[');
  // The blank is required so that "Zugriff auf a[i]" stays a title.
  if (hinten_auf == std::string_view::npos || hinten_auf == 0 || text[hinten_auf - 1] != ' ') return std::nullopt;
  const std::string_view kennung = trimmen(text.substr(hinten_auf + 1, text.size() - hinten_auf - 2));
  if (!ist_kennung(kennung)) return std::nullopt;
  return Kopfkennung{kennung, trimmen(text.substr(0, hinten_auf)), {}};
}

}  // namespace kern
