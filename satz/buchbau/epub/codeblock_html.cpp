#include "satz/buchbau/epub/codeblock_html.hpp"

#include <fmt/format.h>

#include "kern/text/maskieren.hpp"
#include "kern/text/unicode.hpp"
#include "satz/buchbau/epub/etiketten.hpp"

namespace satz {

std::string codeblock_html(std::string_view code, std::string_view sprache) {
  std::string_view getrimmt = kern::trimmen(sprache);
  std::string name = getrimmt.empty() ? std::string("text") : kern::klein(getrimmt);
  std::string etikett = code_etikett(name);
  return fmt::format(
      R"(<div class="code-block" data-lang="{0}"><div class="code-header">{0}</div><pre class="highlight"><code>{1}</code></pre></div>)",
      etikett, kern::xml_maskieren(code));
}

}  // namespace satz
