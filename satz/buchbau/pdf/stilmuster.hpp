#pragma once
// The live preview of the typesetting style: a fixed sample chapter typeset in the current
// style, so that every edit in the style editor shows on a page at once.
#include <map>
#include <string>
#include <utility>

#include "satz/buchbau/mod/satzstil.hpp"
#include "satz/welt.hpp"

namespace satz {

// The sample chapter as the style editor shows it (Markdown, 484 bytes).
extern const std::string_view stilmuster_kapitel;

// The sample's Typst source in the style, in colour or grey, and its one virtual file
// "tessamund.tmTheme". Never fails; cheap enough for the window thread at every edit.
std::pair<std::string, std::map<std::string, Bytes>> stilmuster_setzen(const Satzstil& stil, bool farbig);

}  // namespace satz
