#pragma once
// Running an outside program to its end within a time limit: its output is read by reader
// threads while it runs, its input is written by a thread of its own, and when the limit
// passes the child's whole process group is killed.
#include <chrono>
#include <expected>
#include <optional>
#include <string>
#include <system_error>

#include "plattform/prozess/kind.hpp"
#include "plattform/prozess/start.hpp"

namespace prozess {

struct Lauf {
  // The limit passed before the program ended and closed its output.
  bool zeitueberschreitung = false;
  Ende ende;
  std::string ausgabe;
  std::string fehler;
};

// Standard output and error of `start` become pipes; the input is `eingabe`, or the null device
// when there is none. The program is polled every `takt`. The error is that of the failed start.
std::expected<Lauf, std::error_code> ausfuehren(Start start, std::optional<std::string> eingabe,
                                                std::chrono::nanoseconds zeitlimit,
                                                std::chrono::milliseconds takt = std::chrono::milliseconds(10));

}  // namespace prozess
