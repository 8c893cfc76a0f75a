#pragma once
// Unpacking the downloaded archives into a fresh folder. Nothing is written outside the target:
// entries whose names are absolute or climb out through "..", and symbolic or hard links
// (which could point a later entry anywhere), are skipped.
#include <cstddef>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// Takes over the open file descriptor and closes it. Errors read "Auspacken fehlgeschlagen: {}".
std::expected<void, std::string> tar_gz_entpacken(int datei, const std::filesystem::path& ziel);

// Reports every 50th entry with its index and the number of entries.
using EntpackFortschritt = std::function<void(std::size_t index, std::size_t anzahl)>;

// Takes over the open file descriptor and closes it.
std::expected<void, std::string> zip_entpacken(int datei, const std::filesystem::path& ziel,
                                               const EntpackFortschritt& melden);

// The entry's name below the target, or nothing when it would leave it.
std::optional<std::filesystem::path> sicherer_name(std::string_view name);

}  // namespace app
