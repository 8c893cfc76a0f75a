#include "satz/buchbau/banddaten.hpp"

#include <fmt/format.h>

#include "kern/speicher/metadaten.hpp"

namespace satz {

kern::BandMetadaten reihen_metadaten(const Profil& profil, const Band& band, kern::BandMetadaten vorgabe) {
  vorgabe.titel = profil.titel;
  vorgabe.autor = profil.autor;
  vorgabe.untertitel = band.untertitel;
  vorgabe.band_bezeichnung = fmt::format("Band {}", band.nummer);
  return vorgabe;
}

kern::BandMetadaten banddaten(const Profil& profil, const Band& band, const std::filesystem::path& bandordner) {
  kern::Buch buch{bandordner, kern::metadaten_vorgabe(bandordner), {}};
  if (!kern::eigene_metadaten(bandordner)) return reihen_metadaten(profil, band, std::move(buch.metadaten));
  kern::metadaten_laden(buch);
  return std::move(buch.metadaten);
}

kern::CoverDaten umschlagdaten(const kern::BandMetadaten& buch,
                               const std::optional<std::filesystem::path>& bandordner) {
  if (bandordner)
    if (auto geladen = kern::cover_daten_laden(*bandordner)) return std::move(*geladen);
  kern::CoverDaten daten = kern::cover_daten_vorgabe();
  daten.titel = buch.titel;
  daten.untertitel = buch.untertitel;
  daten.bandzeile = buch.band_bezeichnung;
  daten.autor = buch.autor;
  return daten;
}

Rueckentext rueckentext(const Profil& profil, const Band& band) {
  return {profil.autor, profil.reihe.ruecken_titel.empty() ? profil.titel : profil.reihe.ruecken_titel,
          band.umschlag.band_ruecken};
}

}  // namespace satz
