#pragma once
// Every project file of a volume is written through one atomic write: a reader sees the old
// file or the new one, never a half-written one.
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace kern {

// The temporary file beside the target: ".{name}.tmp.zandorel" ("datei" for a target without
// a usable file name).
std::filesystem::path temporaere_datei(const std::filesystem::path& ziel);

// Creates missing parent folders, writes the content into the temporary file, flushes it to
// disk (removing it again when that fails), renames it over the target and flushes the
// folder. A symbolic link planted under the temporary name is never followed. The error is the German text of the step that failed;
// the target then keeps its previous content.
std::expected<void, std::string> atomar_schreiben(const std::filesystem::path& ziel, std::string_view inhalt);

// The same through a temporary file of a fixed name of the caller's, in the target's folder.
std::expected<void, std::string> atomar_schreiben(const std::filesystem::path& ziel, std::string_view inhalt,
                                                  const std::filesystem::path& temporaer);

// Copies the file's bytes to the target through the atomic write: a reader of the target sees
// its old content or the whole copy, never a part of it.
std::expected<void, std::string> atomar_kopieren(const std::filesystem::path& quelle, const std::filesystem::path& ziel);

// Whether the name is one the atomic write gives its temporary files (".{name}.tmp.zandorel"),
// or one the ZIP library gives its own beside such a file (".{name}.tmp.zandorel.XXXXXX").
bool ist_temporaere_datei(std::string_view name);

}  // namespace kern
