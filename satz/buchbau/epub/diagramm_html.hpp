#pragma once
// A Mermaid diagram of a section: a figure of the drawn SVG, or the source as a listing when
// it cannot be drawn.
#include <string>

#include "satz/buchbau/epub/bloecke_html.hpp"
#include "satz/buchbau/md/satzblock.hpp"

namespace satz {

std::string diagramm_html(const block::Diagramm& diagramm, const Codeblockzeichner& codeblock);

}  // namespace satz
