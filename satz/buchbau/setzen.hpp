#pragma once
// "Buch setzen": one call turns the sources of one volume into every output: the joined
// Markdown, the colour print with its cover page, the greyscale print padded to a multiple of
// four pages, the EPUB 3 and the publisher folders.
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "satz/buchbau/mod/satzstil.hpp"
#include "satz/buchbau/profil.hpp"

namespace satz {

struct Ausgabedatei {
  std::filesystem::path pfad;
  std::uintmax_t groesse = 0;  // read right after writing; 0 when it cannot be read
  bool operator==(const Ausgabedatei&) const = default;
};

// What one run of the book build leaves: the files it wrote in order, its warnings in the
// order they arose, and the page count of the greyscale print.
struct SatzErgebnis {
  std::vector<Ausgabedatei> dateien;
  std::vector<std::string> hinweise;
  std::uint32_t seiten = 0;
};

// Borrowed for the length of the call.
struct Satzauftrag {
  std::optional<std::span<const std::uint8_t>> cover_png;       // from the cover designer
  std::optional<std::span<const std::uint8_t>> umschlag_daten;  // handed to the print covers
  std::filesystem::path reihenordner;                           // holds buchbau.yaml
  std::filesystem::path bandordner;
  const Profil& profil;
  const Band& band;
  const Satzstil& satzstil;
};

// Called on the build's thread with each step text, in order.
using SatzFortschritt = std::function<void(std::string_view schritt)>;

// Any error ends the build at once; files written until then stay on disk.
std::expected<SatzErgebnis, std::string> buch_setzen(const Satzauftrag& auftrag, const SatzFortschritt& fortschritt);

// Whether the build may read the cover file: a regular file (links followed) inside the volume
// or the series folder. One that a link leads out of them is named once among the warnings.
bool cover_einordnen(const std::filesystem::path& pfad, const std::filesystem::path& bandordner,
                     const std::filesystem::path& reihenordner, std::vector<std::string>& hinweise);

// cover.jpg, cover.jpeg, cover.png in the volume folder, then in the series folder: the first
// that cover_einordnen takes is the e-book's cover.
std::optional<std::filesystem::path> cover_bild_finden(const std::filesystem::path& bandordner,
                                                       const std::filesystem::path& reihenordner,
                                                       std::vector<std::string>& hinweise);

// Appends the path and its current size.
void datei_eintragen(SatzErgebnis& ergebnis, const std::filesystem::path& pfad);

// The output folder: ausgabe trimmed; empty or "." is the series folder itself, anything else
// is joined to it, so an absolute ausgabe stands by itself.
std::filesystem::path ausgabeordner(const Profil& profil, const std::filesystem::path& reihenordner);

}  // namespace satz
