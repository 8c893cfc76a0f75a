// The code half of the parser: expressions, blocks, arguments and statements.
#include <algorithm>

#include "plattform/typst_syntax/parser_intern.hpp"
#include "plattform/typst_syntax/zeichen.hpp"

namespace typst_syntax::intern {

namespace {

bool ist_ziffer(char c) { return c >= '0' && c <= '9'; }
bool ist_buchstabe(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::size_t block_kommentar_ende(std::string_view q, std::size_t von) {
  int tiefe = 0;
  std::size_t i = von;
  while (i + 1 < q.size()) {
    if (q[i] == '/' && q[i + 1] == '*') {
      ++tiefe;
      i += 2;
    } else if (q[i] == '*' && q[i + 1] == '/') {
      i += 2;
      if (--tiefe == 0) return i;
    } else {
      ++i;
    }
  }
  return q.size();
}

}  // namespace

std::size_t kommentar_ende(std::string_view q, std::size_t von) {
  if (q[von + 1] == '*') return block_kommentar_ende(q, von);
  std::size_t ende = von;
  while (ende < q.size() && q[ende] != '\n' && q[ende] != '\r') ++ende;
  return ende;
}

bool ascii_alphanumerisch(char c) { return ist_buchstabe(c) || ist_ziffer(c); }

// ausdruck uses this to stop after a statement, so that no call, field access or operator is
// attached to it.
bool ist_anweisung(Art art) {
  switch (art) {
    case Art::LetBinding: case Art::SetRule: case Art::ShowRule: case Art::Conditional:
    case Art::ForLoop: case Art::WhileLoop: case Art::ModuleImport: case Art::ModuleInclude:
    case Art::Contextual: case Art::FuncReturn: case Art::LoopBreak: case Art::LoopContinue:
      return true;
    default:
      return false;
  }
}

// Blanks, line breaks and comments from a position on; reports whether a line break is among them.
std::size_t Parser::trivia_ende(std::size_t von, bool& umbruch) const {
  // The flag is reset on each call and describes this scan alone, so callers can reuse one
  // variable for several scans.
  umbruch = false;
  std::size_t i = von;
  while (i < q_.size()) {
    const char c = q_[i];
    if (leer_oder_umbruch(c)) {
      if (c != ' ' && c != '\t') umbruch = true;
      ++i;
    } else if (c == '/' && i + 1 < q_.size() && (q_[i + 1] == '/' || q_[i + 1] == '*')) {
      const std::size_t ende = kommentar_ende(q_, i);
      // A block comment that spans lines counts as a line break. For a line comment the break lies
      // behind it and is found by the next round.
      if (q_.substr(i, ende - i).find('\n') != std::string_view::npos) umbruch = true;
      i = ende;
    } else {
      break;
    }
  }
  return i;
}

// bis must come from trivia_ende: whatever is not blank here is taken for the start of a comment.
// A run of blanks and line breaks becomes a single Space leaf.
void Parser::trivia(std::size_t bis) {
  while (pos_ < bis) {
    if (leer_oder_umbruch(q_[pos_])) {
      std::size_t ende = pos_;
      while (ende < bis && leer_oder_umbruch(q_[ende])) ++ende;
      blatt(Art::Space, ende);
    } else {
      blatt(q_[pos_ + 1] == '/' ? Art::LineComment : Art::BlockComment, kommentar_ende(q_, pos_));
    }
  }
}

// Trivia before the next part of a construct; in line mode a line break ends the construct.
bool Parser::weiter(bool zeilenmodus) {
  bool umbruch = false;
  const std::size_t ende = trivia_ende(pos_, umbruch);
  // On false nothing is consumed, so the blanks and the line break are left to the enclosing
  // construct.
  if ((zeilenmodus && umbruch) || ende >= q_.size()) return false;
  trivia(ende);
  return true;
}

// The length in bytes, not characters; 0 means that no name starts at p.
std::size_t Parser::bezeichner_laenge(std::size_t p) const {
  if (p >= q_.size()) return 0;
  Utf8Zeichen z = zeichen_bei(q_, p);
  if (!bezeichner_anfang(z.wert)) return 0;
  std::size_t ende = p + z.laenge;
  while (ende < q_.size()) {
    z = zeichen_bei(q_, ende);
    if (!bezeichner_rest(z.wert)) break;
    ende += z.laenge;
  }
  // A name never ends in a hyphen: "#name-" is the name and a hyphen of the text.
  while (q_[ende - 1] == '-') --ende;
  return ende - p;
}

// Takes the whole name, so "notes" does not match "not". Empty when there is no name; p may equal
// the source size but not exceed it, or substr throws.
std::string_view Parser::wort_bei(std::size_t p) const {
  return q_.substr(p, bezeichner_laenge(p));
}

// A cheap look at the start, for places where an expression is optional. It does not promise that
// ausdruck succeeds: a "<" that opens no label passes here and is refused by primaer.
bool Parser::ist_ausdrucksanfang(std::size_t p) const {
  if (p >= q_.size()) return false;
  if (bezeichner_laenge(p) > 0) return true;
  return ist_ziffer(q_[p]) || std::string_view("\"({[$`<-+").find(q_[p]) != std::string_view::npos;
}

// The rank of the binary operator at p, higher binding tighter, or -1 for none. The first test
// rejects most characters at once; its letters are the starts of "and", "not", "or" and "in". art
// and laenge mean something only when the rank is not negative.
int Parser::binaer_rang(std::size_t p, Art& art, std::size_t& laenge) const {
  if (p >= q_.size() || std::string_view("=!<>+-*/anoi").find(q_[p]) == std::string_view::npos)
    return -1;
  const std::string_view rest = q_.substr(p);
  struct Op { std::string_view zeichen; Art art; int rang; };
  // The first match wins, so two-character signs must stand before their one-character prefixes,
  // or "<=" would be read as "<". "=>" is listed with -1 so that it ends the expression and is not
  // taken for an assignment.
  static constexpr Op zeichen_ops[] = {
      {"==", Art::EqEq, 4}, {"!=", Art::ExclEq, 4}, {"<=", Art::LtEq, 4}, {">=", Art::GtEq, 4},
      {"+=", Art::PlusEq, 1}, {"-=", Art::HyphEq, 1}, {"*=", Art::StarEq, 1},
      {"/=", Art::SlashEq, 1}, {"=>", Art::Arrow, -1}, {"<", Art::Lt, 4}, {">", Art::Gt, 4},
      {"=", Art::Eq, 1}, {"+", Art::Plus, 5}, {"-", Art::Minus, 5}, {"*", Art::Star, 6},
      {"/", Art::Slash, 6}};
  for (const Op& op : zeichen_ops) {
    if (rest.starts_with(op.zeichen)) {
      art = op.art;
      laenge = op.zeichen.size();
      return op.rang;
    }
  }
  const std::string_view wort = wort_bei(p);
  laenge = wort.size();
  if (wort == "and") { art = Art::And; return 3; }
  if (wort == "or") { art = Art::Or; return 2; }
  if (wort == "in") { art = Art::In; return 4; }
  if (wort == "not") {
    bool umbruch = false;
    // Between two operands "not" is an operator only as part of "not in", perhaps with blanks or
    // comments between the words. laenge covers just "not"; ausdruck adds the leaf for "in".
    if (wort_bei(trivia_ende(p + 3, umbruch)) != "in") return -1;
    art = Art::Not;
    return 4;
  }
  return -1;
}

// Precedence climbing: reads one operand, then takes operators of at least mindestrang, with the
// right side read by a recursive call. In "a + b * c" the right side of "+" is read with 6 and so
// takes in "* c"; in "a - b - c" the second "-" has rank 5, is left to the loop and wraps "a - b".
// False means that nothing was consumed, which callers rely on to mark the character themselves.
bool Parser::ausdruck(bool zeilenmodus, int mindestrang) {
  Tiefe t(tiefe_);
  if (zu_tief() || pos_ >= q_.size()) return false;
  const std::size_t m = marke();
  const char c = q_[pos_];
  // "-=" and "+=" are not signs. The operand is read with 7, above every binary rank, so "-a * b"
  // is (-a) * b, while "-a.b" negates the field.
  if ((c == '-' || c == '+') && zeichen(1) != '=') {
    blatt(c == '-' ? Art::Minus : Art::Plus, pos_ + 1);
    if (!weiter(zeilenmodus) || !ausdruck(zeilenmodus, 7)) fehlt();
    huelle(m, Art::Unary);
  } else if (wort_bei(pos_) == "not") {
    blatt(Art::Not, pos_ + 3);
    // Rank 4 takes comparisons into the operand but not "and" or "or": "not a == b" negates the
    // comparison, "not a and b" negates only a.
    if (!weiter(zeilenmodus) || !ausdruck(zeilenmodus, 4)) fehlt();
    huelle(m, Art::Unary);
  } else {
    if (!primaer(zeilenmodus)) return false;
    // The node on top of the stack is the one primaer has just built.
    if (ist_anweisung(knoten_[stapel_.back()].art)) return true;
    nachsatz(m);
  }
  // Each operator nests the tree one level deeper; long chains stop at the same bound.
  for (int kette = 0; tiefe_ + kette < tiefengrenze; ++kette) {
    bool umbruch = false;
    const std::size_t e = trivia_ende(pos_, umbruch);
    // In line mode an operator at the start of the next line does not continue this expression.
    if (zeilenmodus && umbruch) break;
    Art art = Art::Error;
    std::size_t laenge = 0;
    const int rang = binaer_rang(e, art, laenge);
    // A weaker operator is left for an outer call; nothing has been consumed for it, not even the
    // blanks before it.
    if (rang < 0 || rang < mindestrang) break;
    trivia(e);
    blatt(art, pos_ + laenge);
    // "not in" becomes two leaves inside the same Binary node.
    if (art == Art::Not) {
      trivia(trivia_ende(pos_, umbruch));
      blatt(Art::In, pos_ + 2);
    }
    // After an operator a line break is allowed even in line mode, so "a +" goes on with the next
    // line.
    trivia(trivia_ende(pos_, umbruch));
    // Assignments group to the right, every other operator to the left.
    if (!ausdruck(zeilenmodus, rang == 1 ? rang : rang + 1)) fehlt();
    huelle(m, Art::Binary);
  }
  return true;
}

// m is the mark taken before the operand, so each round wraps everything read so far: "a.b(c)"
// becomes a FieldAccess and then a FuncCall around it. No blanks are skipped, which keeps "a (b)"
// from being a call and lets "if a [b]" find its body.
void Parser::nachsatz(std::size_t m) {
  for (int kette = 0; pos_ < q_.size() && tiefe_ + kette < tiefengrenze; ++kette) {
    const char c = q_[pos_];
    if ((c == '(' || c == '[') && !zu_tief()) {
      argumente();
      // The dot belongs to the expression only when a name follows directly; otherwise it is left
      // unread.
      huelle(m, Art::FuncCall);
    } else if (c == '.' && bezeichner_laenge(pos_ + 1) > 0) {
      blatt(Art::Dot, pos_ + 1);
      blatt(Art::Ident, pos_ + bezeichner_laenge(pos_));
      huelle(m, Art::FieldAccess);
    } else {
      break;
    }
  }
}

bool Parser::primaer(bool zeilenmodus) {
  if (pos_ >= q_.size()) return false;
  const char c = q_[pos_];
  if (const std::size_t laenge = bezeichner_laenge(pos_)) {
    // Keywords come before names; a word that is no keyword leaves the position untouched and is
    // read as a name below.
    if (schluesselwort(q_.substr(pos_, laenge), zeilenmodus)) return true;
    const std::size_t m = marke();
    blatt(Art::Ident, pos_ + laenge);
    bool umbruch = false;
    const std::size_t e = trivia_ende(pos_, umbruch);
    // A single name before "=>" is a parameter without parentheses, as in "x => x + 1", and gets
    // no Params node.
    if (!(zeilenmodus && umbruch) && q_.substr(e).starts_with("=>")) funktion(m, e, zeilenmodus);
    return true;
  }
  if (ist_ziffer(c)) {
    zahl();
    return true;
  }
  // Names and numbers are handled above because they do not nest; the depth bound matters for what
  // follows.
  if (zu_tief()) return false;
  switch (c) {
    case '"': zeichenkette(); return true;
    case '{': codeblock(); return true;
    case '[': inhaltsblock(); return true;
    case '$': gleichung(); return true;
    case '`': roh(); return true;
    case '<':
      if (const std::size_t ende = label_ende(pos_)) {
        blatt(Art::Label, ende);
        return true;
      }
      return false;
    case '(': {
      const std::size_t m = marke();
      // Art::Error asks sammlung to choose the kind from the contents. Whether the parentheses
      // held parameters shows only at the "=>" behind them, so the finished node is renamed then.
      sammlung(Art::Error);
      bool umbruch = false;
      const std::size_t e = trivia_ende(pos_, umbruch);
      if (!(zeilenmodus && umbruch) && q_.substr(e).starts_with("=>")) {
        umbenennen(Art::Params);
        funktion(m, e, zeilenmodus);
      }
      return true;
    }
    default: return false;
  }
}

// The arrow and body of a closure whose parameters are already on the stack.
void Parser::funktion(std::size_t m, std::size_t pfeil, bool zeilenmodus) {
  trivia(pfeil);
  blatt(Art::Arrow, pos_ + 2);
  bool umbruch = false;
  // The body may start on a later line even in line mode; the callers have already checked that
  // the arrow itself is in reach.
  trivia(trivia_ende(pos_, umbruch));
  if (!ausdruck(zeilenmodus)) fehlt();
  huelle(m, Art::Closure);
}

bool Parser::schluesselwort(std::string_view wort, bool zeilenmodus) {
  // Every keyword is 2 to 8 lower-case letters; most names are ruled out here.
  if (wort.size() < 2 || wort.size() > 8 || wort[0] < 'a' || wort[0] > 'z') return false;
  if (wort == "none") blatt(Art::None, pos_ + 4);
  else if (wort == "auto") blatt(Art::Auto, pos_ + 4);
  else if (wort == "true" || wort == "false") blatt(Art::Bool, pos_ + wort.size());
  else if (wort == "let") lass(zeilenmodus);
  else if (wort == "set") setze(zeilenmodus);
  else if (wort == "show") zeige(zeilenmodus);
  else if (wort == "if") wenn(zeilenmodus);
  else if (wort == "for") fuer(zeilenmodus);
  else if (wort == "while") solange(zeilenmodus);
  else if (wort == "import") importiere(zeilenmodus);
  else if (wort == "include") einfach(Art::Include, wort.size(), Art::ModuleInclude, zeilenmodus);
  else if (wort == "context") einfach(Art::Context, wort.size(), Art::Contextual, zeilenmodus);
  else if (wort == "return") rueckgabe(zeilenmodus);
  else if (wort == "break" || wort == "continue") {
    // The single keyword leaf is wrapped, so that ausdruck recognises the result as a statement.
    const std::size_t m = marke();
    const bool halt = wort == "break";
    blatt(halt ? Art::Break : Art::Continue, pos_ + wort.size());
    huelle(m, halt ? Art::LoopBreak : Art::LoopContinue);
  } else {
    return false;
  }
  return true;
}

// Expects a digit at the current position and makes one leaf of the number and its unit.
void Parser::zahl() {
  std::size_t e = pos_;
  Art art = Art::Int;
  // After "0x", "0o" or "0b" letters and digits are taken alike, so "0xff" is one Int leaf.
  if (q_[e] == '0' && e + 1 < q_.size() && std::string_view("xob").find(q_[e + 1]) != std::string_view::npos) {
    e += 2;
    while (e < q_.size() && ascii_alphanumerisch(q_[e])) ++e;
    blatt(art, e);
    return;
  }
  while (e < q_.size() && ist_ziffer(q_[e])) ++e;
  // The dot needs a digit behind it, which leaves the dots of "1.abs" and "1..2" outside the
  // number.
  if (e + 1 < q_.size() && q_[e] == '.' && ist_ziffer(q_[e + 1])) {
    art = Art::Float;
    ++e;
    while (e < q_.size() && ist_ziffer(q_[e])) ++e;
  }
  // An exponent needs a digit after the "e" and its optional sign: "2e3" is a Float, while in
  // "2em" the "e" is left for the unit below.
  if (e < q_.size() && (q_[e] == 'e' || q_[e] == 'E')) {
    std::size_t f = e + 1;
    if (f < q_.size() && (q_[f] == '+' || q_[f] == '-')) ++f;
    if (f < q_.size() && ist_ziffer(q_[f])) {
      art = Art::Float;
      e = f;
      while (e < q_.size() && ist_ziffer(q_[e])) ++e;
    }
  }
  // A percent sign or letters make it Numeric, whether the digits were whole or not: "50%",
  // "12pt", "1.5em".
  if (e < q_.size() && q_[e] == '%') {
    art = Art::Numeric;
    ++e;
  } else if (e < q_.size() && ist_buchstabe(q_[e])) {
    art = Art::Numeric;
    while (e < q_.size() && ist_buchstabe(q_[e])) ++e;
  }
  blatt(art, e);
}

void Parser::zeichenkette() {
  // A backslash skips the character after it, so \" does not close the string. That step can pass
  // the end of the source, and an unclosed string becomes one Error leaf up to the end.
  std::size_t e = pos_ + 1;
  while (e < q_.size() && q_[e] != '"') e += q_[e] == '\\' ? 2 : 1;
  if (e < q_.size()) blatt(Art::Str, e + 1);
  else blatt(Art::Error, q_.size());
}

// The entries between parentheses, with the parentheses; names before a colon make pairs.
Parser::Eintraege Parser::eintraege() {
  Eintraege ergebnis;
  blatt(Art::LeftParen, pos_ + 1);
  bool umbruch = false;
  while (true) {
    trivia(trivia_ende(pos_, umbruch));
    if (pos_ >= q_.size()) break;
    const char c = q_[pos_];
    // Any closing bracket ends the list. A wrong one is not consumed, so an enclosing construct
    // can still match it.
    if (c == ')' || c == ']' || c == '}') break;
    if (c == ',') {
      blatt(Art::Comma, pos_ + 1);
      ergebnis.komma = true;
      continue;
    }
    // A colon without a key is enough to make a dictionary: "(:)" is the empty one.
    if (c == ':') {
      blatt(Art::Colon, pos_ + 1);
      ergebnis.woerterbuch = true;
      continue;
    }
    const std::size_t m = marke();
    if (an("..")) {
      blatt(Art::Dots, pos_ + 2);
      ergebnis.ausbreitung = true;
      // The expression is optional, as in a parameter list with a bare "..".
      if (ist_ausdrucksanfang(pos_)) ausdruck(false);
      huelle(m, Art::Spread);
    } else if (!ausdruck(false)) {
      // Taking one whole character guarantees progress and never splits a UTF-8 sequence. It is
      // not counted as an entry.
      blatt(Art::Error, pos_ + zeichenlaenge(q_, pos_));
      continue;
    } else {
      const std::size_t e = trivia_ende(pos_, umbruch);
      if (e < q_.size() && q_[e] == ':') {
        // Checked before the colon is added, while the key is the only node since m. A plain name
        // gives Named; any other key, such as a string, gives Keyed.
        const bool benannt = knoten_[stapel_[m]].art == Art::Ident && stapel_.size() == m + 1;
        trivia(e);
        blatt(Art::Colon, pos_ + 1);
        trivia(trivia_ende(pos_, umbruch));
        if (!ausdruck(false)) fehlt();
        huelle(m, benannt ? Art::Named : Art::Keyed);
        ergebnis.woerterbuch = true;
      }
    }
    ++ergebnis.zahl;
  }
  if (zeichen() == ')') blatt(Art::RightParen, pos_ + 1);
  else fehlt();
  return ergebnis;
}

void Parser::sammlung(Art art) {
  const std::size_t m = marke();
  const Eintraege e = eintraege();
  // "(a)" has one entry and no comma and is Parenthesized; "(a,)", "()" and "(..a)" are arrays;
  // "(a: 1)" is a Dict. Callers that know the kind, such as Params, pass it and skip this choice.
  if (art == Art::Error) {
    art = e.woerterbuch                                 ? Art::Dict
          : e.zahl == 1 && !e.komma && !e.ausbreitung ? Art::Parenthesized
                                                        : Art::Array;
  }
  huelle(m, art);
}

// The arguments of a call: in parentheses, then any content blocks that follow directly.
void Parser::argumente() {
  const std::size_t m = marke();
  // "f(a)[b][c]" has a single Args node holding the parentheses and both blocks; "f[b]" has one
  // without parentheses.
  if (zeichen() == '(') eintraege();
  while (zeichen() == '[' && !zu_tief()) inhaltsblock();
  huelle(m, Art::Args);
}

void Parser::inhaltsblock() {
  const std::size_t m = marke();
  blatt(Art::LeftBracket, pos_ + 1);
  Grenzen g;
  g.klammer = true;
  markup(g, true);
  if (zeichen() == ']') blatt(Art::RightBracket, pos_ + 1);
  else fehlt();
  huelle(m, Art::ContentBlock);
}

void Parser::codeblock() {
  const std::size_t m = marke();
  blatt(Art::LeftBrace, pos_ + 1);
  const std::size_t mc = marke();
  // The statements are wrapped before the closing brace is read, so the braces are siblings of the
  // Code node and the blanks before "}" lie inside it.
  anweisungen(true);
  huelle(mc, Art::Code);
  if (zeichen() == '}') blatt(Art::RightBrace, pos_ + 1);
  else fehlt();
  huelle(m, Art::CodeBlock);
}

void Parser::anweisungen(bool bis_klammer) {
  Tiefe t(tiefe_);
  bool umbruch = false;
  while (true) {
    trivia(trivia_ende(pos_, umbruch));
    // Without bis_klammer the loop runs to the end of the source, and a stray "}" becomes an Error
    // leaf.
    if (pos_ >= q_.size() || (bis_klammer && q_[pos_] == '}')) break;
    if (q_[pos_] == ';') blatt(Art::Semicolon, pos_ + 1);
    else if (!ausdruck(true)) blatt(Art::Error, pos_ + zeichenlaenge(q_, pos_));
  }
}

// A name, or parentheses that take a list apart.
void Parser::muster(Art sammelart) {
  if (const std::size_t laenge = bezeichner_laenge(pos_)) blatt(Art::Ident, pos_ + laenge);
  else if (zeichen() == '(' && !zu_tief()) sammlung(sammelart);
  else fehlt();
}

void Parser::lass(bool zeilenmodus) {
  const std::size_t m = marke();
  blatt(Art::Let, pos_ + 3);
  // Early exits still wrap what was read, so the leaves taken so far stay under their statement
  // node.
  if (!weiter(zeilenmodus)) return fehlt(), huelle(m, Art::LetBinding);
  const bool name = bezeichner_laenge(pos_) > 0;
  muster(Art::Destructuring);
  // Parentheses directly after a name are the parameters of a function, as in "let f(x) = x";
  // after a destructuring pattern they are not looked for.
  if (name && zeichen() == '(' && !zu_tief()) sammlung(Art::Params);
  bool umbruch = false;
  const std::size_t e = trivia_ende(pos_, umbruch);
  // Only a lone "=" introduces the value, not "==" or "=>". The value may be absent, as in "let
  // x".
  if (!(zeilenmodus && umbruch) && e < q_.size() && q_[e] == '=' &&
      (e + 1 >= q_.size() || (q_[e + 1] != '=' && q_[e + 1] != '>'))) {
    trivia(e);
    blatt(Art::Eq, pos_ + 1);
    trivia(trivia_ende(pos_, umbruch));
    if (!ausdruck(zeilenmodus)) fehlt();
  }
  huelle(m, Art::LetBinding);
}

void Parser::setze(bool zeilenmodus) {
  const std::size_t m = marke();
  blatt(Art::Set, pos_ + 3);
  if (!weiter(zeilenmodus)) return fehlt(), huelle(m, Art::SetRule);
  // A second mark after the keyword lets the dotted target be wrapped without "set": "a.b.c" nests
  // to the left, as in nachsatz.
  const std::size_t mz = marke();
  if (const std::size_t laenge = bezeichner_laenge(pos_)) blatt(Art::Ident, pos_ + laenge);
  else return fehlt(), huelle(m, Art::SetRule);
  while (zeichen() == '.' && bezeichner_laenge(pos_ + 1) > 0) {
    blatt(Art::Dot, pos_ + 1);
    blatt(Art::Ident, pos_ + bezeichner_laenge(pos_));
    huelle(mz, Art::FieldAccess);
  }
  if ((zeichen() == '(' || zeichen() == '[') && !zu_tief()) argumente();
  bool umbruch = false;
  const std::size_t e = trivia_ende(pos_, umbruch);
  // An optional condition may follow on the same statement, as in "set text(red) if x".
  if (!(zeilenmodus && umbruch) && wort_bei(e) == "if") {
    trivia(e);
    blatt(Art::If, pos_ + 2);
    if (!weiter(zeilenmodus) || !ausdruck(zeilenmodus)) fehlt();
  }
  huelle(m, Art::SetRule);
}

void Parser::zeige(bool zeilenmodus) {
  const std::size_t m = marke();
  blatt(Art::Show, pos_ + 4);
  bool umbruch = false;
  std::size_t e = trivia_ende(pos_, umbruch);
  // The selector is optional: "show: f" goes straight to the colon.
  if (!(zeilenmodus && umbruch) && e < q_.size() && q_[e] != ':') {
    trivia(e);
    if (!ausdruck(zeilenmodus)) return fehlt(), huelle(m, Art::ShowRule);
    // e and umbruch must be taken anew behind the selector, because the colon test below uses
    // both.
    e = trivia_ende(pos_, umbruch);
  }
  if ((zeilenmodus && umbruch) || e >= q_.size() || q_[e] != ':') return fehlt(), huelle(m, Art::ShowRule);
  trivia(e);
  blatt(Art::Colon, pos_ + 1);
  if (!weiter(zeilenmodus) || !ausdruck(zeilenmodus)) fehlt();
  huelle(m, Art::ShowRule);
}

void Parser::wenn(bool zeilenmodus) {
  const std::size_t m = marke();
  blatt(Art::If, pos_ + 2);
  // The chain reads condition, gap and body in order and stops at the first part that is missing.
  if (!weiter(zeilenmodus) || !ausdruck(zeilenmodus) || !weiter(zeilenmodus) ||
      !ausdruck(zeilenmodus))
    return fehlt(), huelle(m, Art::Conditional);
  bool umbruch = false;
  const std::size_t e = trivia_ende(pos_, umbruch);
  // Looks ahead before consuming: without an "else" in reach, the blanks after the body stay for
  // the enclosing construct.
  if (!(zeilenmodus && umbruch) && wort_bei(e) == "else") {
    trivia(e);
    blatt(Art::Else, pos_ + 4);
    if (!weiter(zeilenmodus) || !ausdruck(zeilenmodus)) fehlt();
  }
  huelle(m, Art::Conditional);
}

void Parser::fuer(bool zeilenmodus) {
  const std::size_t m = marke();
  blatt(Art::For, pos_ + 3);
  if (!weiter(zeilenmodus)) return fehlt(), huelle(m, Art::ForLoop);
  // Read as a pattern, not as an expression, since ausdruck would take "x in xs" as one Binary
  // node and leave no "in" to find.
  muster(Art::Destructuring);
  if (!weiter(zeilenmodus) || wort_bei(pos_) != "in") return fehlt(), huelle(m, Art::ForLoop);
  blatt(Art::In, pos_ + 2);
  if (!weiter(zeilenmodus) || !ausdruck(zeilenmodus) || !weiter(zeilenmodus) ||
      !ausdruck(zeilenmodus))
    fehlt();
  huelle(m, Art::ForLoop);
}

void Parser::solange(bool zeilenmodus) {
  const std::size_t m = marke();
  blatt(Art::While, pos_ + 5);
  if (!weiter(zeilenmodus) || !ausdruck(zeilenmodus) || !weiter(zeilenmodus) ||
      !ausdruck(zeilenmodus))
    fehlt();
  huelle(m, Art::WhileLoop);
}

void Parser::importiere(bool zeilenmodus) {
  const std::size_t m = marke();
  blatt(Art::Import, pos_ + 6);
  if (!weiter(zeilenmodus) || !ausdruck(zeilenmodus)) return fehlt(), huelle(m, Art::ModuleImport);
  bool umbruch = false;
  // If no "as" follows, this scan also serves the colon test below; after a new name it is
  // repeated.
  std::size_t e = trivia_ende(pos_, umbruch);
  if (!(zeilenmodus && umbruch) && wort_bei(e) == "as") {
    trivia(e);
    blatt(Art::As, pos_ + 2);
    if (!weiter(zeilenmodus) || bezeichner_laenge(pos_) == 0) return fehlt(), huelle(m, Art::ModuleImport);
    blatt(Art::Ident, pos_ + bezeichner_laenge(pos_));
    e = trivia_ende(pos_, umbruch);
  }
  if (!(zeilenmodus && umbruch) && e < q_.size() && q_[e] == ':') {
    trivia(e);
    blatt(Art::Colon, pos_ + 1);
    if (weiter(zeilenmodus)) importeintraege();
    else fehlt();
  }
  huelle(m, Art::ModuleImport);
}

// "*" or names, each perhaps a dotted path and perhaps renamed with "as", maybe in parentheses.
void Parser::importeintraege() {
  // The star stands directly in the ModuleImport node, without an ImportItems node.
  if (zeichen() == '*') {
    blatt(Art::Star, pos_ + 1);
    return;
  }
  const std::size_t m = marke();
  const bool klammern = zeichen() == '(';
  if (klammern) blatt(Art::LeftParen, pos_ + 1);
  bool umbruch = false;
  while (true) {
    // Inside parentheses line breaks are free; without them a break ends the list unless it
    // follows a comma.
    if (klammern) trivia(trivia_ende(pos_, umbruch));
    const std::size_t laenge = bezeichner_laenge(pos_);
    if (laenge == 0) break;
    const std::size_t mp = marke();
    blatt(Art::Ident, pos_ + laenge);
    // The parts of a dotted path stay flat siblings; unlike in a set rule, no FieldAccess is
    // built.
    while (zeichen() == '.' && bezeichner_laenge(pos_ + 1) > 0) {
      blatt(Art::Dot, pos_ + 1);
      blatt(Art::Ident, pos_ + bezeichner_laenge(pos_));
    }
    std::size_t e = trivia_ende(pos_, umbruch);
    if ((klammern || !umbruch) && wort_bei(e) == "as") {
      trivia(e);
      blatt(Art::As, pos_ + 2);
      trivia(trivia_ende(pos_, umbruch));
      if (const std::size_t l = bezeichner_laenge(pos_)) blatt(Art::Ident, pos_ + l);
      else fehlt();
      // mp lies before the first name of the path, so the node covers the whole path, "as" and the
      // new name.
      huelle(mp, Art::RenamedImportItem);
      e = trivia_ende(pos_, umbruch);
    }
    if ((klammern || !umbruch) && e < q_.size() && q_[e] == ',') {
      trivia(e);
      blatt(Art::Comma, pos_ + 1);
      // After a comma the list goes on across line breaks; with parentheses the top of the loop
      // skips them.
      if (!klammern) trivia(trivia_ende(pos_, umbruch));
      continue;
    }
    break;
  }
  if (klammern) {
    trivia(trivia_ende(pos_, umbruch));
    if (zeichen() == ')') blatt(Art::RightParen, pos_ + 1);
    else fehlt();
  }
  huelle(m, Art::ImportItems);
}

// A keyword and one expression after it: include, context.
void Parser::einfach(Art schluessel, std::size_t laenge, Art art, bool zeilenmodus) {
  const std::size_t m = marke();
  blatt(schluessel, pos_ + laenge);
  if (!weiter(zeilenmodus) || !ausdruck(zeilenmodus)) fehlt();
  huelle(m, art);
}

void Parser::rueckgabe(bool zeilenmodus) {
  const std::size_t m = marke();
  blatt(Art::Return, pos_ + 6);
  bool umbruch = false;
  const std::size_t e = trivia_ende(pos_, umbruch);
  // The value is optional, so its absence is no error. In line mode it must start on the same
  // line, or it is read as the next statement.
  if (!(zeilenmodus && umbruch) && ist_ausdrucksanfang(e)) {
    trivia(e);
    ausdruck(zeilenmodus);
  }
  huelle(m, Art::FuncReturn);
}

}  // namespace typst_syntax::intern
