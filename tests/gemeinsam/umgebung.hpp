#pragma once
// Sets or clears environment variables for one test and restores the old values afterwards.
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testhilfe {

class Umgebung {
 public:
  Umgebung() = default;
  Umgebung(const Umgebung&) = delete;
  Umgebung& operator=(const Umgebung&) = delete;
  ~Umgebung() {
    for (auto it = alt_.rbegin(); it != alt_.rend(); ++it) {
      if (it->second) ::setenv(it->first.c_str(), it->second->c_str(), 1);
      else ::unsetenv(it->first.c_str());
    }
  }

  // nullopt clears the variable.
  void setzen(const std::string& name, std::optional<std::string> wert) {
    const char* vorher = std::getenv(name.c_str());
    alt_.emplace_back(name, vorher ? std::optional<std::string>(vorher) : std::nullopt);
    if (wert) ::setenv(name.c_str(), wert->c_str(), 1);
    else ::unsetenv(name.c_str());
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> alt_;
};

}  // namespace testhilfe
