#pragma once
// Reading `dart analyze --format=machine` and telling real errors of a listing from errors that
// only show it is an excerpt of code defined elsewhere in the book.
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "kern/codepruefung/codeblock.hpp"

namespace kern {

struct Diagnose {
  std::string fehlercode;  // lower case
  std::string meldung;
  std::size_t zeile = 0;  // 1-based; 0 when unreadable
  bool syntax = false;
  bool operator==(const Diagnose&) const = default;
};

using Haeufigkeit = std::map<std::string, std::size_t>;

struct DartKontext {
  const Haeufigkeit& haeufigkeit;
  std::set<std::string> eigene;
};

std::map<std::string, std::vector<Diagnose>> dart_analyse_lesen(std::string_view ausgabe);
std::set<std::string> bezeichner_sammeln(std::string_view text);
Haeufigkeit bezeichner_haeufigkeit(const std::vector<Codeblock>& bloecke);
bool fehlender_kontext(const DartKontext& kontext, const Diagnose& diagnose);
std::optional<std::string> tippfehler_vorschlag(const DartKontext& kontext, const Diagnose& diagnose);
std::size_t editierabstand(std::u32string_view a, std::u32string_view b, std::size_t grenze);
bool erklaert(const DartKontext& kontext, const std::vector<Diagnose>& datei, const Diagnose& diagnose);

}  // namespace kern
