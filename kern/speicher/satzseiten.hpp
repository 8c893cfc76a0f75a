#pragma once
// The page count of a volume's last finished build, kept in ".zandorel/satzseiten.json" with a
// fingerprint of the part files that build read: after a restart the spine and the cover take
// those pages again while the files still hold the same texts.
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>

namespace kern {

struct Satzseiten {
  std::uint32_t seiten = 0;
  std::uint64_t texte = 0;  // fingerprint of the part files the build read
  bool operator==(const Satzseiten&) const = default;
};

std::expected<void, std::string> satzseiten_speichern(const std::filesystem::path& band, const Satzseiten& s);

// None when the file is missing, damaged or holds other fields.
std::optional<Satzseiten> satzseiten_laden(const std::filesystem::path& band);

}  // namespace kern
