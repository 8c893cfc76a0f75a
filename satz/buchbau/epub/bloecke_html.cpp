#include "satz/buchbau/epub/bloecke_html.hpp"

#include <optional>
#include <unordered_set>
#include <vector>

#include <fmt/format.h>

#include "kern/markdown/html_text.hpp"
#include "kern/text/maskieren.hpp"
#include "kern/text/unicode.hpp"
#include "kern/typstquelle/markdown.hpp"
#include "satz/buchbau/epub/diagramm_html.hpp"
#include "satz/buchbau/epub/etiketten.hpp"
#include "satz/buchbau/epub/xhtml_inhalt.hpp"
#include "satz/buchbau/md/ankervergabe.hpp"
#include "satz/buchbau/md/bloecke.hpp"
#include "satz/buchbau/md/muster.hpp"
#include "satz/buchbau/md/roh_html.hpp"
#include "satz/buchbau/md/verschachtelung.hpp"
#include "satz/markdown/inline.hpp"

namespace satz {

namespace {

using kern::xml_maskieren;

// Running text: inline markup, and the hard breaks of the chapter reader as real elements.
std::string fliesstext(std::string_view text) { return umbrueche_einsetzen(inline_html(text)); }

bool ist_trennzeile(const std::vector<std::string>& zeile) {
  for (const auto& zelle : zeile) {
    if (!md_muster().ausrichtung.passt(kern::trimmen(zelle))) return false;
  }
  return true;
}

// What one section shares across its raw Typst pieces: the heading ids given out so far, the
// open list, and the open title-matter and box elements, so the section as a whole stays valid.
class Abschnitt {
 public:
  Abschnitt(const Codeblockzeichner& codeblock, std::unordered_set<std::string> anker)
      : codeblock_(codeblock), anker_(std::move(anker)) {}

  void bloecke(std::span<const Satzblock> bloecke, std::vector<std::string>& stuecke) {
    for (const auto& b : bloecke) {
      if (!std::holds_alternative<block::Listenpunkt>(b) && !std::holds_alternative<block::ListeEnde>(b))
        liste_unterbrechen(stuecke);
      std::visit([&](const auto& block) { schreiben(block, stuecke); }, b);
    }
  }

  void abschliessen(std::vector<std::string>& stuecke) { divs_schliessen(offen_.alle_zu(), stuecke); }

 private:
  // A list holds only its items: whatever stands between two of them closes the list, and the
  // next item opens it again, a numbered one counting on as the print does.
  void liste_unterbrechen(std::vector<std::string>& stuecke) {
    if (!liste_ || unterbrochen_) return;
    stuecke.emplace_back(*liste_ ? "</ol>" : "</ul>");
    unterbrochen_ = true;
  }

  // Title matter opens and closes its own elements; any other line goes in when the section
  // can take it as it stands (xhtml_inhalt.hpp), and otherwise its text as a paragraph.
  void schreiben(const block::Html& b, std::vector<std::string>& stuecke) {
    if (!ist_titelei_html(b.zeile)) {
      if (!roh_html_einwand(b.zeile, anker_, ids_)) {
        stuecke.push_back(b.zeile);
      } else if (const std::string text = kern::html_klartext(b.zeile); !text.empty()) {
        stuecke.push_back("<p>" + xml_maskieren(text) + "</p>");
      }
      return;
    }
    if (b.zeile == "</div>") {
      divs_schliessen(offen_.titelei_zu(), stuecke);
      return;
    }
    if (!b.zeile.ends_with("</div>")) divs_schliessen(offen_.titelei_auf(), stuecke);
    stuecke.push_back(b.zeile);
  }
  void schreiben(const block::Absatz& b, std::vector<std::string>& stuecke) {
    stuecke.push_back("<p>" + fliesstext(b.text) + "</p>");
  }
  void schreiben(const block::Linie&, std::vector<std::string>& stuecke) { stuecke.emplace_back("<hr />"); }
  void schreiben(const block::Abbildung& b, std::vector<std::string>& stuecke) {
    std::string titel = b.titel.empty() ? std::string() : fmt::format(R"( title="{}")", xml_maskieren(b.titel));
    stuecke.push_back(fmt::format(R"(<figure class="book-figure"><img src="{}" alt="{}"{} />{}</figure>)",
                                  xml_maskieren(b.pfad), xml_maskieren(b.alt), titel, bildunterschrift(b.alt)));
  }
  void schreiben(const block::Tabelle& b, std::vector<std::string>& stuecke) {
    stuecke.emplace_back(R"(<table class="book-table">)");
    stuecke.emplace_back("<thead><tr>");
    if (!b.zeilen.empty()) {
      for (const auto& zelle : b.zeilen.front()) stuecke.push_back("<th>" + fliesstext(kern::trimmen(zelle)) + "</th>");
    }
    stuecke.emplace_back("</tr></thead><tbody>");
    for (std::size_t i = 1; i < b.zeilen.size(); ++i) {
      const auto& zeile = b.zeilen[i];
      if (zeile.empty() || ist_trennzeile(zeile)) continue;
      std::string tr = "<tr>";
      for (const auto& zelle : zeile) tr += "<td>" + fliesstext(kern::trimmen(zelle)) + "</td>";
      stuecke.push_back(tr + "</tr>");
    }
    stuecke.emplace_back("</tbody></table>");
  }
  void schreiben(const block::Ueberschrift& b, std::vector<std::string>& stuecke) {
    std::string klasse =
        b.rubrik ? fmt::format(R"( class="rubrik-heading rubrik-{}")", xml_maskieren(*b.rubrik)) : std::string();
    stuecke.push_back(fmt::format(R"(<h{0} id="{1}"{2}>{3}</h{0}>)", b.ebene, xml_maskieren(ids_.vergeben(b.anker)),
                                  klasse, fliesstext(b.text)));
  }
  void schreiben(const block::ListeAnfang& b, std::vector<std::string>& stuecke) {
    stuecke.push_back(!b.nummeriert ? std::string("<ul>") : ol_auf(b.start));
    liste_ = b.nummeriert;
    unterbrochen_ = false;
    start_ = b.start;
    punkte_ = 0;
  }
  void schreiben(const block::ListeEnde& b, std::vector<std::string>& stuecke) {
    if (!unterbrochen_) stuecke.emplace_back(b.nummeriert ? "</ol>" : "</ul>");
    liste_.reset();
    unterbrochen_ = false;
  }
  void schreiben(const block::Listenpunkt& b, std::vector<std::string>& stuecke) {
    if (liste_ && unterbrochen_) {
      stuecke.push_back(*liste_ ? ol_auf(start_ + punkte_) : std::string("<ul>"));
      unterbrochen_ = false;
    }
    ++punkte_;
    stuecke.push_back("<li>" + fliesstext(b.text) + "</li>");
  }
  void schreiben(const block::Codeblock& b, std::vector<std::string>& stuecke) {
    stuecke.push_back(codeblock_(b.code, b.info));
  }
  void schreiben(const block::Diagramm& b, std::vector<std::string>& stuecke) {
    stuecke.push_back(diagramm_html(b, codeblock_));
  }
  void schreiben(const block::Zitat& b, std::vector<std::string>& stuecke) {
    stuecke.push_back("<blockquote><p>" + fliesstext(b.text) + "</p></blockquote>");
  }
  void schreiben(const block::KastenAnfang& b, std::vector<std::string>& stuecke) {
    offen_.kasten_auf();
    std::string titel = b.titel.empty() ? kasten_titel(b.art) : fliesstext(b.titel);
    stuecke.push_back(fmt::format(R"(<div class="kasten kasten-{}"><p class="kasten-titel">{}</p>)",
                                  xml_maskieren(b.art), titel));
  }
  void schreiben(const block::KastenEnde&, std::vector<std::string>& stuecke) {
    divs_schliessen(offen_.kasten_zu(), stuecke);
  }
  void schreiben(const block::Typst& b, std::vector<std::string>& stuecke) {
    BlockErgebnis innen = md_bloecke(kern::typst_zu_markdown(b.quelle), "typ_", {});
    std::vector<std::string> innere;
    bloecke(innen.bloecke, innere);
    stuecke.push_back(fmt::format("{}", fmt::join(innere, "\n")));
  }

  static std::string ol_auf(std::size_t start) {
    return start == 1 ? std::string("<ol>") : fmt::format(R"(<ol start="{}">)", start);
  }

  static void divs_schliessen(std::size_t anzahl, std::vector<std::string>& stuecke) {
    for (std::size_t i = 0; i < anzahl; ++i) stuecke.emplace_back("</div>");
  }

  static std::string bildunterschrift(std::string_view alt) {
    return alt.empty() ? std::string() : "<figcaption>" + fliesstext(alt) + "</figcaption>";
  }

  const Codeblockzeichner& codeblock_;
  const std::unordered_set<std::string> anker_;  // the top-level headings' ids, which raw lines may not take
  // The reader keeps ids unique within one call; raw Typst pieces are read one call each, so
  // the same heading in two pieces would repeat an id.
  Ankervergabe ids_;
  std::optional<bool> liste_;  // open, and numbered
  bool unterbrochen_ = false;
  std::size_t start_ = 1;
  std::size_t punkte_ = 0;
  Verschachtelung offen_;
};

}  // namespace

std::string bloecke_html(std::span<const Satzblock> bloecke, const Codeblockzeichner& codeblock) {
  Abschnitt abschnitt(codeblock, ueberschrift_anker(bloecke));
  std::vector<std::string> stuecke;
  abschnitt.bloecke(bloecke, stuecke);
  abschnitt.abschliessen(stuecke);
  return fmt::format("{}", fmt::join(stuecke, "\n"));
}

}  // namespace satz
