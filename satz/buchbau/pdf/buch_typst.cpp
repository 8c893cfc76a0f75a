/*
 * Joins the filled template, cover, sources, contents list and note pages into one Typst text and
 * records the line on which each block's markup begins. quelle_setzen first sets a source by
 * itself, with lines counted from 1; anhaengen then shifts those lines by what the book already
 * holds. Text may only be added at the end of the book, or the lines recorded so far no longer
 * fit.
 */
#include "satz/buchbau/pdf/buch_typst.hpp"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "kern/text/maskieren.hpp"
#include "satz/buchbau/pdf/typst_bloecke.hpp"
#include "satz/buchbau/pdf/herkunft.hpp"
#include "satz/buchbau/pdf/vorlage.hpp"

namespace satz {

namespace {

// Goes to bloecke_typst for each source; stilmuster_setzen passes the same 38 as a literal, so a
// change here must be made there too for the preview to match the book.
constexpr std::size_t teilbar_ab = 38;

// Headings inside title matter print through `titelkopf`, without their label, so the table of
// contents cannot link them.
std::set<std::string> titelei_anker(std::span<const Satzblock> bloecke) {
  std::set<std::string> anker;
  // A flag, not a depth: the next line that is exactly a closing div ends the title matter,
  // whichever div it belongs to.
  bool offen = false;
  for (const Satzblock& b : bloecke) {
    if (const auto* html = std::get_if<block::Html>(&b)) {
      const std::string& z = html->zeile;
      if (z == R"(<div class="imprint">)" || z == R"(<div class="half-title">)" || z == R"(<div class="title-page">)") {
        offen = true;
      } else if (z == "</div>") {
        offen = false;
      }
    } else if (const auto* kopf = std::get_if<block::Ueberschrift>(&b); kopf && offen) {
      anker.insert(kopf->anker);
    }
  }
  return anker;
}

struct Gesetzt {
  std::string markup;
  std::vector<Inhaltseintrag> eintraege;
  Herkunft herkunft;  // its lines counted from 1 within the markup
};

Gesetzt quelle_setzen(const Quelldatei& quelle) {
  Gesetzt g;
  std::vector<std::size_t> anfaenge;
  g.markup = bloecke_typst(quelle.bloecke, teilbar_ab, anfaenge);
  const std::size_t vorlauf = quelle.aus_typst ? 2 : 1;
  const std::vector<std::size_t> zeilen = blockzeilen(quelle);
  for (std::size_t i = 0; i < anfaenge.size(); ++i) {
    const bool woertlich = std::holds_alternative<block::Typst>(quelle.bloecke[i]);
    g.herkunft.push_back({anfaenge[i] + vorlauf, quelle.datei, zeilen[i], woertlich});
  }
  // The content block keeps the chapter's own set and show rules from reaching the sources after
  // it. The bracket closes on a line of its own, so a line comment at the chapter's end cannot
  // swallow it.
  if (quelle.aus_typst) g.markup = "#[\n" + g.markup + "\n]\n\n";
  if (!quelle.titelei) {
    const auto ohne = titelei_anker(quelle.bloecke);
    for (const auto& e : quelle.inhalt) {
      if (!ohne.contains(e.anker)) g.eintraege.push_back(e);
    }
  }
  return g;
}

// The comma after the last entry keeps a list of one entry an array; without it Typst would read
// the outer parentheses as mere grouping.
std::string verzeichnis(const std::vector<Inhaltseintrag>& eintraege) {
  std::string text = "#verzeichnis((";
  for (std::size_t i = 0; i < eintraege.size(); ++i) {
    if (i > 0) text += ", ";
    fmt::format_to(std::back_inserter(text), "({}, {}, <{}>)", eintraege[i].ebene,
                   kern::typst_zeichenkette(eintraege[i].titel), eintraege[i].anker);
  }
  return text + ",))\n\n";
}

std::size_t zeilen_in(const std::string& text) { return static_cast<std::size_t>(std::ranges::count(text, '\n')); }

void anhaengen(BuchTypst& buch, const Gesetzt& g) {
  const std::size_t davor = zeilen_in(buch.text);
  for (Herkunftszeile h : g.herkunft) {
    h.satzzeile += davor;
    buch.herkunft.push_back(std::move(h));
  }
  buch.text += g.markup;
}

}  // namespace

std::string buch_typst(const Profil& profil, std::string_view untertitel, std::span<const Quelldatei> quellen,
                       bool grau, const std::optional<std::string>& umschlag, std::size_t notizseiten,
                       const Satzstil& stil) {
  return buch_typst_mit_herkunft(profil, untertitel, quellen, grau, umschlag, notizseiten, stil).text;
}

BuchTypst buch_typst_mit_herkunft(const Profil& profil, std::string_view untertitel, std::span<const Quelldatei> quellen,
                                  bool grau, const std::optional<std::string>& umschlag, std::size_t notizseiten,
                                  const Satzstil& stil) {
  BuchTypst buch;
  std::string& text = buch.text;
  text = vorlage_fuellen(profil, grau, untertitel, stil) + "\n";
  // The cover fills the page at its own proportions, cut at the edges rather than squashed. It
  // and its blank back count for no page number, so that the same page of both prints carries
  // the same text, number and margins.
  if (umschlag && !grau) {
    text += "#page(margin: 0pt, footer: none, image(" + kern::typst_zeichenkette(*umschlag) +
            ", width: 100%, height: 100%, fit: \"cover\"))\n#page(footer: none)[]\n#counter(page).update(1)\n\n";
  }
  if (!quellen.empty()) {
    // Every source is set before the first is appended, since the contents list that follows the
    // first source needs the headings of all later ones.
    std::vector<Gesetzt> gesetzt;
    std::vector<Inhaltseintrag> eintraege;
    for (const Quelldatei& q : quellen) {
      gesetzt.push_back(quelle_setzen(q));
      eintraege.insert(eintraege.end(), gesetzt.back().eintraege.begin(), gesetzt.back().eintraege.end());
    }
    anhaengen(buch, gesetzt.front());
    text += verzeichnis(eintraege);
    for (std::size_t i = 1; i < gesetzt.size(); ++i) anhaengen(buch, gesetzt[i]);
  }
  for (std::size_t i = 0; i < notizseiten; ++i) text += "#notizseite()\n";
  return buch;
}

}  // namespace satz
