#pragma once
// A listing of the e-book: a framed block with the language in its header bar and the
// highlighted code inside.
#include <string>
#include <string_view>

namespace satz {

// The language of a tag (listing_sprache), lower-cased, "text" when nothing is left.
std::string code_sprache(std::string_view tag);

// The frame around the highlighted body of a listing in that language.
std::string codeblock_rahmen(std::string_view sprache, std::string_view koerper);

// The renderer that the build hands to bloecke_html: one request to the highlighter.
std::string codeblock_html(std::string_view code, std::string_view tag);

}  // namespace satz
