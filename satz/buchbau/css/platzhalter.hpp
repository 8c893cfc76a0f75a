#pragma once
// Filling a stylesheet template: slots in single braces, literal braces doubled.
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace satz {

using CssWert = std::pair<std::string_view, std::string_view>;

// "{{" and "}}" give one brace; "{name}" gives the value of the first pair with that name
// (nothing when no pair carries it); a lone "}" is copied. Values are written as they are and
// never looked at again. A "{" that no "}" follows is copied with the rest of the text.
std::string css_platzhalter(std::string_view vorlage, std::span<const CssWert> werte);

}  // namespace satz
