#pragma once
// Which files make up a volume and in which order: the order file "reihenfolge.txt", else the
// default list of part names as far as they exist, else every Markdown and Typst file.
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kern {

inline constexpr std::string_view reihenfolge_datei = "reihenfolge.txt";

// The names listed, one a line, trimmed; blank lines and lines beginning with '#' skipped.
std::vector<std::string> reihenfolge_namen(std::string_view text);

// Whether a line of the name reads back as that very name (not a comment, nothing trimmed, one
// line, UTF-8); otherwise the German reason why the order file cannot list the file.
std::expected<void, std::string> reihenfolge_name_pruefen(std::string_view name);

// "titelei.md", "vorwort.md", "teil-1.md" … "teil-12.md", "anhaenge.md",
// "anhang-loesungen.md", "anmerkungen.md", each also as ".typ", that exist as regular files.
std::vector<std::string> vorgabe_namen(const std::filesystem::path& ordner);

// Every regular ".md" and ".typ" file of the folder but hidden ones and "AGENTS.md", in byte order.
std::expected<std::vector<std::string>, std::string> ordner_durchsuchen(const std::filesystem::path& ordner);

// What a folder without an order file is loaded from: the default list, else the folder scan.
std::expected<std::vector<std::string>, std::string> namen_ohne_reihenfolge(const std::filesystem::path& ordner);

}  // namespace kern
