/*
 * Sets a book in the background: it settles the cover, runs satz::buch_setzen and, if asked, adds
 * a PDF/X copy and puts it into the publisher folders. Only a failure of the typesetting itself
 * makes the result an error; trouble with the PDF/X copy becomes a hint in an otherwise finished
 * result. buch_setzen_faden sends the steps and then the result.
 */
#include "app/hintergrund/buch_setzen.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "app/bau/ghostscript.hpp"
#include "app/hintergrund/cover_vorschau.hpp"
#include "satz/buchbau/pakete/verlagsordner.hpp"

namespace app {

namespace fs = std::filesystem;

namespace {

// The print covers read the ISBN from the job's second buffer.
std::span<const std::uint8_t> als_bytes(const std::string& text) {
  // Only a view: text must outlive the returned span.
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The PDF/X copy is the book block the print portals get; the listed sizes follow the rewrite.
void in_verlagsordner_legen(const Satzauftrag& auftrag, satz::SatzErgebnis& ergebnis, const fs::path& pdfx) {
  const satz::Verlagsauftrag verlag{auftrag.wurzel, auftrag.band_ordner, auftrag.profil, auftrag.band, {}, {}, {},
                                    ergebnis.seiten, std::nullopt, {}};
  auto eingesetzt = satz::pdfx_einsetzen(verlag, pdfx);
  if (!eingesetzt) {
    ergebnis.hinweise.push_back(fmt::format("PDF/X-3 nicht in die Verlagsordner gelegt: {}", eingesetzt.error()));
    return;
  }
  for (auto& datei : ergebnis.dateien) {
    // Files that pdfx_einsetzen did not report keep the size they were listed with.
    if (std::ranges::find(*eingesetzt, datei.pfad) == eingesetzt->end()) continue;
    std::error_code fehler;
    const auto groesse = fs::file_size(datei.pfad, fehler);
    // On failure file_size returns the largest possible number, so 0 is listed instead.
    datei.groesse = fehler ? 0 : groesse;
  }
}

void pdfx_anhaengen(const Satzauftrag& auftrag, satz::SatzErgebnis& ergebnis) {
  fs::path ordner = satz::ausgabeordner(auftrag.profil, auftrag.wurzel);
  // The typesetting must have written this file before; kurzname "band1" gives
  // "band1-print-sw.pdf".
  fs::path eingabe = ordner / (auftrag.band.kurzname + "-print-sw.pdf");
  fs::path ausgabe = ordner / (auftrag.band.kurzname + "-print-sw-pdfx.pdf");
  if (auto umgewandelt = graustufen_pdfx(eingabe, ausgabe, auftrag.profil.titel); !umgewandelt) {
    ergebnis.hinweise.push_back(fmt::format("PDF/X-3 nicht erzeugt: {}", umgewandelt.error()));
    return;
  }
  satz::datei_eintragen(ergebnis, ausgabe);
  in_verlagsordner_legen(auftrag, ergebnis, ausgabe);
}

}  // namespace

Satzergebnis satzauftrag_ausfuehren(Satzauftrag auftrag, const satz::SatzFortschritt& fortschritt) {
  // A finished image takes precedence; the front is drawn only where none is given.
  if (!auftrag.cover_png && auftrag.vorderseite) {
    const auto& v = *auftrag.vorderseite;
    auftrag.cover_png = vorderseite_png(v.daten, v.portal ? &*v.portal : nullptr, v.seiten);
  }
  std::optional<std::span<const std::uint8_t>> cover, umschlag;
  // The spans point into auftrag, whose buffers therefore have to stay unchanged until buch_setzen
  // returns.
  if (auftrag.cover_png) cover = std::span<const std::uint8_t>(*auftrag.cover_png);
  if (auftrag.isbn) umschlag = als_bytes(*auftrag.isbn);
  satz::Satzauftrag satzauftrag{cover,         umschlag,    auftrag.wurzel,   auftrag.band_ordner,
                                auftrag.profil, auftrag.band, auftrag.satzstil};
  auto ergebnis = satz::buch_setzen(satzauftrag, fortschritt);
  // Hints the job brought along come first in the list.
  if (ergebnis) ergebnis->hinweise.insert(ergebnis->hinweise.begin(), auftrag.hinweise.begin(), auftrag.hinweise.end());
  if (!ergebnis || !auftrag.pdfx) return ergebnis;
  fortschritt("PDF/X-3 des Graudrucks (Ghostscript)");
  pdfx_anhaengen(auftrag, *ergebnis);
  return ergebnis;
}

void buch_setzen_faden(Satzauftrag auftrag, StromSender<Satzmeldung> sender) {
  Satzergebnis ergebnis;
  {
    // The step sender is destroyed before the result goes out, so the result is the last message.
    StromSender<Satzmeldung> schritte = sender;
    ergebnis = satzauftrag_ausfuehren(std::move(auftrag),
                                      [&schritte](std::string_view text) { schritte.senden(std::string(text)); });
  }
  sender.senden(std::move(ergebnis));
}

}  // namespace app
