#pragma once
// LanguageTool findings placed exactly in the chapter: the answer counts UTF-16 units, the
// chapter is UTF-8, and a finding is kept only where its place shows the quoted words.
#include <cstddef>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "kern/sprache/annotation.hpp"

namespace kern {

struct Sprachhinweis {
  // The server may leave out rule, category and message.
  std::string regel = {};
  std::string kategorie = {};
  std::string meldung = {};
  std::string stelle;
  std::vector<std::string> vorschlaege = {};  // at most 5
  std::size_t von = 0;
  std::size_t bis = 0;
  std::size_t von_zeile = 0;
  std::size_t von_spalte = 0;  // bytes from the start of the line
  std::size_t bis_zeile = 0;
  std::size_t bis_spalte = 0;
  bool operator==(const Sprachhinweis&) const = default;
};

std::expected<std::vector<Sprachhinweis>, std::string> languagetool_antwort_lesen(
    std::string_view antwort, std::string_view kapiteltext, const std::vector<Annotationsteil>& teile);

}  // namespace kern
