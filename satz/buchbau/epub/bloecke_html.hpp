#pragma once
// A chapter's blocks as the XHTML body of one e-book section.
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "satz/buchbau/md/satzblock.hpp"

namespace satz {

// Takes a listing's code and its language tag and returns the XHTML of the whole block.
using Codeblockzeichner = std::function<std::string(std::string_view code, std::string_view sprache)>;

// The pieces of every block joined by "\n". Never fails; the result is valid XHTML whatever
// the blocks hold: hard breaks come back as "<br />" in running text only (never inside a
// listing or an attribute), title matter and boxes close in order (opening a title-matter
// block closes the open one, a "</div>" with nothing open is dropped, what is open closes at
// the end), a paragraph between list items closes the list and the next item opens it again
// (<ol start="3">), a raw HTML line goes in only as xhtml_inhalt.hpp says, heading ids stay
// unique across raw Typst pieces ("-2", "-3" …). A diagram that cannot be drawn is shown as a
// listing.
std::string bloecke_html(std::span<const Satzblock> bloecke, const Codeblockzeichner& codeblock);

}  // namespace satz
