#pragma once
// Ghostscript: where it is found, and the conversion of the greyscale print into PDF/X-3 with a
// grey output intent.
#include <expected>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// The folder of the setting `gs_ordner`: white space, then double quotes trimmed from both ends.
// Empty means not configured. Process-wide, behind a lock.
void ghostscript_ordner_setzen(const std::string& wert);
std::string ghostscript_ordner();

// The program to run: a path, or a bare name found on PATH; nothing when there is none. With a
// configured folder only that folder counts.
std::optional<std::string> ghostscript_finden();

// Converts `eingabe` into a greyscale PDF/X-3 at `ausgabe`. A failure leaves no output file.
std::expected<void, std::string> graustufen_pdfx(const std::filesystem::path& eingabe,
                                                 const std::filesystem::path& ausgabe, const std::string& titel);

}  // namespace app
