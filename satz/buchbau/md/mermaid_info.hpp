#pragma once
// Telling a Mermaid fence from an ordinary code fence by its info string.
#include <optional>
#include <string>
#include <string_view>

namespace satz {

// Nothing when the info string does not mark a Mermaid diagram, else its caption (may be empty).
// Accepted: "mermaid", "mermaid Caption", "mermaid \"Caption\"", "{.mermaid caption=\"…\"}".
std::optional<std::string> mermaid_info_lesen(std::string_view info);

}  // namespace satz
