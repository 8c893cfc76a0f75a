#pragma once
// Mermaid fences inside raw Typst of a Typst chapter become calls of the template's diagram.
#include <string>
#include <string_view>
#include <vector>

namespace satz {

// Fences of three or more backquotes or tildes whose info string marks a Mermaid diagram and
// that are closed are replaced by "#diagramm(name, caption)"; everything else is copied.
std::string mermaid_bloecke_ersetzen(std::string_view quelle);

// The sources of those diagrams, in order, by the same scan: the figure preparation draws
// exactly the diagrams the markup calls.
std::vector<std::string> mermaid_quellen(std::string_view quelle);

}  // namespace satz
