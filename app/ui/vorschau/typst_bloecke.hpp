#pragma once
// A Typst chapter's paragraphs as preview blocks, so the text preview draws Typst chapters with
// the same renderer as Markdown ones.
#include <string_view>
#include <vector>

#include "app/ui/vorschau/bloecke.hpp"

namespace app {

// List markers count per depth: numbering starts again at 1 after anything that is not a list
// item, and a nested list starts again each time it is entered.
std::vector<VorschauBlock> typst_vorschau_bloecke(std::string_view text);

}  // namespace app
