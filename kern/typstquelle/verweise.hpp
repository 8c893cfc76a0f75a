#pragma once
// Chapter and part references in Typst source, escaped so the typesetter reads them as text.
#include <string>
#include <string_view>

namespace kern {

// A backslash before every reference that starts with "@kap:" or "@teil:".
std::string verweise_maskieren(std::string_view text);

}  // namespace kern
