#pragma once
// The book's own exceptions to the language checks, kept in ".zandorel/sprache.json":
// LanguageTool rules switched off for this book and the book's own words.
#include <expected>
#include <filesystem>
#include <string>
#include <vector>

#include "kern/sprache/hinweise.hpp"

namespace kern {

struct Ausnahmen {
  std::vector<std::string> regeln;
  std::vector<std::string> woerter;
  bool operator==(const Ausnahmen&) const = default;
};

std::filesystem::path ausnahmen_pfad(const std::filesystem::path& buchordner);

// Lenient: a missing, unreadable or malformed file gives no exceptions.
Ausnahmen ausnahmen_laden(const std::filesystem::path& buchordner);
std::expected<void, std::string> ausnahmen_speichern(const Ausnahmen& ausnahmen, const std::filesystem::path& buchordner);

// Drops the findings of switched-off rules and the spelling findings ("TYPOS") on own words.
std::vector<Sprachhinweis> ausnahmen_anwenden(const Ausnahmen& ausnahmen, std::vector<Sprachhinweis> hinweise);

}  // namespace kern
