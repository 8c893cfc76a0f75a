#pragma once
// Rust listings: type-checked by rustc without linking; never run.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "kern/codepruefung/codeblock.hpp"

namespace kern {

CodeErgebnis rust_pruefen(const Codeblock& block, std::string_view edition, const std::filesystem::path& ordner,
                          std::chrono::nanoseconds zeitlimit);

// rustc in PATH, then in $CARGO_HOME/bin, then in ~/.cargo/bin.
std::optional<std::filesystem::path> rustc_finden();
std::optional<std::string> rustc_version();
std::string rustc_meldung(std::string_view fehlerausgabe);

// The source file: "# " lines of a book listing shown hidden; loose statements wrapped into main.
std::string rust_quelltext(std::string_view code);

}  // namespace kern
