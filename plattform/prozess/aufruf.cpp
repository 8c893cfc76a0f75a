#include "plattform/prozess/aufruf.hpp"

extern char** environ;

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
      umgebung_(start.umgebung.value_or(std::vector<std::string>{})),
      eigene_umgebung_(start.umgebung.has_value()) {
  argumente_.insert(argumente_.end(), start.argumente.begin(), start.argumente.end());
  argv_ = zeiger(argumente_);
  envp_ = zeiger(umgebung_);
}

char** Aufruf::envp() { return eigene_umgebung_ ? envp_.data() : environ; }

}  // namespace prozess
