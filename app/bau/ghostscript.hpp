#pragma once
// Ghostscript: where it is found, and the conversion of the greyscale print into PDF/X-3 with a
// grey output intent.
#include <chrono>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// The program to run: a path, or a bare name found on PATH; nothing when there is none. With a
// configured folder (`kern::gs_ordner`) only that folder counts.
std::optional<std::string> ghostscript_finden();

// Long enough for Ghostscript to convert a book of 500 pages with figures on a slow machine.
inline constexpr std::chrono::seconds PDFX_ZEITLIMIT{900};

// Converts `eingabe` into a greyscale PDF/X-3 at `ausgabe`. A failure leaves no output file, and
// an earlier build's output is gone before Ghostscript starts. A Ghostscript that runs longer than
// `zeitlimit` is ended, with its whole process group.
std::expected<void, std::string> graustufen_pdfx(const std::filesystem::path& eingabe,
                                                 const std::filesystem::path& ausgabe, const std::string& titel,
                                                 std::chrono::seconds zeitlimit = PDFX_ZEITLIMIT);

}  // namespace app
