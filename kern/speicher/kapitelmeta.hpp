#pragma once
// Word target, state and notes of each chapter, kept by chapter id in ".zandorel/kapitel.json".
#include <expected>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "kern/lib/buch.hpp"

namespace kern {

using KapitelMetaTabelle = std::map<std::string, KapitelMeta>;

// None when anything of the file is invalid: one bad entry discards the whole file.
std::optional<KapitelMetaTabelle> kapitelmeta_aus_json(std::string_view text);

// Pretty with two-space indent, ids in byte order, no line break at the end.
std::string kapitelmeta_als_json(const KapitelMetaTabelle& tabelle);

// ".zandorel/kapitel.json" in the volume folder.
std::filesystem::path kapitel_json(const std::filesystem::path& ordner);

// Applies the file to the chapters of the book; a missing or invalid file changes nothing.
void kapitelmeta_laden(Buch& buch);

// Rewrites the file from the chapters of the book. A file that no longer reads is first kept
// as a copy under ".zandorel/snapshots/kapitel/", so that no notes are lost to the defaults.
std::expected<void, std::string> kapitelmeta_speichern(const Buch& buch);

}  // namespace kern
