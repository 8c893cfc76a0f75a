#pragma once
// The window icon as PNG bytes, carried inside the program.
#include <span>

namespace app {

std::span<const unsigned char> fenstersymbol_png();

}  // namespace app
