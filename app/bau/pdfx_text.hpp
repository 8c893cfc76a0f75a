#pragma once
// The text layer of the PDF/X copy. Ghostscript rebuilds every font's map from glyphs to text:
// it writes the characters of a ligature ("ff", "fi") with their bytes swapped, and it drops the
// marked text with which the typesetter tells a drawn hyphen from the soft hyphen of a
// hyphenation, so that every hyphen reads as a soft hyphen. These maps are mended here.
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace app {

// One ToUnicode map mended: byte-swapped ligature characters put right, the drawn hyphen read
// as a hyphen. Everything else of the map stays as it is.
std::string unicode_karte_angleichen(std::string_view karte);

// Every ToUnicode map of the PDF at `pdf` mended; the file is replaced as a whole.
std::expected<void, std::string> pdfx_text_angleichen(const std::filesystem::path& pdf);

}  // namespace app
