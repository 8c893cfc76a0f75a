/*
 * Turns a sequence of blocks into one string of Typst calls by visiting each block with a single
 * writer that carries state from block to block. List items are held back until a block of another
 * kind arrives, then go out as one call. Boxes and title matter open a content bracket that a
 * later block closes, and the nesting object tells how many brackets are due. Before each visit
 * the loop therefore flushes the list first and then notes the line, so that number points behind
 * everything already written.
 */
#include "satz/buchbau/pdf/typst_bloecke.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "kern/markdown/html_text.hpp"
#include "kern/text/maskieren.hpp"
#include "kern/text/unicode.hpp"
#include "satz/buchbau/abbildungsort.hpp"
#include "satz/buchbau/md/anker.hpp"
#include "satz/buchbau/md/listing_sprache.hpp"
#include "satz/buchbau/md/roh_html.hpp"
#include "satz/buchbau/md/verschachtelung.hpp"
#include "satz/buchbau/pdf/mermaid_typst.hpp"
#include "satz/buchbau/pdf/tabellenstuecke.hpp"
#include "satz/buchbau/pdf/typst_text.hpp"
#include "satz/mermaid/diagrammname.hpp"

namespace satz {

namespace {

enum class Liste { Keine, Aufzaehlung, Nummeriert };

// Content brackets around the converted text, or "none" for an empty text.
std::string inhalt_oder_none(const std::string& text) {
  // The brackets make the result a content argument, while none is Typst's own value for a missing
  // one, so the caller can place either in a call unquoted.
  return text.empty() ? std::string("none") : fmt::format("[{}]", text_typst(text));
}

// A row such as ":--", "--:" passes; one with a single dash or an empty cell stays data. A row
// without cells counts as an alignment row too and so gets dropped.
bool ist_ausrichtungszeile(const std::vector<std::string>& zeile) {
  if (zeile.empty()) return true;
  return std::ranges::all_of(zeile, [](const std::string& zelle) {
    std::string_view z = kern::trimmen(zelle);
    return !z.empty() && z.find_first_not_of(":-") == std::string_view::npos && std::ranges::count(z, '-') >= 2;
  });
}

// A last line without a newline still counts: "a\nb" and "a\nb\n" both give 2, and empty code
// gives 0.
std::size_t code_zeilen(const std::string& code) {
  std::size_t n = static_cast<std::size_t>(std::ranges::count(code, '\n'));
  if (!code.empty() && code.back() != '\n') ++n;
  return n;
}

// Visitor for the blocks whose output only ever grows at the end. It must be passed to std::visit
// as the same object each time, since pending items, list kind, running number and open brackets
// live in it.
class Schreiber {
 public:
  explicit Schreiber(std::size_t teilbar_ab) : teilbar_ab_(teilbar_ab) {}

  void operator()(const block::Absatz& b) { fmt::format_to(std::back_inserter(aus_), "{}\n\n", text_typst(b.text)); }
  void operator()(const block::Linie&) { aus_ += "#linie()\n\n"; }
  void operator()(const block::Abbildung& b) {
    fmt::format_to(std::back_inserter(aus_), "#figur({}, {}, name: {})\n\n",
                   kern::typst_zeichenkette(abbildung_schluessel(b.pfad)), inhalt_oder_none(b.alt),
                   kern::typst_zeichenkette(b.pfad));
  }
  void operator()(const block::Tabelle& b) { tabelle(b); }
  void operator()(const block::Ueberschrift& b) { ueberschrift(b); }
  void operator()(const block::ListeAnfang& b) {
    liste_ = b.nummeriert ? Liste::Nummeriert : Liste::Aufzaehlung;
    // Set once per list and moved on by liste_typst, so a list interrupted by another block can
    // resume its count.
    naechste_nummer_ = b.start;
  }
  // The items must already be flushed here, because liste_typst still needs the list kind that
  // this line resets.
  void operator()(const block::ListeEnde&) { liste_ = Liste::Keine; }
  void operator()(const block::Listenpunkt& b) { punkte_.push_back(text_typst(b.text)); }
  void operator()(const block::Codeblock& b) { codeblock(b); }
  void operator()(const block::Diagramm& b) {
    fmt::format_to(std::back_inserter(aus_), "#diagramm({}, {})\n\n", kern::typst_zeichenkette(diagramm_name(b.quelle)),
                   inhalt_oder_none(b.unterschrift));
  }
  void operator()(const block::Zitat& b) { fmt::format_to(std::back_inserter(aus_), "#zitat[{}]\n\n", text_typst(b.text)); }
  void operator()(const block::KastenAnfang& b) {
    // Brackets that have to end before the new box are closed first; otherwise the box would land
    // inside them.
    klammern_zu(offen_.kasten_auf());
    fmt::format_to(std::back_inserter(aus_), "#kasten({}, {})[\n", kern::typst_zeichenkette(b.art),
                   inhalt_oder_none(b.titel));
  }
  void operator()(const block::KastenEnde&) { klammern_zu(offen_.kasten_zu()); }
  void operator()(const block::Typst& b) {
    aus_ += mermaid_bloecke_ersetzen(b.quelle);
    aus_ += "\n\n";
  }
  void operator()(const block::Html& b) { titelei(b.zeile); }

  // The pending list items as one list or enumeration call.
  void liste_typst() {
    if (punkte_.empty()) return;
    std::string punkte;
    for (std::size_t i = 0; i < punkte_.size(); ++i) {
      if (i > 0) punkte += ", ";
      fmt::format_to(std::back_inserter(punkte), "[{}]", punkte_[i]);
    }
    if (liste_ == Liste::Nummeriert) {
      fmt::format_to(std::back_inserter(aus_), "#enum(start: {}, {})\n\n", naechste_nummer_, punkte);
      // With start 1 and three items before a code block, the items after it begin at 4. The
      // number is printed before it is advanced.
      naechste_nummer_ += punkte_.size();
    } else {
      fmt::format_to(std::back_inserter(aus_), "#list({})\n\n", punkte);
    }
    punkte_.clear();
  }

  // The line of the markup the next block begins on, from 0.
  std::size_t zeile() {
    // Counts just the part added since the last call, which is enough because written text is
    // never changed; the whole output is thus scanned once, not once per block.
    zeilen_ += static_cast<std::size_t>(std::count(aus_.begin() + static_cast<std::ptrdiff_t>(gezaehlt_), aus_.end(), '\n'));
    gezaehlt_ = aus_.size();
    return zeilen_;
  }

  // Takes the writer as an rvalue because it gives its text away. Pending items go out before the
  // brackets close, or the last list would fall outside its box.
  std::string ende() && {
    liste_typst();
    klammern_zu(offen_.alle_zu());
    return std::move(aus_);
  }

 private:
  // Every heading outside the title matter carries its id as a label: a link of the book leads there.
  void ueberschrift(const block::Ueberschrift& b) {
    std::string text = text_typst(b.text);
    auto ziel = std::back_inserter(aus_);
    // Inside the title matter a heading gets no label, so no link can lead to it. Elsewhere levels
    // 1 and 2 use Typst's own heading; deeper ones call a function named by level, such as h3,
    // unless the block names a rubric.
    if (offen_.titelei_offen()) {
      fmt::format_to(ziel, "#titelkopf({}, [{}])\n\n", b.ebene, text);
    } else if (b.ebene <= 2) {
      // The anchor goes in unescaped and so must consist of characters Typst allows in a label;
      // links name the same label through the lk call.
      fmt::format_to(ziel, "#heading(level: {}, [{}]) <{}>\n\n", b.ebene, text, b.anker);
    } else if (!b.rubrik) {
      fmt::format_to(ziel, "#h{}([{}]) <{}>\n\n", b.ebene, text, b.anker);
    } else {
      fmt::format_to(ziel, "#rubrik({}, [{}]) <{}>\n\n", kern::typst_zeichenkette(*b.rubrik), text, b.anker);
    }
  }

  // Any other raw HTML line has no print form: its text is set as a paragraph, and the build
  // names the line. A page break inside a box, which no page can break, is left out.
  void titelei(std::string_view zeile) {
    // Lines are compared whole, so a tag with another attribute or an extra blank does not open
    // title matter.
    if (zeile == R"(<div class="imprint">)") {
      titelei_auf("#impressum[\n");
    } else if (zeile == R"(<div class="half-title">)") {
      titelei_auf("#schmutztitel[\n");
    } else if (zeile == R"(<div class="title-page">)") {
      titelei_auf("#titelseite[\n");
    } else if (zeile == "</div>") {
      klammern_zu(offen_.titelei_zu());
    } else if (zeile == seitenumbruch_html && !offen_.kasten_offen()) {
      // Weak means that Typst skips the break when the page is still empty, which avoids a blank
      // page.
      aus_ += "#pagebreak(weak: true)\n\n";
    } else if (const std::string text = kern::html_klartext(zeile); !text.empty()) {
      fmt::format_to(std::back_inserter(aus_), "#{}\n\n", kern::typst_zeichenkette(text));
    }
  }

  void titelei_auf(std::string_view aufruf) {
    klammern_zu(offen_.titelei_auf());
    aus_ += aufruf;
  }

  void klammern_zu(std::size_t anzahl) {
    for (std::size_t i = 0; i < anzahl; ++i) aus_ += "]\n\n";
  }

  // The header row, the widest unbreakable pieces of each column, then the body cells row by
  // row, every row as wide as the widest.
  void tabelle(const block::Tabelle& b) {
    // Starts at 1 so that a table without rows still gets one empty header cell further down.
    std::size_t spalten = 1;
    for (const auto& zeile : b.zeilen) spalten = std::max(spalten, zeile.size());
    std::vector<std::vector<std::string>> zeilen;
    for (std::size_t r = 0; r < b.zeilen.size(); ++r) {
      // Tested before padding: a lone "---" in a table of three columns would gain two empty cells
      // and no longer be recognised. The first row is exempt and stays the header whatever it
      // holds.
      if (r > 0 && ist_ausrichtungszeile(b.zeilen[r])) continue;
      zeilen.push_back(b.zeilen[r]);
      zeilen.back().resize(spalten);
    }
    if (zeilen.empty()) zeilen.emplace_back(spalten);
    std::string kopf, zellen;
    // The comma after every cell matters: in Typst "(x, )" is an array of one, whereas "(x)" is
    // just x. A table of one column depends on it.
    for (const std::string& zelle : zeilen.front()) fmt::format_to(std::back_inserter(kopf), "[{}], ", text_typst(kern::trimmen(zelle)));
    for (std::size_t r = 1; r < zeilen.size(); ++r) {
      // Body cells carry their comma in front because they follow the two arrays as further
      // arguments; without body rows nothing is added.
      for (const std::string& zelle : zeilen[r]) fmt::format_to(std::back_inserter(zellen), ", [{}]", text_typst(kern::trimmen(zelle)));
    }
    std::string stuecke;
    // Reads the filtered and padded rows, so dashes of an alignment row never count as a word and
    // there is one entry for each column. A column with no text yields "()", an empty array.
    for (const Tabellenstuecke& s : tabellenstuecke(zeilen)) {
      std::string liste;
      if (!s.kopfwort.empty()) fmt::format_to(std::back_inserter(liste), "th[{}], ", text_typst(s.kopfwort));
      if (!s.wort.empty()) fmt::format_to(std::back_inserter(liste), "[{}], ", text_typst(s.wort));
      if (!s.code.empty()) fmt::format_to(std::back_inserter(liste), "ic({}), ", kern::typst_zeichenkette(s.code));
      fmt::format_to(std::back_inserter(stuecke), "({}), ", liste);
    }
    fmt::format_to(std::back_inserter(aus_), "#tabelle(({}), ({}){})\n\n", kopf, stuecke, zellen);
  }

  void codeblock(const block::Codeblock& b) {
    // An empty language and "text" both print the label CODE without highlighting; "cpp" gives the
    // label CPP and the language "cpp".
    std::string sprache = kern::klein(listing_sprache(b.info));
    bool schlicht = sprache.empty() || sprache == "text";
    std::string bezeichnung = schlicht ? std::string("CODE") : kern::gross(sprache);
    std::string sprachwert = schlicht ? std::string("none") : kern::typst_zeichenkette(sprache);
    // The code travels as a string literal, so backticks inside it cannot end the block. With a
    // limit of 38, a block of 37 lines stays whole and one of 38 may break.
    fmt::format_to(std::back_inserter(aus_), "#codeblock({}, raw(block: true, lang: {}, {}), teilbar: {})\n\n",
                   kern::typst_zeichenkette(bezeichnung), sprachwert, kern::typst_zeichenkette(b.code),
                   code_zeilen(b.code) >= teilbar_ab_ ? "true" : "false");
  }

  std::size_t teilbar_ab_;
  std::string aus_;
  std::size_t gezaehlt_ = 0, zeilen_ = 0;
  Liste liste_ = Liste::Keine;
  std::size_t naechste_nummer_ = 1;
  std::vector<std::string> punkte_;
  Verschachtelung offen_;
};

}  // namespace

std::string bloecke_typst(std::span<const Satzblock> bloecke, std::size_t teilbar_ab, std::vector<std::size_t>& anfaenge) {
  Schreiber schreiber(teilbar_ab);
  anfaenge.clear();
  for (const Satzblock& b : bloecke) {
    if (!std::holds_alternative<block::Listenpunkt>(b)) schreiber.liste_typst();
    // One entry per block, even for blocks that write nothing. For a list item the list is still
    // pending, so this is the line where it will start.
    anfaenge.push_back(schreiber.zeile());
    std::visit(schreiber, b);
  }
  return std::move(schreiber).ende();
}

std::string bloecke_typst(std::span<const Satzblock> bloecke, std::size_t teilbar_ab) {
  std::vector<std::size_t> anfaenge;
  return bloecke_typst(bloecke, teilbar_ab, anfaenge);
}

}  // namespace satz
