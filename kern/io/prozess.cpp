/*
 * Translates Befehl into the platform layer's start record and its result back into Lauf, and
 * looks up programs by name. The folder list cut from PATH by suchpfad has the form that
 * programm_suchen goes through.
 */
#include "kern/io/prozess.hpp"

#include <cstdlib>

#include "kern/io/datei.hpp"
#include "kern/io/fehler.hpp"
#include "plattform/prozess/lauf.hpp"

namespace kern {

namespace fs = std::filesystem;

std::expected<Lauf, std::string> ausfuehren(const Befehl& befehl, std::chrono::nanoseconds zeitlimit,
                                            std::chrono::milliseconds takt) {
  prozess::Start start{.programm = befehl.programm,
                       .argumente = befehl.argumente,
                       .umgebung = prozess::umgebung_mit(befehl.umgebung),
                       .ordner = befehl.ordner};
  auto lauf = prozess::ausfuehren(std::move(start), befehl.eingabe, zeitlimit, takt);
  if (!lauf) return std::unexpected(systemfehler_text(lauf.error()));
  // A run without an exit code gets status -1, so erfolg() is false for it even when no time-out
  // was noted.
  return Lauf{.zeitueberschreitung = lauf->zeitueberschreitung,
              .status = lauf->ende.code.value_or(-1),
              .ausgabe = std::move(lauf->ausgabe),
              .fehler = std::move(lauf->fehler)};
}

std::vector<fs::path> suchpfad() {
  std::vector<fs::path> ordner;
  const char* pfad = std::getenv("PATH");
  if (!pfad) return ordner;
  std::string_view rest(pfad);
  while (true) {
    // "/a::/b" gives "/a", an empty entry that is dropped, and "/b". At the last entry the npos
    // length makes substr take the whole rest, and the loop ends.
    const auto schnitt = rest.find(':');
    const std::string_view eintrag = rest.substr(0, schnitt);
    if (!eintrag.empty()) ordner.emplace_back(eintrag);
    if (schnitt == std::string_view::npos) break;
    rest.remove_prefix(schnitt + 1);
  }
  return ordner;
}

std::optional<fs::path> programm_suchen(std::string_view name, const std::vector<fs::path>& ordner) {
  for (const fs::path& o : ordner)
    if (ist_datei(o / name)) return o / name;
  return std::nullopt;
}

}  // namespace kern
