#pragma once
// The recycle bin ".zandorel/papierkorb" of a volume: removed part files under a name that
// begins with the time of removal, listed with a preview, taken back or deleted for good.
#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "kern/io/zeit.hpp"
#include "kern/lib/buch.hpp"

namespace kern {

struct PapierkorbEintrag {
  std::filesystem::path pfad;
  std::string name;   // the part's file name in the volume folder
  std::string titel;  // its first heading, else the name
  Zeitpunkt zeit;
  std::uint64_t groesse = 0;
  std::uint64_t wortzahl = 0;
  bool operator==(const PapierkorbEintrag&) const = default;
};

std::filesystem::path papierkorbordner(const std::filesystem::path& band);

// "%Y%m%d-%H%M%S-<name>" for a part file removed now.
std::string papierkorb_name(std::string_view datei);

// Most recently removed first; never fails.
std::vector<PapierkorbEintrag> papierkorb_eintraege(const Buch& buch);

// The part file names of the bin's entries, without reading them.
std::vector<std::string> papierkorb_namen(const std::filesystem::path& band);

// Copies the file back under a free name ("-zurueck", "-zurueck-2", …), puts it at the end of
// the book and empties the bin of it; the result is the name. An order file gets the name
// appended unless it lists it already; a volume without one gets one only where the default
// list or the folder scan would not load the part last. When the order file cannot take the
// name (one it would read otherwise), the part stays in the bin and the error says why.
std::expected<std::string, std::string> aus_papierkorb_holen(const std::filesystem::path& ordner,
                                                            const PapierkorbEintrag& eintrag);

std::expected<void, std::string> endgueltig_loeschen(const std::filesystem::path& pfad);

}  // namespace kern
