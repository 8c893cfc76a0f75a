#pragma once
// Inline markup of a block text (code spans, links, strong emphasis, emphasis) as a small
// escaped XHTML subset. The e-book uses it as it is; the Typst writer turns it into calls.
#include <string>
#include <string_view>
#include <vector>

namespace satz {

// The text with "&", "<" and ">" as entities; code spans as <code>…</code> (content escaped
// once), links as <a href="…">…</a> (target escaped once for an attribute), <strong> and <em>.
// The hard-break marker "<br />" of the chapter reader comes back as "&lt;br /&gt;".
// Raw HTML in the text as kern/markdown/html_text reads it: comments leave nothing, character
// references are their characters, <br> is the hard break, <sup>, <sub>, <kbd>, <em>,
// <strong> and <code> are those elements, and any other tag is left out with its text kept.
// The result is well-formed whatever the text holds: emphasis never reaches into a link
// target and never crosses a link's or an element's boundary.
std::string inline_html(std::string_view text);

// The names of the tags inline_html leaves out of the text, each once, in order.
std::vector<std::string> entfernte_html_tags(std::string_view text);

// The escaped hard-break markers of inline_html's result as "<br />" again, in running text
// only: a code span or a link target that shows "<br />" keeps it as text.
std::string umbrueche_einsetzen(std::string_view html);

}  // namespace satz
