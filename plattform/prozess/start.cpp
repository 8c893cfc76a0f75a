#include "plattform/prozess/start.hpp"

#include <string_view>

extern char** environ;

namespace prozess {

std::vector<std::string> umgebung_mit(const std::vector<std::pair<std::string, std::string>>& zusatz) {
  std::vector<std::string> liste;
  for (char** e = environ; e && *e; ++e) {
    const std::string_view eintrag(*e);
    bool ersetzt = false;
    for (const auto& [name, _] : zusatz) ersetzt = ersetzt || eintrag.starts_with(name + "=");
    if (!ersetzt) liste.emplace_back(eintrag);
  }
  for (const auto& [name, wert] : zusatz) liste.push_back(name + "=" + wert);
  return liste;
}

}  // namespace prozess
