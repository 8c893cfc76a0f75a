/*
 * Runs the whole book build as a fixed chain of steps in which each failure ends the run with its
 * message. Bau keeps the state the steps share: the sources read at the start, the cover chosen
 * for the print, the paths of the finished PDFs and EPUB, and the result with files and warnings.
 * Later steps read what earlier ones stored there, so their order matters. The free functions at
 * the end decide which cover files may be read, where the output goes and how a written file is
 * recorded.
 */
#include "satz/buchbau/setzen.hpp"

#include <algorithm>
#include <future>

#include <fmt/format.h>

#include "kern/io/datei.hpp"
#include "kern/io/fehler.hpp"
#include "kern/text/unicode.hpp"
#include "satz/buchbau/abbildungsort.hpp"
#include "satz/buchbau/ausgabedatei.hpp"
#include "satz/buchbau/css/buch_css.hpp"
#include "satz/buchbau/epub/epub_schreiben.hpp"
#include "satz/buchbau/pakete/umschlag_schritt.hpp"
#include "satz/buchbau/pakete/verlagsordner.hpp"
#include "satz/buchbau/pdf/abbildungen.hpp"
#include "satz/buchbau/pdf/buch_typst.hpp"
#include "satz/buchbau/satzfehler.hpp"
#include "satz/buchbau/quellen.hpp"
#include "satz/welt.hpp"

namespace satz {

namespace fs = std::filesystem;

namespace {

using Schritt = std::expected<void, std::string>;

// The error_code overload makes a missing or unreadable path count as "no folder" instead of
// throwing.
bool ist_ordner(const fs::path& pfad) {
  std::error_code fehler;
  return fs::is_directory(pfad, fehler);
}

// The short name becomes part of every output's file name; one that is no name of its own
// would write outside the output folder or into a name the build does not own.
bool gueltiger_kurzname(std::string_view kurzname) {
  return kurzname != "." && kurzname != ".." && kurzname.find('/') == std::string_view::npos &&
         kurzname.find('\0') == std::string_view::npos;
}

std::string_view als_text(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// One of the two print runs; name goes into the PDF's file name and into messages, schritt is the
// progress text.
struct Druckvariante {
  bool grau;
  std::string_view name;
  std::string_view schritt;
};

class Bau {
 public:
  // Keeps references to both arguments, so they must outlive the object.
  Bau(const Satzauftrag& auftrag, const SatzFortschritt& fortschritt)
      : a_(auftrag), fortschritt_(fortschritt), aus_(ausgabeordner(auftrag.profil, auftrag.reihenordner)) {}

  // Runs once per object, because the result is moved out at the end. The cover choice comes
  // before the colour print and the EPUB, which use it; the publisher folders come last, because
  // they need both PDFs, the EPUB and the greyscale page count.
  std::expected<SatzErgebnis, std::string> setzen() {
    const std::string& k = a_.band.kurzname;
    if (!ist_ordner(a_.bandordner))
      return std::unexpected(fmt::format("Das Verzeichnis „{}“ existiert noch nicht.", a_.bandordner.string()));
    if (!gueltiger_kurzname(k))
      return std::unexpected(fmt::format("Der Kurzname „{}“ in buchbau.yaml ist kein gültiger Dateiname.", k));
    std::error_code fehler;
    fs::create_directories(aus_, fehler);
    if (fehler) return std::unexpected(fmt::format("{}: {}", aus_.string(), kern::systemfehler_text(fehler)));

    fortschritt_("Texte lesen und übersetzen");
    quellen_ = quellen_lesen(a_.bandordner, a_.profil, e_.hinweise);
    if (quellen_.empty())
      return std::unexpected(fmt::format("Keine Markdown-Quelldateien in „{}“ gefunden.", a_.bandordner.string()));
    // The sections need the highlighter, which runs in a process of its own: they are written
    // while the engine typesets the print, and only the EPUB waits for them.
    abschnitte_ = std::async(std::launch::async, abschnitte_html, std::span<const Quelldatei>(quellen_));
    if (auto s = gesamttext(); !s) return std::unexpected(s.error());
    if (auto s = druckcover_waehlen(); !s) return std::unexpected(s.error());
    if (auto s = drucken({false, "print-farbe", "Druck-PDF in Farbe setzen"}); !s) return std::unexpected(s.error());
    if (auto s = drucken({true, "print-sw", "Druck-PDF in Graustufen setzen"}); !s) return std::unexpected(s.error());
    if (auto s = ebook(); !s) return std::unexpected(s.error());
    if (auto s = verlagsordner(); !s) return std::unexpected(s.error());
    return std::move(e_);
  }

 private:
  fs::path ausgabe(std::string_view endung) const { return aus_ / (a_.band.kurzname + std::string(endung)); }

  // Records the file only after it was written, so a failed write leaves no entry.
  Schritt schreiben(const fs::path& pfad, std::string_view bytes) {
    if (auto s = ausgabe_schreiben(pfad, bytes); !s) return s;
    datei_eintragen(e_, pfad);
    return {};
  }

  Schritt gesamttext() {
    std::string text;
    for (std::size_t i = 0; i < quellen_.size(); ++i) {
      // The blank line keeps a chapter's last paragraph apart from the next chapter's first line,
      // even where a source does not end in a newline.
      if (i > 0) text += "\n\n";
      text += quellen_[i].text;
    }
    return schreiben(ausgabe("-gesamt.md"), text);
  }

  // A usable cover.png in the volume folder wins over the image from the cover designer. Having
  // neither is a warning, not an error, and druckcover_ then stays empty.
  Schritt druckcover_waehlen() {
    fs::path im_band = a_.bandordner / "cover.png";
    if (cover_einordnen(im_band, a_.bandordner, a_.reihenordner, e_.hinweise)) {
      druckcover_ = im_band;
    } else if (a_.cover_png) {
      fs::path pfad = ausgabe("-cover.png");
      if (auto s = ausgabe_schreiben(pfad, als_text(*a_.cover_png)); !s) return s;
      druckcover_ = pfad;
    } else {
      e_.hinweise.emplace_back(
          "Kein Cover gefunden (cover.png im Bandordner oder Bereich „Cover“) – PDF und EPUB ohne Titelbild.");
    }
    return {};
  }

  Schritt drucken(const Druckvariante& v) {
    // Called once per variant and outside the lambda, so a second typesetting pass does not repeat
    // its warnings. The greyscale print gets no cover.
    Satzdateien dateien = abbildungen_vorbereiten(quellen_, a_.bandordner, a_.reihenordner, v.grau,
                                                  v.grau ? std::nullopt : druckcover_, e_.hinweise);
    fortschritt_(v.schritt);
    std::optional<std::string> umschlag = v.grau ? std::nullopt : umschlag_im_satz(dateien);
    // One full pass: builds the Typst text with the given number of note pages and compiles it.
    // The Herkunft made with that text is what an error is traced through, so both must come from
    // the same pass.
    auto setzen = [&](std::size_t notizseiten, Satzdateien welt) -> std::expected<PdfErgebnis, std::string> {
      BuchTypst buch =
          buch_typst_mit_herkunft(a_.profil, a_.band.untertitel, quellen_, v.grau, umschlag, notizseiten, a_.satzstil);
      auto pdf = buch_kompilieren(std::move(buch.text), a_.bandordner, std::move(welt));
      if (!pdf) return std::unexpected(satzfehler_text(pdf.error(), buch.herkunft, v.name, e_.hinweise));
      return std::move(*pdf);
    };
    // Passes a copy, because a greyscale print may need the files again for the second pass.
    auto pdf = setzen(0, dateien);
    if (!pdf) return std::unexpected(pdf.error());
    // The page count is known only after typesetting, so the padding takes a second pass: 98 pages
    // leave a remainder of 2, and 4 - 2 = 2 note pages are asked for. The second result replaces
    // the first, warnings included.
    if (v.grau && pdf->seiten % 4 != 0) {
      pdf = setzen(4 - pdf->seiten % 4, std::move(dateien));
      if (!pdf) return std::unexpected(pdf.error());
    }
    for (const auto& warnung : pdf->warnungen) e_.hinweise.push_back(fmt::format("Satz ({}): {}", v.name, warnung));
    fs::path pfad = ausgabe(fmt::format("-{}.pdf", v.name));
    if (auto s = ausgabe_schreiben(pfad, als_text(pdf->pdf)); !s) return s;
    if (v.grau && pdf->seiten % 4 != 0)
      e_.hinweise.push_back(fmt::format("Graudruck hat {} Seiten (nicht durch 4 teilbar).", pdf->seiten));
    datei_eintragen(e_, pfad);
    // The greyscale count is the one that ebook's successor verlagsordner() hands on for the
    // covers.
    if (v.grau) e_.seiten = pdf->seiten;
    (v.grau ? sw_pdf_ : farb_pdf_) = pfad;
    return {};
  }

  Schritt ebook() {
    fortschritt_("EPUB 3 schreiben");
    // Waits for the highlighter task and may be called once. From here on quellen_ may be changed;
    // the sections are matched to the sources by index.
    std::vector<std::string> html = abschnitte_.get();
    for (std::size_t i = 0; i < quellen_.size(); ++i) quellen_[i].html = std::move(html[i]);
    EbookDaten daten{a_.profil.titel,   a_.band.untertitel, a_.profil.autor,
                     a_.profil.sprache, a_.profil.verlag,   a_.band.uuid,
                     a_.band.kurzname,  buch_css() + std::string(zitat_kasten_css()),
                     {a_.bandordner, a_.reihenordner}};
    std::optional<fs::path> bilder;
    // The first existing folder is taken whole; images of volume and series are not merged here.
    for (const auto& ordner : {a_.bandordner / "images", a_.reihenordner / "images"}) {
      if (ist_ordner(ordner)) {
        bilder = ordner;
        break;
      }
    }
    std::optional<fs::path> cover = cover_bild_finden(a_.bandordner, a_.reihenordner, e_.hinweise);
    // Falls back to the print's cover, which brings in the designer's image when no cover file was
    // found.
    if (!cover) cover = druckcover_;
    epub_ = ausgabe("-ebook.epub");
    if (auto s = epub_schreiben(epub_, daten, quellen_, bilder, cover, zeitstempel_utc(), e_.hinweise); !s) return s;
    datei_eintragen(e_, epub_);
    return {};
  }

  Schritt verlagsordner() {
    fortschritt_("Verlagsordner und Umschläge (tolino/, kdp/, webpublishing/)");
    std::vector<std::string> umschlagnotizen;
    // The cover step collects its notes in a list of its own, which is appended after the warnings
    // of verlagsordner_schreiben.
    Verlagsauftrag auftrag{a_.reihenordner, a_.bandordner, a_.profil, a_.band, farb_pdf_, sw_pdf_, epub_, e_.seiten,
                           druckcover_,     umschlag_schritt(a_, e_.seiten, umschlagnotizen)};
    auto geschrieben = verlagsordner_schreiben(auftrag, e_.hinweise);
    if (!geschrieben) return std::unexpected(geschrieben.error());
    for (const auto& pfad : *geschrieben) datei_eintragen(e_, pfad);
    e_.hinweise.insert(e_.hinweise.end(), umschlagnotizen.begin(), umschlagnotizen.end());
    return {};
  }

  const Satzauftrag& a_;
  const SatzFortschritt& fortschritt_;
  fs::path aus_;
  SatzErgebnis e_;
  std::vector<Quelldatei> quellen_;
  // Must stay declared after quellen_: members are destroyed in reverse order, and the destructor
  // of a std::async future waits for its task. After an early error the task thus ends before the
  // sources it reads are gone.
  std::future<std::vector<std::string>> abschnitte_;
  std::optional<fs::path> druckcover_;
  fs::path farb_pdf_, sw_pdf_, epub_;
};

}  // namespace

std::expected<SatzErgebnis, std::string> buch_setzen(const Satzauftrag& auftrag, const SatzFortschritt& fortschritt) {
  return Bau(auftrag, fortschritt).setzen();
}

bool cover_einordnen(const fs::path& pfad, const fs::path& bandordner, const fs::path& reihenordner,
                     std::vector<std::string>& hinweise) {
  Abbildungsort ort = datei_einordnen(pfad, bandordner, reihenordner);
  if (ort.lage == Bildlage::Aussen) {
    std::string hinweis =
        fmt::format("Cover {} liegt außerhalb von Band- und Reihenordner und wird nicht gelesen.", pfad.string());
    // The volume's cover.png is checked for the print and again for the e-book, so the same
    // warning would otherwise appear twice.
    if (std::ranges::find(hinweise, hinweis) == hinweise.end()) hinweise.push_back(std::move(hinweis));
  }
  return ort.lage == Bildlage::Gefunden;
}

std::optional<fs::path> cover_bild_finden(const fs::path& bandordner, const fs::path& reihenordner,
                                          std::vector<std::string>& hinweise) {
  for (const auto& ordner : {bandordner, reihenordner}) {
    for (const char* name : {"cover.jpg", "cover.jpeg", "cover.png"}) {
      // A rejected candidate does not end the search; the next name or folder is tried.
      if (cover_einordnen(ordner / name, bandordner, reihenordner, hinweise)) return ordner / name;
    }
  }
  return std::nullopt;
}

void datei_eintragen(SatzErgebnis& ergebnis, const fs::path& pfad) {
  std::error_code fehler;
  std::uintmax_t groesse = fs::file_size(pfad, fehler);
  // On failure file_size returns the largest possible value, hence the explicit 0.
  ergebnis.dateien.push_back({pfad, fehler ? 0 : groesse});
}

fs::path ausgabeordner(const Profil& profil, const fs::path& reihenordner) {
  std::string_view ausgabe = kern::trimmen(profil.ausgabe);
  if (ausgabe.empty() || ausgabe == ".") return reihenordner;
  return reihenordner / ausgabe;
}

}  // namespace satz
