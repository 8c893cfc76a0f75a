#pragma once
// Search and replace over the chapters of a book and over a list of volumes loaded from their
// folders; volumes changed in the list are saved at once. A search or replacement that stops
// early (a pattern too costly for the text) is an error, never a short list of hits.
#include <cstddef>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kern/lib/buch.hpp"
#include "kern/suche/suchmuster.hpp"

namespace kern::suche {

inline constexpr std::size_t treffer_hoechstens = 2000;
inline constexpr std::size_t vorschau_zeichen = 120;

struct Treffer {
  std::string kapitel_id;
  std::string kapitel_titel;
  std::string datei;
  std::string zeile_vorher;
  std::string zeile_nachher;
  std::string ersatz = {};
  std::string gefunden;  // the matched bytes
  std::size_t start = 0;
  std::size_t laenge = 0;
  std::size_t zeile = 0;
  std::size_t spalte = 0;
  bool operator==(const Treffer&) const = default;
};

struct BandTreffer {
  std::string band;
  std::filesystem::path ordner;
  Treffer treffer;
};

struct Ersetzung {
  std::vector<std::string> geaenderte_teile;
  std::size_t anzahl = 0;
  std::vector<std::string> geaenderte_kapitel;
  bool operator==(const Ersetzung&) const = default;
};

struct Band {
  std::string name;
  std::filesystem::path ordner;
};

// A volume with its book as read from its folder.
struct GeladenerBand {
  Band band;
  Buch buch;
};

// Reads every volume from its folder; the first that fails gives "{folder}: {error}".
std::expected<std::vector<GeladenerBand>, std::string> baende_laden(const std::vector<Band>& baende);

// Appends the hits of the chapters (only those with the id, when given) until the list
// holds 2000. The matching over all chapters has one second; a search that stops at that or
// at the engine's limits fails with a German text and leaves the hits found so far, which
// are not complete.
std::expected<void, std::string> text_durchsuchen(const std::vector<Teil>& teile, const Suchmuster& muster,
                                                  std::string_view ersatz, std::optional<std::string_view> kapitel_id,
                                                  std::vector<Treffer>& treffer);

std::expected<std::vector<Treffer>, std::string> band_durchsuchen(const Buch& buch, std::string_view text,
                                                                 std::string_view ersatz, const Suchoptionen& optionen,
                                                                 std::optional<std::string_view> kapitel_id);

// Replaces the hit's bytes when they still stand at its place in the chapter text; the id of its
// part. A chapter edited since the search keeps its text.
std::optional<std::string> kapitel_ersetzen(Buch& buch, const Treffer& treffer);

std::expected<Ersetzung, std::string> band_ersetzen(Buch& buch, std::string_view text, std::string_view ersatz,
                                                   const Suchoptionen& optionen,
                                                   std::optional<std::string_view> kapitel_id);

// Searches volumes loaded once, so that a search repeated at each keystroke reads no file.
std::expected<std::vector<BandTreffer>, std::string> alle_baende_durchsuchen(const std::vector<GeladenerBand>& baende,
                                                                            std::string_view text,
                                                                            std::string_view ersatz,
                                                                            const Suchoptionen& optionen);
std::expected<std::vector<BandTreffer>, std::string> alle_baende_durchsuchen(const std::vector<Band>& baende,
                                                                            std::string_view text,
                                                                            std::string_view ersatz,
                                                                            const Suchoptionen& optionen);

// The replacements made and the part files written.
std::expected<std::pair<std::size_t, std::size_t>, std::string> alle_baende_ersetzen(const std::vector<Band>& baende,
                                                                                    std::string_view text,
                                                                                    std::string_view ersatz,
                                                                                    const Suchoptionen& optionen);

}  // namespace kern::suche
