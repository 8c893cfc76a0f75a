/*
 * Converts inline Markdown to Typst by way of XHTML, which a recursive reader walks from left to
 * right. Plain characters gather in a buffer; at each known tag the buffer is flushed as a string
 * literal and the tag becomes a function call. Nested elements are read by the same function,
 * sharing one position that each level moves past its own closing tag. Every piece starts with
 * "#", so author text is never read as Typst syntax or as an argument of the call before it.
 */
#include "satz/buchbau/pdf/typst_text.hpp"

#include <array>
#include <utility>

#include "kern/text/ersetzen.hpp"
#include "kern/text/maskieren.hpp"
#include "kern/text/unicode.hpp"
#include "satz/buchbau/md/linkziele.hpp"
#include "satz/markdown/inline.hpp"

namespace satz {

namespace {

using Ersetzung = std::pair<std::string_view, std::string_view>;

// Each replacement runs over the whole text in turn, in the order given.
template <std::size_t N>
std::string nacheinander_ersetzen(std::string_view eingabe, const std::array<Ersetzung, N>& paare) {
  // Works on its own copy; a pair that does not occur costs only a search.
  std::string text(eingabe);
  for (const auto& [alt, neu] : paare) {
    if (text.find(alt) != std::string::npos) text = kern::alle_ersetzen(text, alt, neu);
  }
  return text;
}

constexpr std::string_view br = "<br />";
constexpr std::string_view code_auf = "<code>";
constexpr std::string_view code_zu = "</code>";
constexpr std::string_view verweis_auf = "<a href=\"";
constexpr std::string_view taste_auf = "<kbd>";
constexpr std::string_view taste_zu = "</kbd>";

// The XHTML of inline_html without its elements' tags; every "<" there opens one of them.
std::string ohne_tags(std::string_view html) {
  // A tag that never closes ends the output there; the text before it is kept.
  std::string aus;
  for (std::size_t i = 0; i < html.size(); ++i) {
    if (html[i] != '<') {
      aus += html[i];
      continue;
    }
    const std::size_t zu = html.find('>', i);
    if (zu == std::string_view::npos) break;
    i = zu;
  }
  return aus;
}

// Must run before any call is appended to the output, or the text read so far would print behind
// it. Unlike typst_text_anhaengen it also decodes the apostrophe references.
void inline_text_anhaengen(std::string& puffer, std::string& ausgabe) {
  if (puffer.empty()) return;
  std::string text = html_zeichen_aufloesen(puffer);
  if (!text.empty()) {
    ausgabe += '#';
    kern::typst_zeichenkette_anhaengen(ausgabe, text);
  }
  puffer.clear();
}

// The code text with its white space collapsed to single blanks; one leading blank survives.
std::string code_text(std::string_view roh) {
  std::string text = html_zeichen_aufloesen(roh);
  std::string aus;
  kern::woerter_durchlaufen(text, [&](std::string_view wort) {
    if (!aus.empty()) aus += ' ';
    aus.append(wort);
  });
  // Splitting into words loses blanks at both ends, so the leading one is put back: "  a   b "
  // becomes " a b". Text of blanks alone stays empty.
  if (!aus.empty() && kern::ist_leerraum(kern::zeichen_lesen(text, 0).wert)) aus.insert(aus.begin(), ' ');
  return aus;
}

// The end of a tag's content inside [position, ende): the offset of the closing text, or ende.
std::size_t bis(std::string_view html, std::size_t position, std::size_t ende, std::string_view zu) {
  // Cutting at ende but not at position keeps the result an offset into the full html, and a
  // closing tag beyond ende is not found.
  std::size_t fund = html.substr(0, ende).find(zu, position);
  return fund == std::string_view::npos ? ende : fund;
}

}  // namespace

std::string html_zeichen_aufloesen(std::string_view text) {
  // The ampersand has to come last: "&amp;lt;" must end as the text "&lt;", but decoding it first
  // would leave a reference for the next pair to turn into "<".
  static constexpr std::array<Ersetzung, 6> paare{{{"&lt;", "<"},
                                                   {"&gt;", ">"},
                                                   {"&quot;", "\""},
                                                   {"&#x27;", "'"},
                                                   {"&#39;", "'"},
                                                   {"&amp;", "&"}}};
  if (text.find('&') == std::string_view::npos) return std::string(text);
  return nacheinander_ersetzen(text, paare);
}

// Both apostrophe references pass through unchanged here; the ampersand again comes last for the
// same reason as above.
std::string xml_zeichen_aufloesen(std::string_view text) {
  static constexpr std::array<Ersetzung, 4> paare{{{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}}};
  if (text.find('&') == std::string_view::npos) return std::string(text);
  return nacheinander_ersetzen(text, paare);
}

void typst_text_anhaengen(std::string& puffer, std::string& ausgabe) {
  if (puffer.empty()) return;
  ausgabe += '#';
  kern::typst_zeichenkette_anhaengen(ausgabe, xml_zeichen_aufloesen(puffer));
  puffer.clear();
}

std::string inline_typst(std::string_view html, std::size_t ende, std::size_t& position,
                         std::optional<std::string_view> ende_tag) {
  std::string aus;
  std::string puffer;
  // Flushes the text before the tag, steps over the tag and lets the recursive call consume
  // content and closing tag. Thus "a", a strong "b" and "c" become #"a"#strong[#"b"]#"c". If the
  // closing tag is missing, the inner call runs to ende and the bracket is still closed.
  auto verschachtelt = [&](std::string_view auf, std::string_view zu, std::string_view funktion) {
    inline_text_anhaengen(puffer, aus);
    position += auf.size();
    aus += funktion;
    aus += '[';
    aus += inline_typst(html, ende, position, zu);
    aus += ']';
  };
  while (position < ende) {
    std::string_view rest = html.substr(position, ende - position);
    // Checked first, so each level ends at its own closing tag. At the top level there is none and
    // reading goes on to ende.
    if (ende_tag && rest.starts_with(*ende_tag)) {
      position += ende_tag->size();
      inline_text_anhaengen(puffer, aus);
      return aus;
    }
    if (rest.starts_with(br)) {
      inline_text_anhaengen(puffer, aus);
      aus += "#linebreak()";
      // Blanks after the break are skipped together with it, so the new line does not start with a
      // space.
      position += br.size();
      while (position < ende && html[position] == ' ') ++position;
    } else if (rest.starts_with(code_auf)) {
      inline_text_anhaengen(puffer, aus);
      std::size_t anfang = position + code_auf.size();
      // Content is taken up to the closing tag without looking for elements inside; an unclosed
      // span takes everything up to ende, and the minimum below keeps the position in range.
      std::size_t schluss = bis(html, anfang, ende, code_zu);
      aus += "#ic(";
      kern::typst_zeichenkette_anhaengen(aus, code_text(html.substr(anfang, schluss - anfang)));
      aus += ')';
      position = std::min(ende, schluss + code_zu.size());
    } else if (rest.starts_with("<strong>")) {
      verschachtelt("<strong>", "</strong>", "#strong");
    } else if (rest.starts_with("<em>")) {
      verschachtelt("<em>", "</em>", "#emph");
    } else if (rest.starts_with("<sup>")) {
      verschachtelt("<sup>", "</sup>", "#super");
    } else if (rest.starts_with("<sub>")) {
      verschachtelt("<sub>", "</sub>", "#sub");
    } else if (rest.starts_with(taste_auf)) {
      // A key reads as the text on it, set like inline code.
      inline_text_anhaengen(puffer, aus);
      std::size_t anfang = position + taste_auf.size();
      std::size_t schluss = bis(html, anfang, ende, taste_zu);
      aus += "#ic(";
      // Tags inside a key are removed first because the result is one string, which cannot hold
      // nested calls.
      kern::typst_zeichenkette_anhaengen(aus, code_text(ohne_tags(html.substr(anfang, schluss - anfang))));
      aus += ')';
      position = std::min(ende, schluss + taste_zu.size());
    } else if (rest.starts_with(verweis_auf)) {
      inline_text_anhaengen(puffer, aus);
      std::size_t anfang = position + verweis_auf.size();
      // The target ends at the quote and bracket together, so href has to be the last attribute of
      // the tag.
      std::size_t schluss = bis(html, anfang, ende, "\">");
      std::string ziel = html_zeichen_aufloesen(html.substr(anfang, schluss - anfang));
      position = std::min(ende, schluss + 2);
      // A link to a heading of the book leads to its label; a web address is a string.
      aus += "#lk(";
      if (auto anker = linkziel_anker(ziel)) {
        aus += "label(";
        kern::typst_zeichenkette_anhaengen(aus, *anker);
        aus += ')';
      } else {
        kern::typst_zeichenkette_anhaengen(aus, ziel);
      }
      aus += ", [";
      // The link text is read like any other content and may itself hold code or emphasis.
      aus += inline_typst(html, ende, position, "</a>");
      aus += "])";
    } else {
      // Moves by whole characters so that a multi-byte one is never split. A tag without a branch
      // above also lands here, as literal text.
      std::size_t laenge = kern::zeichen_lesen(html, position).laenge;
      puffer.append(html.substr(position, std::min(laenge, ende - position)));
      position += laenge;
    }
  }
  inline_text_anhaengen(puffer, aus);
  return aus;
}

std::string text_typst(std::string_view text) {
  // The string must stay alive through the call below, which only reads views of it.
  std::string html = umbrueche_einsetzen(inline_html(text));
  std::size_t position = 0;
  return inline_typst(html, html.size(), position, std::nullopt);
}

}  // namespace satz
