#pragma once
// The name of a Mermaid diagram, the same for the print source, the figure files and the
// e-book: sources that differ only in surrounding white space share one name.
#include <string>
#include <string_view>

namespace satz {

// Sixteen lower-case hex digits of the 64-bit FNV-1a hash of the trimmed source and one zero byte.
std::string diagramm_name(std::string_view quelle);

}  // namespace satz
