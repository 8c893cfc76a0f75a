#include "satz/buchbau/epub/diagramm_html.hpp"

namespace satz {

// Until the Mermaid renderer is part of the build, every diagram is shown as its source.
std::string diagramm_html(const block::Diagramm& diagramm, const Codeblockzeichner& codeblock) {
  return codeblock(diagramm.quelle, "mermaid");
}

}  // namespace satz
