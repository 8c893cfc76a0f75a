#pragma once
// Ghostscript: where it is found, and the conversion of the greyscale print into PDF/X-3 with a
// grey output intent.
#include <expected>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// The program to run: a path, or a bare name found on PATH; nothing when there is none. With a
// configured folder (`kern::gs_ordner`) only that folder counts.
std::optional<std::string> ghostscript_finden();

// Converts `eingabe` into a greyscale PDF/X-3 at `ausgabe`. A failure leaves no output file.
std::expected<void, std::string> graustufen_pdfx(const std::filesystem::path& eingabe,
                                                 const std::filesystem::path& ausgabe, const std::string& titel);

}  // namespace app
