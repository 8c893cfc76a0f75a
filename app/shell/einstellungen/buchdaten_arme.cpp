// The book-data form: the volume's data as band.yaml holds them when it opens, edited field by
// field; a save writes the fields the author changed into the file as it is on disk then, so a
// value changed outside meanwhile stays.
#include <fmt/format.h>

#include "app/shell/einstellungen/einstellungs_arme.hpp"
#include "kern/speicher/metadaten.hpp"
#include "kern/text/unicode.hpp"

namespace app {

namespace n = nachrichten;

namespace {

// Only what the form changed goes into the data the save starts from.
void geaenderte_felder_setzen(const kern::BandMetadaten& anfang, const kern::BandMetadaten& formular,
                              kern::BandMetadaten& ziel) {
  const auto setzen = [](const auto& alt, const auto& neu, auto& feld) {
    if (neu != alt) feld = neu;
  };
  setzen(anfang.titel, formular.titel, ziel.titel);
  setzen(anfang.untertitel, formular.untertitel, ziel.untertitel);
  setzen(anfang.band_bezeichnung, formular.band_bezeichnung, ziel.band_bezeichnung);
  setzen(anfang.autor, formular.autor, ziel.autor);
  setzen(anfang.jahr, formular.jahr, ziel.jahr);
  setzen(anfang.isbn_print, formular.isbn_print, ziel.isbn_print);
}

}  // namespace

Aufgabe arm(Anwendung& a, n::BuchdatenDialog) {
  a.bedienung.befehlspalette.reset();
  const auto& buch = a.band.offenes_buch;
  auto platte = buch.ordner ? kern::metadaten_auf_platte(*buch.ordner) : std::nullopt;
  a.einstellungen.buchdaten_anfang = platte ? std::move(*platte) : buch.metadaten;
  a.einstellungen.buchdaten_formular = a.einstellungen.buchdaten_anfang;
  return {};
}

// Texts are kept as typed; only a blank ISBN means none.
Aufgabe arm(Anwendung& a, n::BuchdatenFeldSetzen m) {
  auto& formular = a.einstellungen.buchdaten_formular;
  if (!formular) return {};
  switch (m.feld) {
    case 0: formular->titel = std::move(m.text); break;
    case 1: formular->untertitel = std::move(m.text); break;
    case 2: formular->band_bezeichnung = std::move(m.text); break;
    case 3: formular->autor = std::move(m.text); break;
    case 4: formular->jahr = std::move(m.text); break;
    case 5:
      if (kern::trimmen(m.text).empty()) formular->isbn_print.reset();
      else formular->isbn_print = std::move(m.text);
      break;
    default: break;
  }
  return {};
}

// The new data take effect also when they cannot be written.
Aufgabe arm(Anwendung& a, n::BuchdatenSpeichern) {
  auto formular = std::move(a.einstellungen.buchdaten_formular);
  a.einstellungen.buchdaten_formular.reset();
  if (!formular) return {};
  auto& buch = a.band.offenes_buch;
  const auto aendern = [&](kern::BandMetadaten& m) { geaenderte_felder_setzen(a.einstellungen.buchdaten_anfang, *formular, m); };
  if (!buch.ordner) {
    aendern(buch.metadaten);
    a.status = "Buchdaten übernommen (Demo-Buch, nicht gespeichert)";
    return {};
  }
  const auto r = kern::metadaten_aendern(buch, aendern);
  if (!r) a.status = fmt::format("Buchdaten nicht gespeichert: {}", r.error());
  else if (r->aussen_geaendert)
    a.status = fmt::format("{} war außerhalb geändert: die fremde Fassung bleibt, nur die geänderten Buchdaten sind neu eingetragen",
                           r->pfad.filename().string());
  else a.status = fmt::format("Buchdaten gespeichert in {}", r->pfad.string());
  return {};
}

}  // namespace app
