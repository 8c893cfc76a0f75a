#pragma once
// The print cover of one publishing portal as a file of the publisher folders: sizes from the
// trim size, page count, paper thickness and bleed; set from klappentext.md and the cover data;
// converted to CMYK by Ghostscript, or written unconverted where that is not possible.
#include <array>
#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "satz/buchbau/pakete/druckportal.hpp"
#include "satz/buchbau/profil.hpp"
#include "satz/buchbau/umschlag.hpp"

namespace satz {

// Ghostscript gets this long before its process group is ended.
inline constexpr std::chrono::seconds ghostscript_zeitlimit{60};

// The result carries neither PDF nor picture: the PDF is in the target file.
std::expected<Umschlagsatz, std::string> umschlag_pdf(const Profil& profil, const Band& band,
                                                      const std::filesystem::path& band_ordner,
                                                      const DruckPortal& portal, std::uint64_t seiten,
                                                      const std::filesystem::path& ziel,
                                                      const std::optional<std::string>& isbn);

// Sizes rounded half away from zero to hundredths of a millimetre.
Umschlaggeometrie druck_geometrie(std::array<float, 2> format_mm, float papier_mm, float beschnitt_mm,
                                  std::uint64_t seiten);

// The first of the names that is a regular file in a folder of PATH, folder by folder.
std::optional<std::filesystem::path> programm_suchen(const std::vector<std::string_view>& namen);

// The raw file beside the target: x.pdf becomes x.roh.pdf.
std::filesystem::path roh_pfad(const std::filesystem::path& ziel);

}  // namespace satz
