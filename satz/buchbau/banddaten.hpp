#pragma once
// The book data and the cover data a series volume goes by. The window's head row, the cover
// designer and the build's print cover all read them from here, so that front, spine and back
// name the same title and author.
#include <filesystem>
#include <optional>
#include <string>

#include "kern/cover/daten.hpp"
#include "kern/lib/buch.hpp"
#include "satz/buchbau/profil.hpp"

namespace satz {

// The series profile's title and author with the volume's subtitle and number, over the given
// data: what a volume without band.yaml is called.
kern::BandMetadaten reihen_metadaten(const Profil& profil, const Band& band, kern::BandMetadaten vorgabe);

// The volume's own book data (band.yaml or the project's metadaten.yaml), else the profile's.
kern::BandMetadaten banddaten(const Profil& profil, const Band& band, const std::filesystem::path& bandordner);

// The volume's cover.json, else the cover defaults with the title, subtitle, volume label and
// author of the book data; a book without a folder (the demo book) has no cover.json.
kern::CoverDaten umschlagdaten(const kern::BandMetadaten& buch, const std::optional<std::filesystem::path>& bandordner);

// What the spine of a series volume names: the profile's author, the series' spine title or else
// the profile's title, and the volume's spine line.
struct Rueckentext {
  std::string autor;
  std::string titel;
  std::string band;
};
Rueckentext rueckentext(const Profil& profil, const Band& band);

}  // namespace satz
