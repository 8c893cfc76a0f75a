#pragma once
// Small helpers for the outside programs of the build: a one-line answer of a program and
// where Pandoc is found.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace satz {

// A program as given when it names a path, else the bare name looked up on PATH.
std::optional<std::filesystem::path> werkzeug_pfad(const std::string& programm);

// Runs the program (a bare name is looked up on PATH) with standard input from the null device
// and waits for its end, at most the limit: a probe must not hang on one program. The first line of standard output (of standard error when standard
// output is empty), trimmed; nothing when it cannot start, fails or says nothing.
std::optional<std::string> werkzeug_ausfuehren(const std::string& programm, const std::vector<std::string>& argumente,
                                               std::chrono::nanoseconds zeitlimit = std::chrono::seconds(30));

// "pandoc/bin/pandoc" in the data folder when it is a regular file, else the bare name "pandoc".
std::string pandoc_finden();

// Pandoc's version line without its leading "pandoc" words, or nothing.
std::optional<std::string> pandoc_version();

// Whether the preview may take the Pandoc route: the probe's version has a first number of 3 or
// more (Pandoc 2 has no Typst writer).
bool pandoc_erlaubt(const std::optional<std::string>& version);

// The first run of ASCII digits (an optional "+" before it) as a number; nothing when there is
// none or it does not fit.
std::optional<std::uint32_t> erste_zahl(std::string_view text);

}  // namespace satz
