// The markup half of the parser: text, markers, delimited spans and the '#' into code.
#include <array>

#include "plattform/typst_syntax/parser_intern.hpp"
#include "plattform/typst_syntax/zeichen.hpp"

namespace typst_syntax::intern {

namespace {

// Bytes at which a run of plain text may end; every other byte is text for sure.
constexpr std::array<bool, 256> sonderzeichen = [] {
  std::array<bool, 256> t{};
  // Each byte that markup_zeichen has a case for must be listed here, or a text run would swallow
  // it. The h is the possible start of a web address; where none follows, markup_zeichen adds it
  // to the open run, so Bahn stays a single Text node.
  for (unsigned char c : std::string_view(" \t\n\r\v\f*_:[]\\`#$<@~'\"/-.h")) t[c] = true;
  return t;
}();

bool ist_ziffer(char c) { return c >= '0' && c <= '9'; }

// Counts CR LF once, at its LF, so two such pairs in a row give two breaks; a lone CR counts as
// one.
bool ist_umbruch(std::string_view q, std::size_t i) {
  const char c = q[i];
  if (c == '\r') return i + 1 >= q.size() || q[i + 1] != '\n';
  return c == '\n' || c == '\v' || c == '\f';
}

bool leer_oder_ende(std::string_view q, std::size_t i) {
  return i >= q.size() || leer_oder_umbruch(q[i]);
}

}  // namespace

// Parses one body and wraps it in a Markup node. It stops in front of whatever ends the body, so
// the caller consumes the closing delimiter or reports it missing. Each pass must either move pos_
// or leave the loop.
void Parser::markup(Grenzen g, bool zeilenanfang) {
  Tiefe t(tiefe_);
  const std::size_t m = marke();
  // Counts the plain '[' of this body alone, so that their partners do not close a surrounding
  // content block.
  long verschachtelung = 0;
  while (pos_ < q_.size()) {
    if (leer_oder_umbruch(q_[pos_])) {
      std::size_t ende = pos_;
      int umbrueche = 0;
      for (; ende < q_.size() && leer_oder_umbruch(q_[ende]); ++ende)
        if (ist_umbruch(q_, ende)) ++umbrueche;
      // The blanks stay unread here, so the enclosing body judges them anew. After a heading it is
      // the outer body that turns the line break into a Space and thereby sees a new line start.
      if (leerraum_beendet(g, ende, umbrueche)) break;
      blatt(umbrueche >= 2 ? Art::Parbreak : Art::Space, ende);
      if (umbrueche > 0) zeilenanfang = true;
      continue;
    }
    if (zeilenanfang) {
      // Cleared first, as markers get one try per line; when markierung declines, it has read
      // nothing and the same byte goes to markup_zeichen.
      zeilenanfang = false;
      if (markierung(g)) continue;
    }
    if (!markup_zeichen(g, verschachtelung)) break;
  }
  huelle(m, Art::Markup);
}

bool Parser::leerraum_beendet(const Grenzen& g, std::size_t ende, int umbrueche) const {
  if (g.zeilenende && umbrueche > 0) return true;
  if (g.absatz && umbrueche >= 2) return true;
  if (g.vor_label && umbrueche == 0 && ende < q_.size() && label_ende(ende) != 0) return true;
  if (g.einzug >= 0 && umbrueche > 0) {
    // A list item goes on while its lines are indented deeper than its marker.
    if (ende >= q_.size()) return true;
    // With a marker at column 0, a next line starting at column 2 stays in the item and one at
    // column 0 ends it. A blank line in between makes no difference to this test.
    return static_cast<long>(spalte(ende)) <= g.einzug;
  }
  return false;
}

// Columns are bytes, so a tab counts as one and a two-byte letter as two.
std::size_t Parser::spalte(std::size_t position) const {
  std::size_t anfang = position;
  while (anfang > 0 && q_[anfang - 1] != '\n' && q_[anfang - 1] != '\r') --anfang;
  return position - anfang;
}

// The markers that count only at the start of a line: headings and the three kinds of items.
bool Parser::markierung(const Grenzen& g) {
  if (zu_tief()) return false;
  const char c = q_[pos_];
  if (c == '=') {
    std::size_t k = 0;
    while (zeichen(k) == '=') ++k;
    if (!leer_oder_ende(q_, pos_ + k)) return false;
    ueberschrift(g);
    return true;
  }
  if ((c == '-' || c == '+') && leer_oder_ende(q_, pos_ + 1)) {
    if (c == '-') listenpunkt(g, Art::ListMarker, Art::ListItem, 1);
    else listenpunkt(g, Art::EnumMarker, Art::EnumItem, 1);
    return true;
  }
  if (ist_ziffer(c)) {
    std::size_t k = 0;
    while (ist_ziffer(zeichen(k))) ++k;
    // "12. x" gives k = 2 and a marker of three bytes, while "3.14" has no blank after its dot and
    // stays text.
    if (zeichen(k) != '.' || !leer_oder_ende(q_, pos_ + k + 1)) return false;
    listenpunkt(g, Art::EnumMarker, Art::EnumItem, k + 1);
    return true;
  }
  if (c == '/' && leer_oder_ende(q_, pos_ + 1)) {
    begriff(g);
    return true;
  }
  return false;
}

// Stops at a line break, which must be left for the body's own end test, and adds no node when
// there is no blank.
void Parser::leer_in_zeile() {
  std::size_t ende = pos_;
  while (ende < q_.size() && (q_[ende] == ' ' || q_[ende] == '\t')) ++ende;
  if (ende > pos_) blatt(Art::Space, ende);
}

void Parser::ueberschrift(const Grenzen& g) {
  const std::size_t m = marke();
  std::size_t k = 0;
  while (zeichen(k) == '=') ++k;
  blatt(Art::HeadingMarker, pos_ + k);
  leer_in_zeile();
  Grenzen titel = g.geerbt();
  titel.zeilenende = true;
  titel.vor_label = true;
  titel.absatz = true;
  markup(titel, false);
  huelle(m, Art::Heading);
}

void Parser::listenpunkt(const Grenzen& g, Art markierung, Art punkt, std::size_t laenge) {
  const auto einzug = static_cast<long>(spalte(pos_));
  const std::size_t m = marke();
  blatt(markierung, pos_ + laenge);
  leer_in_zeile();
  // Of the outer limits only the bracket is handed on. The outer indentation can be dropped,
  // because this marker stands deeper and a line that ends the outer item ends this one too.
  Grenzen inhalt;
  inhalt.klammer = g.klammer;
  inhalt.einzug = einzug;
  markup(inhalt, false);
  huelle(m, punkt);
}

void Parser::begriff(const Grenzen& g) {
  const auto einzug = static_cast<long>(spalte(pos_));
  const std::size_t m = marke();
  blatt(Art::TermMarker, pos_ + 1);
  leer_in_zeile();
  Grenzen wort;
  wort.klammer = g.klammer;
  // geerbt does not pass this on, so a colon inside strong text within the term does not end the
  // term.
  wort.doppelpunkt = true;
  wort.zeilenende = true;
  markup(wort, false);
  if (zeichen() == ':') blatt(Art::Colon, pos_ + 1);
  else fehlt();
  leer_in_zeile();
  Grenzen beschreibung;
  beschreibung.klammer = g.klammer;
  beschreibung.einzug = einzug;
  markup(beschreibung, false);
  huelle(m, Art::TermItem);
}

// A star or underscore between two letters or digits, as in snake_case, is text and neither opens
// nor closes a span.
bool Parser::im_wort() const {
  if (pos_ + 1 >= q_.size()) return false;
  return alphanumerisch(zeichen_davor(q_, pos_)) && alphanumerisch(zeichen_bei(q_, pos_ + 1).wert);
}

// One token at a byte that is no blank; false when the body ends here.
bool Parser::markup_zeichen(Grenzen& g, long& verschachtelung) {
  const char c = q_[pos_];
  const auto u = static_cast<unsigned char>(c);
  if (!sonderzeichen[u]) {
    if (text_anfang_ == SIZE_MAX) text_anfang_ = pos_;
    ++pos_;
    while (pos_ < q_.size() && !sonderzeichen[static_cast<unsigned char>(q_[pos_])]) ++pos_;
    return true;
  }
  switch (c) {
    case '*':
    case '_':
      if (im_wort()) break;
      if ((c == '*' && g.stern) || (c == '_' && g.unterstrich)) return false;
      if (zu_tief()) break;
      hervorhebung(g, c, c == '*' ? Art::Strong : Art::Emph);
      return true;
    case ':':
      if (g.doppelpunkt) return false;
      break;
    case '[':
      ++verschachtelung;
      break;
    case ']':
      // In the content block "[a [b] c]" the inner pair takes the count to 1 and back to 0, so the
      // last bracket is the one that ends the body.
      if (verschachtelung > 0) {
        --verschachtelung;
        break;
      }
      if (g.klammer) return false;
      blatt(Art::Error, pos_ + 1);
      return true;
    case '\\': rueckstrich(); return true;
    case '`': roh(); return true;
    case '#': eingebettet(); return true;
    case '$': gleichung(); return true;
    case '<':
      if (std::size_t ende = label_ende(pos_)) {
        blatt(Art::Label, ende);
        return true;
      }
      break;
    case '@':
      if (verweis()) return true;
      break;
    case '~': blatt(Art::Shorthand, pos_ + 1); return true;
    case '\'':
    case '"': blatt(Art::SmartQuote, pos_ + 1); return true;
    case '/':
      if (zeichen(1) == '/' || zeichen(1) == '*') {
        blatt(zeichen(1) == '/' ? Art::LineComment : Art::BlockComment, kommentar_ende(q_, pos_));
        return true;
      }
      break;
    case '-':
      if (an("---")) { blatt(Art::Shorthand, pos_ + 3); return true; }
      if (an("--") || an("-?")) { blatt(Art::Shorthand, pos_ + 2); return true; }
      break;
    case '.':
      if (an("...")) { blatt(Art::Shorthand, pos_ + 3); return true; }
      break;
    case 'h':
      // The address is taken whole from its h, before the "//" in it could be read as a comment.
      if (std::size_t ende = link_ende()) {
        blatt(Art::Link, ende);
        return true;
      }
      break;
    default: break;
  }
  // Each case that breaks lands here and its byte becomes text, so the loop in markup always moves
  // on.
  if (text_anfang_ == SIZE_MAX) text_anfang_ = pos_;
  ++pos_;
  return true;
}

void Parser::hervorhebung(const Grenzen& g, char zeichen_, Art art) {
  const Art rand = zeichen_ == '*' ? Art::Star : Art::Underscore;
  const std::size_t m = marke();
  blatt(rand, pos_ + 1);
  // The copy drops the outer delimiter flags, so the innermost span closes first: in a '_' body
  // within a '*' body, a star opens a new Strong instead of closing the outer one.
  Grenzen inhalt = g.geerbt();
  // A span whose closing delimiter is missing thus ends at the next paragraph break this body
  // meets.
  inhalt.absatz = true;
  (zeichen_ == '*' ? inhalt.stern : inhalt.unterstrich) = true;
  markup(inhalt, false);
  if (zeichen() == zeichen_ && !im_wort()) blatt(rand, pos_ + 1);
  else fehlt();
  huelle(m, art);
}

// A backslash: a line break before a blank or the end, else an escaped character.
void Parser::rueckstrich() {
  const std::size_t naechstes = pos_ + 1;
  if (leer_oder_ende(q_, naechstes)) {
    blatt(Art::Linebreak, naechstes);
    return;
  }
  if (q_[naechstes] == 'u' && zeichen(2) == '{') {
    std::size_t ende = naechstes + 2;
    while (ende < q_.size() && (ascii_alphanumerisch(q_[ende]) || q_[ende] == '+')) ++ende;
    if (ende < q_.size() && q_[ende] == '}') ++ende;
    blatt(Art::Escape, ende);
    return;
  }
  blatt(Art::Escape, naechstes + zeichenlaenge(q_, naechstes));
}

// Raw text: one backtick for a span, three or more for a block with a language tag.
void Parser::roh() {
  const std::size_t m = marke();
  std::size_t n = 0;
  while (zeichen(n) == '`') ++n;
  // Two backticks are an empty raw text, not the opening of one that needs a run of two to close.
  if (n == 2) {
    blatt(Art::RawDelim, pos_ + 1);
    blatt(Art::RawDelim, pos_ + 1);
    huelle(m, Art::Raw);
    return;
  }
  blatt(Art::RawDelim, pos_ + n);
  if (n >= 3) {
    std::size_t ende = pos_;
    while (ende < q_.size() && (ascii_alphanumerisch(q_[ende]) ||
                                std::string_view("_-.+#").find(q_[ende]) != std::string_view::npos))
      ++ende;
    if (ende > pos_) blatt(Art::RawLang, ende);
  }
  std::size_t schluss = q_.find('`', pos_);
  while (schluss != std::string_view::npos) {
    std::size_t lauf = 0;
    while (schluss + lauf < q_.size() && q_[schluss + lauf] == '`') ++lauf;
    // A shorter run is content, so four backticks can enclose three. Of a longer run only the
    // first n are taken as the delimiter.
    if (lauf >= n) break;
    schluss = q_.find('`', schluss + lauf);
  }
  if (schluss == std::string_view::npos) {
    if (pos_ < q_.size()) blatt(Art::Text, q_.size());
    fehlt();
  } else {
    if (schluss > pos_) blatt(Art::Text, schluss);
    blatt(Art::RawDelim, schluss + n);
  }
  huelle(m, Art::Raw);
}

// An equation is kept whole: its dollar signs around one Math leaf.
void Parser::gleichung() {
  const std::size_t m = marke();
  blatt(Art::Dollar, pos_ + 1);
  std::size_t ende = pos_;
  while (ende < q_.size() && q_[ende] != '$') {
    // Escapes and quoted strings are stepped over whole, so the dollar sign in \$ or "5$" does not
    // close the equation.
    if (q_[ende] == '\\' && ende + 1 < q_.size()) {
      ende += 1 + zeichenlaenge(q_, ende + 1);
    } else if (q_[ende] == '"') {
      ++ende;
      while (ende < q_.size() && q_[ende] != '"') ende += q_[ende] == '\\' ? 2 : 1;
      ende = std::min(ende + 1, q_.size());
    } else {
      ++ende;
    }
  }
  ende = std::min(ende, q_.size());
  if (ende > pos_) blatt(Art::Math, ende);
  if (zeichen() == '$') blatt(Art::Dollar, pos_ + 1);
  else fehlt();
  huelle(m, Art::Equation);
}

// Returns the offset just past '>', or 0 for no label, which no real end can be: "<a>" at 0 gives
// 3. The position must lie inside the text.
std::size_t Parser::label_ende(std::size_t von) const {
  if (q_[von] != '<') return 0;
  std::size_t ende = von + 1;
  while (ende < q_.size()) {
    const Utf8Zeichen z = zeichen_bei(q_, ende);
    if (!label_zeichen(z.wert)) break;
    ende += z.laenge;
  }
  if (ende == von + 1 || ende >= q_.size() || q_[ende] != '>') return 0;
  return ende + 1;
}

// "@name", optionally with a supplement in square brackets; a name never ends in '.' or ':'.
bool Parser::verweis() {
  std::size_t ende = pos_ + 1;
  while (ende < q_.size()) {
    const Utf8Zeichen z = zeichen_bei(q_, ende);
    if (!label_zeichen(z.wert)) break;
    ende += z.laenge;
  }
  while (ende > pos_ + 1 && (q_[ende - 1] == '.' || q_[ende - 1] == ':')) --ende;
  if (ende == pos_ + 1) return false;
  // The tests above change no state, so an '@' without a name can still join the open text run.
  const std::size_t m = marke();
  blatt(Art::RefMarker, ende);
  if (zeichen() == '[' && !zu_tief()) inhaltsblock();
  huelle(m, Art::Ref);
  return true;
}

// A bare web address; closing punctuation at its end belongs to the sentence.
std::size_t Parser::link_ende() const {
  if (alphanumerisch(zeichen_davor(q_, pos_))) return 0;
  const std::size_t vorsatz = an("http://") ? 7 : an("https://") ? 8 : 0;
  if (vorsatz == 0) return 0;
  // Holds the closers still owed. For an address ending in x_(c) that itself stands in
  // parentheses, the first ')' settles the '(' inside the address, and the second finds nothing
  // owed and ends it.
  std::string offen;
  std::size_t ende = pos_ + vorsatz;
  while (ende < q_.size()) {
    const char c = q_[ende];
    if (ascii_alphanumerisch(c) ||
        std::string_view("!#$%&*+,-./:;=?@_~'").find(c) != std::string_view::npos) {
      ++ende;
    } else if (c == '(' || c == '[') {
      offen += c == '(' ? ')' : ']';
      ++ende;
    } else if ((c == ')' || c == ']') && !offen.empty() && offen.back() == c) {
      offen.pop_back();
      ++ende;
    } else {
      break;
    }
  }
  while (ende > pos_ + vorsatz && std::string_view(".,;:?!'").find(q_[ende - 1]) != std::string_view::npos)
    --ende;
  return ende > pos_ + vorsatz ? ende : 0;
}

// '#' and the code after it: one atomic expression (a name, a call, a field access, a block
// or a literal) or one statement; an optional ';' ends it.
void Parser::eingebettet() {
  blatt(Art::Hash, pos_ + 1);
  if (leer_oder_ende(q_, pos_) || zu_tief()) {
    fehlt();
    return;
  }
  // Set after the Hash leaf, so that a suffix wraps only the expression and the hash stays its
  // sibling.
  const std::size_t m = marke();
  if (!primaer(true)) {
    fehlt();
    return;
  }
  if (!ist_anweisung(knoten_[stapel_.back()].art)) nachsatz(m);
  if (zeichen() == ';') blatt(Art::Semicolon, pos_ + 1);
}

}  // namespace typst_syntax::intern
