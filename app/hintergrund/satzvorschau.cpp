/*
 * Runs the typesetter synchronously and repacks its page images as shared, read-only rasters,
 * passing an error text through unchanged.
 */
#include "app/hintergrund/satzvorschau.hpp"

namespace app {

// Moves the pixel buffer, so no page is copied.
oberflaeche::Raster als_raster(satz::Seitenbild bild) {
  return {static_cast<int>(bild.breite), static_cast<int>(bild.hoehe),
          std::make_shared<const std::vector<std::uint8_t>>(std::move(bild.pixel))};
}

VorschauErgebnis satzvorschau_setzen(const satz::Vorschauauftrag& auftrag) {
  auto gesetzt = satz::pandoc_weg(auftrag);
  if (!gesetzt) return std::unexpected(gesetzt.error());
  auto vorschau = std::make_shared<Satzvorschau>();
  for (satz::Seitenbild& bild : gesetzt->bilder) vorschau->seiten.push_back(als_raster(std::move(bild)));
  // The page count comes from the typesetter, not from the number of images, which the preview
  // limits.
  vorschau->seitenzahl = gesetzt->seiten;
  vorschau->weg = std::move(gesetzt->weg);
  vorschau->hinweise = std::move(gesetzt->hinweise);
  return vorschau;
}

MusterErgebnis muster_setzen(Musterquelle quelle) {
  // The source and its files are moved in, so "quelle" is used up afterwards.
  auto gesetzt = satz::pandoc_typst_setzen(std::move(quelle.typst), std::nullopt, std::move(quelle.dateien), 1, 1.3f);
  if (!gesetzt) return std::unexpected(gesetzt.error());
  auto seiten = std::make_shared<std::vector<oberflaeche::Raster>>();
  for (satz::Seitenbild& bild : gesetzt->bilder) seiten->push_back(als_raster(std::move(bild)));
  return seiten;
}

}  // namespace app
