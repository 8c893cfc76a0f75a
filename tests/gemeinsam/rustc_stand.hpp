#pragma once
// Which Rust edition the rustc found here reads: a test that needs edition 2024 names the
// compiler it found and skips on an older one.
#include <cstdio>
#include <optional>
#include <string>

#include "kern/codepruefung/rust.hpp"

namespace testhilfe {

// Why edition 2024 cannot be checked here, or nothing when it can (stable from rustc 1.85).
inline std::optional<std::string> ohne_edition_2024() {
  const auto version = kern::rustc_version();
  if (!version) return "rustc fehlt";
  int haupt = 0, neben = 0;
  if (std::sscanf(version->c_str(), "%d.%d", &haupt, &neben) == 2 && (haupt > 1 || (haupt == 1 && neben >= 85)))
    return std::nullopt;
  return "rustc " + *version + " kennt die Edition 2024 nicht (erst ab 1.85; Debian 12: Paket rustc-web)";
}

}  // namespace testhilfe
