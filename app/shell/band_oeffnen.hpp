#pragma once
// Choosing a folder, resolving it into its volumes and switching the open volume.
#include <expected>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/shell/anwendung.hpp"
#include "kern/lib/buch.hpp"

namespace app {

struct Auswahl {
  std::string teil;
  std::string kapitel;
  std::string text;
};

// The first part and its first chapter; "# Neues Kapitel\n\n" when there is no chapter.
Auswahl erste_auswahl(const std::vector<kern::Teil>& teile);

// The volumes of a series folder and its first; a volume folder with its siblings; else the
// folder alone when it holds a book project.
std::expected<std::pair<std::vector<BandEintrag>, BandEintrag>, std::string> ordner_aufloesen(
    const std::filesystem::path& ordner);

// The demo book for the entry without a folder, else the volume read from disk.
std::expected<kern::Buch, std::string> band_laden(const BandEintrag& band);

// Puts the book into the state as the open volume with its first chapter, statistics,
// exceptions, project data and notes; the current chapter's findings are dropped.
void band_einsetzen(Anwendung& a, kern::Buch buch, BandEintrag band);

// Saves the open volume first when it is unsaved; the demo book's edits stay in memory.
std::expected<void, std::string> band_wechseln_zu(Anwendung& a, const BandEintrag& band);

}  // namespace app
