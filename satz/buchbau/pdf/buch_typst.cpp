#include "satz/buchbau/pdf/buch_typst.hpp"

#include <set>

#include <fmt/format.h>

#include "kern/text/maskieren.hpp"
#include "satz/buchbau/pdf/typst_bloecke.hpp"
#include "satz/buchbau/pdf/vorlage.hpp"

namespace satz {

namespace {

constexpr std::size_t teilbar_ab = 38;

// Headings inside title matter print through `titelkopf`, without their label, so the table of
// contents cannot link them.
std::set<std::string> titelei_anker(std::span<const Satzblock> bloecke) {
  std::set<std::string> anker;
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
};

Gesetzt quelle_setzen(const Quelldatei& quelle) {
  Gesetzt g;
  g.markup = bloecke_typst(quelle.bloecke, teilbar_ab);
  if (quelle.aus_typst) g.markup = "#[\n" + g.markup + "\n]\n\n";
  if (!quelle.titelei) {
    const auto ohne = titelei_anker(quelle.bloecke);
    for (const auto& e : quelle.inhalt) {
      if (!ohne.contains(e.anker)) g.eintraege.push_back(e);
    }
  }
  return g;
}

std::string verzeichnis(const std::vector<Inhaltseintrag>& eintraege) {
  std::string text = "#verzeichnis((";
  for (std::size_t i = 0; i < eintraege.size(); ++i) {
    if (i > 0) text += ", ";
    fmt::format_to(std::back_inserter(text), "({}, {}, <{}>)", eintraege[i].ebene,
                   kern::typst_zeichenkette(eintraege[i].titel), eintraege[i].anker);
  }
  return text + ",))\n\n";
}

}  // namespace

std::string buch_typst(const Profil& profil, std::string_view untertitel, std::span<const Quelldatei> quellen,
                       bool grau, const std::optional<std::string>& umschlag, std::size_t notizseiten,
                       const Satzstil& stil) {
  std::string text = vorlage_fuellen(profil, grau, untertitel, stil) + "\n";
  // The cover fills the page at its own proportions, cut at the edges rather than squashed. It
  // and its blank back count for no page number, so that the same page of both prints carries
  // the same text, number and margins.
  if (umschlag && !grau) {
    text += "#page(margin: 0pt, footer: none, image(" + kern::typst_zeichenkette(*umschlag) +
            ", width: 100%, height: 100%, fit: \"cover\"))\n#page(footer: none)[]\n#counter(page).update(1)\n\n";
  }
  if (!quellen.empty()) {
    std::vector<Gesetzt> gesetzt;
    std::vector<Inhaltseintrag> eintraege;
    for (const Quelldatei& q : quellen) {
      gesetzt.push_back(quelle_setzen(q));
      eintraege.insert(eintraege.end(), gesetzt.back().eintraege.begin(), gesetzt.back().eintraege.end());
    }
    text += gesetzt.front().markup;
    text += verzeichnis(eintraege);
    for (std::size_t i = 1; i < gesetzt.size(); ++i) text += gesetzt[i].markup;
  }
  for (std::size_t i = 0; i < notizseiten; ++i) text += "#notizseite()\n";
  return text;
}

}  // namespace satz
