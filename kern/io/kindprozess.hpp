#pragma once
// A started outside program that runs on beside the workbench (a local server, for example).
// It is a child of plattform/prozess: its own process group, so that ending it also ends the
// children it started, and dropping the handle ends it.
#include <expected>
#include <filesystem>
#include <string>
#include <vector>

#include "plattform/prozess/kind.hpp"

namespace kern {

using Kindprozess = prozess::Kind;

struct Prozessauftrag {
  std::string programm;  // a command name (looked up in PATH) or a path
  std::vector<std::string> argumente;
  std::filesystem::path ordner;  // working directory; empty: the workbench's own
};

// Standard input, output and error of the child are connected to nothing. The error is the
// system's German text.
std::expected<Kindprozess, std::string> prozess_starten(const Prozessauftrag& auftrag);

}  // namespace kern
