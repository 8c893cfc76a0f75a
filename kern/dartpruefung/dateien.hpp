#pragma once
// One Dart listing as three source files of the sample package: top-level code, the body of a
// function and the members of a class; the analysis tells which embedding fits.
#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "kern/codepruefung/codeblock.hpp"
#include "kern/dartpruefung/paket.hpp"

namespace kern {

struct Variante {
  std::string datei;
  std::size_t versatz = 0;  // lines before the listing's first body line
  bool operator==(const Variante&) const = default;
};

struct DartDateien {
  std::vector<std::pair<std::string, std::string>> dateien;  // name, content
  std::vector<Variante> varianten;
};

std::map<std::string, std::vector<std::string>> kapitel_importe(const std::vector<Codeblock>& bloecke, bool mit_flutter,
                                                                const Paketmenge& verfuegbar);

std::variant<DartDateien, CodeErgebnis> dart_dateien_schreiben(const Codeblock& block, std::size_t nummer, bool mit_flutter,
                                                               const Paketmenge& verfuegbar,
                                                               const std::vector<std::string>* kapitel_zeilen);

}  // namespace kern
