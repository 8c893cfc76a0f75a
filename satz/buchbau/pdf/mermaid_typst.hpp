#pragma once
// Mermaid fences inside raw Typst of a Typst chapter become calls of the template's diagram.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace satz {

// Fences of three or more backquotes or tildes whose info string marks a Mermaid diagram and
// that are closed are replaced by "#diagramm(name, caption)"; everything else is copied.
std::string mermaid_bloecke_ersetzen(std::string_view quelle);

// The same scan with the replacement chosen by the caller from the diagram's source and caption;
// where it answers nothing the fence stays as it is.
using Diagrammersatz = std::function<std::optional<std::string>(const std::string& quelle, const std::string& unterschrift)>;
std::string mermaid_zaeune_ersetzen(std::string_view quelle, const Diagrammersatz& ersatz);

// The sources of those diagrams, in order, by the same scan: the figure preparation draws
// exactly the diagrams the markup calls.
std::vector<std::string> mermaid_quellen(std::string_view quelle);

}  // namespace satz
