#pragma once
// A listing of the e-book: a framed block with the language in its header bar and the
// highlighted code inside.
#include <string>
#include <string_view>

namespace satz {

// The renderer that the build hands to bloecke_html.
std::string codeblock_html(std::string_view code, std::string_view sprache);

}  // namespace satz
