/*
 * Builds the null-terminated argument and environment arrays for execve over strings the object
 * itself holds.
 */
#include "plattform/prozess/aufruf.hpp"

namespace prozess {

namespace {

std::vector<char*> zeiger(std::vector<std::string>& texte) {
  std::vector<char*> z;
  for (auto& t : texte) z.push_back(t.data());
  z.push_back(nullptr);
  return z;
}

}  // namespace

Aufruf::Aufruf(const std::string& programm, const Start& start)
    : argumente_{programm},
      umgebung_(start.umgebung ? *start.umgebung : umgebung_fuer_kinder()) {
  argumente_.insert(argumente_.end(), start.argumente.begin(), start.argumente.end());
  // Pointers are taken only once the list is complete, as growing it could move the strings.
  argv_ = zeiger(argumente_);
  envp_ = zeiger(umgebung_);
}

char** Aufruf::envp() { return envp_.data(); }

}  // namespace prozess
