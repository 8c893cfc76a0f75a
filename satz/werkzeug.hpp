#pragma once
// Small helpers for the outside programs of the build: a one-line answer of a program and
// where Pandoc is found.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace satz {

// Runs the program (a bare name is looked up on PATH) with standard input from the null device
// and waits for its end. The first line of standard output (of standard error when standard
// output is empty), trimmed; nothing when it cannot start, fails or says nothing.
std::optional<std::string> werkzeug_ausfuehren(const std::string& programm, const std::vector<std::string>& argumente);

// "zandorel/pandoc/bin/pandoc" below XDG_DATA_HOME (else HOME/.local/share) when it is a regular
// file, else the bare name "pandoc".
std::string pandoc_finden();

// Pandoc's version line without its leading "pandoc" words, or nothing.
std::optional<std::string> pandoc_version();

// The first run of ASCII digits (an optional "+" before it) as a number; nothing when there is
// none or it does not fit.
std::optional<std::uint32_t> erste_zahl(std::string_view text);

}  // namespace satz
