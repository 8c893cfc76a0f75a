#pragma once
// The shop cover image of the e-book portals: 1600 × 2560 pixels, the cover scaled to the full
// width and centred on the canvas colour #0B1120; a tall cover loses its lower part.
#include <expected>
#include <filesystem>
#include <string>

namespace satz {

// The image is decoded by its content, whatever its name says. Errors: "{source}: {reason}"
// for an image that cannot be read, "{target}: {reason}" for a file that cannot be created.
std::expected<void, std::string> shop_cover_bilder(const std::filesystem::path& quelle,
                                                   const std::filesystem::path& ziel);

}  // namespace satz
