/*
 * Picks a package manager, builds the command that pkexec runs and turns the finished run into an
 * error text. The steps share no state: the caller passes the chosen manager and a package name to
 * paket_argumente, runs the result and hands it to paketlauf_bewerten.
 */
#include "app/installer/systempakete.hpp"

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>

#include "kern/text/unicode.hpp"

namespace app {

namespace fs = std::filesystem;

bool programm_im_pfad(std::string_view name) {
  const char* pfad = std::getenv("PATH");
  // An unset or non-UTF-8 PATH counts as the program not being found.
  if (!pfad || !kern::ist_gueltiges_utf8(pfad)) return false;
  return kern::programm_suchen(name, kern::suchpfad()).has_value();
}

std::optional<Paketverwaltung> paketverwaltung_waehlen() {
  const std::pair<const char*, Paketverwaltung> kandidaten[] = {{"apt-get", Paketverwaltung::Apt},
                                                                {"dnf", Paketverwaltung::Dnf},
                                                                {"zypper", Paketverwaltung::Zypper},
                                                                {"pacman", Paketverwaltung::Pacman}};
  for (const auto& [programm, verwaltung] : kandidaten) {
    if (programm_im_pfad(programm)) return verwaltung;
  }
  return std::nullopt;
}

std::vector<std::string> paket_argumente(Paketverwaltung verwaltung, const std::string& paket) {
  switch (verwaltung) {
    case Paketverwaltung::Apt:
      // Several commands need a shell, and the package name becomes part of its text, so it must
      // be a plain name. The status is that of the install, so a failed index update alone is no
      // error. The variable is set inside because pkexec does not pass on the caller's
      // environment.
      return {"sh", "-c",
              fmt::format("export DEBIAN_FRONTEND=noninteractive; apt-get update -qq; apt-get install -y {}", paket)};
    case Paketverwaltung::Dnf: return {"dnf", "install", "-y", paket};
    case Paketverwaltung::Zypper: return {"zypper", "--non-interactive", "install", paket};
    case Paketverwaltung::Pacman: return {"pacman", "-S", "--noconfirm", "--needed", paket};
  }
  return {};
}

std::optional<std::string> paketlauf_bewerten(const kern::Lauf& lauf) {
  if (lauf.status == 0) return std::nullopt;
  // pkexec uses 126 for a dismissed dialog and 127 when it could not obtain the authorisation.
  if (lauf.status == 126 || lauf.status == 127) return "Abgebrochen: Es wurde kein Administrator-Passwort eingegeben.";
  // The views in zeilen point into this string, so it must outlive them.
  const std::string text = kern::utf8_bereinigen(lauf.fehler) + kern::utf8_bereinigen(lauf.ausgabe);
  std::vector<std::string_view> zeilen;
  std::string_view rest = text;
  while (!rest.empty()) {
    const auto ende = rest.find('\n');
    const std::string_view zeile = rest.substr(0, ende);
    if (!kern::trimmen(zeile).empty()) zeilen.push_back(zeile);
    if (ende == std::string_view::npos) break;
    rest.remove_prefix(ende + 1);
  }
  std::string letzte;
  // With five non-blank lines the start is 2 and the last three are joined; with three or fewer
  // all are used.
  for (std::size_t i = zeilen.size() > 3 ? zeilen.size() - 3 : 0; i < zeilen.size(); ++i) {
    if (!letzte.empty()) letzte += ' ';
    letzte += zeilen[i];
  }
  return fmt::format("Die Installation ist fehlgeschlagen: {}", letzte);
}

}  // namespace app
