#include "app/hintergrund/buch_setzen.hpp"

#include <fmt/format.h>

#include "app/bau/ghostscript.hpp"
#include "app/hintergrund/cover_vorschau.hpp"

namespace app {

namespace fs = std::filesystem;

namespace {

// The print covers read the ISBN from the job's second buffer.
std::span<const std::uint8_t> als_bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

void pdfx_anhaengen(const Satzauftrag& auftrag, satz::SatzErgebnis& ergebnis) {
  fs::path ordner = satz::ausgabeordner(auftrag.profil, auftrag.wurzel);
  fs::path eingabe = ordner / (auftrag.band.kurzname + "-print-sw.pdf");
  fs::path ausgabe = ordner / (auftrag.band.kurzname + "-print-sw-pdfx.pdf");
  if (auto umgewandelt = graustufen_pdfx(eingabe, ausgabe, auftrag.profil.titel); !umgewandelt) {
    ergebnis.hinweise.push_back(fmt::format("PDF/X-3 nicht erzeugt: {}", umgewandelt.error()));
    return;
  }
  satz::datei_eintragen(ergebnis, ausgabe);
}

}  // namespace

Satzergebnis satzauftrag_ausfuehren(Satzauftrag auftrag, const satz::SatzFortschritt& fortschritt) {
  if (!auftrag.cover_png && auftrag.vorderseite) {
    const auto& v = *auftrag.vorderseite;
    auftrag.cover_png = vorderseite_png(v.daten, v.portal ? &*v.portal : nullptr, v.seiten);
  }
  std::optional<std::span<const std::uint8_t>> cover, umschlag;
  if (auftrag.cover_png) cover = std::span<const std::uint8_t>(*auftrag.cover_png);
  if (auftrag.isbn) umschlag = als_bytes(*auftrag.isbn);
  satz::Satzauftrag satzauftrag{cover,         umschlag,    auftrag.wurzel,   auftrag.band_ordner,
                                auftrag.profil, auftrag.band, auftrag.satzstil};
  auto ergebnis = satz::buch_setzen(satzauftrag, fortschritt);
  if (!ergebnis || !auftrag.pdfx) return ergebnis;
  fortschritt("PDF/X-3 des Graudrucks (Ghostscript)");
  pdfx_anhaengen(auftrag, *ergebnis);
  return ergebnis;
}

void buch_setzen_faden(Satzauftrag auftrag, StromSender<Satzmeldung> sender) {
  Satzergebnis ergebnis;
  {
    StromSender<Satzmeldung> schritte = sender;
    ergebnis = satzauftrag_ausfuehren(std::move(auftrag),
                                      [&schritte](std::string_view text) { schritte.senden(std::string(text)); });
  }
  sender.senden(std::move(ergebnis));
}

}  // namespace app
