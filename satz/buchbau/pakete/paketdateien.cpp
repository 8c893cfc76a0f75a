/*
 * Puts files into the publisher folders and records them, with the list updated last so that it
 * does not name a file whose writing failed.
 */
#include "satz/buchbau/pakete/paketdateien.hpp"

#include <fmt/format.h>

#include "kern/io/atomar.hpp"
#include "kern/io/datei.hpp"
#include "satz/buchbau/ausgabedatei.hpp"

namespace satz {

namespace fs = std::filesystem;

std::expected<void, std::string> paketdatei_schreiben(const fs::path& pfad, std::string_view text,
                                                      Dateiliste& geschrieben) {
  if (auto e = ausgabe_schreiben(pfad, text); !e) return e;
  geschrieben.push_back(pfad);
  return {};
}

std::expected<void, std::string> paketdatei_kopieren(const fs::path& quelle, const fs::path& ziel,
                                                     Dateiliste& geschrieben) {
  // A skipped source counts as success, so only the unchanged list tells the caller that nothing
  // was copied.
  if (!kern::ist_datei(quelle)) return {};
  if (auto kopiert = kern::atomar_kopieren(quelle, ziel); !kopiert)
    return std::unexpected(fmt::format("{}: {}", ziel.string(), kopiert.error()));
  geschrieben.push_back(ziel);
  return {};
}

}  // namespace satz
