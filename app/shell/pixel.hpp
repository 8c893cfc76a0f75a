#pragma once
// Greyscale of RGBA pixels for the cover's greyscale and E-Ink previews.
#include <cstdint>
#include <optional>
#include <vector>

namespace app {

// Rec. 709 luminance into R, G and B, alpha kept; with n ≥ 2 levels the grey is quantised to n.
std::vector<std::uint8_t> graustufen_pixel(const std::vector<std::uint8_t>& rgba, std::optional<std::uint32_t> stufen);

}  // namespace app
