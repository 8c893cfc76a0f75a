#pragma once
// What a child process is started with: program, arguments, environment, working folder and
// where each of its standard streams goes.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace prozess {

// A standard stream of the child: the null device, or a pipe whose other end we hold.
enum class Strom { Leer, Rohr };

struct Start {
  std::filesystem::path programm;  // a path; with `suchen` a bare name is looked up in PATH
  bool suchen = false;
  std::vector<std::string> argumente = {};                // after the program's own name
  std::optional<std::vector<std::string>> umgebung = {};  // "NAME=wert" entries; none: umgebung_fuer_kinder()
  std::optional<std::filesystem::path> ordner = {};       // working folder; none keeps ours
  Strom eingabe = Strom::Leer;
  Strom ausgabe = Strom::Leer;
  Strom fehler = Strom::Leer;
  // An open file that takes standard output and standard error where they are `Leer` (a log);
  // the caller keeps and closes it.
  int protokoll = -1;
};

// Takes a copy of the process's environment. The program calls it once at its start, before
// any thread exists: children started later get that copy, so no thread reads `environ` while
// a library may be rewriting it (the image library sets its own variable when it starts).
void umgebung_festhalten();

// The environment a child gets: the copy taken at the start, or where none was taken (a test
// that sets variables for the children it starts) the process's own as it is now.
std::vector<std::string> umgebung_fuer_kinder();

// The environment for children with the given variables set in addition (replacing ours of the
// same name).
std::vector<std::string> umgebung_mit(const std::vector<std::pair<std::string, std::string>>& zusatz);

}  // namespace prozess
