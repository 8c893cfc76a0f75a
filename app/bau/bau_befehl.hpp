#pragma once
// A book project's build commands, listed by the author in ".zandorel/bauen.json" (an array of
// objects with "name", "programm", "args" and "ordner"). The workbench only reads the file.
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "kern/io/json.hpp"

namespace app {

struct BauBefehl {
  std::string name;  // the label on the "Bauen" page
  std::string programm;
  std::vector<std::string> args;
  std::filesystem::path ordner;  // where the program runs
  bool operator==(const BauBefehl&) const = default;
};

// One element of the file's array: all four keys required, other keys skipped.
std::expected<BauBefehl, std::string> baubefehl_lesen(const kern::Json& element);

// The whole file; the first bad element rejects it all. A relative "ordner" is taken inside
// the volume folder, not inside whatever folder the workbench was started from.
std::expected<std::vector<BauBefehl>, std::string> bau_befehle_lesen(std::string_view text,
                                                                     const std::filesystem::path& band_ordner);

// ".zandorel/bauen.json" of the volume folder.
std::expected<std::vector<BauBefehl>, std::string> bau_befehle_laden(const std::filesystem::path& band_ordner);

// "{programm} {args…}": the blank after the program stays when there are no arguments.
std::string befehlszeile(const BauBefehl& befehl);

}  // namespace app
