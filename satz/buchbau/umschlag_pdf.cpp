/*
 * Builds the cover PDF of one portal and puts it at the target path. umschlag_pdf reads the back
 * text, works out the sheet size from the page count, lets umschlag_setzen produce the PDF bytes
 * and passes them to pdf_ablegen. From there the bytes either go straight to the target or take a
 * detour through a raw file and Ghostscript, and a failed conversion falls back to the direct
 * write. The same geometry serves the typesetting and the page boxes, so both must come from one
 * druck_geometrie call.
 */
#include "satz/buchbau/umschlag_pdf.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "kern/cover/daten.hpp"
#include "kern/io/atomar.hpp"
#include "kern/io/datei.hpp"
#include "kern/io/prozess.hpp"
#include "kern/text/ascii.hpp"
#include "kern/text/unicode.hpp"
#include "satz/buchbau/banddaten.hpp"
#include "plattform/typst_dienst/seitenbilder.hpp"

namespace satz {
namespace fs = std::filesystem;

namespace {

// The rounding happens in double and only the result is narrowed to float, so the product of page
// count and paper thickness is not rounded twice on the way.
float hundertstel(double mm) { return float(std::round(mm * 100.0) / 100.0); }

// One filled part of the four is enough; a back with only a headline or only a box counts as
// having text.
bool hat_rueckentext(const Klappentext& k) {
  return !k.schlagzeile.empty() || !k.absaetze.empty() || !k.kaesten.empty() || !k.infobloecke.empty();
}

std::expected<Klappentext, std::string> klappentext_laden(const fs::path& band_ordner) {
  auto text = kern::textdatei_lesen(band_ordner / "klappentext.md");
  if (!text)
    return std::unexpected(
        fmt::format("klappentext.md fehlt in {} – er liefert den Text der Umschlag-Rückseite", band_ordner.string()));
  Klappentext k = klappentext_lesen(*text);
  // A file that exists but yields none of the four parts is refused as empty, so no cover is set
  // with a bare back.
  if (!hat_rueckentext(k))
    return std::unexpected(
        fmt::format("{}/klappentext.md ist leer – er liefert den Text der Umschlag-Rückseite", band_ordner.string()));
  return k;
}

bool ist_tolino(std::string_view name) { return kern::ascii_gleich(name, "tolino"); }

// Adds at most one warning and never stops the build. Other portals, and covers that want no
// barcode, get none.
void barcode_warnungen(const DruckPortal& portal, const kern::CoverDaten& daten, const std::optional<std::string>& isbn,
                       std::vector<std::string>& warnungen) {
  if (!ist_tolino(portal.name) || !daten.barcode) return;
  // Trimming comes first so that an ISBN made of blanks counts as missing and not as invalid.
  const std::string_view geschnitten = isbn ? kern::trimmen(*isbn) : std::string_view{};
  if (geschnitten.empty()) {
    warnungen.emplace_back(
        "Keine ISBN in den Buchdaten: Es bleibt ein weißes Feld für den Barcode aus dem Tolino-Dashboard.");
  } else if (!isbn_pruefen(geschnitten)) {
    warnungen.push_back(fmt::format(
        "„{}“ ist keine gültige ISBN-13 (Prüfziffer?): Es bleibt ein weißes Feld für den Barcode.", geschnitten));
  }
}

// A view of the bytes without a copy; it is valid only as long as the PDF it points into.
std::string_view als_text(const Bytes& pdf) { return {reinterpret_cast<const char*>(pdf.data()), pdf.size()}; }

std::expected<void, std::string> schreiben(const fs::path& pfad, const Bytes& pdf) {
  return kern::atomar_schreiben(pfad, als_text(pdf));
}

// Ghostscript reads "%" in an output name as a page-number pattern.
std::string prozent_verdoppelt(const std::string& pfad) {
  std::string aus;
  for (char c : pfad) {
    aus += c;
    // "a%d.pdf" becomes "a%%d.pdf", which Ghostscript turns back into the single percent sign of
    // the real name.
    if (c == '%') aus += '%';
  }
  return aus;
}

// The print shop trims at the TrimBox; the bleed around it is the BleedBox, here the whole page.
std::string rahmen_pdfmark(const Umschlaggeometrie& g) {
  // An inch is 25.4 mm or 72 pt, so a bleed of 3 mm becomes 8.504 pt.
  const auto pt = [](double mm) { return mm * 72.0 / 25.4; };
  const double breite = pt(g.gesamt_breite), hoehe = pt(g.gesamt_hoehe), rand = pt(g.beschnitt);
  // BeginPage runs at the start of a page with the page count on the stack, which pop discards
  // before the boxes are set. For a sheet of 315.75 × 216 mm with 3 mm bleed the TrimBox is 8.504
  // 8.504 886.535 603.780. The doubled braces are fmt's escape for single ones.
  return fmt::format("<< /BeginPage {{ pop [ /TrimBox [{:.3f} {:.3f} {:.3f} {:.3f}] /BleedBox [0 0 {:.3f} {:.3f}] /PAGE pdfmark }} bind >> setpagedevice",
                     rand, rand, breite - rand, hoehe - rand, breite, hoehe);
}

// A run only counts when it exited with 0 and left a one-page PDF. Ghostscript writes under the
// temporary name beside the target, which takes the target's name only then: a run that is
// killed or fails leaves the last build's file whole.
bool cmyk_umwandeln(const fs::path& gs, const fs::path& roh, const fs::path& ziel, const Umschlaggeometrie& g) {
  const fs::path temporaer = kern::temporaere_datei(ziel);
  // The order of the arguments matters: -c runs the PostScript that installs the page boxes, and
  // -f ends it and names the input, so the boxes are in place before the first page is read.
  kern::Befehl befehl{gs,
                      {"-sDEVICE=pdfwrite", "-dCompatibilityLevel=1.4", "-sColorConversionStrategy=CMYK",
                       "-dProcessColorModel=/DeviceCMYK", "-dNOPAUSE", "-dQUIET", "-dBATCH",
                       "-sOutputFile=" + prozent_verdoppelt(temporaer.string()), "-c", rahmen_pdfmark(g), "-f", roh.string()},
                      std::nullopt, {}, std::nullopt};
  std::error_code fehler;
  // A leftover under the temporary name must go first, or it could be taken for the output of this
  // run.
  fs::remove(temporaer, fehler);
  auto lauf = kern::ausfuehren(befehl, ghostscript_zeitlimit);
  auto ergebnis = lauf && lauf->erfolg() ? kern::datei_lesen(temporaer) : std::unexpected(std::string());
  const auto* anfang = ergebnis ? reinterpret_cast<const std::uint8_t*>(ergebnis->data()) : nullptr;
  // The chain stops at the first failed test, so the size is read only from a result that exists
  // and the rename, coming last, touches the target only after the page count was found to be one.
  const bool ganz = ergebnis && typst_dienst::pdf_seitenzahl({anfang, ergebnis->size()}) == 1u &&
                    ::rename(temporaer.c_str(), ziel.c_str()) == 0;
  if (!ganz) fs::remove(temporaer, fehler);
  return ganz;
}

// Success means that a PDF is at the target, converted or not. Only a failed write is an error; a
// missing Ghostscript or a failed conversion is not.
std::expected<void, std::string> pdf_ablegen(const Bytes& pdf, const fs::path& ziel, const Umschlaggeometrie& g) {
  const auto gs = programm_suchen({"gs", "gswin64c"});
  if (!gs) {
    if (auto ok = schreiben(ziel, pdf); !ok) return std::unexpected(fmt::format("{}: {}", ziel.string(), ok.error()));
    return {};
  }
  std::error_code fehler;
  // An absolute input name cannot begin with a dash and be read as an option. When it cannot be
  // formed, the target is used as given.
  const fs::path absolut = fs::absolute(ziel, fehler);
  const fs::path roh = roh_pfad(fehler ? ziel : absolut);
  if (auto ok = schreiben(roh, pdf); !ok) return std::unexpected(ok.error());
  const bool umgewandelt = cmyk_umwandeln(*gs, roh, ziel, g);
  // The raw file is removed after either outcome, before the fallback, which writes from the bytes
  // still in memory.
  fs::remove(roh, fehler);
  if (!umgewandelt) return schreiben(ziel, pdf);
  return {};
}

}  // namespace

// Example: 148 × 210 mm, 3 mm bleed and 250 pages of 0.055 mm give a spine of 13.75 mm and a sheet
// of 315.75 × 216 mm. The spine is rounded before it enters the total width, so the parts add up
// to the sheet.
Umschlaggeometrie druck_geometrie(std::array<float, 2> format_mm, float papier_mm, float beschnitt_mm,
                                  std::uint64_t seiten) {
  Umschlaggeometrie g;
  g.breite = format_mm[0];
  g.hoehe = format_mm[1];
  g.beschnitt = beschnitt_mm;
  g.ruecken_breite = hundertstel(double(seiten) * double(papier_mm));
  g.gesamt_breite = hundertstel(2.0 * g.breite + 2.0 * g.beschnitt + g.ruecken_breite);
  g.gesamt_hoehe = hundertstel(double(g.hoehe) + 2.0 * g.beschnitt);
  return g;
}

// The order of PATH outranks the order of the names: with "gswin64c" in the first folder and "gs"
// in the second, "gswin64c" is returned. Hence each inner search gets a single folder.
std::optional<fs::path> programm_suchen(const std::vector<std::string_view>& namen) {
  for (const auto& ordner : kern::suchpfad()) {
    for (const auto name : namen) {
      if (auto pfad = kern::programm_suchen(name, {ordner})) return pfad;
    }
  }
  return std::nullopt;
}

// Only the last extension is replaced: "band.1.pdf" becomes "band.1.roh.pdf", and a name without
// one gets it appended.
fs::path roh_pfad(const fs::path& ziel) {
  fs::path roh = ziel;
  return roh.replace_extension("roh.pdf");
}

// The back text is loaded first, so a volume without it fails before any typesetting. Every
// failure returns a message, and the target is not touched until the last step.
std::expected<Umschlagsatz, std::string> umschlag_pdf(const Profil& profil, const Band& band, const fs::path& band_ordner,
                                                      const DruckPortal& portal, std::uint64_t seiten,
                                                      const fs::path& ziel, const std::optional<std::string>& isbn) {
  auto klappentext = klappentext_laden(band_ordner);
  if (!klappentext) return std::unexpected(klappentext.error());
  const kern::CoverDaten daten = umschlagdaten(banddaten(profil, band, band_ordner), band_ordner);
  const auto geometrie = druck_geometrie(profil.format_mm, portal.ruecken_mm_pro_seite, portal.beschnitt_mm, seiten);
  const Rueckentext ruecken = rueckentext(profil, band);
  // The values go in by position, and three neighbouring strings (author, spine title, volume)
  // would swap without a compile error if the order of the fields changed.
  const Umschlagangaben angaben{seiten, ruecken.autor, ruecken.titel, ruecken.band, portal.name, isbn};
  const auto teile = umschlag_svg(daten, band_ordner, geometrie, *klappentext, angaben);
  // Asks for the PDF and no picture, so the pixel width of 0 has no use.
  auto satz = umschlag_setzen(teile, true, false, 0);
  if (!satz) return std::unexpected(satz.error());
  // These warnings join those of the result, so they can only be added once the typesetting has
  // succeeded.
  barcode_warnungen(portal, daten, isbn, satz->warnungen);
  if (!satz->pdf) return std::unexpected("kein PDF erzeugt");
  if (auto ok = pdf_ablegen(*satz->pdf, ziel, geometrie); !ok) return std::unexpected(ok.error());
  satz->pdf.reset();
  satz->bild.reset();
  return satz;
}

}  // namespace satz
