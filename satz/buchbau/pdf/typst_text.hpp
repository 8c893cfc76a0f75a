#pragma once
// Inline text of a block as Typst markup: every run of author text becomes a string literal
// behind "#", code spans, links and emphasis become calls (ic, lk, strong, emph).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace satz {

// Inline Markdown of a block text to Typst markup.
std::string text_typst(std::string_view text);

// Reads the inline XHTML from `position` (updated in place) up to `ende` or past `ende_tag`.
std::string inline_typst(std::string_view html, std::size_t ende, std::size_t& position,
                         std::optional<std::string_view> ende_tag);

// "&lt;", "&gt;", "&quot;", "&#x27;", "&#39;" and "&amp;" back to characters.
std::string html_zeichen_aufloesen(std::string_view text);

// "&lt;", "&gt;", "&quot;" and "&amp;" back to characters.
std::string xml_zeichen_aufloesen(std::string_view text);

// Appends "#" and the string literal of the unescaped buffer to `ausgabe` when the buffer is
// not empty, then clears the buffer.
void typst_text_anhaengen(std::string& puffer, std::string& ausgabe);

}  // namespace satz
