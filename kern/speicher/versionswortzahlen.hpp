#pragma once
// The timeline's word counts of a chapter in every stored version of its part, kept by version
// file so that a file that kept its size and change time is never read twice.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kern/io/zeit.hpp"
#include "kern/lib/buch.hpp"
#include "kern/speicher/versionen.hpp"

namespace kern {

// The chapter's word counts in the versions of its part, by part file and version file: a
// version file that kept its size and change time is not read again. Each listing of a part
// keeps only the files it found.
struct Wortzahlvorrat {
  struct Datei {
    std::uint64_t groesse = 0;
    Zeitpunkt zeit;
    // By the chapter as it was looked for (id, title, numbering).
    std::map<std::string, std::optional<std::uint64_t>, std::less<>> woerter;
  };
  // By the version file's full path.
  using Teilvorrat = std::map<std::string, Datei, std::less<>>;
  std::map<std::string, Teilvorrat, std::less<>> teile;
};

// The versions of the part holding the chapter, each with the chapter's word count in it.
std::vector<Stand> staende_eines_kapitels(const Buch& buch, std::string_view kapitel_id, Wortzahlvorrat& vorrat);

// Every chapter's word counts in the versions of its part, each version file read once: what
// staende_eines_kapitels counts, done ahead (on a worker) so that the timeline's first opening
// reads no version file that kept its size and time.
Wortzahlvorrat wortzahlen_vorzaehlen(const Buch& buch);
// Takes the counts of every file the vorrat lacks, or holds at the same size and change time.
void wortzahlen_uebernehmen(Wortzahlvorrat& vorrat, Wortzahlvorrat vorgezaehlt);

}  // namespace kern
