/*
 * Looks up the data folder afresh on each call. Both names must match endordner and pflichtdatei
 * in languagetool_download, or a finished installation goes unnoticed.
 */
#include "app/installer/languagetool_ordner.hpp"

#include "kern/io/benutzerordner.hpp"
#include "kern/io/datei.hpp"

namespace app {

std::optional<std::filesystem::path> languagetool_ordner() {
  const auto daten = kern::daten_ordner();
  if (!daten) return std::nullopt;
  return *daten / "languagetool";
}

bool languagetool_installiert() {
  const auto ordner = languagetool_ordner();
  return ordner && kern::ist_datei(*ordner / "languagetool-server.jar");
}

}  // namespace app
