/*
 * Finds the byte ranges of Typst text that are prose and derives blanked text and plain titles
 * from them. prosa_bereiche parses the text, and sammeln walks the tree with a flag that says
 * whether the current place is prose. The ranges come out in source order without overlap, which
 * typst_prosa relies on when it moves from one range to the next. titel_und_label splits off a
 * trailing label first and leaves the rest to ueberschrift_titel.
 */
#include "kern/typstquelle/prosa.hpp"

#include "kern/text/unicode.hpp"
#include "plattform/typst_syntax/parser.hpp"

namespace kern {

namespace {

using typst_syntax::Art;
using typst_syntax::Knoten;

// Whether the children of an inner node are prose: markup switches it on, the containers of
// markup pass it on, everything else (code, raw, references, equations, links) switches it off.
bool prosa_fuer_kinder(Art art, bool prosa) {
  switch (art) {
    case Art::Markup: return true;
    case Art::Strong: case Art::Emph: case Art::Heading: case Art::ListItem:
    case Art::EnumItem: case Art::TermItem:
      return prosa;
    default: return false;
  }
}

// "Ein *fetter* Satz" gives [0,4), [5,11) and [12,17): the stars are leaves of another kind and
// split the text.
void sammeln(const Knoten& k, bool prosa, std::vector<Prosabereich>& bereiche) {
  if (k.ist_innen() && k.kinderzahl() > 0) {
    const bool fuer_kinder = prosa_fuer_kinder(k.art(), prosa);
    for (Knoten kind : k.kinder()) sammeln(kind, fuer_kinder, bereiche);
    return;
  }
  const Art art = k.art();
  if (!prosa || (art != Art::Text && art != Art::Space && art != Art::SmartQuote) || k.laenge() == 0)
    return;
  // Touching leaves are merged, so words and the blanks between them form one range.
  if (!bereiche.empty() && bereiche.back().ende == k.start()) bereiche.back().ende = k.ende();
  else bereiche.push_back({k.start(), k.ende()});
}

// Writes one blank per byte and keeps line breaks, so a two-byte character becomes two blanks.
// Offsets and line numbers in the result of typst_prosa thus match the source.
void ausblenden(std::string_view text, std::size_t von, std::size_t bis, std::string& ziel) {
  std::size_t i = von;
  while (i < bis) {
    const char c = text[i];
    if (c == '\n' || c == '\r') {
      ziel += c;
      ++i;
      continue;
    }
    const std::size_t laenge = std::min(zeichen_lesen(text, i).laenge, bis - i);
    ziel.append(laenge, ' ');
    i += laenge;
  }
}

std::string woerter_verbinden(std::string_view text) {
  std::string ergebnis;
  woerter_durchlaufen(text, [&](std::string_view wort) {
    if (!ergebnis.empty()) ergebnis += ' ';
    ergebnis += wort;
  });
  return ergebnis;
}

bool label_zeichen(char32_t c) {
  return ist_alphanumerisch(c) || c == '-' || c == '_' || c == '.' || c == ':';
}

// Steps by decoded characters, not bytes, because label_zeichen judges whole code points.
bool ist_label(std::string_view kandidat) {
  if (kandidat.empty()) return false;
  for (std::size_t i = 0; i < kandidat.size();) {
    const Zeichen z = zeichen_lesen(kandidat, i);
    if (!label_zeichen(z.wert)) return false;
    i += z.laenge;
  }
  return true;
}

}  // namespace

std::vector<Prosabereich> prosa_bereiche(std::string_view text) {
  const auto baum = typst_syntax::markup_parsen(text);
  std::vector<Prosabereich> bereiche;
  sammeln(baum.wurzel(), true, bereiche);
  return bereiche;
}

std::string typst_prosa(std::string_view text) {
  std::string ergebnis;
  ergebnis.reserve(text.size());
  std::size_t position = 0;
  for (const Prosabereich& b : prosa_bereiche(text)) {
    ausblenden(text, position, b.start, ergebnis);
    ergebnis.append(text.substr(b.start, b.ende - b.start));
    position = b.ende;
  }
  ausblenden(text, position, text.size(), ergebnis);
  return ergebnis;
}

std::string ueberschrift_titel(std::string_view text) {
  std::string verbunden;
  for (const Prosabereich& b : prosa_bereiche(text)) {
    if (!verbunden.empty()) verbunden += ' ';
    verbunden.append(text.substr(b.start, b.ende - b.start));
  }
  std::string titel = woerter_verbinden(verbunden);
  // A heading without prose, such as "= $x^2$", falls back to its source after the marker, here
  // "$x^2$". A text of nothing but '=' gives an empty title.
  if (!titel.empty()) return titel;
  const std::size_t marke = text.find_first_not_of('=');
  return std::string(trimmen(marke == std::string_view::npos ? std::string_view() : text.substr(marke)));
}

TitelUndLabel titel_und_label(std::string_view text) {
  const std::string_view getrimmt = trimmen(text);
  if (!getrimmt.empty() && getrimmt.back() == '>') {
    // The last '<' opens the candidate. As the text ends with '>', auf is at most size - 2 and the
    // length below cannot wrap around.
    const std::size_t auf = getrimmt.rfind('<', getrimmt.size() - 1);
    if (auf != std::string_view::npos) {
      std::string_view kandidat = getrimmt.substr(auf + 1, getrimmt.size() - auf - 2);
      // "= Start <kap:start>" gives the label "start" and the title "Start". In "a < b>" the
      // candidate holds a blank, so there is no label and the whole text goes into the title.
      if (ist_label(kandidat)) {
        if (kandidat.starts_with("kap:")) kandidat.remove_prefix(4);
        return {std::string(kandidat), ueberschrift_titel(getrimmt.substr(0, auf))};
      }
    }
  }
  return {std::nullopt, ueberschrift_titel(getrimmt)};
}

}  // namespace kern
