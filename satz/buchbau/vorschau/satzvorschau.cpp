/*
 * Makes the page pictures of one chapter, trying up to two ways in order. pandoc_weg starts with
 * Pandoc where its conditions are met and otherwise, or after a failure, sets the text with the
 * book's own block converter through pandoc_buchquelle. Both ways deliver a Versuch, which one
 * lambda compiles into pictures. Hints gather across the attempts, so a preview from the second
 * way still tells why the first one failed.
 */
#include "satz/buchbau/vorschau/satzvorschau.hpp"

#include <fmt/format.h>
#include <optional>

#include "satz/buchbau/md/bloecke.hpp"
#include "satz/buchbau/md/linkziele.hpp"
#include "satz/buchbau/md/typst_kapitel.hpp"
#include "satz/buchbau/md/vorschautext.hpp"
#include "satz/buchbau/mod/satzstil.hpp"
#include "satz/buchbau/pdf/abbildungen.hpp"
#include "satz/buchbau/pdf/typst_bloecke.hpp"
#include "satz/buchbau/md/nummern.hpp"
#include "satz/buchbau/pdf/vorlage.hpp"
#include "satz/buchbau/profil.hpp"

namespace satz {

namespace fs = std::filesystem;

namespace {

Profil vorgabeprofil() {
  Profil p = eingebautes_profil();
  p.ausgabe.clear();
  return p;
}

// One attempt: its label and its source, or why there is none.
struct Versuch {
  std::string_view weg;
  std::expected<Buchquelle, std::string> quelle;
  // The folder handed to the typesetter with the source: the Pandoc folder on one way, the volume
  // on the other.
  std::optional<fs::path> wurzel;
};

// A failed conversion is packed into the attempt and not returned as an error, so that the caller
// notes it as a hint and goes on to the next way.
Versuch pandoc_versuch(const std::string& text, const fs::path& ordner, const fs::path& kopf,
                       std::chrono::nanoseconds zeitlimit) {
  auto umgewandelt = pandoc_umwandeln(text, ordner, kopf, zeitlimit);
  if (!umgewandelt) return {weg_pandoc, std::unexpected(umgewandelt.error()), ordner};
  return {weg_pandoc, Buchquelle{std::move(umgewandelt->typst), std::move(umgewandelt->dateien), {}}, ordner};
}

}  // namespace

// Treats the chapter as a book with a single source file and runs the book's steps on it. Without
// a book configuration the volume folder also stands in for the series folder and the built-in
// profile is used.
Buchquelle pandoc_buchquelle(std::string_view text, bool typst, const fs::path& band,
                             std::optional<std::uint32_t> nummer) {
  auto gefunden = buchbau_finden(band);
  const fs::path serie = gefunden ? gefunden->first : band;
  const Profil profil = gefunden ? std::move(gefunden->second) : vorgabeprofil();
  const Satzstil stil = satzstil_laden(band);
  BlockErgebnis bloecke = typst ? kapitel_bloecke(text, "v_", profil.rubriken) : md_bloecke(text, "v_", profil.rubriken);
  // A Markdown text carries its numbers already; a Typst heading reads its title from the label's
  // side and takes the number as the book's does.
  nummern_einsetzen(bloecke.bloecke, bloecke.inhalt, {}, typst ? Kapitelnummern{nummer} : Kapitelnummern{}, typst);
  // The preview's one chapter has no file name, and its text is read from the blocks alone.
  Quelldatei quelle{.datei = {}, .text = {}, .bloecke = std::move(bloecke.bloecke), .inhalt = std::move(bloecke.inhalt),
                    .aus_typst = typst, .html = {}, .titelei = false};
  Buchquelle ergebnis;
  // Links and figures are dealt with before bloecke_typst turns the blocks into text. Both steps
  // add to the same hints.
  links_aufloesen({&quelle, 1}, ergebnis.hinweise);
  ergebnis.dateien = abbildungen_vorbereiten({&quelle, 1}, band, serie, false, std::nullopt, ergebnis.hinweise);
  std::string koerper = bloecke_typst(quelle.bloecke, 38);
  ergebnis.typst = vorlage_fuellen(profil, false, "", stil);
  // The body follows the template because Typst's set and show rules act only on what comes after
  // them. A chapter written in Typst gets a content block of its own, which keeps its rules from
  // reaching beyond it.
  ergebnis.typst += typst ? fmt::format("#[\n{}\n]\n\n", koerper) : koerper;
  return ergebnis;
}

std::expected<Satzvorschau, std::string> pandoc_weg(const Vorschauauftrag& auftrag) {
  const fs::path ordner = pandoc_ordner(auftrag.band);
  // Without a header the Pandoc way is skipped, and a Typst text or a call that does not allow
  // Pandoc is treated as if there were none.
  const auto kopf = auftrag.typst || !auftrag.pandoc_erlaubt ? std::nullopt : pdf_kopf_finden(ordner);
  const std::string text = pandoc_markdown(auftrag.text, auftrag.nummern, auftrag.nummer, auftrag.typst);
  std::vector<std::string> hinweise;
  std::string fehler;
  // Success moves the gathered hints into the preview, so the lambda must not be called again
  // afterwards; both callers return at once. If Pandoc times out after 60 s and the own way
  // succeeds, the preview carries the label weg_eigen and the timeout as its first hint.
  auto setzen = [&](Versuch versuch) -> std::optional<Satzvorschau> {
    if (!versuch.quelle) {
      hinweise.push_back(fmt::format("{}: {}", versuch.weg, versuch.quelle.error()));
      return std::nullopt;
    }
    for (std::string& h : versuch.quelle->hinweise) hinweise.push_back(std::move(h));
    auto gesetzt = pandoc_typst_setzen(std::move(versuch.quelle->typst), versuch.wurzel,
                                       std::move(versuch.quelle->dateien), auftrag.hoechstens, auftrag.pixel_pro_punkt);
    if (!gesetzt) {
      hinweise.push_back(fmt::format("{}: {}", versuch.weg, gesetzt.error()));
      // Only a failed typesetting sets the error; a failed conversion leaves just its hint.
      fehler = gesetzt.error();
      return std::nullopt;
    }
    for (std::string& w : gesetzt->warnungen) hinweise.push_back(std::move(w));
    return Satzvorschau{std::move(gesetzt->bilder), std::move(hinweise), std::string(versuch.weg), gesetzt->seiten};
  };
  if (kopf) {
    auto vorschau = setzen(pandoc_versuch(text, ordner, *kopf, auftrag.pandoc_zeitlimit));
    if (vorschau) return std::move(*vorschau);
  }
  if (auto vorschau = setzen({weg_eigen, pandoc_buchquelle(text, auftrag.typst, auftrag.band, auftrag.nummer), auftrag.band})) {
    return std::move(*vorschau);
  }
  // The own way always has a source, so reaching this point means that its typesetting failed and
  // the error is its own, replacing one from the Pandoc way.
  return std::unexpected(fehler);
}

}  // namespace satz
