#pragma once
// The parser's state, shared by its markup and its code half. Nodes are built bottom-up on a
// stack: a construct notes the stack height, pushes its children and then wraps them.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "plattform/typst_syntax/baum.hpp"

namespace typst_syntax::intern {

// Where a markup body ends, besides the end of the text. The closing delimiters are a body's
// own; the rest is handed down to the bodies nested in it.
struct Grenzen {
  bool stern = false;        // strong: a closing '*'
  bool unterstrich = false;  // emphasis: a closing '_'
  bool doppelpunkt = false;  // the term of a term item: ':'
  bool zeilenende = false;   // heading: any line break
  bool vor_label = false;    // heading: a blank that a label follows
  bool absatz = false;       // a paragraph break
  bool klammer = false;      // a content block: an unmatched ']'
  long einzug = -1;          // list item: a line indented no deeper than this column

  Grenzen geerbt() const {
    Grenzen g;
    g.zeilenende = zeilenende;
    g.vor_label = vor_label;
    g.absatz = absatz;
    g.klammer = klammer;
    g.einzug = einzug;
    return g;
  }
};

class Parser {
 public:
  explicit Parser(std::string_view quelle) : q_(quelle) {}

  Syntaxbaum markup_baum();
  Syntaxbaum code_baum();

 private:
  // Building
  std::size_t marke();
  void blatt(Art art, std::size_t ende);
  void fehlt() { blatt(Art::Error, pos_); }  // a missing closing delimiter
  void huelle(std::size_t marke, Art art);
  void text_abschliessen();
  Syntaxbaum fertig();
  bool an(std::string_view s) const { return q_.substr(pos_).starts_with(s); }
  char zeichen(std::size_t versatz = 0) const {
    return pos_ + versatz < q_.size() ? q_[pos_ + versatz] : '\0';
  }
  // Nesting is bounded, so that walking any tree recursively stays within the stack.
  static constexpr int tiefengrenze = 256;
  bool zu_tief() const { return tiefe_ > tiefengrenze; }

  // Markup
  void markup(Grenzen g, bool zeilenanfang);
  bool leerraum_beendet(const Grenzen& g, std::size_t ende, int umbrueche) const;
  bool markierung(const Grenzen& g);
  void ueberschrift(const Grenzen& g);
  void listenpunkt(const Grenzen& g, Art markierung, Art punkt, std::size_t laenge);
  void begriff(const Grenzen& g);
  void leer_in_zeile();
  bool markup_zeichen(Grenzen& g, long& verschachtelung);
  void hervorhebung(const Grenzen& g, char zeichen, Art art);
  void rueckstrich();
  void roh();
  void gleichung();
  bool verweis();
  void eingebettet();
  std::size_t label_ende(std::size_t von) const;
  std::size_t link_ende() const;
  bool im_wort() const;
  std::size_t spalte(std::size_t position) const;

  // Code
  std::size_t trivia_ende(std::size_t von, bool& umbruch) const;
  void trivia(std::size_t bis);
  bool weiter(bool zeilenmodus);
  void umbenennen(Art art) { knoten_[stapel_.back()].art = art; }
  bool ausdruck(bool zeilenmodus, int mindestrang = 0);
  bool primaer(bool zeilenmodus);
  void nachsatz(std::size_t marke);
  std::size_t bezeichner_laenge(std::size_t p) const;
  std::string_view wort_bei(std::size_t p) const;
  bool schluesselwort(std::string_view wort, bool zeilenmodus);
  struct Eintraege {
    bool woerterbuch = false, komma = false, ausbreitung = false;
    int zahl = 0;
  };
  Eintraege eintraege();
  void zahl();
  void zeichenkette();
  void sammlung(Art art);
  void argumente();
  void inhaltsblock();
  void codeblock();
  void anweisungen(bool bis_klammer);
  void muster(Art sammelart);
  void lass(bool zeilenmodus);
  void setze(bool zeilenmodus);
  void zeige(bool zeilenmodus);
  void einfach(Art schluessel, std::size_t laenge, Art art, bool zeilenmodus);
  void rueckgabe(bool zeilenmodus);
  void wenn(bool zeilenmodus);
  void fuer(bool zeilenmodus);
  void solange(bool zeilenmodus);
  void importiere(bool zeilenmodus);
  void importeintraege();
  void funktion(std::size_t marke, std::size_t pfeil, bool zeilenmodus);
  int binaer_rang(std::size_t p, Art& art, std::size_t& laenge) const;
  bool ist_ausdrucksanfang(std::size_t p) const;

  std::string_view q_;
  std::size_t pos_ = 0;
  std::size_t text_anfang_ = SIZE_MAX;
  int tiefe_ = 0;
  std::vector<Knotendaten> knoten_;
  std::vector<std::uint32_t> kinder_;
  std::vector<std::uint32_t> stapel_;
};

bool ist_anweisung(Art art);
// The end of the line or block comment that begins at the position ("//" or "/*").
std::size_t kommentar_ende(std::string_view q, std::size_t von);
bool ascii_alphanumerisch(char c);

// Counts the nesting depth of a recursion for as long as it lives.
struct Tiefe {
  explicit Tiefe(int& t) : t_(t) { ++t_; }
  ~Tiefe() { --t_; }
  int& t_;
};

}  // namespace typst_syntax::intern
