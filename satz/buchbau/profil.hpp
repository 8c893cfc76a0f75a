#pragma once
// The series profile buchbau.yaml: what the volumes of a series share, and one entry per volume.
// Read strictly (duplicate fields, missing required fields and wrong kinds are errors; unknown
// keys are skipped), never written.
#include <array>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace satz {

struct Raender {
  float innen = 0;
  float aussen = 0;
  float oben = 0;
  float unten = 0;
};

struct Rubrik {
  std::string titel;
  std::string art;
};

struct Umschlag {
  std::string band_etikett;
  std::string band_ruecken;
  std::string abzeichen_text;
  std::string abzeichen_grund;
  std::string abzeichen_schrift;
  std::string untertitel;
  std::string untertitel_farbe;
  std::string lead;
  std::string rueckseite_dachzeile;
  std::string rueckseite_titel;
  std::string rueckseite_text;
  std::string merkmale_titel;
  std::vector<std::string> merkmale;
};

struct Reihe {
  std::string dachzeile;
  std::string titel;
  std::string ruecken_titel;
  std::string autor_bio_titel;
  std::string autor_bio;
  std::string webseiten_zeile;
  std::string download_zeile;
  std::string domain;
  std::string system_hinweis;
};

struct Band {
  std::uint32_t nummer = 0;
  std::string ordner;
  std::string untertitel;
  std::string uuid;
  std::string kurzname;
  Umschlag umschlag;
};

struct Profil {
  std::string titel;
  std::string autor;
  std::string sprache = "de";
  std::string verlag;
  std::array<float, 2> format_mm{};
  Raender raender_mm;
  std::vector<std::string> quellen;
  // The line of each entry of `quellen` in buchbau.yaml, from 1; empty for a profile made in memory.
  std::vector<std::size_t> quellen_zeilen;
  std::vector<Rubrik> rubriken;
  std::string ausgabe = "build";
  std::vector<std::string> webseiten;
  bool zeilennummern = false;
  std::vector<Band> baende;
  Reihe reihe;
};

// The profile of a caller that has none for a volume (a volume outside a series, a preview
// without a file): 170 × 240 mm, margins 22/18/20/22 mm, German, no line numbers; the rest
// comes from the volume.
Profil eingebautes_profil();

// True when buchbau.yaml in the folder is a regular file (a link is followed).
bool hat_buchbau_yaml(const std::filesystem::path& ordner);

// Reads buchbau.yaml in the folder; errors read "{file}: {reason}".
std::expected<Profil, std::string> profil_laden(const std::filesystem::path& ordner);

// The profile of the folder itself, else of its parent (one level only), with the folder it
// lies in, as a path built from the given one. Any failure answers nothing.
std::optional<std::pair<std::filesystem::path, Profil>> buchbau_finden(const std::filesystem::path& ordner);

// The first volume entry whose folder is the given one, compared as canonical paths; a folder
// that cannot be resolved matches nothing. Points into the profile's baende.
const Band* band_zum_ordner(const Profil& profil, const std::filesystem::path& profilordner,
                            const std::filesystem::path& bandordner);

}  // namespace satz
