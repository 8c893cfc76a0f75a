#pragma once
// Word target, state and notes of each chapter, kept by chapter id in ".zandorel/kapitel.json",
// each entry with the chapter's title and part file, so that a chapter whose heading was changed
// where no window saw it finds its data again.
#include <expected>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "kern/lib/buch.hpp"

namespace kern {

// By id; each entry's `id` is its key.
using KapitelMetaTabelle = std::map<std::string, Kapiteleintrag>;

// None when anything of the file is invalid: one bad entry discards the whole file.
std::optional<KapitelMetaTabelle> kapitelmeta_aus_json(std::string_view text);

// Pretty with two-space indent, ids in byte order, no line break at the end.
std::string kapitelmeta_als_json(const KapitelMetaTabelle& tabelle);

// ".zandorel/kapitel.json" in the volume folder.
std::filesystem::path kapitel_json(const std::filesystem::path& ordner);

// Applies the file to the chapters of the book; a missing or invalid file changes nothing. An
// entry whose id no chapter carries goes to the one chapter of its part with its title that has
// no entry of its own; data waiting for their chapter ("id~n") go to the chapter whose heading
// declares that id, else so by title; what still finds no chapter and holds more than the
// defaults is kept in `verwaiste_kapiteldaten`.
void kapitelmeta_laden(Buch& buch);

// Rewrites the file from the chapters of the book and the data waiting for their chapter, each
// of these under a key no chapter can carry ("id~1", "id~2", …), so that no chapter that the
// next load numbers so takes them by its running number. A file that no longer reads is first
// kept as a copy under ".zandorel/snapshots/kapitel/", so that no notes are lost to the defaults.
std::expected<void, std::string> kapitelmeta_speichern(const Buch& buch);

}  // namespace kern
