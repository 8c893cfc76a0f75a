#pragma once
// Which outside tools the workbench can use, and in which version.
#include <chrono>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kern/dartpruefung/sdk.hpp"

namespace app {

struct Werkzeugstand {
  std::optional<std::string> java = {};
  std::optional<std::string> typst = {};
  std::optional<std::string> ghostscript = {};
  std::optional<std::string> rustc = {};
  std::vector<std::string> shells = {};
  kern::DartVersion dart = {};
  std::optional<std::string> pandoc = {};
  // The typesetter's self test: its report, or the text of its failure.
  std::optional<std::expected<std::string, std::string>> selbsttest = {};
  bool geprueft = false;
  bool operator==(const Werkzeugstand&) const = default;
};

// Asks every tool in turn; blocks while each runs. java is the settings' Java program, the one
// the LanguageTool server starts with.
Werkzeugstand werkzeuge_pruefen(std::string_view java = "java");

// The payload of the probe's result message: the record, or the empty one when the job ended
// without one.
Werkzeugstand werkzeugstand_abbilden(std::optional<Werkzeugstand> ergebnis);

// The Java program of the settings run with "-version": a path as it stands, a bare name (blank
// means "java") from PATH, else from JAVA_HOME's "bin". A java that has not ended within the
// time limit is stopped and counts as missing, so a hanging one cannot hold up the probe for good.
std::optional<std::string> java_pruefen(std::string_view java = "java",
                                        std::chrono::nanoseconds zeitlimit = std::chrono::seconds(30));

// The version between the double quotes after the first "version \"" of Java's output.
std::optional<std::string> java_version_lesen(std::string_view ausgabe);

// The Typst version line without its leading "typst" words.
std::string typst_version_lesen(std::string_view zeile);

}  // namespace app
