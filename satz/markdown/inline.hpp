#pragma once
// Inline markup of a block text (code spans, links, strong emphasis, emphasis) as a small
// escaped XHTML subset. The e-book uses it as it is; the Typst writer turns it into calls.
#include <string>
#include <string_view>

namespace satz {

// The text with "&", "<" and ">" as entities; code spans as <code>…</code> (content escaped
// once), links as <a href="…">…</a> (target escaped once for an attribute), <strong> and <em>.
// The hard-break marker "<br />" of the chapter reader comes back as "&lt;br /&gt;".
// The result is well-formed whatever the text holds: emphasis never reaches into a link
// target and never crosses a link's boundary.
std::string inline_html(std::string_view text);

// The escaped hard-break markers of inline_html's result as "<br />" again, in running text
// only: a code span or a link target that shows "<br />" keeps it as text.
std::string umbrueche_einsetzen(std::string_view html);

}  // namespace satz
