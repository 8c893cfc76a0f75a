#pragma once
// Figures as the typesetter reads them. The engine decodes a figure by its name's extension
// (a ".gif" holding PNG fails the compile) and only sniffs the content of other names, so a
// figure enters the print in the format its name says, or as a placeholder of that format.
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

// An image in the name's format (PNG for names without one) showing "Abbildung fehlt" and the
// reason; for a PDF name a page with the placeholder's frame alone.
Bildbytes platzhalterbild(std::string_view name, std::string_view grund);

}  // namespace satz
