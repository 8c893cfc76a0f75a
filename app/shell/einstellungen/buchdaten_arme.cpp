// The book-data form: a copy of the volume's data, edited field by field and written at once.
#include <fmt/format.h>

#include "app/shell/einstellungen/einstellungs_arme.hpp"
#include "kern/speicher/metadaten.hpp"
#include "kern/text/unicode.hpp"

namespace app {

namespace n = nachrichten;

Aufgabe arm(Anwendung& a, n::BuchdatenDialog) {
  a.bedienung.befehlspalette.reset();
  a.einstellungen.buchdaten_formular = a.band.offenes_buch.metadaten;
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
  a.band.offenes_buch.metadaten = std::move(*formular);
  if (!a.band.offenes_buch.ordner) {
    a.status = "Buchdaten übernommen (Demo-Buch, nicht gespeichert)";
    return {};
  }
  const auto pfad = kern::metadaten_speichern(a.band.offenes_buch);
  a.status = pfad ? fmt::format("Buchdaten gespeichert in {}", pfad->string())
                  : fmt::format("Buchdaten nicht gespeichert: {}", pfad.error());
  return {};
}

}  // namespace app
