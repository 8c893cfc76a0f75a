/*
 * Gathers the files for one print variant into a map from name to bytes. The chapters are first
 * scanned for figure references and their places, then the theme, each figure, each diagram and
 * finally the cover are entered. Figures and diagrams that fail still get an entry, while a failed
 * cover gets none, and that absence is how the later query tells whether the print has a cover.
 * Warnings pass through a filter against repeats, because the same figure can fail in several
 * variants that share one warning list.
 */
#include "satz/buchbau/pdf/abbildungen.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "kern/io/datei.hpp"
#include "satz/buchbau/abbildung_fehlt.hpp"
#include "satz/buchbau/abbildungsort.hpp"
#include "satz/buchbau/hinweise.hpp"
#include "satz/buchbau/hervorhebung/thema.hpp"
#include "satz/buchbau/pdf/graustufen.hpp"
#include "satz/buchbau/pdf/mermaid_typst.hpp"
#include "satz/mermaid/diagrammname.hpp"
#include "satz/mermaid/mermaid.hpp"
#include "satz/mermaid/platzhalter.hpp"

namespace satz {

namespace fs = std::filesystem;

namespace {

// Serves as the map key and as the name the format check goes by, so its extension is what makes
// the cover a PNG.
constexpr std::string_view umschlag_name = "cover.png";

Bildbytes bytes_von(std::string_view text) { return Bildbytes(text.begin(), text.end()); }

// Only a view: the string must stay alive and unchanged while the bytes are in use.
std::span<const std::uint8_t> als_bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Where a chapter shows a figure: its source file and line.
struct Fundort {
  std::string datei;
  std::size_t zeile = 0;
};
using Fundorte = std::map<std::string, std::vector<Fundort>>;

// Collects the entries of one variant. The two folders, the colour mode and the figure places stay
// fixed, while each call adds to the same map and warning list.
class Vorbereitung {
 public:
  Vorbereitung(const fs::path& erster, const fs::path& zweiter, bool grau, Fundorte orte,
               std::vector<std::string>& hinweise)
      : ordner_{erster, zweiter}, grau_(grau), orte_(std::move(orte)), hinweise_(hinweise) {}

  // Each path through here leaves an entry under the key, with bytes or empty. The key comes from
  // the reference and not from the file found, so it is the same whether the figure lies in the
  // first folder, the second or nowhere.
  void abbildung(const std::string& bezug) {
    const std::string schluessel = abbildung_schluessel(bezug);
    auto datei = finden(bezug);
    // The search has already reported why, so no second warning is passed.
    if (!datei) return fehlt(bezug, schluessel);
    auto inhalt = kern::datei_lesen(*datei);
    if (!inhalt) return fehlt(bezug, schluessel, fmt::format("{}: {}", bezug, inhalt.error()));
    // The grey path does its own checking and falls back to colour, so the format check below is
    // for the colour print.
    if (grau_) return grau_eintragen(bezug, schluessel, als_bytes(*inhalt));
    auto geprueft = fuer_satz_pruefen(als_bytes(*inhalt), bezug);
    if (!geprueft) return fehlt(bezug, schluessel, fmt::format("{}: {}", bezug, geprueft.error()));
    dateien_[schluessel] = std::move(*geprueft);
  }

  // The key carries the colour mode: the same source gives "mermaid/NAME.svg" in colour and
  // "mermaid/NAME-grau.svg" in grey.
  void diagramm(const std::string& quelle) {
    std::string schluessel = fmt::format("mermaid/{}{}.svg", diagramm_name(quelle), grau_ ? "-grau" : "");
    // A diagram that appears again is not drawn twice. This also holds for one that failed, as its
    // placeholder sits under the same key.
    if (dateien_.contains(schluessel)) return;
    auto svg = mermaid_svg(quelle, grau_);
    if (svg) {
      dateien_[schluessel] = bytes_von(**svg);
      return;
    }
    hinweis_einmal(hinweise_, fmt::format("Diagramm nicht gesetzt: {}", svg.error()));
    dateien_[schluessel] = bytes_von(diagramm_platzhalter(svg.error()));
  }

  // A cover the engine could not decode as PNG is written as PNG; an unreadable file is left out.
  void umschlag(const fs::path& pfad) {
    auto inhalt = kern::datei_lesen(pfad);
    if (!inhalt) return;
    // Checked under the fixed name and not the file's own, so a JPEG cover is converted to PNG
    // here.
    auto png = fuer_satz_pruefen(als_bytes(*inhalt), umschlag_name);
    if (!png) {
      hinweise_.push_back(fmt::format("{}: {}", pfad.string(), png.error()));
      return;
    }
    dateien_[std::string(umschlag_name)] = std::move(*png);
  }

  // Callable only on an object given up with std::move, because it empties the map.
  Satzdateien ende() && { return std::move(dateien_); }
  Satzdateien& dateien() { return dateien_; }

 private:
  // Anything but a found figure is reported here with its reason; callers need only handle the
  // empty result.
  std::optional<fs::path> finden(const std::string& bezug) {
    Abbildungsort ort = abbildung_finden(bezug, ordner_[0], ordner_[1]);
    if (ort.lage == Bildlage::Gefunden) return ort.pfad;
    melden(bezug, abbildung_fehlt_grund(bezug, ort.lage));
    return std::nullopt;
  }

  // Tries grey first. If that fails, the figure enters in colour with a warning, and only if it is
  // unreadable in colour too does the placeholder take its place.
  void grau_eintragen(const std::string& bezug, const std::string& schluessel, std::span<const std::uint8_t> inhalt) {
    auto grau = bild_in_graustufen(inhalt, bezug);
    if (grau) {
      dateien_[schluessel] = std::move(*grau);
      return;
    }
    melden(bezug, fmt::format("{}: nicht in Graustufen umgerechnet ({})", bezug, grau.error()));
    auto farbig = fuer_satz_pruefen(inhalt, bezug);
    if (farbig) {
      dateien_[schluessel] = std::move(*farbig);
    } else {
      // No further warning, since the failed conversion was reported above.
      fehlt(bezug, schluessel);
    }
  }

  // An empty entry: the template draws the placeholder in its place.
  void fehlt(const std::string& bezug, const std::string& schluessel, std::optional<std::string> hinweis = std::nullopt) {
    if (hinweis) melden(bezug, *hinweis);
    dateien_[schluessel] = {};
  }

  // Once for each place that shows the figure, however many print variants meet it.
  void melden(const std::string& bezug, const std::string& hinweis) {
    auto orte = orte_.find(bezug);
    if (orte == orte_.end() || orte->second.empty()) return hinweis_einmal(hinweise_, hinweis);
    for (const Fundort& ort : orte->second)
      hinweis_einmal(hinweise_, abbildung_fundstelle(ort.datei, ort.zeile, hinweis));
  }

  fs::path ordner_[2];
  bool grau_;
  Fundorte orte_;
  std::vector<std::string>& hinweise_;
  Satzdateien dateien_;
};

// Groups by path, so a figure used three times is one key with three places and is prepared once.
// The map also sorts the paths, which makes the order of preparation independent of the chapters.
Fundorte abbildungsbezuege(std::span<const Quelldatei> kapitel) {
  Fundorte bezuege;
  for (const Quelldatei& q : kapitel) {
    for (const Satzblock& b : q.bloecke) {
      if (const auto* a = std::get_if<block::Abbildung>(&b)) bezuege[a->pfad].push_back({q.datei, a->nummer});
    }
  }
  return bezuege;
}

// Diagrams come from their own blocks and from Mermaid sources inside raw Typst blocks; both are
// returned in the order of the chapter.
std::vector<std::string> diagrammquellen(const Quelldatei& q) {
  std::vector<std::string> quellen;
  for (const Satzblock& b : q.bloecke) {
    if (const auto* d = std::get_if<block::Diagramm>(&b)) quellen.push_back(d->quelle);
    if (const auto* t = std::get_if<block::Typst>(&b)) {
      for (std::string& quelle : mermaid_quellen(t->quelle)) quellen.push_back(std::move(quelle));
    }
  }
  return quellen;
}

}  // namespace

Satzdateien abbildungen_vorbereiten(std::span<const Quelldatei> kapitel, const fs::path& erster_ordner,
                                    const fs::path& zweiter_ordner, bool grau, const std::optional<fs::path>& umschlag,
                                    std::vector<std::string>& hinweise) {
  Fundorte bezuege = abbildungsbezuege(kapitel);
  std::vector<std::string> pfade;
  // The paths are copied out first, because the map itself is moved into the preparation on the
  // next step.
  for (const auto& [bezug, orte] : bezuege) pfade.push_back(bezug);
  Vorbereitung v(erster_ordner, zweiter_ordner, grau, std::move(bezuege), hinweise);
  // The theme function takes the opposite flag, true for colour, hence the negation.
  v.dateien()["tessamund.tmTheme"] = bytes_von(hervorhebung_thema(!grau));
  for (const std::string& bezug : pfade) v.abbildung(bezug);
  for (const Quelldatei& q : kapitel) {
    for (const std::string& quelle : diagrammquellen(q)) v.diagramm(quelle);
  }
  if (umschlag) v.umschlag(*umschlag);
  return std::move(v).ende();
}

std::optional<std::string> umschlag_im_satz(const Satzdateien& dateien) {
  if (!dateien.contains(std::string(umschlag_name))) return std::nullopt;
  return std::string(umschlag_name);
}

}  // namespace satz
