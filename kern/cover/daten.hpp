#pragma once
// The cover data of one volume in .zandorel/cover.json: texts, colours, background image,
// boxes and back-cover settings, from which the preview and the print covers are drawn.
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>

namespace kern {

struct CoverDaten {
  std::string titel;
  std::string untertitel;
  std::string bandzeile;
  std::string autor;
  std::string hintergrund;
  std::string text;
  std::string akzent;
  std::string farbe_bandzeile;
  std::string farbe_titel;
  std::string farbe_untertitel;
  std::string farbe_autor;
  std::string farbe_rueckseite;
  std::string farbe_ruecken;
  std::string bild;
  std::string bild_modus;
  std::string bild_ausrichtung;
  float bild_abdunkeln = 0;
  std::string ruecken_kasten_farbe;
  float ruecken_kasten_deckkraft = 0;
  std::string rueckseite_kasten_farbe;
  float rueckseite_kasten_deckkraft = 0;
  std::uint32_t seiten = 0;
  bool barcode = true;
  std::string klappentext;
  float rueckseite_schrift_pt = 0;
  bool rueckseite_schrift_auto = true;
  bool operator==(const CoverDaten&) const = default;
};

CoverDaten cover_daten_vorgabe();

// None when the file is missing, not UTF-8 or invalid in any member; `bild` comes back resolved.
std::optional<CoverDaten> cover_daten_laden(const std::filesystem::path& band_ordner);
std::expected<void, std::string> cover_daten_speichern(const CoverDaten& daten, const std::filesystem::path& band_ordner);

std::string cover_daten_json(const CoverDaten& daten, const std::filesystem::path& band_ordner);

}  // namespace kern
