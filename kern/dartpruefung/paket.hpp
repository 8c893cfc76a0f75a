#pragma once
// The sample package in which the book's Dart listings are analysed, and the import lines of
// Dart code.
#include <expected>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "kern/codepruefung/codeblock.hpp"
#include "kern/dartpruefung/sdk.hpp"

namespace kern {

struct ImportPaket {
  std::string name;
  bool operator==(const ImportPaket&) const = default;
};
struct ImportDart {
  bool operator==(const ImportDart&) const = default;
};
struct ImportAndere {
  bool operator==(const ImportAndere&) const = default;
};
using ImportArt = std::variant<ImportPaket, ImportDart, ImportAndere>;

using Paketmenge = std::set<std::string>;

std::optional<ImportArt> dart_import_lesen(std::string_view zeile);
Paketmenge gewuenschte_pakete(const std::vector<Codeblock>& bloecke);
Paketmenge pakete_im_cache();

// Brings the package up to date for the wanted packages, falling back to the cached ones and
// then to none; the result is the set the package now depends on.
std::expected<Paketmenge, std::string> dart_paket_anlegen(const DartSdk& sdk, const std::filesystem::path& ordner,
                                                          const Paketmenge& gewuenscht);

std::string pubspec_text(const Paketmenge& pakete, bool mit_flutter);
bool ist_flutter_paket(std::string_view name);

}  // namespace kern
