#include "satz/buchbau/epub/diagramm_html.hpp"

#include <fmt/format.h>

#include "kern/text/maskieren.hpp"
#include "satz/markdown/inline.hpp"
#include "satz/mermaid/mermaid.hpp"

namespace satz {

// The drawing is only made to learn whether it can be drawn; the EPUB writer draws it again
// (from the cache) and stores it beside the sections.
std::string diagramm_html(const block::Diagramm& diagramm, const Codeblockzeichner& codeblock) {
  if (!mermaid_svg(diagramm.quelle, false)) return codeblock(diagramm.quelle, "mermaid");
  const std::string& unterschrift = diagramm.unterschrift;
  std::string bild = unterschrift.empty()
                         ? std::string()
                         : "<figcaption>" + umbrueche_einsetzen(inline_html(unterschrift)) + "</figcaption>";
  return fmt::format(R"(<figure class="book-figure mermaid"><img src="images/{}" alt="{}" />{}</figure>)",
                     mermaid_dateiname(diagramm.quelle),
                     unterschrift.empty() ? std::string("Diagramm") : kern::xml_maskieren(unterschrift), bild);
}

}  // namespace satz
