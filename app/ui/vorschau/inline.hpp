#pragma once
// Inline Markdown inside the texts of preview blocks: escapes, code spans, emphasis, strike-through,
// links, image references, line-break tags and heading attribute blocks, read into styled pieces
// that one rich text draws side by side. What the reader does not recognise stays as written.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/nachricht.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

using Textstueck = oberflaeche::Lauf;

// One piece in the family of the appearance's font setting, no highlight, underline or strike.
Textstueck textstueck(std::string text, bool fett, bool kursiv, oberflaeche::Farbe farbe, float groesse);

std::string codepunkte_zu_text(std::span<const char32_t> codepunkte);
std::u32string text_zu_codepunkten(std::string_view text);

// Appends the pieces of the text in reading order; bold and italic are those in force around it.
void md_inline_lesen(std::span<const char32_t> codepunkte, bool fett, bool kursiv, oberflaeche::Farbe farbe,
                     std::vector<Textstueck>& stuecke, float groesse);

// The rich text of one text: its pieces at the size, line height 1.5, wrapping at word boundaries.
oberflaeche::Element<Nachricht> inline_text(std::string_view text, oberflaeche::Farbe farbe, float groesse);

}  // namespace app
