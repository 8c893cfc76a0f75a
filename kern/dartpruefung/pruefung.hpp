#pragma once
// The Dart and Flutter listings of the book in one pass: the SDK, the sample package, three
// embeddings of every listing, one `dart analyze` over all of them, one verdict per listing.
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "kern/codepruefung/codeblock.hpp"
#include "kern/dartpruefung/analyse.hpp"
#include "kern/dartpruefung/dateien.hpp"

namespace kern {

void dart_bloecke_pruefen(const std::vector<std::pair<std::size_t, Codeblock>>& liste, const std::filesystem::path& ordner,
                          const CodeSender& senden);

CodeErgebnis dart_block_ergebnis(const Codeblock& block, const std::vector<Variante>& varianten,
                                 const std::map<std::string, std::vector<Diagnose>>& diagnosen, const Haeufigkeit& haeufigkeit);

std::string dart_meldung_zeile(const DartKontext& kontext, std::size_t versatz, const Diagnose& diagnose);

}  // namespace kern
