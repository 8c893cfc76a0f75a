#pragma once
// The code listings of a book and the verdicts of their checks.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kern/lib/buch.hpp"

namespace kern {

struct Codeblock {
  std::string kapitel;
  std::string kapitel_titel;
  std::string sprache;  // ASCII letters lowered
  std::string info;
  std::string code;
  std::size_t zeile = 0;  // 1-based, the chapter's heading line is 1
  bool operator==(const Codeblock&) const = default;
};

enum class CodeStatus { Bestanden, Fehler, NichtGeprueft, Syntaxfehler };

// The text is absent exactly for Bestanden.
struct CodeErgebnis {
  CodeStatus status = CodeStatus::Bestanden;
  std::string text;
  static CodeErgebnis bestanden() { return {CodeStatus::Bestanden, {}}; }
  static CodeErgebnis fehler(std::string t) { return {CodeStatus::Fehler, std::move(t)}; }
  static CodeErgebnis nicht_geprueft(std::string t) { return {CodeStatus::NichtGeprueft, std::move(t)}; }
  static CodeErgebnis syntaxfehler(std::string t) { return {CodeStatus::Syntaxfehler, std::move(t)}; }
  bool operator==(const CodeErgebnis&) const = default;
};

// One result of the listing check: the listing's position in the checked list and its verdict.
struct CodeBefund {
  std::size_t position;
  CodeErgebnis ergebnis;
};

// Called from several threads at once; it must be safe for that and never block for long.
using CodeSender = std::function<void(const CodeBefund&)>;

std::vector<Codeblock> codebloecke_sammeln(const Buch& buch);
std::vector<Codeblock> kapitel_codebloecke(const Kapitel& kapitel);
bool pruefbare_sprache(std::string_view sprache);
bool ist_dart(std::string_view sprache);

// The print sets a listing's tab to the next stop of this many columns.
inline constexpr std::size_t druck_tabweite = 2;

// The columns a code line takes in print: one a character, a tab up to the next stop.
std::size_t druckspalten(std::string_view zeile);

// Code lines longer than the limit, counted as print sets them: 1-based line number and the
// line as written.
std::vector<std::pair<std::size_t, std::string>> lange_codezeilen(std::string_view text, std::size_t grenze);

// The two attributes, looked for anywhere in the lower-cased info string.
bool ist_ignoriert(const Codeblock& block);
bool soll_scheitern(const Codeblock& block);

}  // namespace kern
