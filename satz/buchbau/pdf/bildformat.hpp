#pragma once
// Figures as the typesetter reads them. The engine decodes a figure by its name's extension
// (a ".gif" holding PNG fails the compile) and only sniffs the content of other names, so a
// figure enters the print in the format its name says.
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace satz {

using Bildbytes = std::vector<std::uint8_t>;

enum class Bildformat { Png, Jpeg, Gif, Webp, Svg, Pdf, Unbekannt };

// By the name's extension, compared in lower case.
Bildformat format_nach_name(std::string_view name);

// By the content's first bytes.
Bildformat format_nach_inhalt(std::span<const std::uint8_t> bytes);

// The bytes unchanged when the engine can read them under the name, a raster image decoded
// and written again in the name's format when its content is another, else the reason.
std::expected<Bildbytes, std::string> fuer_satz_pruefen(std::span<const std::uint8_t> bytes, std::string_view name);

}  // namespace satz
