#pragma once
// Where the Markdown links of a book lead. A link to a heading of the book ("#abschnitt",
// "kapitel-2.md#abschnitt", "kapitel-2.md" for the file's first heading) leads to that heading
// in print and e-book alike; a web address (any target with a scheme, "https:", "mailto:")
// stays as written; any other target (a file of the volume, an anchor the book lacks) has no
// place in a book, so the link is left as its text and named with its file and line.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "satz/buchbau/quelldatei.hpp"

namespace satz {

// Rewrites the links of every source's blocks, before their headings are numbered: a link to a
// heading of its own source targets "#" and the heading's id, one to another source's heading
// "sec_{:02}.xhtml#" and the id, with the source's position in the list (from 1), as the
// e-book names its sections. Every other target has a scheme.
void links_aufloesen(std::span<Quelldatei> quellen, std::vector<std::string>& hinweise);

// The heading id a target written by links_aufloesen leads to; none for a web address.
std::optional<std::string_view> linkziel_anker(std::string_view ziel);

}  // namespace satz
