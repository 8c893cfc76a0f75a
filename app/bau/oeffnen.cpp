/*
 * Looks up "xdg-open" on the search path and hands it the target as one unsplit argument.
 */
#include "app/bau/oeffnen.hpp"

#include "kern/io/prozess.hpp"
#include "plattform/prozess/abgeloest.hpp"

namespace app {

void extern_oeffnen(const std::string& ziel) {
  const auto programm = kern::programm_suchen("xdg-open", kern::suchpfad());
  if (!programm) return;
  (void)prozess::abgeloest_starten({.programm = *programm, .argumente = {ziel}});
}

}  // namespace app
