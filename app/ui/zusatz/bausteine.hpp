#pragma once
// Small builders that several views of the window share: the hover hint under a button, digit
// grouping of counts, page counts, the two dividers, the section caption and the label-and-value row.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/shell/nachricht.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

// The button with a hint that shows below it, centred, while the pointer rests on it.
oberflaeche::Element<Nachricht> mit_hinweis(oberflaeche::Element<Nachricht> knopf, std::string hinweis);

// The count in decimal with groups of three digits from the right, each group after the first
// set off by U+202F (narrow no-break space): 1234567 gives "1 234 567".
std::string zahl_gruppiert(std::uint64_t n);

// "1 Seite", "2 Seiten".
std::string seiten_text(std::uint64_t anzahl);

// A duration in whole minutes: "59 min" below an hour, "1 h 05 min" from an hour on.
std::string dauer_text(std::uint64_t sekunden);

// A full-width line 1 high, and a full-height line 1 wide.
oberflaeche::Element<Nachricht> trennlinie();
oberflaeche::Element<Nachricht> trennlinie_senkrecht();

// A section caption in small capitals of the quiet text colour.
oberflaeche::Element<Nachricht> abschnitt_titel(std::string_view titel);

// The children of a column or row, moved in: a braced list would copy each subtree.
template <class... E>
std::vector<oberflaeche::Element<Nachricht>> elemente(E&&... e) {
  std::vector<oberflaeche::Element<Nachricht>> liste;
  liste.reserve(sizeof...(e));
  (liste.push_back(std::forward<E>(e)), ...);
  return liste;
}

// A label at the left and its value at the right edge of the available width.
oberflaeche::Element<Nachricht> kennzahl_zeile(std::string bezeichnung, std::string wert);

}  // namespace app
