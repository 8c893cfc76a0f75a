#pragma once
// The listing and reference figures of the "Bauen" and "Prüfen" pages, kept per chapter with the text they
// were counted from: a page rebuilt at every tick counts again only the chapters whose text
// changed. Filled by the views alone, through the mutable cell in Anwendung.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "kern/lib/buch.hpp"

namespace app {

struct Pruefzahl {
  std::string text;             // the chapter text the figures belong to
  std::uint64_t grenze = 0;     // the code-line limit the long lines were counted against
  std::vector<std::string> verweise;  // "@kap:" targets, each once
  std::size_t lange_zeilen = 0;       // code lines over the limit
  std::size_t erste_lange_zeile = 0;  // 1-based; 0 when there is none
  std::size_t rust = 0, dart = 0, skripte = 0;  // listings per language
  std::optional<std::size_t> offener_zaun;      // 0-based line of a code fence never closed
};

class Pruefzahlen {
 public:
  const Pruefzahl& zahlen(const kern::Kapitel& kapitel, std::uint64_t grenze);

 private:
  std::unordered_map<std::string, Pruefzahl> je_kapitel_;
};

}  // namespace app
