/*
 * Builds the page for typesetting and building as one scrolling column of cards, read from the
 * constant application state. Buttons and the checkbox carry messages for the arms to act on, and
 * a later build of the view shows the result. bauen_ansicht calls one function per card or row of
 * cards, and these wrap their content with bau_karte. Two independent runs appear: typesetting,
 * with its own flag, progress and files, and the volume's scripts, with a running command, a log
 * and an exit code. The cover sizes come from umschlag_masse, which combines a portal's values
 * with the page count.
 */
#include "app/ui/bauen/bauen.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>

#include <fmt/format.h>

#include "kern/text/dezimal.hpp"
#include "satz/buchbau/profil.hpp"

#include "app/design/optik.hpp"
#include "app/shell/bau/nachrichten.hpp"
#include "app/shell/cover/nachrichten.hpp"
#include "app/shell/einstellungen/nachrichten.hpp"
#include "app/ui/bauen/bausteine.hpp"
#include "app/ui/bauen/vorlage.hpp"
#include "app/ui/zusatz/bausteine.hpp"
#include "kern/text/unicode.hpp"
#include "plattform/oberflaeche/bausteine.hpp"
#include "satz/buchbau/barcode.hpp"

namespace app {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

namespace n = nachrichten;
namespace fs = std::filesystem;
using oberflaeche::Ausrichtung;
using oberflaeche::Innenabstand;

// The builder methods are called on moved elements, so callers have to use the returned element in
// place of the one they passed.
El mittig(El e) { return std::move(e).ausrichtung_y(Ausrichtung::Mitte); }

El ueberschrift(std::string t) {
  return text(std::move(t)).groesse(14).zeilenhoehe(1.3f).sans().halbfett().farbe(aktuelle_farben().text);
}

El klein(std::string t, Farbe farbe, float groesse = 11) {
  return text(std::move(t)).groesse(groesse).zeilenhoehe(1.3f).farbe(farbe);
}

// Fixed text that reads no application state; only the colours come from the current theme.
El titelblock() {
  El titel = text("Setzen").groesse(22).zeilenhoehe(1.3f).sans().halbfett().farbe(aktuelle_farben().text);
  El erklaerung = spalte({
      ueberschrift("So entsteht dein Buch"),
      info_zeile("Buch setzen",
                 "Ein Ablauf für alles: Druck-PDF in Farbe (Cover als erste Seite), Druck-PDF in Graustufen für Tolino "
                 "und KDP (Seitenzahl durch 4 teilbar), EPUB 3 mit Cover und Abbildungen, dazu die Verlagsordner "
                 "tolino/, kdp/ und webpublishing/. Ungespeichertes wird vorher gesichert."),
      info_zeile("Gestaltung",
                 "Bestimmt das Aussehen: Überschriften, Rubriken, Codeblöcke, Code im Text, Zitate, Tabellen, "
                 "Abbildungen, Kästen. Die Vorlage „Tessamund“ ist das Layout des bisherigen Buchbau-Skripts; jedes "
                 "Feld lässt sich ändern, die Musterseite zeigt es sofort."),
      info_zeile("Bauskripte",
                 "Startet eigene Programme des Bandes (z. B. Python-Skripte), falls vorhanden. Optional – das Setzen "
                 "braucht sie nicht."),
      info_zeile("Reihenfolge",
                 "Erst die Gestaltung wählen (oder die Voreinstellung lassen), dann „Buch setzen“. Danach kennt der "
                 "Bereich „Cover“ die echte Seitenzahl für die Rückenbreite."),
  });
  return spalte({std::move(titel), bau_karte(std::move(erklaerung).abstand(8))}).abstand(10);
}

// Tells where the settings come from and where results go. A volume of a series takes its number,
// subtitle and both folders from reihenband; another volume shows its own title and author with
// the page size of the built-in profile. The line about the cover follows in both cases.
std::vector<El> herkunft(const Anwendung& a) {
  const auto& leise = aktuelle_farben().text_leise;
  std::vector<El> zeilen;
  if (a.band.reihenband) {
    zeilen.push_back(klein(fmt::format("Angaben aus buchbau.yaml: Band {} – {} (Format, Ränder, Rubriken, Umschlagtexte).",
                                       a.band.reihenband->nummer, a.band.reihenband->untertitel),
                           leise));
    const Reihenband& r = *a.band.reihenband;
    zeilen.push_back(klein(fmt::format("Ergebnis in {} (Verlagsordner tolino/, kdp/, webpublishing/ in {}).",
                                       r.ausgabe.string(), r.ordner.string()),
                           leise));
  } else {
    const auto format = satz::eingebautes_profil().format_mm;
    const auto& m = a.band.offenes_buch.metadaten;
    zeilen.push_back(klein(fmt::format("Angaben aus dem Band: „{}“ von {}, Format {:.0f} × {:.0f} mm, Dateien in Buchreihenfolge.",
                                       m.titel, m.autor, format[0], format[1]),
                           leise));
    zeilen.push_back(klein("Ergebnis in .zandorel/satz/ des Bandes (mit den Verlagsordnern tolino/, kdp/, webpublishing/).", leise));
  }
  zeilen.push_back(klein("Cover: cover.png im Bandordner, sonst die Vorderseite aus dem Bereich „Cover“. Abbildungen werden "
                         "eingebettet (im Graudruck in Graustufen umgerechnet).",
                         leise));
  return zeilen;
}

// The path below the folder, else the path as it is.
std::string relativ_zu(const fs::path& pfad, const fs::path& ordner) {
  // Compares whole path components, so the folder /b/satz does not match /b/satz2. For /b/satz and
  // /b/satz/kdp/x.pdf the comparison stops with o at the folder's end and p at kdp, which leaves
  // kdp/x.pdf.
  auto [o, p] = std::mismatch(ordner.begin(), ordner.end(), pfad.begin(), pfad.end());
  // An empty folder would count as fully matched, so it is tested by itself.
  if (ordner.empty() || o != ordner.end()) return pfad.string();
  fs::path rest;
  for (; p != pfad.end(); ++p) rest /= *p;
  return rest.string();
}

// A file below one KB would read "0 KB" although it holds something.
std::string dateigroesse(std::uintmax_t bytes) {
  if (bytes < 1024) return fmt::format("{} Byte", bytes);
  // Rounds to whole KB: 1024 bytes read 1 KB, and 10000 bytes, which are 9.77, read 10 KB.
  return fmt::format("{:.0f} KB", static_cast<double>(bytes) / 1024.0);
}

// One file as a full-width button, name on the left and size on the right. The caller words both
// texts; the message carries the complete path, so shortening the name does not change which file
// is opened.
El dateieintrag(std::string name, std::string groesse, const fs::path& pfad) {
  El inhalt = mittig(zeile({text(std::move(name)).groesse(12).zeilenhoehe(1.3f).farbe(aktuelle_farben().text), platz_fuellen(),
                            klein(std::move(groesse), aktuelle_farben().text_leise)}));
  return knopf(std::move(inhalt)).innenabstand(Innenabstand(3, 8)).breite(fuellen()).bei_druck(n::AusgabeOeffnen{pfad});
}

El setzen_karte(const Anwendung& a) {
  const auto& f = aktuelle_farben();
  std::vector<El> teile;
  El knopf_el = knopf(text(a.bau.satz_laeuft ? "Setze …" : "Buch setzen").groesse(12).zeilenhoehe(1.3f))
                    .innenabstand(Innenabstand(6, 14))
                    .optik(optik_knopf_primaer);
  // The press action is attached only while no run is going, so during one this button sends no
  // second Setzen.
  if (!a.bau.satz_laeuft) knopf_el = std::move(knopf_el).bei_druck(n::Setzen{});
  teile.push_back(mittig(zeile({ueberschrift("Buch setzen"), platz_fuellen(), std::move(knopf_el)})));
  // The returned vector lives until the loop ends and belongs to nobody else, so its elements can
  // be moved into the card.
  for (El& z : herkunft(a)) teile.push_back(std::move(z));
  teile.push_back(vorlage_ansicht(a));
  // Only the label depends on whether a Ghostscript path is known; the box shows the stored
  // setting and sends its message in either case.
  const std::string pdfx = a.einstellungen.gs_pfad ? "Zusätzlich PDF/X-3 des Graudrucks erzeugen (Ghostscript)"
                                     : "Zusätzlich PDF/X-3 erzeugen (Ghostscript fehlt, siehe Einstellungen)";
  teile.push_back(kontrollkasten(pdfx, a.konfig.pdfx).textgroesse(12).bei_umschalten([](bool an) { return n::PdfxSetzen{an}; }));
  if (a.bau.satz_laeuft) {
    // satz_lauf may be empty although the flag is set; the elapsed time is 0 then. The steady
    // clock keeps the seconds right when the system time is changed during a run.
    const auto vergangen = a.bau.satz_lauf ? std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - a.bau.satz_lauf->beginn)
                                       : std::chrono::seconds(0);
    teile.push_back(lauf_anzeige(a.bau.satz_lauf, "Setze", vergangen, a.bau.animationstakt_zaehler));
  } else if (!a.bau.satz_meldung.empty()) {
    teile.push_back(klein(a.bau.satz_meldung, f.text));
  }
  // Hints and files are listed whatever the run state, so those held in a.bau also stand below a
  // running progress line.
  for (const auto& h : a.bau.satz_hinweise) teile.push_back(klein(h, f.warnung));
  for (const auto& d : a.bau.satz_dateien)
    teile.push_back(dateieintrag(relativ_zu(d.pfad, a.bau.satz_ordner),
                                 dateigroesse(d.groesse), d.pfad));
  return bau_karte(spalte(std::move(teile)).abstand(6));
}

// Only the line with the cover dimensions depends on the page count; the other rows show the
// portal's own data, including the source of its rules.
El portal_karte(const kern::Portal& p, Seitenzahl seiten) {
  const auto& f = aktuelle_farben();
  return bau_karte(spalte({
                              text(p.name).groesse(14).zeilenhoehe(1.3f).sans().halbfett().farbe(f.text),
                              klein(p.beschreibung, f.text_leise, 12),
                              klein(fmt::format("Druck {:.0f} × {:.0f} mm · Cover E-Book {} × {} px", p.druck_format_mm.first,
                                                p.druck_format_mm.second, p.cover_ebook_px.first, p.cover_ebook_px.second),
                                    f.akzent),
                              klein(umschlag_masse(p, seiten), f.text),
                              klein(fmt::format("Quelle: {} · Stand {}", p.quelle, p.stand), f.text_leise, 10),
                          })
                       .abstand(5));
}

El portalreihe(const Anwendung& a) {
  // Fetched once, so all portals are compared for the same page count.
  const Seitenzahl seiten = satzseiten(a);
  std::vector<El> karten;
  for (const auto& p : a.cover.portalregeln.portale) karten.push_back(portal_karte(p, seiten));
  return zeile(std::move(karten)).abstand(14);
}

El skript_karte(const Anwendung& a) {
  const auto& f = aktuelle_farben();
  // One button slot serves both states: cancelling while a command runs, otherwise writing the
  // portal rules to a file.
  const bool laeuft = a.bau.laufender_befehl.has_value();
  El knopf_el = laeuft ? knopf(text("Abbrechen").groesse(12).zeilenhoehe(1.3f))
                             .innenabstand(Innenabstand(6, 14))
                             .optik(optik_knopf)
                             .bei_druck(n::BauenAbbrechen{})
                       : knopf(text("Anlegen der Portalregeln als Datei").groesse(11).zeilenhoehe(1.3f))
                             .innenabstand(Innenabstand(4, 10))
                             .optik(optik_knopf)
                             .bei_druck(n::PortalregelnSchreiben{});
  std::vector<El> teile;
  teile.push_back(mittig(zeile({ueberschrift("Bauskripte des Bandes (optional, eigene Programme)"), platz_fuellen(), std::move(knopf_el)})));
  if (laeuft) {
    // The elapsed time is taken from the system clock because bau_start is kept in it, so it
    // follows a change of the system time. Without a start time it is 0.
    const auto vergangen = a.bau.bau_start ? std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now() - *a.bau.bau_start)
                                       : std::chrono::seconds(0);
    teile.push_back(lauf_anzeige(std::nullopt, "Skript läuft (Ausgabe unten)", vergangen, a.bau.animationstakt_zaehler));
  }
  if (a.bau.projektbefehle.empty())
    teile.push_back(klein("Keine Bauskripte im Bandordner gefunden. Das ist in Ordnung: „Buch setzen“ oben braucht keine. Skripte "
                          "(build.sh, alle.py, build.py, scripts/build_book.py) oder eigene Befehle in .zandorel/bauen.json "
                          "werden sonst hier angeboten.",
                          f.warnung, 12));
  for (std::size_t i = 0; i < a.bau.projektbefehle.size(); ++i) {
    const BauBefehl& b = a.bau.projektbefehle[i];
    El k = knopf(text(b.name).groesse(12).zeilenhoehe(1.3f)).breite(fest(240)).innenabstand(Innenabstand(6, 14));
    // The first command in the list is the one highlighted as the usual choice.
    k = i == 0 ? std::move(k).optik(optik_knopf_primaer) : std::move(k).optik(optik_knopf);
    // The message carries the position in projektbefehle, not the command, so the list must keep
    // its order between this view and the press. While a command runs no entry gets an action, and
    // a second one cannot be started from here.
    if (!laeuft) k = std::move(k).bei_druck(n::BauBefehlStarten{i});
    teile.push_back(mittig(zeile({std::move(k), klein(befehlszeile(b) + "   in " + b.ordner.string(), f.text_leise, 10)}).abstand(10)));
  }
  return bau_karte(spalte(std::move(teile)).abstand(6));
}

El typst_zeile(const Anwendung& a) {
  // selbsttest has three states: no result, passed and failed. Only a failure returns the error
  // line; a missing result is shown like a passed one.
  const auto& selbsttest = a.einstellungen.werkzeugstand.selbsttest;
  if (selbsttest && !*selbsttest)
    return pruef_zeile("typst", false, fmt::format("eingebauter Satz meldet einen Fehler: {}", selbsttest->error()));
  std::string zusatz;
  // A separately installed program adds a remark and nothing more; its absence does not lower the
  // mark, because typesetting is built in.
  for (const auto& b : a.einstellungen.werkzeugbefunde)
    if (b.name == "typst" && b.gefunden) zusatz = fmt::format(" · zusätzlich Programm: {}", b.text);
  return pruef_zeile("typst", true, "eingebaut (Satz der Zandorel)" + zusatz);
}

El voraussetzungen(const Anwendung& a) {
  std::vector<El> teile;
  teile.push_back(ueberschrift("Voraussetzungen der Bauskripte (nur für Skripte nötig, nicht fürs Setzen)"));
  for (const char* name : {"python3", "typst", "pandoc"}) {
    if (std::string_view(name) == "typst") {
      teile.push_back(typst_zeile(a));
      continue;
    }
    // A program without an entry in the findings is shown like one that was not found. typst does
    // not get here, since its built-in version decides its row.
    const auto b = std::ranges::find(a.einstellungen.werkzeugbefunde, std::string(name), &Werkzeugbefund::name);
    if (b != a.einstellungen.werkzeugbefunde.end())
      teile.push_back(pruef_zeile(name, b->gefunden, b->text));
    else
      teile.push_back(pruef_zeile(name, false, "nicht gefunden"));
  }
  return bau_karte(spalte(std::move(teile)).abstand(4));
}

// The order of the tests matters: a running command hides the result of the run before it, and a
// result is judged by its code only if it has one. Code 0 is success, code 3 reads "beendet mit
// Fehlercode 3", and a result without a code is shown as a warning, not as an error.
std::pair<std::string, Farbe> skriptstand(const Anwendung& a) {
  const auto& f = aktuelle_farben();
  if (a.bau.laufender_befehl) return {"läuft …", f.warnung};
  if (!a.bau.bau_ergebnis) return {"noch kein Lauf", f.text_leise};
  const std::optional<std::int32_t> code = a.bau.bau_ergebnis->code;
  if (!code) return {"abgebrochen oder nicht gestartet", f.warnung};
  if (*code == 0) return {"erfolgreich beendet", f.erfolg};
  return {fmt::format("beendet mit Fehlercode {}", *code), f.gefahr};
}

// Limits the rows built for a view; the log in a.bau is not shortened by it.
constexpr std::size_t gezeigte_zeilen = 400;

El ausgabe_karte(const Anwendung& a) {
  auto [stand, farbe] = skriptstand(a);
  std::vector<El> zeilen;
  // The comparison guards the unsigned subtraction, which would wrap for a short log. A log of
  // 1000 lines starts at 600 and shows the last 400; one of 250 lines starts at 0.
  const std::size_t ab = a.bau.bau_protokoll.size() > gezeigte_zeilen ? a.bau.bau_protokoll.size() - gezeigte_zeilen : 0;
  for (std::size_t i = ab; i < a.bau.bau_protokoll.size(); ++i)
    zeilen.push_back(text(a.bau.bau_protokoll[i]).groesse(11).zeilenhoehe(1.3f).mono().farbe(aktuelle_farben().text));
  // The fixed height makes long output scroll inside the card instead of stretching the page.
  El rolle = rollbereich(spalte(std::move(zeilen)).abstand(0).breite(fuellen()))
                 .hoehe(fest(260))
                 .balken(10, 0, 10)
                 .am_ende_verankert();
  El feld = behaelter(std::move(rolle)).breite(fuellen()).innenabstand(8).optik(optik_eingelassen);
  return bau_karte(spalte({mittig(zeile({ueberschrift("Ausgabe"), platz_fuellen(), klein(stand, farbe)})), std::move(feld)}).abstand(6));
}

// A path ending in a slash has an empty file name, and on Linux a name may hold bytes that are not
// UTF-8. Both give "?" as the label, while the button still gets the unchanged path.
std::string dateiname(const fs::path& pfad) {
  const std::string name = pfad.filename().string();
  if (name.empty() || !kern::ist_gueltiges_utf8(name)) return "?";
  return name;
}

El erzeugte_karte(const Anwendung& a) {
  std::vector<El> teile;
  teile.push_back(ueberschrift("Erzeugte Dateien"));
  if (a.bau.bau_ausgaben.empty())
    teile.push_back(klein("Nach einem Lauf erscheinen hier die neuen Dateien aus out/.", aktuelle_farben().text_leise));
  // Sizes count in units of 1048576 bytes with one decimal, so 1572864 bytes are 1.5 MB. Only the
  // file name is shown: equal names from different folders look alike but open their own paths.
  for (const auto& d : a.bau.bau_ausgaben)
    teile.push_back(dateieintrag(dateiname(d.pfad), fmt::format("{} MB", kern::dezimal(static_cast<float>(d.groesse) / 1048576.0f, 1)), d.pfad));
  return bau_karte(spalte(std::move(teile)).abstand(3));
}

// Sums over all chapters of the book, counted anew whenever the card is built.
struct Vorpruefung {
  std::size_t lange_zeilen = 0;
  std::size_t ohne_ziel = 0;
  std::size_t kapitel = 0;
};

Vorpruefung vorpruefung(const Anwendung& a) {
  Vorpruefung v;
  std::set<std::string_view> ids;
  // All ids are gathered before a reference is checked, because a chapter may refer to one that
  // comes later. The set holds views into the chapters' own strings, which is enough as the book
  // does not change during this function.
  for (const auto& t : a.band.offenes_buch.teile)
    for (const auto& k : t.kapitel) ids.insert(k.id);
  for (const auto& t : a.band.offenes_buch.teile)
    for (const auto& k : t.kapitel) {
      // The limit is passed along because the number of long lines depends on it. Whether a target
      // exists depends on the whole book and not on one chapter, so that is decided here and not
      // in the chapter's numbers.
      const Pruefzahl& z = a.pruefzahlen_cache.zahlen(k, a.stil.code_grenze);
      v.lange_zeilen += z.lange_zeilen;
      v.ohne_ziel += static_cast<std::size_t>(std::ranges::count_if(z.verweise, [&](const std::string& ziel) { return !ids.contains(ziel); }));
      ++v.kapitel;
    }
  return v;
}

El isbn_zeile(const Anwendung& a) {
  const auto& m = a.band.offenes_buch.metadaten;
  // A missing ISBN and one made only of spaces both become the empty string and read "nicht
  // vergeben".
  const std::string isbn = m.isbn_print ? std::string(kern::trimmen(*m.isbn_print)) : std::string();
  // Emptiness is tested first, so the check gets only real input. The ISBN alone sets the row's
  // mark; the author is just displayed.
  const bool gueltig = !isbn.empty() && satz::isbn_pruefen(isbn).has_value();
  const std::string anzeige = isbn.empty() ? "nicht vergeben" : gueltig ? isbn : fmt::format("{} (keine gültige ISBN-13)", isbn);
  El verweis = knopf(text("Buchdaten bearbeiten …").groesse(11).zeilenhoehe(1.3f))
                   .innenabstand(Innenabstand(2, 8))
                   .optik(optik_verweis)
                   .bei_druck(n::BuchdatenDialog{});
  return mittig(zeile({pruef_zeile("ISBN und Metadaten", gueltig, fmt::format("Print-ISBN {} · Autor {}", anzeige, m.autor)),
                       std::move(verweis)})
                    .abstand(12));
}

El vorpruefung_karte(const Anwendung& a) {
  // Called once, as it walks the whole book; its numbers serve three of the rows below.
  const Vorpruefung v = vorpruefung(a);
  const auto grenze = a.stil.code_grenze;
  // The row's mark stands for the good state, so the unsaved flag is negated.
  const bool gespeichert = !ungespeichert(a);
  return bau_karte(spalte({
                              ueberschrift("Vorprüfung vor dem Satz"),
                              pruef_zeile("Codezeilen-Länge", v.lange_zeilen == 0,
                                          v.lange_zeilen == 0 ? fmt::format("alle ≤ {} Zeichen", grenze)
                                                              : fmt::format("{} {} länger als {} Zeichen (Prüfen → Druckregeln)",
                                                                            v.lange_zeilen, v.lange_zeilen == 1 ? "Zeile" : "Zeilen", grenze)),
                              pruef_zeile("Querverweise", v.ohne_ziel == 0,
                                          v.ohne_ziel == 0 ? std::string("alle @kap:-Ziele vorhanden")
                                                           : fmt::format("{} Verweise ohne Ziel", v.ohne_ziel)),
                              pruef_zeile("Gliederung", true, fmt::format("{} Teile, {} Kapitel", a.band.offenes_buch.teile.size(), v.kapitel)),
                              isbn_zeile(a),
                              pruef_zeile("Ungespeicherte Änderungen", gespeichert,
                                          gespeichert ? "keine" : "ja – vor dem Bauen speichern (Strg+S)"),
                          })
                       .abstand(5));
}

}  // namespace

std::string umschlag_masse(const kern::Portal& p, Seitenzahl seiten) {
  const float ruecken = static_cast<float>(seiten.seiten) * p.ruecken_mm_pro_seite;
  // Back, spine and front lie side by side, with bleed at both outer edges. For 200 pages of 0.05
  // mm, a 120 × 190 mm page and 3 mm bleed, the spine is 10 mm, the width 240 + 10 + 6 = 256 mm
  // and the height 190 + 6 = 196 mm.
  const float breite = 2 * p.druck_format_mm.first + ruecken + 2 * p.beschnitt_mm;
  const float hoehe = p.druck_format_mm.second + 2 * p.beschnitt_mm;
  // An estimated page count is marked as such, since spine and width inherit its error; the height
  // does not depend on it.
  const std::string anzahl =
      seiten.geschaetzt ? fmt::format("≈ {} (geschätzt)", seiten_text(seiten.seiten)) : seiten_text(seiten.seiten);
  return fmt::format("{} → Rücken {} mm, Umschlag {} × {} mm (Beschnitt {} mm)", anzahl,
                     kern::dezimal(ruecken, 1), kern::dezimal(breite, 1), kern::dezimal(hoehe, 1), kern::dezimal_kurz(p.beschnitt_mm));
}

El bauen_ansicht(const Anwendung& a) {
  // The cards run from typesetting and the portals through the optional scripts with their
  // requirements, output and files to the checks at the end.
  El inhalt = spalte({titelblock(), setzen_karte(a), portalreihe(a), skript_karte(a), voraussetzungen(a), ausgabe_karte(a),
                      erzeugte_karte(a), vorpruefung_karte(a)})
                  .abstand(12)
                  .breite(fuellen())
                  .max_breite(1000);
  // The width limit sits on the column inside the scroll area, so the background still fills the
  // whole page on a wide window.
  return behaelter(rollbereich(std::move(inhalt)).balken(10, 0, 10))
      .breite(fuellen())
      .hoehe(fuellen())
      .innenabstand(Innenabstand(20, 30))
      .optik(optik_hintergrund);
}

}  // namespace app
