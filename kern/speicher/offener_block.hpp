#pragma once
// Whether a chapter's text leaves something open that would take in the chapter heading behind it:
// a code fence in Markdown, a raw block or an equation in Typst. Read by the loader's own heading
// reading: a heading written behind the text either starts a chapter there or it does not.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kern {

// True when a level-2 heading written on the line after the text starts a chapter.
bool schliesst_ab(std::string_view text, bool typst);

struct OffenerBlock {
  std::size_t zeile;  // 1-based line of the text where what stays open begins
  std::string text;   // that line, without its line ending
};

// Where the block that the text ends inside begins; none when the text closes everything.
std::optional<OffenerBlock> offener_block(std::string_view text, bool typst);

// Closes what the text ends inside, as the end of its file did: a code fence in Markdown, an
// equation or a raw block in Typst (a text ending in several at once may stay open). The text
// then ends in a line break.
void bloecke_schliessen(std::string& text, bool typst);

}  // namespace kern
