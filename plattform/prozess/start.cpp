/*
 * Supplies the environment for children, either from the copy taken by umgebung_festhalten or from
 * the live environment. A mutex guards the copy, and callers receive lists of their own.
 */
#include "plattform/prozess/start.hpp"

#include <mutex>
#include <optional>
#include <string_view>

extern char** environ;

namespace prozess {

namespace {

struct Startumgebung {
  std::mutex sperre;
  std::optional<std::vector<std::string>> kopie;
};

Startumgebung& startumgebung() {
  static Startumgebung s;
  return s;
}

std::vector<std::string> jetzige_umgebung() {
  std::vector<std::string> liste;
  for (char** e = environ; e && *e; ++e) liste.emplace_back(*e);
  return liste;
}

}  // namespace

void umgebung_festhalten() {
  Startumgebung& s = startumgebung();
  const std::lock_guard halten(s.sperre);
  s.kopie = jetzige_umgebung();
}

std::vector<std::string> umgebung_fuer_kinder() {
  Startumgebung& s = startumgebung();
  const std::lock_guard halten(s.sperre);
  // Until a copy exists, the live environment is read anew at this call.
  return s.kopie ? *s.kopie : jetzige_umgebung();
}

std::vector<std::string> umgebung_mit(const std::vector<std::pair<std::string, std::string>>& zusatz) {
  std::vector<std::string> liste;
  for (const std::string& eintrag : umgebung_fuer_kinder()) {
    bool ersetzt = false;
    // The "=" belongs to the comparison: PATH replaces "PATH=/bin" but leaves "PATHEXT=x" alone.
    for (const auto& [name, _] : zusatz) ersetzt = ersetzt || eintrag.starts_with(name + "=");
    if (!ersetzt) liste.emplace_back(eintrag);
  }
  for (const auto& [name, wert] : zusatz) liste.push_back(name + "=" + wert);
  return liste;
}

}  // namespace prozess
