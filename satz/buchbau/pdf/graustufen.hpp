#pragma once
// Figures of the greyscale print: converted to 8-bit luminance and written in the format their
// name says.
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>

#include "satz/buchbau/pdf/bildformat.hpp"

namespace satz {

// The content is decoded whatever its format. A ".jpg" or ".jpeg" name gives a JPEG at quality
// 75 without alpha; ".png" and ".gif" names keep an alpha channel. Any other name, and content
// the library cannot decode, gives the library's or the refusal's text.
std::expected<Bildbytes, std::string> bild_in_graustufen(std::span<const std::uint8_t> bytes, std::string_view name);

}  // namespace satz
