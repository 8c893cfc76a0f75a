#pragma once
// Running an outside program with a time limit: argument vector (never a shell string), output
// read while it runs (a full pipe must not stall the child), and on time-out the child's whole
// process group is ended. The work is done by plattform/prozess; this is the book side's form of it.
#include <chrono>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kern {

struct Befehl {
  std::filesystem::path programm;
  std::vector<std::string> argumente;
  std::optional<std::filesystem::path> ordner = {};                 // working folder; none keeps ours
  std::vector<std::pair<std::string, std::string>> umgebung = {};  // set in addition to ours
  std::optional<std::string> eingabe = {};                          // standard input; none is the null device
};

struct Lauf {
  bool zeitueberschreitung = false;
  int status = -1;  // exit code; -1 when ended by a signal or stopped
  std::string ausgabe;  // standard output
  std::string fehler;   // standard error
  bool erfolg() const { return !zeitueberschreitung && status == 0; }
};

// Starts the program and waits for its end or the time limit, polling every `takt`. The error
// is the German text of a failed start.
std::expected<Lauf, std::string> ausfuehren(const Befehl& befehl, std::chrono::nanoseconds zeitlimit,
                                            std::chrono::milliseconds takt = std::chrono::milliseconds(10));

// The folders of PATH in order; empty entries and a missing PATH name no folder (an empty entry
// would otherwise mean the current folder, which a book's folder must not smuggle programs into).
std::vector<std::filesystem::path> suchpfad();

// The first folder of the list in which the name is a regular file.
std::optional<std::filesystem::path> programm_suchen(std::string_view name, const std::vector<std::filesystem::path>& ordner);

}  // namespace kern
