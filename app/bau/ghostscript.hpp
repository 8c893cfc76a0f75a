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

// Converts `eingabe` into a greyscale PDF/X-3 at `ausgabe`. Ghostscript writes under a temporary
// name beside it, renamed once checked: a run that is killed leaves an earlier build's output
// whole, a failure leaves no output file. A Ghostscript that runs longer than `zeitlimit` is
// ended, with its whole process group.
std::expected<void, std::string> graustufen_pdfx(const std::filesystem::path& eingabe,
                                                 const std::filesystem::path& ausgabe, const std::string& titel,
                                                 std::chrono::seconds zeitlimit = PDFX_ZEITLIMIT);

// Removes the conversion folders ("zandorel-pdfx-{process id}" in the temporary folder) that
// runs which are gone left behind: the user's own folders of that name, never another's, never
// one of a living process.
void pdfx_reste_entfernen();

}  // namespace app
