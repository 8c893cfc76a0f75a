/*
 * Turns a listing into framed XHTML: the tag is first reduced to one lower-case language name,
 * which then goes to the highlighter and, through its label, into the frame.
 */
#include "satz/buchbau/epub/codeblock_html.hpp"

#include <fmt/format.h>

#include "kern/text/unicode.hpp"
#include "satz/buchbau/epub/etiketten.hpp"
#include "satz/buchbau/hervorhebung/code_html.hpp"
#include "satz/buchbau/md/listing_sprache.hpp"

namespace satz {

std::string code_sprache(std::string_view tag) {
  std::string_view sprache = listing_sprache(tag);
  return sprache.empty() ? std::string("text") : kern::klein(sprache);
}

std::string codeblock_rahmen(std::string_view sprache, std::string_view koerper) {
  // The body goes in as it comes, so it must already be markup with its text escaped.
  return fmt::format(
      R"(<div class="code-block" data-lang="{0}"><div class="code-header">{0}</div><pre class="highlight"><code>{1}</code></pre></div>)",
      code_etikett(sprache), koerper);
}

std::string codeblock_html(std::string_view code, std::string_view tag) {
  std::string sprache = code_sprache(tag);
  return codeblock_rahmen(sprache, code_html(code, sprache));
}

}  // namespace satz
