#pragma once
// The page count that the spine measures on the Bauen and the Cover page and in the covers:
// the last finished build's while the volume holds the texts that build read, else an estimate.
#include <cstdint>

#include "app/shell/anwendung.hpp"

namespace app {

struct Seitenzahl {
  std::uint32_t seiten = 0;
  bool geschaetzt = true;
};

// The last build's pages while nothing is unsaved and the part files hold what it read;
// otherwise the estimate from the book's words (kern::seiten_schaetzen).
Seitenzahl satzseiten(const Anwendung& a);

// The running build finished with that many pages, having read the files of `satz_texte`. Kept
// in the volume folder for the next start; a failed write only loses that.
void satzseiten_merken(Anwendung& a, std::uint32_t seiten);

// The volume was loaded: the pages of its last build, kept with the fingerprint of its files.
void satzseiten_laden(Anwendung& a);

}  // namespace app
