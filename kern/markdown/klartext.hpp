#pragma once
// Plain text of Markdown lines, for previews and the views that show running text.
#include <cstddef>
#include <string>
#include <string_view>

namespace kern {

// The line without quote and list markers, emphasis, images, link targets and tags, its
// white space collapsed and no blank before '.', ',' or ':'.
std::string klartext_zeile(std::string_view zeile);

// At most n characters (trailing white space removed) and "…"; a text of n characters or
// fewer comes back unchanged.
std::string ellipse(std::string text, std::size_t n);

}  // namespace kern
