#pragma once
// Page images from a PDF's pages (what prints is what shows), rendered with poppler.
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "plattform/typst_dienst/rahmen.hpp"

namespace typst_dienst {

// Width and height in pixels; the pixels as premultiplied RGBA, 8 bits a channel, row by row.
struct Seitenbild {
  std::uint32_t breite = 0;
  std::uint32_t hoehe = 0;
  Bytes pixel;
};

// Pages 1 to min(page count, hoechstens) at the given pixels per point, on white paper.
std::expected<std::vector<Seitenbild>, std::string> seiten_rendern(std::span<const std::uint8_t> pdf,
                                                                   std::uint32_t hoechstens, float pixel_pro_punkt);

// The page count of a PDF, or nothing when poppler cannot open it.
std::optional<std::uint32_t> pdf_seitenzahl(std::span<const std::uint8_t> pdf);

}  // namespace typst_dienst
