/*
 * Sends a Welt to the typesetting service and turns the answer into a PDF, page images, values or
 * an error text. Every compile passes through kompilieren. Book, SVG cover and self-test then take
 * setzen_mit_diagnosen, which refuses a layout that did not settle; umschlag_kompilieren and
 * pandoc_typst_setzen read the Kompilat themselves and do not make that check. Failure has two
 * levels: no Kompilat at all, or a Kompilat whose erfolg is false and whose diagnostics become the
 * text.
 */
#include "satz/welt.hpp"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "plattform/typst_dienst/dienst.hpp"

namespace satz {

namespace {

using typst_dienst::Bahn;
using typst_dienst::Diagnose;
using typst_dienst::Kompilat;

// These limits cut lists of diagnostics, never the text of a single one. The preview has its own,
// smaller pair.
constexpr std::size_t HOECHSTENS_WARNUNGEN = 10;
constexpr std::size_t HOECHSTENS_FEHLER = 8;
constexpr std::size_t VORSCHAU_WARNUNGEN = 5;
constexpr std::size_t VORSCHAU_FEHLER = 6;

// The order holds a pointer to the Welt's virtual files, so the Welt must outlive the call; the
// callers' locals and temporaries do. abfrage stays empty except for umschlag_kompilieren, which
// passes its label.
std::expected<Kompilat, std::string> kompilieren(Bahn bahn, const Welt& welt, bool pdf, std::string abfrage = {}) {
  typst_dienst::Kompilierauftrag auftrag{welt.hauptquelle, welt.wurzel, &welt.virtuelle_dateien, pdf,
                                         std::move(abfrage)};
  return typst_dienst::kompilieren(typst_dienst::dienst(), bahn, auftrag);
}

std::vector<std::string> erste_texte(const std::vector<Diagnose>& diagnosen, std::size_t hoechstens) {
  std::vector<std::string> texte;
  // The smaller of both numbers is the bound: 12 diagnostics with a limit of 10 give 10 texts, 3
  // give 3, none gives an empty list.
  for (std::size_t i = 0; i < std::min(diagnosen.size(), hoechstens); ++i) {
    texte.push_back(typst_fehler_text(diagnosen[i]));
  }
  return texte;
}

std::string fehlertext(const std::vector<Diagnose>& fehler, std::size_t hoechstens) {
  auto texte = erste_texte(fehler, hoechstens);
  // A compile can fail without naming an error; the fixed sentence keeps the message from being
  // empty and guards front() below.
  if (texte.empty()) return "Der Satz ist fehlgeschlagen.";
  std::string text = texte.front();
  for (std::size_t i = 1; i < texte.size(); ++i) text += "\n" + texte[i];
  return text;
}

// Repeating the layout until page references settle is the engine's work; its report that they
// did not settle becomes an error, even when the compile failed as well.
std::optional<std::string> nicht_stabil(const std::vector<Diagnose>& warnungen) {
  for (const auto& w : warnungen) {
    // The report is known only by these phrases in its message, so a new wording in the engine has
    // to be followed here. The first warning that matches is the one quoted.
    if (w.nachricht.find("converge") != std::string::npos || w.nachricht.find("did not stabilize") != std::string::npos) {
      return fmt::format(
          "Der Satz wurde nicht stabil, die Seitenzahlen im Inhaltsverzeichnis wären nicht verlässlich: {}",
          typst_fehler_text(w));
    }
  }
  return std::nullopt;
}

std::expected<PdfErgebnis, Satzfehler> setzen_mit_diagnosen(Bahn bahn, const Welt& welt) {
  auto kompilat = kompilieren(bahn, welt, true);
  // Without an answer from the service there are no diagnostics, so the list stays empty and only
  // the text tells what happened.
  if (!kompilat) return std::unexpected(Satzfehler{kompilat.error(), {}});
  // Has to stay ahead of the erfolg check, or a compile that failed and also did not settle would
  // report only its errors. The list is left empty here too, so a caller gets no line to map back.
  if (auto fehler = nicht_stabil(kompilat->warnungen)) return std::unexpected(Satzfehler{*fehler, {}});
  if (!kompilat->erfolg) {
    // Keeps the copied range inside the list and equal to the text: 12 errors give 8 in both, 3
    // errors give 3 in both.
    const std::size_t n = std::min(kompilat->fehler.size(), HOECHSTENS_FEHLER);
    return std::unexpected(Satzfehler{fehlertext(kompilat->fehler, HOECHSTENS_FEHLER),
                                      {kompilat->fehler.begin(), kompilat->fehler.begin() + static_cast<std::ptrdiff_t>(n)}});
  }
  return PdfErgebnis{std::move(kompilat->pdf), erste_texte(kompilat->warnungen, HOECHSTENS_WARNUNGEN),
                     kompilat->seiten};
}

// For callers that only show a message: the diagnostics are dropped and the text is kept.
std::expected<PdfErgebnis, std::string> setzen(Bahn bahn, const Welt& welt) {
  auto ergebnis = setzen_mit_diagnosen(bahn, welt);
  if (!ergebnis) return std::unexpected(std::move(ergebnis.error().text));
  return std::move(*ergebnis);
}

// Merges the dictionaries in their order, so a later one overwrites an earlier one: {"a": 2}
// followed by {"a": false} leaves a at 0. Values that are neither boolean nor number, such as
// strings or null, are passed over and leave no key behind.
void werte_uebernehmen(const std::vector<typst_dienst::Json>& woerterbuecher, std::map<std::string, double>& werte) {
  for (const auto& eintraege : woerterbuecher) {
    for (const auto& [schluessel, wert] : eintraege.items()) {
      if (wert.is_boolean()) {
        werte[schluessel] = wert.get<bool>() ? 1.0 : 0.0;
      } else if (wert.is_number()) {
        werte[schluessel] = wert.get<double>();
      }
    }
  }
}

// front() needs at least one image; the caller therefore asks only when the compile reports more
// than zero pages.
std::expected<Seitenbild, std::string> erste_seite(const Bytes& pdf, float pixel_pro_punkt) {
  auto bilder = typst_dienst::seiten_rendern(pdf, 1, pixel_pro_punkt);
  if (!bilder) return std::unexpected(bilder.error());
  return std::move(bilder->front());
}

}  // namespace

// Inside the initialisers the names wurzel and dateien mean the parameters, not the members, so
// each argument is moved into its member.
Welt::Welt(std::string text, std::optional<std::filesystem::path> wurzel, std::map<std::string, Bytes> dateien)
    : hauptquelle(std::move(text)), wurzel(std::move(wurzel)), virtuelle_dateien(std::move(dateien)) {}

std::string typst_fehler_text(const Diagnose& diagnose) {
  if (!diagnose.zeile) return diagnose.nachricht;
  return fmt::format("{} (Zeile {})", diagnose.nachricht, *diagnose.zeile);
}

std::expected<PdfErgebnis, std::string> typst_setzen(std::string text, std::optional<std::filesystem::path> wurzel,
                                                     std::map<std::string, Bytes> dateien) {
  return setzen(Bahn::Buch, Welt(std::move(text), std::move(wurzel), std::move(dateien)));
}

std::expected<PdfErgebnis, Satzfehler> buch_kompilieren(std::string text, std::optional<std::filesystem::path> wurzel,
                                                        std::map<std::string, Bytes> dateien) {
  return setzen_mit_diagnosen(Bahn::Buch, Welt(std::move(text), std::move(wurzel), std::move(dateien)));
}

std::expected<Bytes, std::string> cover_svg_pdf(Bytes svg, float breite_mm, float hoehe_mm) {
  // The page takes exactly the given size without a margin, so the picture spans the whole sheet;
  // 148 and 210.5 become "148mm" and "210.5mm".
  std::string text = fmt::format(
      "#set page(width: {}mm, height: {}mm, margin: 0pt)\n#image(\"cover.svg\", width: 100%, height: 100%)\n",
      breite_mm, hoehe_mm);
  std::map<std::string, Bytes> dateien;
  // The key must equal the name in the #image call above. There is no root folder in this compile,
  // so the picture can come only from this map.
  dateien.emplace("cover.svg", std::move(svg));
  auto ergebnis = setzen(Bahn::Umschlag, Welt(std::move(text), std::nullopt, std::move(dateien)));
  if (!ergebnis) return std::unexpected(ergebnis.error());
  return std::move(ergebnis->pdf);
}

std::expected<Umschlaglauf, std::string> umschlag_kompilieren(std::string text, std::map<std::string, Bytes> dateien,
                                                              const std::string& label, bool pdf_gewuenscht,
                                                              float pixel_pro_punkt, bool bild_gewuenscht) {
  Welt welt(std::move(text), std::nullopt, std::move(dateien));
  // The first page's image is drawn from the PDF, so an image needs one too.
  auto kompilat = kompilieren(Bahn::Umschlag, welt, pdf_gewuenscht || bild_gewuenscht, label);
  if (!kompilat) return std::unexpected(kompilat.error());
  if (!kompilat->erfolg) return std::unexpected(fehlertext(kompilat->fehler, HOECHSTENS_FEHLER));
  Umschlaglauf lauf;
  // Warnings are passed on as they are, including one about a layout that did not settle.
  lauf.warnungen = erste_texte(kompilat->warnungen, HOECHSTENS_WARNUNGEN);
  werte_uebernehmen(kompilat->werte, lauf.werte);
  // A compile without pages leaves bild empty and still counts as a success.
  if (bild_gewuenscht && kompilat->seiten > 0) {
    auto bild = erste_seite(kompilat->pdf, pixel_pro_punkt);
    if (!bild) return std::unexpected(bild.error());
    lauf.bild = std::move(*bild);
  }
  // Moved only now, because erste_seite reads the same bytes. When just the image was wanted, a
  // PDF was made all the same, but lauf.pdf stays empty.
  if (pdf_gewuenscht) lauf.pdf = std::move(kompilat->pdf);
  return lauf;
}

// Sets a tiny page with a heading and raw text on a lane of its own, which exercises the service
// from request to PDF. The result is a line for display, not the PDF.
std::expected<std::string, std::string> satz_selbsttest() {
  std::string text = "#set page(width: 80mm, height: 40mm)\n= Test\nSatztest `code` und Text.\n";
  auto ergebnis = setzen(Bahn::Probe, Welt(std::move(text), std::nullopt, {}));
  if (!ergebnis) return std::unexpected(ergebnis.error());
  const Bytes& pdf = ergebnis->pdf;
  // The size is tested first because the comparison reads four bytes; a shorter result would be
  // read past its end.
  if (pdf.size() <= 3 || !std::equal(pdf.begin(), pdf.begin() + 4, "%PDF")) {
    return std::unexpected("kein gültiges PDF erzeugt");
  }
  return fmt::format("{} Seite, {} Bytes PDF", ergebnis->seiten, pdf.size());
}

std::expected<Seitenvorschau, std::string> pandoc_typst_setzen(std::string text,
                                                               std::optional<std::filesystem::path> wurzel,
                                                               std::map<std::string, Bytes> dateien,
                                                               std::uint32_t seitengrenze, float pixel_pro_punkt) {
  Welt welt(std::move(text), std::move(wurzel), std::move(dateien));
  auto kompilat = kompilieren(Bahn::Vorschau, welt, true);
  if (!kompilat) return std::unexpected(kompilat.error());
  if (!kompilat->erfolg) return std::unexpected(fehlertext(kompilat->fehler, VORSCHAU_FEHLER));
  auto bilder = typst_dienst::seiten_rendern(kompilat->pdf, seitengrenze, pixel_pro_punkt);
  if (!bilder) return std::unexpected(bilder.error());
  // seiten is the page count of the whole compile, while bilder comes from a rendering bounded by
  // seitengrenze, so the two may differ.
  return Seitenvorschau{std::move(*bilder), kompilat->seiten, erste_texte(kompilat->warnungen, VORSCHAU_WARNUNGEN)};
}

}  // namespace satz
