#pragma once
// Which raw HTML lines of a chapter the e-book takes as they stand. A reader shows a section
// only when all of it is valid XHTML 5, and a shop's check refuses a book whose section needs a
// script or loads something from elsewhere; so a line goes in only when it is such content
// through and through, and otherwise stays out with the build's warning.
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "satz/buchbau/md/ankervergabe.hpp"
#include "satz/buchbau/md/satzblock.hpp"

namespace satz {

// The ids the line declares, or why the e-book cannot take it (German, for the warning). Taken
// is flow content of known elements in their places (a paragraph holds no block, a list only
// its items, a table its parts in order), each with attributes of its own or the global ones
// (id, class, title, lang, xml:lang, dir, style, hidden, translate, epub:type, aria-label,
// data-*), at most 32 levels deep; characters XML allows (no controls, surrogates or
// non-characters, written or as references, and no "]]>"); entities only the five of XML;
// links only to http, https and mailto addresses; no element or attribute that runs a script
// (script, form, on…) or loads a file (img, iframe, url(…) in a style); no foreign namespace.
std::expected<std::vector<std::string>, std::string> xhtml_inhalt_pruefen(std::string_view zeile);

// The anchors the headings of a chapter's blocks take in its section.
std::unordered_set<std::string> ueberschrift_anker(std::span<const Satzblock> bloecke);

// Nothing when the section takes the line: valid, and no id of it a heading's anchor or given
// before; its ids then count as given. Else why it stays out.
std::optional<std::string> roh_html_einwand(std::string_view zeile, const std::unordered_set<std::string>& anker,
                                            Ankervergabe& vergeben);

}  // namespace satz
