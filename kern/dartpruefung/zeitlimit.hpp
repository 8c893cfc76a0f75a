#pragma once
// Runs one outside program of the Dart check to its end or its time limit.
#include <chrono>
#include <expected>
#include <string>

#include "kern/io/prozess.hpp"

namespace kern {

struct Befehlsergebnis {
  bool erfolg = false;  // ended normally with exit code 0
  std::string text;     // standard output, then standard error; a stream that is no UTF-8 counts as empty
};

// The error is the system's text of a failed start, or "Zeitüberschreitung nach {} s".
std::expected<Befehlsergebnis, std::string> befehl_mit_zeitlimit(const Befehl& befehl, std::chrono::nanoseconds zeitlimit);

}  // namespace kern
