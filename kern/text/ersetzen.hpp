#pragma once
// Replacing every occurrence of a fixed text, left to right without overlap.
#include <string>
#include <string_view>

namespace kern {

std::string alle_ersetzen(std::string_view text, std::string_view alt, std::string_view neu);

}  // namespace kern
