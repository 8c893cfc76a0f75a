#pragma once
// The chapter text the typeset preview reads: a single chapter does not know its place in the
// book, so the numbers go into its text first. A heading that declares an id
// ("## Kapitel [id]: Titel", "# Teil [id]: Titel") takes the number of its chapter or part, and
// "@kap:id" and "@teil:id" outside fenced code become the number, "??" for an unknown id. Line
// endings come back as they were.
#include <optional>
#include <string>
#include <string_view>

#include "satz/buchbau/md/nummern.hpp"

namespace satz {

// Never fails; Markdown and Typst chapters alike.
std::string pandoc_markdown(std::string_view text, const Nummernkarte& kapitel, const Nummernkarte& teile);

// "{prefix}{number}: {title}{ending}" for a line "{prefix}[id]: title" whose id the map holds;
// nothing for any other line.
std::optional<std::string> ueberschrift_nummerieren(std::string_view inhalt, std::string_view praefix,
                                                    const Nummernkarte& karte, std::string_view ende);

}  // namespace satz
