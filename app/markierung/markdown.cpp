// The Markdown line pass: headings, quotes, list markers, inline code, strong text, chapter
// references and links, then unknown words.
#include "app/markierung/markierer.hpp"
#include "app/markierung/zeilenarten.hpp"
#include "kern/markdown/code.hpp"
#include "app/rechtschreibung/woerter.hpp"
#include "kern/stil/fliesstext.hpp"

namespace app {

using namespace markierung;

namespace {

// A line of nothing but blanks gives its full length, which is still a valid start for substr and
// fails the callers' range checks.
std::size_t einrueckung(std::string_view text) {
  const auto i = text.find_first_not_of(" \t");
  return i == std::string_view::npos ? text.size() : i;
}

bool ueberschrift(std::string_view text, std::uint8_t* arten) {
  std::size_t rauten = 0;
  while (rauten < text.size() && text[rauten] == '#') ++rauten;
  // Takes one to six hashes followed by a space. "## A" counts 2, so all four bytes become heading
  // and the first three syntax characters; "#A" and a bare "##" are refused. The length test must
  // come before text[rauten] is read.
  if (rauten < 1 || rauten > 6 || rauten >= text.size() || text[rauten] != ' ') return false;
  ueberall_setzen(arten, 0, text.size(), MarkenArt::Ueberschrift);
  hoeher_setzen(arten, 0, rauten + 1, MarkenArt::Zeichen);
  return true;
}

void zitat(std::string_view text, std::uint8_t* arten) {
  const std::size_t i = einrueckung(text);
  if (i >= text.size() || text[i] != '>') return;
  // Fills only bytes without a kind, so the quote is a background for the passes that follow.
  for (std::size_t b = 0; b < text.size(); ++b) {
    if (arten[b] == unmarkiert) arten[b] = art_wert(MarkenArt::Kommentartext);
  }
  hoeher_setzen(arten, i, i + 1, MarkenArt::Zeichen);
}

void listenzeichen(std::string_view text, std::uint8_t* arten) {
  const std::size_t i = einrueckung(text);
  const std::string_view rest = text.substr(i);
  if (rest.starts_with("- ") || rest.starts_with("* ") || rest.starts_with("+ ")) {
    hoeher_setzen(arten, i, i + 1, MarkenArt::Zeichen);
    return;
  }
  // A number counts as a list marker with one to three digits before the first ". ". In "12. x"
  // punkt is 2, so three bytes are marked, the dot included; "1234. x" is left alone.
  const std::size_t punkt = rest.find(". ");
  if (punkt == std::string_view::npos || punkt < 1 || punkt > 3) return;
  if (rest.substr(0, punkt).find_first_not_of("0123456789") != std::string_view::npos) return;
  hoeher_setzen(arten, i, i + punkt + 1, MarkenArt::Zeichen);
}

// Pairs backticks from left to right; one left over at the end marks nothing. In "a `b` c" the
// pair is 2 and 4, so bytes 2 to 4 become code and the two backticks syntax characters.
void inline_code(std::string_view text, std::uint8_t* arten) {
  std::optional<std::size_t> offen;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '`') continue;
    if (!offen) {
      offen = i;
      continue;
    }
    hoeher_setzen(arten, *offen, i + 1, MarkenArt::Code);
    hoeher_setzen(arten, *offen, *offen + 1, MarkenArt::Zeichen);
    hoeher_setzen(arten, i, i + 1, MarkenArt::Zeichen);
    offen.reset();
  }
}

// For "**b**" the marks are found at 0 and 3, the range 0 to 5 becomes strong and both pairs
// syntax characters. The search goes on behind the closing pair, so that it cannot open the next
// one.
void fett(std::string_view text, std::uint8_t* arten) {
  std::size_t ab = 0;
  while (true) {
    const std::size_t erstes = text.find("**", ab);
    if (erstes == std::string_view::npos) return;
    const std::size_t zweites = text.find("**", erstes + 2);
    if (zweites == std::string_view::npos) return;
    hoeher_setzen(arten, erstes, zweites + 2, MarkenArt::Fett);
    hoeher_setzen(arten, erstes, erstes + 2, MarkenArt::Zeichen);
    hoeher_setzen(arten, zweites, zweites + 2, MarkenArt::Zeichen);
    ab = zweites + 2;
  }
}

void verweise(std::string_view text, std::uint8_t* arten) {
  std::size_t ab = 0;
  while (true) {
    const std::size_t start = text.find("@kap:", ab);
    if (start == std::string_view::npos) return;
    // The reference ends before a blank, comma, semicolon or closing parenthesis, or at the end of
    // the line.
    std::size_t ende = text.find_first_of(" \t\n\v\f\r,;)", start);
    if (ende == std::string_view::npos) ende = text.size();
    hoeher_setzen(arten, start, ende, MarkenArt::Verweis);
    ab = std::max(ende, start + 5);
  }
}

// Marks only the brackets and the target, leaving the link's text to the other passes. In "[a](u)"
// mitte is 2, auf 0 and zu 5, so byte 0 and bytes 2 to 5 are marked.
void links(std::string_view text, std::uint8_t* arten) {
  std::size_t ab = 0;
  while (true) {
    const std::size_t mitte = text.find("](", ab);
    if (mitte == std::string_view::npos) return;
    // At position 0 nothing can stand before the bracket, and mitte - 1 would wrap round.
    const std::size_t auf = mitte == 0 ? std::string_view::npos : text.rfind('[', mitte - 1);
    if (auf == std::string_view::npos) {
      ab = mitte + 2;
      continue;
    }
    const std::size_t zu = text.find(')', mitte + 2);
    // With no closing parenthesis from here on, a later link could not be complete either.
    if (zu == std::string_view::npos) return;
    hoeher_setzen(arten, auf, auf + 1, MarkenArt::Zeichen);
    hoeher_setzen(arten, mitte, zu + 1, MarkenArt::Zeichen);
    ab = zu + 1;
  }
}

}  // namespace

bool Markierer::markdown_zeile(std::string_view text, std::uint8_t* a) {
  // Fences as every reader of chapter text reads them; the fence lines are marks, the lines
  // between them code.
  const bool im_block = zustand_.art == ZeilenZustand::Art::Codeblock;
  kern::Zaunstand zaun = im_block ? kern::Zaunstand(zustand_.zeichen, zustand_.anzahl) : kern::Zaunstand();
  if (zaun.im_code(text)) {
    // Asked after im_code has read the line: a fence line either opens a block that was not there
    // before or leaves one closed.
    const bool zaunzeile = !im_block || !zaun.offen();
    zustand_ = zaun.offen() ? ZeilenZustand{ZeilenZustand::Art::Codeblock, zaun.zeichen(), zaun.laenge()} : ZeilenZustand{};
    ueberall_setzen(a, 0, text.size(), zaunzeile ? MarkenArt::Zeichen : MarkenArt::Code);
    // prosa_ stays empty on this path, so the line gets no style marks as well as no findings.
    return false;
  }
  if (!ueberschrift(text, a)) zitat(text, a);
  listenzeichen(text, a);
  inline_code(text, a);
  fett(text, a);
  verweise(text, a);
  links(text, a);
  // The whole line counts as prose or none of it; an empty prosa_ makes stil_marken_bilden return
  // nothing.
  if (kern::ist_fliesstext(text)) prosa_.assign(text.size(), 1);
  if (einstellungen_.pruefer) {
    for (const auto& [von, bis] : pruefbare_woerter(text)) {
      if (bis <= von || wort_bekannt(text.substr(von, bis - von))) continue;
      hoeher_setzen(a, von, bis, MarkenArt::UnbekanntesWort);
    }
  }
  return true;
}

}  // namespace app
