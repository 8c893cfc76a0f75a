/*
 * Applies the cover designer's messages to the state and starts the slow work, which is preview,
 * colour suggestion and export, on workers. Arms that edit the cover data end in bearbeitet, which
 * saves and then requests a preview; arms that change only the view skip the saving. Workers get
 * copies of what they need and answer with a message of their own, so the state is changed in the
 * arms alone. Preview and suggestion answers carry a number, and an answer whose number is no
 * longer current is dropped.
 */
#include "app/shell/cover/cover_arme.hpp"

#include <algorithm>
#include <charconv>
#include <system_error>

#include <fmt/format.h>

#include "app/hintergrund/cover_vorschau.hpp"
#include "app/hintergrund/dialoge.hpp"
#include "app/languagetool/im_hintergrund.hpp"
#include "app/shell/verteilen.hpp"
#include "kern/cover/bild.hpp"
#include "kern/cover/farbvorschlag.hpp"
#include "kern/io/datei.hpp"
#include "kern/lib/buch.hpp"
#include "kern/speicher/metadaten.hpp"
#include "kern/text/unicode.hpp"

namespace app {
namespace fs = std::filesystem;

namespace {

// Without a volume folder, as with the demo book, nothing is written and the edits live in memory
// only.
void cover_sichern(const Anwendung& a) {
  if (a.band.band_ordner) (void)kern::cover_daten_speichern(a.cover.cover_daten, *a.band.band_ordner);
}

// Common end of the arms that edit cover data. Call it after the change, since both the file and
// the preview job take the data as they are at this moment.
Aufgabe bearbeitet(Anwendung& a) {
  cover_sichern(a);
  return cover_vorschau_starten(a);
}

// Maps a message's field number to its string: 0 to 14 follow the order of the table, 16 is the
// blurb. 15 is the page count, a number that the CoverFeldSetzen arm handles before it asks here;
// it and anything above 16 give null. The order of the table is therefore part of the message's
// meaning and must match the senders.
std::string* textfeld(kern::CoverDaten& d, std::uint8_t feld) {
  std::string* felder[] = {&d.titel,           &d.untertitel,           &d.bandzeile,        &d.autor,
                           &d.hintergrund,     &d.text,                 &d.akzent,           &d.farbe_bandzeile,
                           &d.farbe_titel,     &d.farbe_untertitel,     &d.farbe_autor,      &d.farbe_rueckseite,
                           &d.farbe_ruecken,   &d.ruecken_kasten_farbe, &d.rueckseite_kasten_farbe};
  if (feld < std::size(felder)) return felder[feld];
  return feld == 16 ? &d.klappentext : nullptr;
}

// An index beyond the list, as with an empty rule list, means no portal instead of an invalid
// access.
std::optional<kern::Portal> gewaehltes_portal(const Anwendung& a) {
  if (a.cover.cover_portal < a.cover.portalregeln.portale.size()) return a.cover.portalregeln.portale[a.cover.cover_portal];
  return std::nullopt;
}

// Shares the pixel buffer with the caller and copies no pixels.
oberflaeche::Raster raster(std::uint32_t breite, std::uint32_t hoehe, std::shared_ptr<const std::vector<std::uint8_t>> pixel) {
  return oberflaeche::Raster{int(breite), int(hoehe), std::move(pixel)};
}

// A free name in bilder/: "name.png", then "name-2.png", …
fs::path freier_name(const fs::path& ordner, const fs::path& name) {
  std::error_code ec;
  fs::path ziel = ordner / name;
  // With an error code, exists answers false on failure, so the loop ends and the copy that
  // follows reports the problem.
  for (int n = 2; fs::exists(ziel, ec); ++n)
    ziel = ordner / fmt::format("{}-{}{}", name.stem().string(), n, name.extension().string());
  return ziel;
}

// Compares whole path components after resolving links and "..", so "/a/band2" does not count as
// inside "/a/band", which a plain text prefix would claim. The folder itself counts as inside.
bool im_ordner(const fs::path& pfad, const fs::path& ordner) {
  std::error_code ec;
  const fs::path p = fs::weakly_canonical(pfad, ec);
  const fs::path o = fs::weakly_canonical(ordner, ec);
  auto [ende, _] = std::mismatch(o.begin(), o.end(), p.begin(), p.end());
  return ende == o.end();
}

// An image from outside the volume is copied into its bilder/, so the folder carries its own
// cover image to another machine.
std::expected<std::string, std::string> bild_uebernehmen(const fs::path& bild, const fs::path& band_ordner) {
  if (im_ordner(bild, band_ordner)) {
    std::error_code ec;
    // Stored relative to the volume and with forward slashes, so the entry still fits when the
    // folder moves to another place or system.
    return fs::relative(fs::weakly_canonical(bild, ec), fs::weakly_canonical(band_ordner, ec), ec).generic_string();
  }
  const fs::path bilder = band_ordner / "bilder";
  std::error_code ec;
  fs::create_directories(bilder, ec);
  const fs::path ziel = freier_name(bilder, bild.filename());
  // A failed create_directories skips the copy and keeps its error for the message below. With
  // copy_options::none an existing target is an error and is not overwritten.
  if (!ec) fs::copy_file(bild, ziel, fs::copy_options::none, ec);
  if (ec) return std::unexpected(fmt::format("Das Bild ließ sich nicht nach bilder/ kopieren: {}", ec.message()));
  return "bilder/" + ziel.filename().string();
}

void bildgroesse_aktualisieren(Anwendung& a) {
  // Cleared first, so that removing the image leaves no old size behind.
  a.cover.bild_groesse.reset();
  if (a.cover.cover_daten.bild.empty()) return;
  const std::string pfad =
      a.band.band_ordner ? kern::coverbild_finden(a.cover.cover_daten.bild, *a.band.band_ordner) : a.cover.cover_daten.bild;
  a.cover.bild_groesse = kern::bildgroesse_lesen(pfad);
}

// The image the colours are taken from: the background image, else the volume's cover.png.
std::optional<fs::path> farbbild_pfad(const Anwendung& a) {
  if (!a.cover.cover_daten.bild.empty())
    return a.band.band_ordner ? fs::path(kern::coverbild_finden(a.cover.cover_daten.bild, *a.band.band_ordner))
                              : fs::path(a.cover.cover_daten.bild);
  // The file need not exist; the CoverFarbvorschlag arm checks that before it starts a job.
  if (a.band.band_ordner) return *a.band.band_ordner / "cover.png";
  return std::nullopt;
}

constexpr const char* kein_farbbild =
    "Kein Bild für den Farbvorschlag: Lege ein cover.png in den Bandordner oder wähle ein Hintergrundbild.";

// Runs on a worker: a large image takes seconds to read and decode.
std::expected<kern::Farbvorschlag, std::string> farben_ermitteln(const fs::path& pfad) {
  auto bytes = kern::datei_lesen(pfad, std::uintmax_t(256) << 20);
  // The file can vanish or become unreadable after the arm's check, so a failed read gives the
  // same hint as a missing image.
  if (!bytes) return std::unexpected(std::string(kein_farbbild));
  auto vorschlag = kern::farben_aus_bild(*bytes);
  if (!vorschlag) return std::unexpected(fmt::format("Farbvorschlag nicht möglich: {}", vorschlag.error()));
  return vorschlag;
}

// The fields a colour suggestion changes and its undo restores.
void farben_uebertragen(const kern::CoverDaten& von, kern::CoverDaten& nach) {
  nach.hintergrund = von.hintergrund;
  nach.text = von.text;
  nach.akzent = von.akzent;
  nach.ruecken_kasten_farbe = von.ruecken_kasten_farbe;
  nach.ruecken_kasten_deckkraft = von.ruecken_kasten_deckkraft;
  nach.rueckseite_kasten_farbe = von.rueckseite_kasten_farbe;
  nach.rueckseite_kasten_deckkraft = von.rueckseite_kasten_deckkraft;
  nach.farbe_bandzeile = von.farbe_bandzeile;
  nach.farbe_titel = von.farbe_titel;
  nach.farbe_untertitel = von.farbe_untertitel;
  nach.farbe_autor = von.farbe_autor;
  nach.farbe_rueckseite = von.farbe_rueckseite;
  nach.farbe_ruecken = von.farbe_ruecken;
}

}  // namespace

// from_chars accepts neither leading blanks nor a plus sign, hence the trimming and the removed
// "+". Its end must be the end of the text: "12a" stops after 12 and gives 0. A number too large
// for 32 bits, such as 5000000000, gives 0 as well.
std::uint32_t seitenzahl_lesen(std::string_view text) {
  text = kern::trimmen(text);
  if (text.starts_with('+')) text.remove_prefix(1);
  std::uint32_t zahl = 0;
  const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), zahl);
  if (text.empty() || fehler != std::errc() || ende != text.data() + text.size()) return 0;
  return zahl;
}

Seitenzahl cover_seiten(const Anwendung& a) {
  // 0 stands for "not set" and is also what seitenzahl_lesen gives for an empty or unreadable
  // field, so clearing the field brings back the count from satzseiten.
  if (a.cover.cover_daten.seiten != 0) return {a.cover.cover_daten.seiten, false};
  return satzseiten(a);
}

// Takes a new number, copies everything the job needs into an order and returns the task. The
// number travels through cover_folge, the worker and the answer, where the CoverVorschau arm
// compares it with the newest one.
Aufgabe cover_vorschau_starten(Anwendung& a) {
  const std::uint64_t nummer = ++a.cover.cover_vorschau_generation;
  // The old fit belongs to the previous blurb and layout, so it is withdrawn until the new result
  // arrives.
  a.cover.klappentext_passung.reset();
  Vorschauauftrag auftrag{a.cover.cover_daten, gewaehltes_portal(a), a.band.band_ordner, a.band.offenes_buch.metadaten.isbn_print,
                          cover_seiten(a).seiten, a.cover.gesamtumschlag_zeigen};
  // Registered before the job exists, because the worker asks beginnen about this very number.
  a.cover.cover_folge->angefragt(nummer);
  return im_hintergrund<Nachricht>(
      [auftrag = std::move(auftrag), folge = a.cover.cover_folge, nummer]() -> nachrichten::Ergebnis<Coverbild> {
        // A replaced request answers with an error under its old number, which the arm drops.
        if (!folge->beginnen(nummer)) return std::unexpected(std::string("ersetzt"));
        // The deleter frees nothing but calls beenden, on each way out of the job, errors and
        // exceptions included. It is created after the check above, so a request that never began
        // does not end one either.
        const std::unique_ptr<Vorschaufolge, void (*)(Vorschaufolge*)> ende(folge.get(), [](Vorschaufolge* f) { f->beenden(); });
        auto ergebnis = umschlag_vorschau_rendern(auftrag);
        if (!ergebnis) return std::unexpected(ergebnis.error());
        Coverbild bild{ergebnis->bild.breite_px, ergebnis->bild.hoehe_px, ergebnis->bild.rgba, std::nullopt,
                       ergebnis->aus_cover_png};
        if (const auto& s = ergebnis->satz)
          bild.passung = KlappentextPassung{s->pt, s->start, s->passt, s->natuerlich, s->hoch};
        return bild;
      },
      [nummer](std::optional<nachrichten::Ergebnis<Coverbild>> e) {
        // An empty optional means that the job delivered no result; it becomes an error under the
        // same number and passes the same check as any other answer.
        return nachrichten::CoverVorschau{
            e ? std::move(*e) : nachrichten::Ergebnis<Coverbild>(std::unexpected(std::string("Die Vorschau brach ab."))), nummer};
      });
}

// Works from the kept colour pixels and not from the previous grey image, so it can be repeated
// for either setting. Before the first preview there are no pixels and nothing happens.
void graustufen_vorschau(Anwendung& a) {
  if (!a.cover.cover_pixel.pixel) return;
  a.cover.cover_graubild = raster(a.cover.cover_pixel.breite, a.cover.cover_pixel.hoehe,
                           std::make_shared<const std::vector<std::uint8_t>>(graustufen(*a.cover.cover_pixel.pixel, a.cover.eink_vorschau)));
}

// Writes the rules as they stand in memory, which gives the author a file to adapt; all three
// outcomes go to the status line.
Aufgabe arm(Anwendung& a, nachrichten::PortalregelnSchreiben) {
  if (!a.band.band_ordner) {
    a.status = "Das Demo-Buch hat keinen Ordner.";
  } else if (auto ok = kern::portalregeln_speichern(a.cover.portalregeln, *a.band.band_ordner); ok) {
    a.status = "Portalregeln in .zandorel/portale.json geschrieben – dort anpassbar";
  } else {
    a.status = fmt::format("Portalregeln nicht schreibbar: {}", ok.error());
  }
  return {};
}

// An unknown field number changes no data but still passes through saving and preview.
Aufgabe arm(Anwendung& a, nachrichten::CoverFeldSetzen m) {
  if (m.feld == 15) {
    a.cover.cover_daten.seiten = seitenzahl_lesen(m.text);
  } else if (std::string* feld = textfeld(a.cover.cover_daten, m.feld)) {
    *feld = std::move(m.text);
  }
  return bearbeitet(a);
}

Aufgabe arm(Anwendung& a, nachrichten::BarcodeFlaecheSetzen m) {
  a.cover.cover_daten.barcode = m.an;
  return bearbeitet(a);
}

Aufgabe arm(Anwendung& a, nachrichten::RueckseiteSchriftAutoSetzen m) {
  a.cover.cover_daten.rueckseite_schrift_auto = m.an;
  return bearbeitet(a);
}

// Regulators 0 to 2 are percentages: 45 becomes 0.45. Darkening stops at 0.9, so 95 gives 0.9, and
// the two box opacities stop at 1.0. Any other regulator sets the font size in points, taken
// unscaled, so 11 stays 11.
Aufgabe arm(Anwendung& a, nachrichten::CoverReglerSetzen m) {
  const float anteil = float(m.wert) / 100.0f;
  switch (m.regler) {
    case 0: a.cover.cover_daten.bild_abdunkeln = std::min(anteil, 0.9f); break;
    case 1: a.cover.cover_daten.ruecken_kasten_deckkraft = std::min(anteil, 1.0f); break;
    case 2: a.cover.cover_daten.rueckseite_kasten_deckkraft = std::min(anteil, 1.0f); break;
    default: a.cover.cover_daten.rueckseite_schrift_pt = float(m.wert); break;
  }
  return bearbeitet(a);
}

Aufgabe arm(Anwendung& a, nachrichten::BildOptionSetzen m) {
  (m.ausrichtung ? a.cover.cover_daten.bild_ausrichtung : a.cover.cover_daten.bild_modus) = std::move(m.wert);
  return bearbeitet(a);
}

// Only the grey image is computed again; the setting is no part of the cover data, so there is
// nothing to save or render.
Aufgabe arm(Anwendung& a, nachrichten::EinkVorschauSetzen m) {
  a.cover.eink_vorschau = m.an;
  graustufen_vorschau(a);
  return {};
}

// Not saved either, but the worker has to draw a different picture, so a new preview is needed.
Aufgabe arm(Anwendung& a, nachrichten::GesamtumschlagZeigen m) {
  a.cover.gesamtumschlag_zeigen = m.an;
  return cover_vorschau_starten(a);
}

Aufgabe arm(Anwendung& a, nachrichten::PortalWaehlen m) {
  const auto& portale = a.cover.portalregeln.portale;
  const auto it = std::find_if(portale.begin(), portale.end(), [&](const kern::Portal& p) { return p.name == m.portal; });
  // An unknown name falls back to the first portal. With an empty list index 0 is out of range,
  // which gewaehltes_portal turns into no portal.
  a.cover.cover_portal = it == portale.end() ? 0 : std::size_t(it - portale.begin());
  return cover_vorschau_starten(a);
}

// Cancelling the dialog answers with the image already chosen, so it stays; only "Entfernen"
// sends none.
Aufgabe arm(Anwendung& a, nachrichten::CoverBildWaehlen) {
  GewaehlterPfad bisher;
  if (!a.cover.cover_daten.bild.empty())
    bisher = a.band.band_ordner ? fs::path(kern::coverbild_finden(a.cover.cover_daten.bild, *a.band.band_ordner)) : fs::path(a.cover.cover_daten.bild);
  // bisher is captured by copy because the answer comes after this arm has returned.
  return coverbild_dialog<Nachricht>([bisher](GewaehlterPfad pfad) -> Nachricht {
    return nachrichten::CoverBildGewaehlt{pfad ? std::move(pfad) : bisher};
  });
}

// Handles removal, a volume with a folder and the demo book. Only the second copies the image;
// without a folder the path is kept as picked.
Aufgabe arm(Anwendung& a, nachrichten::CoverBildGewaehlt m) {
  if (!m.bild) {
    a.cover.cover_daten.bild.clear();
  } else if (a.band.band_ordner) {
    auto bild = bild_uebernehmen(*m.bild, *a.band.band_ordner);
    if (!bild) {
      a.cover.cover_meldung = bild.error();
      // The previous image stays in use, and nothing is saved or rendered.
      return {};
    }
    a.cover.cover_daten.bild = std::move(*bild);
  } else {
    a.cover.cover_daten.bild = m.bild->string();
  }
  // Reads the entry just set, so it has to follow the assignment in each branch.
  bildgroesse_aktualisieren(a);
  return bearbeitet(a);
}

Aufgabe arm(Anwendung& a, nachrichten::CoverFarbvorschlag) {
  // One suggestion at a time: further requests are ignored until CoverFarbvorschlagFertig clears
  // the flag.
  if (a.cover.farbvorschlag_laeuft) return {};
  const auto pfad = farbbild_pfad(a);
  std::error_code fehler;
  // The overload with an error code answers false for an unreadable path where the other would
  // throw.
  if (!pfad || !fs::is_regular_file(*pfad, fehler)) {
    a.cover.cover_meldung = kein_farbbild;
    return {};
  }
  a.cover.farbvorschlag_laeuft = true;
  const std::uint64_t lauf = ++a.cover.farbvorschlag_lauf;
  a.cover.cover_meldung = "Farben werden aus dem Bild ermittelt …";
  return im_hintergrund<Nachricht>(
      [pfad = *pfad] { return farben_ermitteln(pfad); },
      [lauf](std::optional<std::expected<kern::Farbvorschlag, std::string>> e) {
        return nachrichten::CoverFarbvorschlagFertig{
            e ? std::move(*e) : std::unexpected(std::string("Farbvorschlag nicht möglich: abgebrochen")), lauf};
      });
}

Aufgabe arm(Anwendung& a, nachrichten::CoverFarbvorschlagFertig m) {
  // Drops an answer nobody waits for, or one to an earlier run.
  if (!a.cover.farbvorschlag_laeuft || m.lauf != a.cover.farbvorschlag_lauf) return {};
  // Cleared before the error check, so a failed run does not block the next one.
  a.cover.farbvorschlag_laeuft = false;
  if (!m.ergebnis) {
    a.cover.cover_meldung = std::move(m.ergebnis.error());
    return {};
  }
  const auto& vorschlag = m.ergebnis;
  // Taken before any change, so that undo can bring back single colours overwritten below. It
  // holds one step: another suggestion replaces it.
  a.cover.cover_vorher = a.cover.cover_daten;
  kern::CoverDaten neu = a.cover.cover_daten;
  neu.hintergrund = vorschlag->hintergrund;
  neu.text = vorschlag->text;
  neu.akzent = vorschlag->akzent;
  neu.ruecken_kasten_farbe = vorschlag->ruecken_kasten_farbe;
  neu.ruecken_kasten_deckkraft = vorschlag->ruecken_kasten_deckkraft;
  neu.rueckseite_kasten_farbe = vorschlag->rueckseite_kasten_farbe;
  neu.rueckseite_kasten_deckkraft = vorschlag->rueckseite_kasten_deckkraft;
  neu.farbe_bandzeile = neu.farbe_titel = neu.farbe_untertitel = neu.farbe_autor = neu.farbe_rueckseite =
      neu.farbe_ruecken = "";
  // Going through the same function as the undo keeps both to the same set of fields. A colour
  // field added to the suggestion has to be added there too, or it would not reach the cover data.
  farben_uebertragen(neu, a.cover.cover_daten);
  a.cover.cover_meldung = fmt::format(
      "Farben aus dem Bild übernommen: Hintergrund {}, Akzent {}, Rücken {}. „Rückgängig“ nimmt sie zurück.",
      vorschlag->hintergrund, vorschlag->akzent, vorschlag->ruecken_kasten_farbe);
  return bearbeitet(a);
}

Aufgabe arm(Anwendung& a, nachrichten::CoverFarbenZuruecksetzen) {
  if (!a.cover.cover_vorher) return {};
  const kern::CoverDaten vorher = std::move(*a.cover.cover_vorher);
  // Emptied after use, so a second undo does nothing.
  a.cover.cover_vorher.reset();
  // Only colours and box opacities go back; a title typed since the suggestion stays, although the
  // snapshot holds the whole cover data.
  farben_uebertragen(vorher, a.cover.cover_daten);
  a.cover.cover_meldung = "Farben zurückgesetzt.";
  return bearbeitet(a);
}

Aufgabe arm(Anwendung& a, nachrichten::CoverVorschau m) {
  // With requests 4 and 5 under way the current number is 5, so the answer to 4 changes neither
  // picture nor message, whichever arrives first.
  if (m.generation != a.cover.cover_vorschau_generation) return {};
  if (!m.ergebnis) {
    a.cover.cover_meldung = fmt::format("Vorschau nicht möglich: {}", m.ergebnis.error());
    // The last good picture stays on display next to the message.
    return {};
  }
  Coverbild& bild = *m.ergebnis;
  a.cover.klappentext_passung = bild.passung;
  a.cover.cover_vorschau = raster(bild.breite, bild.hoehe, bild.pixel);
  a.cover.cover_pixel = Coverpixel{bild.breite, bild.hoehe, bild.pixel};
  a.cover.cover_png_vorschau = bild.aus_cover_png;
  // Needs cover_pixel from above, otherwise the grey image would show the previous preview.
  graustufen_vorschau(a);
  a.cover.cover_meldung.clear();
  return {};
}

Aufgabe arm(Anwendung& a, nachrichten::CoverExportieren) {
  if (!a.band.band_ordner) {
    a.cover.cover_meldung = "Das Demo-Buch hat keinen Ordner, in den exportiert werden könnte.";
    return {};
  }
  // Brings the file up to date with what is exported; the job itself works from its own copy, so
  // edits made meanwhile do not reach it.
  cover_sichern(a);
  a.cover.cover_meldung = "Exportiere …";
  // Passes the whole portal list, whereas the preview gets only the chosen portal.
  Exportauftrag auftrag{a.cover.cover_daten, a.cover.portalregeln.portale, *a.band.band_ordner, a.band.offenes_buch.metadaten.isbn_print,
                        cover_seiten(a).seiten};
  return im_hintergrund<Nachricht>(
      [auftrag = std::move(auftrag)] { return cover_dateien_exportieren(auftrag); },
      [](std::optional<std::expected<std::vector<fs::path>, std::string>> e) {
        return nachrichten::CoverExportFertig{
            e ? std::move(*e) : std::unexpected(std::string("Der Export brach ab."))};
      });
}

Aufgabe arm(Anwendung& a, nachrichten::CoverExportFertig m) {
  if (!m.ergebnis) {
    a.cover.cover_meldung = fmt::format("Export fehlgeschlagen: {}", m.ergebnis.error());
    return {};
  }
  // The count is read before the next line moves the list away.
  a.cover.cover_meldung = fmt::format("{} Dateien in .zandorel/cover/ geschrieben:", m.ergebnis->size());
  a.cover.cover_exportdateien = std::move(*m.ergebnis);
  return {};
}

// The ISBN goes into the book data as the file holds them now: a value changed outside stays.
Aufgabe arm(Anwendung& a, nachrichten::IsbnSpeichern m) {
  std::optional<std::string> isbn;
  // A blank entry such as "  " leaves the optional empty, which removes the ISBN from the book
  // data.
  if (!kern::trimmen(m.isbn).empty()) isbn = std::move(m.isbn);
  const auto setzen = [&](kern::BandMetadaten& daten) { daten.isbn_print = isbn; };
  if (!a.band.band_ordner) {
    setzen(a.band.offenes_buch.metadaten);
    return cover_vorschau_starten(a);
  }
  // The first save of a run asks for a copy, the following ones say it already exists, so typing
  // thirteen digits in a row asks for one copy and not thirteen.
  const auto r = kern::metadaten_aendern(a.band.offenes_buch, setzen,
                                         a.cover.isbn_kopie_angelegt ? kern::Kopie::schon_angelegt : kern::Kopie::anlegen);
  // A failed save resets the flag, so the next attempt asks for the copy again.
  a.cover.isbn_kopie_angelegt = r.has_value();
  if (!r)
    a.status = fmt::format("ISBN nicht gespeichert: {}", r.error());
  else if (r->aussen_geaendert)
    a.status = fmt::format("{} war außerhalb geändert: die fremde Fassung bleibt, nur die ISBN ist neu eingetragen",
                           r->pfad.filename().string());
  else
    a.status = fmt::format("ISBN gespeichert in {}", r->pfad.string());
  return cover_vorschau_starten(a);
}

namespace {

// What a worker hands back is no action of the author's and leaves a run of ISBN keys going.
bool ergebnis_im_hintergrund(const Covernachricht& n) {
  // The answer of the image dialog counts here too, because the CoverBildWaehlen that opened it
  // has already ended the run.
  return std::holds_alternative<nachrichten::CoverVorschau>(n.art) ||
         std::holds_alternative<nachrichten::CoverFarbvorschlagFertig>(n.art) ||
         std::holds_alternative<nachrichten::CoverExportFertig>(n.art) ||
         std::holds_alternative<nachrichten::CoverBildGewaehlt>(n.art);
}

}  // namespace

// Any other action by the author ends the run of ISBN saves. This is decided before zum_arm, which
// is handed the message by move and leads to the arm that reads the flag.
Aufgabe bereich_aktualisieren(Anwendung& a, Covernachricht&& n) {
  if (!std::holds_alternative<nachrichten::IsbnSpeichern>(n.art) && !ergebnis_im_hintergrund(n))
    a.cover.isbn_kopie_angelegt = false;
  return zum_arm(a, std::move(n));
}

// Explicit instantiation, which emits the function for Covernachricht in this translation unit.
template const Bereichsart& bereichsart<Covernachricht>();

}  // namespace app
