/*
 * Splits a back-cover text into its parts and, as a separate step, turns inline markup into Typst.
 * klappentext_lesen works on lines: it cuts the footer off from the end, groups the remaining
 * lines under their headings and lets absaetze_und_punkte sort each group. The strings it returns
 * still hold their markup. klappentext_inhalt converts one such string: it decodes it to code
 * points and runs the recursive markup_typst, whose nesting levels all advance the same position.
 */
#include "satz/buchbau/klappentext.hpp"

#include "kern/text/maskieren.hpp"
#include "kern/text/unicode.hpp"
#include "kern/text/zeilen.hpp"
#include "satz/buchbau/pdf/typst_text.hpp"

namespace satz {

namespace {

struct Abschnitt {
  std::vector<std::string> absaetze;
  std::vector<std::string> punkte;
};

// Paragraphs (lines joined with one blank) and bullet items of a run of lines.
Abschnitt absaetze_und_punkte(const std::vector<std::string_view>& zeilen) {
  Abschnitt a;
  std::string absatz;
  // Ends the running paragraph, if there is one, so repeated blank lines add nothing. The clear()
  // is needed because a moved-from string has no guaranteed content.
  auto beenden = [&] {
    if (!absatz.empty()) a.absaetze.push_back(std::move(absatz));
    absatz.clear();
  };
  for (std::string_view roh : zeilen) {
    const std::string_view z = kern::trimmen(roh);
    if (z.empty()) {
      beenden();
    } else if (z.starts_with("- ") || z.starts_with("* ") || z.starts_with("\u2022 ")) {
      beenden();
      // Lengths in bytes: the bullet sign takes three in UTF-8, four with its blank. A lone "-"
      // has lost its blank to trimming and counts as paragraph text.
      const std::size_t marke = z.starts_with("\u2022 ") ? 4 : 2;
      a.punkte.emplace_back(kern::trimmen(z.substr(marke)));
    } else {
      if (!absatz.empty()) absatz += ' ';
      absatz += z;
    }
  }
  beenden();
  return a;
}

std::vector<std::string> fusszeilen_einsammeln(const std::vector<std::string_view>& zeilen) {
  std::vector<std::string> aus;
  for (std::string_view z : zeilen)
    if (!kern::trimmen(z).empty()) aus.emplace_back(kern::trimmen(z));
  return aus;
}

// Loops because a text can begin with several byte order marks; one left over would hide a "#" on
// the first line.
std::string_view ohne_bom(std::string_view text) {
  while (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return text;
}

bool ist_ueberschrift(std::string_view zeile) { return kern::trimmen(zeile).starts_with('#'); }

std::string ueberschrift_text(std::string_view zeile) {
  std::string_view z = kern::trimmen(zeile);
  while (z.starts_with('#')) z.remove_prefix(1);
  return std::string(kern::trimmen(z));
}

// Needs i <= z.size(), since the unsigned subtraction would wrap otherwise.
bool folgt(const std::u32string& z, std::size_t i, std::u32string_view muster) {
  return z.size() - i >= muster.size() && std::u32string_view(z).substr(i, muster.size()) == muster;
}

std::string utf8(std::u32string_view z) {
  std::string s;
  for (char32_t c : z) kern::zeichen_anhaengen(s, c);
  return s;
}

std::u32string utf32(std::string_view text) {
  std::u32string z;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = kern::zeichen_lesen(text, i);
    z += c.wert;
    i += c.laenge;
  }
  return z;
}

// Markup nests no deeper than the Typst parser takes it; deeper markers are plain text, so that
// no blurb can run the recursion out of stack.
constexpr int tiefengrenze = 256;

// Converts from i up to `ende`, which it consumes, or to the end of the text. A marker that is
// never closed therefore covers the rest: "a **b" puts b into #strong[…].
std::string markup_typst(const std::u32string& z, std::size_t& i, std::optional<std::u32string_view> ende, int tiefe) {
  std::string aus, puffer;
  // The plain text collected so far is written before the nested output, or the two would change
  // places. The recursive call leaves i behind the closing marker, where the outer loop goes on.
  auto verschachtelt = [&](std::size_t sprung, std::u32string_view schluss, std::string_view aufruf) {
    typst_text_anhaengen(puffer, aus);
    i += sprung;
    const std::string innen = markup_typst(z, i, schluss, tiefe + 1);
    aus += aufruf;
    aus += innen;
    aus += ']';
  };
  // At the limit only stars and underscores lose their meaning; breaks, code and escapes need no
  // recursion and still work.
  const bool markup_erlaubt = tiefe < tiefengrenze;
  while (i < z.size()) {
    // Tested before the opening markers, so that the second "**" of "**a**" closes the first
    // instead of opening another level.
    if (ende && folgt(z, i, *ende)) {
      i += ende->size();
      typst_text_anhaengen(puffer, aus);
      return aus;
    }
    const char32_t c = z[i];
    if (folgt(z, i, U"<br/>") || folgt(z, i, U"<br>")) {
      typst_text_anhaengen(puffer, aus);
      aus += "#linebreak()";
      i += folgt(z, i, U"<br/>") ? 5 : 4;
    } else if (markup_erlaubt && folgt(z, i, U"**")) {
      verschachtelt(2, U"**", "#strong[");
    } else if (markup_erlaubt && c == U'*') {
      verschachtelt(1, U"*", "#emph[");
    } else if (markup_erlaubt && c == U'_' && !(i > 0 && kern::ist_alphanumerisch(z[i - 1]))) {
      verschachtelt(1, U"_", "#emph[");
    } else if (c == U'`') {
      typst_text_anhaengen(puffer, aus);
      // Looks for the next backtick without regard to `ende`, so markers inside code neither open
      // nor close anything. Without a second backtick the code runs to the end of the text.
      const std::size_t schluss = z.find(U'`', i + 1);
      const std::size_t bis = schluss == std::u32string::npos ? z.size() : schluss;
      const std::string code = utf8(std::u32string_view(z).substr(i + 1, bis - i - 1));
      aus += "#ic(" + kern::typst_zeichenkette(xml_zeichen_aufloesen(code)) + ")";
      i = schluss == std::u32string::npos ? z.size() : schluss + 1;
    } else if (c == U'\\' && i + 1 < z.size()) {
      kern::zeichen_anhaengen(puffer, z[i + 1]);
      i += 2;
    } else {
      kern::zeichen_anhaengen(puffer, c);
      i += 1;
    }
  }
  typst_text_anhaengen(puffer, aus);
  return aus;
}

}  // namespace

// Three or more hyphens count, but stars and underscores only in threes: "-----" is a divider,
// "****" is not.
bool ist_trennlinie(std::string_view zeile) {
  const std::string_view z = kern::trimmen(zeile);
  if (z == "***" || z == "___") return true;
  return z.size() >= 3 && z.find_first_not_of('-') == std::string_view::npos;
}

Klappentext klappentext_lesen(std::string_view text) {
  const auto zeilen = kern::zeilen_teilen(ohne_bom(text));
  Klappentext k;

  std::size_t koerper_ende = zeilen.size();
  // Walks backwards and stops at the last divider, whether or not a footer is found behind it.
  for (std::size_t i = zeilen.size(); i-- > 0;) {
    if (!ist_trennlinie(zeilen[i])) continue;
    const std::vector<std::string_view> danach(zeilen.begin() + static_cast<long>(i) + 1, zeilen.end());
    auto kandidaten = fusszeilen_einsammeln(danach);
    bool ueberschrift = false;
    for (std::string_view z : danach) ueberschrift |= ist_ueberschrift(z);
    // One to four non-blank lines without a heading make a footer. With five, koerper_ende stays
    // at the end of the text and those lines belong to the body.
    if (!kandidaten.empty() && kandidaten.size() <= 4 && !ueberschrift) {
      k.fusszeilen = std::move(kandidaten);
      koerper_ende = i;
    }
    break;
  }

  std::vector<std::string_view> vorspann;
  std::vector<std::pair<std::string, std::vector<std::string_view>>> abschnitte;
  for (std::size_t i = 0; i < koerper_ende; ++i) {
    if (ist_ueberschrift(zeilen[i])) abschnitte.emplace_back(ueberschrift_text(zeilen[i]), std::vector<std::string_view>{});
    else if (ist_trennlinie(zeilen[i])) continue;
    else (abschnitte.empty() ? vorspann : abschnitte.back().second).push_back(zeilen[i]);
  }

  // Above a headline the first paragraph is its kicker; a text without any heading is the
  // back-cover text itself.
  Abschnitt v = absaetze_und_punkte(vorspann);
  if (abschnitte.empty()) {
    k.absaetze = std::move(v.absaetze);
    if (!v.punkte.empty()) k.kaesten.push_back({"", std::move(v.punkte)});
  } else if (!v.absaetze.empty()) {
    k.dachzeile = v.absaetze.front();
  }
  // The first heading gives the headline and the main text. A later section with bullet items
  // becomes a box, one without becomes an info block, even if it has no lines.
  for (std::size_t n = 0; n < abschnitte.size(); ++n) {
    Abschnitt a = absaetze_und_punkte(abschnitte[n].second);
    if (n == 0) {
      k.schlagzeile = abschnitte[n].first;
      k.absaetze = std::move(a.absaetze);
      if (!a.punkte.empty()) k.kaesten.push_back({"", std::move(a.punkte)});
    } else if (!a.punkte.empty()) {
      k.kaesten.push_back({abschnitte[n].first, std::move(a.punkte)});
    } else {
      k.infobloecke.push_back({abschnitte[n].first, std::move(a.absaetze)});
    }
  }
  return k;
}

std::string klappentext_typst(const std::u32string& z, std::size_t& i, std::optional<std::u32string_view> ende) {
  return markup_typst(z, i, ende, 0);
}

// The square brackets make the result a Typst content block.
std::string klappentext_inhalt(std::string_view text) {
  const std::u32string zeichen = utf32(text);
  std::size_t position = 0;
  return "[" + klappentext_typst(zeichen, position, std::nullopt) + "]";
}

}  // namespace satz
