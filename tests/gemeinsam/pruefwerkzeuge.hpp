#pragma once
// The outside checkers of the e-book and print tests: xmllint, epubcheck, pdfinfo, pdffonts.
// Each answers its report (empty when all is well) or the program's complaint.
#include <chrono>
#include <filesystem>
#include <string>

#include "kern/io/prozess.hpp"

namespace testhilfe {

inline std::string pruefen_mit(const std::string& programm, std::vector<std::string> argumente,
                               std::optional<std::string> eingabe = std::nullopt) {
  using namespace std::chrono_literals;
  auto pfad = kern::programm_suchen(programm, kern::suchpfad());
  if (!pfad) return programm + " fehlt";
  auto lauf = kern::ausfuehren({*pfad, std::move(argumente), std::nullopt, {}, std::move(eingabe)}, 300s);
  if (!lauf) return lauf.error();
  if (!lauf->erfolg()) return programm + ": " + lauf->ausgabe + lauf->fehler;
  return {};
}

// Empty when the text is well-formed XML.
inline std::string xmllint(const std::string& text) { return pruefen_mit("xmllint", {"--noout", "-"}, text); }

// Empty when epubcheck finds neither error nor warning. Debian's jar is run through java: its
// own launcher needs a binary-format handler that a container may lack.
inline std::string epubcheck(const std::filesystem::path& epub) {
  return pruefen_mit("java", {"-jar", "/usr/share/java/epubcheck.jar", "--failonwarnings", "-w", epub.string()});
}

// The standard output of a program that must succeed.
inline std::string ausgabe_von(const std::string& programm, std::vector<std::string> argumente) {
  using namespace std::chrono_literals;
  auto pfad = kern::programm_suchen(programm, kern::suchpfad());
  if (!pfad) return {};
  auto lauf = kern::ausfuehren({*pfad, std::move(argumente)}, 300s);
  return lauf && lauf->erfolg() ? lauf->ausgabe : std::string();
}

}  // namespace testhilfe
