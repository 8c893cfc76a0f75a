#pragma once
// Decoding and encoding figures with the image library.
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>

#include "kern/cover/vips_bild.hpp"
#include "satz/buchbau/pdf/bildformat.hpp"

namespace satz {

// Every pixel decoded, so that a truncated file fails here and not in the typesetter.
std::expected<kern::VipsBild, std::string> bild_dekodieren(std::span<const std::uint8_t> bytes);

// PNG, GIF and WebP keep an alpha channel; JPEG is flattened on white, at quality 75.
std::expected<Bildbytes, std::string> bild_kodieren(VipsImage* bild, Bildformat format);

// An SVG text drawn at three times its size.
std::expected<kern::VipsBild, std::string> svg_zeichnen(std::string_view svg);

}  // namespace satz
