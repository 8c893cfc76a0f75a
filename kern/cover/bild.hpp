#pragma once
// The cover's background image: finding it, its pixel size, and whether it is sharp enough for
// each portal's print and e-book cover.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kern/cover/portale.hpp"

namespace kern {

struct Umschlagmass {
  std::string bezeichnung;
  std::string angabe;
  std::uint32_t breite_px = 0;
  std::uint32_t hoehe_px = 0;
  bool operator==(const Umschlagmass&) const = default;
};

enum class Aufloesungsstufe { ZuKlein, Hochskaliert, Ausreichend };

struct Aufloesungsurteil {
  std::string bezeichnung;
  std::string angabe;
  Aufloesungsstufe bewertung = Aufloesungsstufe::ZuKlein;
  bool operator==(const Aufloesungsurteil&) const = default;
};

// The path to open for a stored image text, so that a moved volume folder still finds its image.
std::string coverbild_finden(const std::string& bild, const std::filesystem::path& band_ordner);

// The bytes of the image file, only from a regular file whose content the image library opens
// as an image within its limits: the stored path of a shared book may name any file, and no
// other file may end up inside a cover.
std::optional<std::string> coverbild_lesen(const std::filesystem::path& pfad);

// Width and height from a PNG or JPEG header in the first 4 MiB, without decoding pixels.
std::optional<std::pair<std::uint32_t, std::uint32_t>> bildgroesse_lesen(const std::filesystem::path& pfad);

std::vector<Umschlagmass> umschlag_masse_text(const std::vector<Portal>& portale, std::uint32_t seiten, bool nur_vorderseite);
std::vector<Aufloesungsurteil> aufloesung_urteil(std::uint32_t breite, std::uint32_t hoehe, const std::vector<Portal>& portale,
                                                 std::uint32_t seiten, bool nur_vorderseite);

// Millimetres at 300 dpi, rounded half away from zero, saturated to 32 bits.
std::uint32_t pixel_bei_300dpi(float mm);

}  // namespace kern
