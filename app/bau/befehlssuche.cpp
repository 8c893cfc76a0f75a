/*
 * Picks the build commands of a volume. Its own list wins when it can be read and is not empty;
 * otherwise candidate folders are searched in order and the first one with a known script ends the
 * search, so commands of two folders are never mixed.
 */
#include "app/bau/befehlssuche.hpp"

#include <fmt/format.h>

#include <string>
#include <string_view>

#include "kern/io/datei.hpp"
#include "kern/text/unicode.hpp"

namespace app {

namespace fs = std::filesystem;

namespace {

// A plain text search for the option, without running the script; an unreadable or missing file
// counts as not mentioning it.
bool erwaehnt_nur(const fs::path& skript) {
  const auto text = kern::datei_lesen(skript);
  return text && text->find("--nur") != std::string::npos;
}

std::vector<BauBefehl> im_ordner(const fs::path& ordner, const std::string& zusatz) {
  std::vector<BauBefehl> befehle;
  auto dazu = [&](std::string name, std::string programm, std::vector<std::string> args) {
    // The script's folder becomes the working folder, which is why the arguments can name scripts
    // by relative paths.
    befehle.push_back({name + zusatz, std::move(programm), std::move(args), ordner});
  };
  const bool build_sh = kern::ist_datei(ordner / "build.sh");
  const bool alle_py = kern::ist_datei(ordner / "alle.py");
  // The order is a ranking: "build.sh" hides "alle.py", which hides "build.py".
  if (build_sh) {
    dazu("Alle Fassungen", "bash", {"build.sh"});
    if (erwaehnt_nur(ordner / "build.sh") || erwaehnt_nur(ordner / "alle.py")) {
      dazu("Nur Tolino", "bash", {"build.sh", "--nur", "tolino"});
      dazu("Nur Amazon", "bash", {"build.sh", "--nur", "amazon"});
    }
  } else if (alle_py) {
    dazu("Alle Fassungen", "python3", {"alle.py"});
  } else if (kern::ist_datei(ordner / "build.py")) {
    dazu("Buch bauen", "python3", {"build.py"});
  }
  // Stands outside the ranking, so this command is added beside any found above.
  if (kern::ist_datei(ordner / "scripts/build_book.py")) dazu("Buch bauen", "python3", {"scripts/build_book.py"});
  return befehle;
}

std::string zusatz_fuer(const fs::path& ordner, const fs::path& band_ordner) {
  if (ordner == band_ordner) return "";
  const std::string name = ordner.filename().string();
  // A script folder other than the volume's shows in the label, as in "Alle Fassungen
  // (tessamund)". A name that is not valid UTF-8 is replaced by ".".
  return fmt::format(" ({})", kern::ist_gueltiges_utf8(name) ? std::string_view(name) : std::string_view("."));
}

}  // namespace

std::vector<BauBefehl> bau_befehle(const fs::path& band_ordner) {
  // A faulty list is not reported here; it leads to the script search just like a missing one.
  if (auto eigene = bau_befehle_laden(band_ordner); eigene && !eigene->empty()) return std::move(*eigene);
  std::vector<fs::path> kandidaten{band_ordner, band_ordner / "tessamund"};
  // The root folder is its own parent, so the comparison keeps it from being searched twice.
  if (band_ordner.has_parent_path() && band_ordner.parent_path() != band_ordner) kandidaten.push_back(band_ordner.parent_path());
  for (const auto& ordner : kandidaten) {
    auto befehle = im_ordner(ordner, zusatz_fuer(ordner, band_ordner));
    if (!befehle.empty()) return befehle;
  }
  return {};
}

}  // namespace app
