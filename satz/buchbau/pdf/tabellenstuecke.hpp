#pragma once
// What a table column cannot set narrower than: its widest code span and its longest words, as
// the cells print them (code spans are boxes the line never breaks).
#include <string>
#include <vector>

namespace satz {

struct Tabellenstuecke {
  std::string kopfwort;  // the longest word of the header cell
  std::string wort;      // the longest word of the body cells
  std::string code;      // the longest code span of any cell, as it prints
};

// One entry a column; the first row is the header. Words and code spans are read by the inline
// reader the cells print through; "longest" counts characters.
std::vector<Tabellenstuecke> tabellenstuecke(const std::vector<std::vector<std::string>>& zeilen);

}  // namespace satz
