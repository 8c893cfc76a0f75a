#pragma once
// ASCII-only readings of text: names and extensions compared without regard to the case of
// A to Z, and hexadecimal digits.
#include <string_view>

namespace kern {

// Equal when only the case of ASCII letters differs.
bool ascii_gleich(std::string_view a, std::string_view b);

// The value of a hexadecimal digit, -1 for any other character.
int hex_ziffer(char c);

}  // namespace kern
