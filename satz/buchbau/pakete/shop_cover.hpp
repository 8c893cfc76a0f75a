#pragma once
// The shop cover images: for the e-book portals 1600 × 2560 pixels, the cover scaled to the full
// width and centred on the canvas colour #0B1120, a tall cover losing its lower part; for the
// web shop 1700 × 2400 pixels at 300 dpi, the whole cover fitted in and centred on that colour.
#include <expected>
#include <filesystem>
#include <string>

namespace satz {

// The image is decoded by its content, whatever its name says. Errors: "{source}: {reason}"
// for an image that cannot be read, "{target}: {reason}" for a file that cannot be created.
std::expected<void, std::string> shop_cover_bilder(const std::filesystem::path& quelle,
                                                   const std::filesystem::path& ziel);

// The web shop's PNG, with the same errors.
std::expected<void, std::string> webshop_cover_bild(const std::filesystem::path& quelle,
                                                    const std::filesystem::path& ziel);

}  // namespace satz
