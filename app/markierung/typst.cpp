// The Typst line pass: each line is parsed alone, in markup mode or, inside an expression whose
// parentheses are still open, in code mode; block comments, code blocks and open expressions
// carry over to the next line through the line state.
#include <algorithm>

#include "app/markierung/markierer.hpp"
#include "app/markierung/zeilenarten.hpp"
#include "app/rechtschreibung/woerter.hpp"
#include "kern/typstquelle/prosa.hpp"
#include "plattform/typst_syntax/hervorhebung.hpp"
#include "plattform/typst_syntax/parser.hpp"

namespace app {

using namespace markierung;
using typst_syntax::Art;
using typst_syntax::Hervorhebung;
using typst_syntax::Knoten;

namespace {

// Folds the parser's many categories into the editor's few kinds; categories listed together
// cannot be told apart afterwards.
std::optional<MarkenArt> nach_hervorhebung(Hervorhebung h) {
  switch (h) {
    case Hervorhebung::Comment: return MarkenArt::Kommentartext;
    case Hervorhebung::Raw: return MarkenArt::Code;
    case Hervorhebung::Strong: return MarkenArt::Fett;
    case Hervorhebung::Emph: return MarkenArt::Kursiv;
    case Hervorhebung::Link:
    case Hervorhebung::Label:
    case Hervorhebung::Ref: return MarkenArt::Verweis;
    case Hervorhebung::Heading: return MarkenArt::Ueberschrift;
    case Hervorhebung::Punctuation:
    case Hervorhebung::Escape:
    case Hervorhebung::ListMarker:
    case Hervorhebung::ListTerm:
    case Hervorhebung::MathDelimiter: return MarkenArt::Zeichen;
    case Hervorhebung::MathOperator:
    case Hervorhebung::Keyword:
    case Hervorhebung::Operator:
    case Hervorhebung::Number:
    case Hervorhebung::String:
    case Hervorhebung::Function:
    case Hervorhebung::Interpolated:
    case Hervorhebung::Error: return MarkenArt::TypstCode;
  }
  return std::nullopt;
}

// The node's own kind is tested first and overrides the general highlighting, which is asked only
// when no case here returns.
std::optional<MarkenArt> knotenart(const Knoten& knoten, const std::vector<Knoten>& vorfahren) {
  switch (knoten.art()) {
    case Art::Hash: return MarkenArt::TypstCode;
    case Art::HeadingMarker:
    case Art::ListMarker:
    case Art::EnumMarker:
    case Art::TermMarker: return MarkenArt::Zeichen;
    case Art::Star:
    case Art::Underscore:
      // The last ancestor is the direct parent. A star or underscore is a syntax character only as
      // the delimiter of strong or emphasised text; elsewhere the general highlighting decides.
      if (!vorfahren.empty() && (vorfahren.back().art() == Art::Strong || vorfahren.back().art() == Art::Emph)) {
        return MarkenArt::Zeichen;
      }
      break;
    default: break;
  }
  const auto h = typst_syntax::hervorhebung(knoten, vorfahren);
  return h ? nach_hervorhebung(*h) : std::nullopt;
}

// Marks a node and then its children; answers through `kommentar_offen` whether a block
// comment runs past the end of the line.
void syntax_markieren(const Knoten& knoten, std::vector<Knoten>& vorfahren, std::uint8_t* arten,
                      bool& kommentar_offen) {
  // Each line is parsed alone, so a comment without its closing mark continues on the next line.
  if (knoten.art() == Art::BlockComment && (knoten.laenge() < 2 || !knoten.text().ends_with("*/"))) {
    kommentar_offen = true;
  }
  if (const auto art = knotenart(knoten, vorfahren)) {
    const std::uint8_t k = art_wert(*art);
    // A heading or code mark can always be refined by a child; otherwise the higher kind stays.
    for (std::size_t b = knoten.start(); b < knoten.ende(); ++b) {
      const std::uint8_t alt = arten[b];
      // Kinds compare by number: inside TypstCode (5) a comment (0) may still take over, while
      // inside a reference (4) strong text (2) may not.
      if (alt == unmarkiert || alt <= k || alt == art_wert(MarkenArt::Ueberschrift) ||
          alt == art_wert(MarkenArt::TypstCode)) {
        arten[b] = k;
      }
    }
  }
  // An equation is code as a whole; returning here keeps its parts from overwriting that.
  if (knoten.art() == Art::Equation) {
    ueberall_setzen(arten, knoten.start(), knoten.ende(), MarkenArt::Code);
    return;
  }
  // The stack must be balanced around the children, since knotenart reads the parent from its end.
  vorfahren.push_back(knoten);
  for (const Knoten kind : knoten.kinder()) syntax_markieren(kind, vorfahren, arten, kommentar_offen);
  vorfahren.pop_back();
}

// Parentheses opened minus those closed in the subtree; two opened and one closed give 1, and a
// line that only closes gives a negative number. Those in strings, raw text and comments do not
// count.
long klammertiefe(const Knoten& knoten) {
  switch (knoten.art()) {
    case Art::LeftParen: return 1;
    case Art::RightParen: return -1;
    // Parentheses the parser could not match on a single line can end up in error nodes, so their
    // text is counted character by character.
    case Art::Error: {
      const auto text = knoten.text();
      return static_cast<long>(std::ranges::count(text, '(')) - static_cast<long>(std::ranges::count(text, ')'));
    }
    case Art::LineComment:
    case Art::BlockComment:
    case Art::Raw:
    case Art::Str: return 0;
    default: break;
  }
  long summe = 0;
  for (const Knoten kind : knoten.kinder()) summe += klammertiefe(kind);
  return summe;
}

// Stops at the outermost content block, because nested ones lie within its range.
void inhaltsbloecke_sammeln(const Knoten& knoten, std::vector<std::pair<std::size_t, std::size_t>>& bloecke) {
  if (knoten.art() == Art::ContentBlock) {
    bloecke.emplace_back(knoten.start(), knoten.ende());
    return;
  }
  for (const Knoten kind : knoten.kinder()) inhaltsbloecke_sammeln(kind, bloecke);
}

bool ist_ascii_leer(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

// Kinds that keep a byte out of prose and spell checking. Headings, strong and emphasised text are
// missing here, so their words are still checked.
bool codeartig(std::uint8_t art) {
  return art == art_wert(MarkenArt::Kommentartext) || art == art_wert(MarkenArt::Verweis) ||
         art == art_wert(MarkenArt::TypstCode) || art == art_wert(MarkenArt::Code) ||
         art == art_wert(MarkenArt::Zeichen);
}

}  // namespace

// Settles the carried states before any parsing: first an open comment, then fences, then the
// inside of a code block. Only a line that is none of these reaches typst_markup.
bool Markierer::typst_zeile(std::string_view text, std::uint8_t* arten) {
  using Zustand = ZeilenZustand::Art;
  if (zustand_.art == Zustand::Kommentar) {
    const std::size_t ende = text.find("*/");
    if (ende == std::string_view::npos) {
      ueberall_setzen(arten, 0, text.size(), MarkenArt::Kommentartext);
      return false;
    }
    ueberall_setzen(arten, 0, ende + 2, MarkenArt::Kommentartext);
    // The state has to be cleared before the call below, or the rest would be taken for comment
    // again.
    zustand_ = {};
    // The rest is handled as a line of its own, with the kinds shifted by the same amount so that
    // both indexes agree.
    if (ende + 2 < text.size()) typst_zeile(text.substr(ende + 2), arten + ende + 2);
    // The call measured prosa_ from the start of the rest, so its indexes do not fit the whole
    // line; emptied, it yields no style marks.
    prosa_.clear();
    return true;
  }
  const auto zaun = zaunzeile_pruefen(text);
  const bool backtickzaun = zaun && zaun->zeichen == '`';
  // A backtick in the info text means that the raw text also ends on this line, as in "```a```",
  // so no block is opened.
  if (zustand_.art != Zustand::Codeblock && backtickzaun && zaun->info.find('`') == std::string_view::npos) {
    zustand_ = {Zustand::Codeblock, '`', zaun->laenge};
    ueberall_setzen(arten, 0, text.size(), MarkenArt::Zeichen);
    return false;
  }
  // Closing takes at least as many backticks as opening and nothing after them: a block opened
  // with four treats a line of three as code. This test must come before the next one, which takes
  // whatever is left in the block.
  if (zustand_.art == Zustand::Codeblock && backtickzaun && zaun->laenge >= zustand_.anzahl && info_leer(zaun->info)) {
    zustand_ = {};
    ueberall_setzen(arten, 0, text.size(), MarkenArt::Zeichen);
    return false;
  }
  if (zustand_.art == Zustand::Codeblock) {
    ueberall_setzen(arten, 0, text.size(), MarkenArt::Code);
    return false;
  }
  typst_markup(text, arten);
  return true;
}

void Markierer::typst_markup(std::string_view text, std::uint8_t* arten) {
  using Zustand = ZeilenZustand::Art;
  const bool im_ausdruck = zustand_.art == Zustand::TypstAusdruck;
  // A line inside an open expression holds arguments, which markup mode would read as prose.
  const auto baum = im_ausdruck ? typst_syntax::code_parsen(text) : typst_syntax::markup_parsen(text);
  std::vector<Knoten> vorfahren;
  bool kommentar_offen = false;
  syntax_markieren(baum.wurzel(), vorfahren, arten, kommentar_offen);

  if (kommentar_offen) {
    zustand_ = {Zustand::Kommentar, 0, 0};
  } else {
    // The depth adds up over the lines: "#table(" leaves 1, "columns: (1fr)," adds 0, and ")"
    // brings it back to 0 and ends the expression.
    const long tiefe = (im_ausdruck ? static_cast<long>(zustand_.anzahl) : 0) + klammertiefe(baum.wurzel());
    // From markup, only a line with a hash can open an expression, so a lone parenthesis in prose
    // does not turn the next line into code.
    const bool offen = tiefe > 0 && (im_ausdruck || text.find('#') != std::string_view::npos);
    zustand_ = offen ? ZeilenZustand{Zustand::TypstAusdruck, 0, static_cast<std::size_t>(tiefe)} : ZeilenZustand{};
  }

  if (im_ausdruck) {
    std::vector<std::pair<std::size_t, std::size_t>> bloecke;
    inhaltsbloecke_sammeln(baum.wurzel(), bloecke);
    // Names and other parts without a highlight of their own would look like prose here, so they
    // are marked as code, except in content blocks, whose text is markup.
    for (std::size_t b = 0; b < text.size(); ++b) {
      if (arten[b] != unmarkiert || ist_ascii_leer(text[b])) continue;
      const bool im_block = std::ranges::any_of(bloecke, [b](const auto& r) { return r.first <= b && b < r.second; });
      if (!im_block) arten[b] = art_wert(MarkenArt::TypstCode);
    }
  }

  const auto bereiche = kern::prosa_bereiche(text);
  // Sized to the line so that stil_marken_bilden can test any range within it; a byte is prose if
  // it lies in a prose range and its kind is not code-like.
  prosa_.assign(text.size(), 0);
  for (const auto& bereich : bereiche) {
    for (std::size_t b = bereich.start; b < bereich.ende && b < text.size(); ++b) prosa_[b] = codeartig(arten[b]) ? 0 : 1;
  }

  // Stands after prosa_ is filled, so style marks work without a spell checker too.
  if (!einstellungen_.pruefer) return;
  for (const auto& [von, bis] : pruefbare_woerter(text)) {
    if (bis <= von) continue;
    const bool in_prosa =
        std::ranges::any_of(bereiche, [&](const auto& r) { return r.start <= von && bis <= r.ende; });
    // A word is checked only if it lies whole in one prose range and no byte of it is code-like,
    // so a word touched by a label or syntax character is passed over.
    if (!in_prosa || std::any_of(arten + von, arten + bis, codeartig)) continue;
    if (!wort_bekannt(text.substr(von, bis - von))) {
      hoeher_setzen(arten, von, bis, MarkenArt::UnbekanntesWort);
    }
  }
}

}  // namespace app
