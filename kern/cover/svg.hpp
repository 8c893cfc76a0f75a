#pragma once
// The front cover as SVG: background, optional image with its darkening layer, and the texts.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kern/cover/daten.hpp"
#include "kern/cover/portale.hpp"

namespace kern {

inline constexpr const char* svg_serif = "Libertinus Serif, DejaVu Serif, Georgia, serif";
inline constexpr const char* svg_sans = "DejaVu Sans, Liberation Sans, Arial, sans-serif";

std::string cover_svg(const CoverDaten& daten, const Portal* portal, std::uint32_t seiten, float breite, float hoehe);
std::string cover_svg_teile(const CoverDaten& daten, float breite, float hoehe);
std::string bild_element(const CoverDaten& daten, std::string_view uri, std::string_view hintergrund, float breite, float hoehe);
// Nothing unless the file is an image (coverbild_lesen); the media type follows the extension.
std::optional<std::string> bild_als_data_uri(const std::filesystem::path& pfad);

// "#" and three or six hex digits as typed, or the fallback.
std::string farbe_oder(std::string_view farbe, std::string_view ersatz);
// Text content for SVG: "&", "<", ">" and the double quote as entities; characters that XML 1.0
// forbids (control characters but tab, line feed and carriage return) are dropped, and bytes
// that are not UTF-8 become U+FFFD, so the document stays well-formed.
std::string svg_maskieren(std::string_view text);
std::vector<std::string> text_umbrechen(std::string_view text, std::size_t zeichen);
std::string svg_textzeilen(const std::vector<std::string>& zeilen, float x, float erste_grundlinie, float groesse,
                           float zeilenfaktor, std::string_view fuellung, std::string_view familie,
                           std::string_view gewicht, std::string_view anker);

// The shortest decimal form that reads back as the same float, without ".0" for whole values.
std::string zahl_kurz(float wert);

}  // namespace kern
