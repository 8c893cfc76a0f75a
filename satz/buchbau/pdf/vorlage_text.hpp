#pragma once
// The book template as the program carries it: 178 lines of Typst, each ending with a line
// feed, holding 69 named slots ("@@NAME@@", 79 occurrences) that vorlage_fuellen fills.
#include <string_view>

namespace satz {

std::string_view buchvorlage();

}  // namespace satz
