#pragma once
// Reading whole files, with German error texts.
#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>

namespace kern {

// Reads the whole file as bytes. Only regular files are read (a FIFO or a device would block);
// a file larger than the limit is refused.
std::expected<std::string, std::string> datei_lesen(const std::filesystem::path& pfad,
                                                    std::uintmax_t hoechstens = std::uintmax_t(1) << 30);

// Reads the whole file as UTF-8 text; bytes that are not valid UTF-8 are refused.
std::expected<std::string, std::string> textdatei_lesen(const std::filesystem::path& pfad,
                                                        std::uintmax_t hoechstens = std::uintmax_t(1) << 30);

// A regular file (links followed); false where it is missing or cannot be looked at.
bool ist_datei(const std::filesystem::path& pfad);
// The same for an entry of a folder walk, from what the walk already knows of it.
bool ist_datei(const std::filesystem::directory_entry& eintrag);

// Reads at most the first n bytes of a regular file.
std::expected<std::string, std::string> datei_anfang_lesen(const std::filesystem::path& pfad, std::size_t n);

}  // namespace kern
