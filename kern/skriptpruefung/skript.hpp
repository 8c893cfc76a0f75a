#pragma once
// Shell listings: parsed by their own shell in its no-execute mode, bash and sh ones also by
// ShellCheck (errors only). Nothing of a listing is ever executed.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kern/codepruefung/codeblock.hpp"
#include "kern/codepruefung/shell_art.hpp"
#include "kern/io/prozess.hpp"

namespace kern {

CodeErgebnis skript_pruefen(const Codeblock& block, const std::filesystem::path& ordner, std::chrono::nanoseconds zeitlimit);

std::optional<std::filesystem::path> programm_finden(std::string_view name);

// The outcome of one run: none when it could not start (with the German reason) ...
struct Programmlauf {
  std::optional<std::string> startfehler;
  bool zeitueberschreitung = false;
  bool erfolg = false;
  std::string ausgabe;  // standard error, then standard output
};
Programmlauf programm_ausfuehren(const Befehl& befehl, std::chrono::nanoseconds zeitlimit);

std::string skript_meldung(std::string_view ausgabe, const std::filesystem::path& skript);
std::vector<std::string> shell_versionen();
std::optional<std::string> programm_version(const std::filesystem::path& programm);

// The script as the shell gets it: a terminal session ("$ " prompts) without its prompts; none
// when prompts are mixed with output lines.
std::optional<std::string> skript_text(std::string_view code, ShellArt art);

}  // namespace kern
