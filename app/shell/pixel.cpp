/*
 * Works on a copy and overwrites only the three colour bytes of each pixel.
 */
#include "app/shell/pixel.hpp"

#include <algorithm>
#include <cmath>

namespace app {

std::vector<std::uint8_t> graustufen_pixel(const std::vector<std::uint8_t>& rgba, std::optional<std::uint32_t> stufen) {
  std::vector<std::uint8_t> grau(rgba);
  // The bound skips an incomplete pixel at the end, whose bytes stay as copied.
  for (std::size_t i = 0; i + 3 < grau.size(); i += 4) {
    const double l = 0.2126 * rgba[i] + 0.7152 * rgba[i + 1] + 0.0722 * rgba[i + 2];
    double wert = std::round(l);
    if (stufen && *stufen >= 2) {
      const double n = *stufen - 1.0;
      // n is one less than the number of levels, so that both 0 and 255 are among them. With 4
      // levels, a luminance of 100 gives 1.18 steps, rounds to 1 and becomes 85.
      wert = std::round(l / 255.0 * n) * 255.0 / n;
    }
    const auto g = static_cast<std::uint8_t>(std::clamp(wert, 0.0, 255.0));
    grau[i] = grau[i + 1] = grau[i + 2] = g;
  }
  return grau;
}

}  // namespace app
