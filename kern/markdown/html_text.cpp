/*
 * Takes raw HTML apart position by position. The readers for comments, tags and character
 * references each report how many bytes they cover or decline, and html_text tries them in that
 * order, moves on by the reported length and copies a byte as text when all three decline;
 * html_klartext then folds the white space of that result. Both name tables are searched by
 * halves, so they have to stay sorted. Kommentarstand works apart from this, on Markdown lines: it
 * keeps one flag between calls, so the lines of a text must reach the same object in order.
 */
#include "kern/markdown/html_text.hpp"

#include <cmark-gfm.h>

#include <algorithm>
#include <array>
#include <memory>

#include "kern/markdown/code.hpp"
#include "kern/text/unicode.hpp"

namespace kern {

namespace {

// The elements of HTML, the obsolete ones authors still write included; sorted.
constexpr std::array<std::string_view, 131> elemente = {
    "a",        "abbr",     "acronym",  "address",  "area",     "article",    "aside",    "audio",    "b",
    "base",     "basefont", "bdi",      "bdo",      "big",      "blink",      "blockquote", "body",   "br",
    "button",   "canvas",   "caption",  "center",   "cite",     "code",       "col",      "colgroup", "data",
    "datalist", "dd",       "del",      "details",  "dfn",      "dialog",     "dir",      "div",      "dl",
    "dt",       "em",       "embed",    "fieldset", "figcaption", "figure",   "font",     "footer",   "form",
    "frame",    "frameset", "h1",       "h2",       "h3",       "h4",         "h5",       "h6",       "head",
    "header",   "hgroup",   "hr",       "html",     "i",        "iframe",     "img",      "input",    "ins",
    "kbd",      "label",    "legend",   "li",       "link",     "main",       "map",      "mark",     "marquee",
    "math",     "menu",     "menuitem", "meta",     "meter",    "nav",        "nobr",     "noframes", "noscript",
    "object",   "ol",       "optgroup", "option",   "output",   "p",          "param",    "picture",  "pre",
    "progress", "q",        "rp",       "rt",       "ruby",     "s",          "samp",     "script",   "search",
    "section",  "select",   "slot",     "small",    "source",   "span",       "strike",   "strong",   "style",
    "sub",      "summary",  "sup",      "svg",      "table",    "tbody",      "td",       "template", "textarea",
    "tfoot",    "th",       "thead",    "time",     "title",    "tr",         "track",    "tt",       "u",
    "ul",       "var",      "video",    "wbr",      "xmp"};

// Sorted in byte order for the binary search in ist_satzelement. The size has to match the
// entries: surplus slots would be empty strings at the end and break the order.
constexpr std::array<std::string_view, 37> satzelemente = {
    "a",   "abbr", "acronym", "b",     "bdi",    "bdo",    "big",  "blink", "cite", "code",
    "data", "del", "dfn",     "em",    "font",   "i",      "img",  "ins",   "kbd",  "label",
    "mark", "nobr", "q",      "rp",    "rt",     "ruby",   "s",    "samp",  "small", "span",
    "strike", "strong", "sub", "sup",  "time",   "tt",     "u"};

bool buchstabe(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool ziffer(char c) { return c >= '0' && c <= '9'; }
bool leer(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
char klein_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool attributname_zeichen(char c) { return buchstabe(c) || ziffer(c) || c == '_' || c == '.' || c == ':' || c == '-'; }

// After the attribute name: "= value" with a quoted or bare value, or nothing; false when broken.
bool attributwert(std::string_view t, std::size_t& i) {
  // Reads ahead on a copy of the position. When no "=" follows, i stays right after the name, so
  // html_tag_lesen still finds the white space it demands before the next attribute, as in "<input
  // disabled name=x>".
  std::size_t j = i;
  while (j < t.size() && leer(t[j])) ++j;
  if (j >= t.size() || t[j] != '=') return true;
  ++j;
  while (j < t.size() && leer(t[j])) ++j;
  if (j >= t.size()) return false;
  if (t[j] == '"' || t[j] == '\'') {
    // A quoted value runs to the same quote mark and may hold ">" or the other quote: title="a >
    // b" does not end the tag.
    const std::size_t zu = t.find(t[j], j + 1);
    if (zu == std::string_view::npos) return false;
    i = zu + 1;
    return true;
  }
  const std::size_t anfang = j;
  while (j < t.size() && !leer(t[j]) && std::string_view("\"'=<>`").find(t[j]) == std::string_view::npos) ++j;
  // "=" with no value after it, as in "<a href=>", breaks the tag, and the caller then treats the
  // "<" as text.
  if (j == anfang) return false;
  i = j;
  return true;
}

// A character XML takes; anything else a reference names reads U+FFFD, as CommonMark reads 0.
bool xml_zeichen(std::uint32_t c) {
  if (c == 0x9 || c == 0xA || c == 0xD) return true;
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0xD800 && c <= 0xDFFF)) return false;
  // The mask keeps the low 16 bits without the last one, so it catches the two final code points
  // of each plane: 0x1FFFF & 0xFFFE is 0xFFFE.
  if ((c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE) return false;
  return c <= 0x10FFFF;
}

// Expects "&#" at the position, which zeichenreferenz_lesen has checked. "&#x41;" is read from
// index 3 as 4 * 16 + 1 = 65, with a length of 6.
std::optional<Zeichenreferenz> zahlreferenz(std::string_view t, std::size_t stelle) {
  std::size_t i = stelle + 2;
  const bool hex = i < t.size() && (t[i] == 'x' || t[i] == 'X');
  if (hex) ++i;
  const std::size_t anfang = i;
  std::uint32_t wert = 0;
  // Six hexadecimal or seven decimal digits give at most 0xFFFFFF or 9999999, so wert cannot
  // overflow. A further digit then stands where ";" is required, and the whole is text.
  while (i < t.size() && i - anfang < (hex ? 6u : 7u)) {
    const char c = klein_ascii(t[i]);
    int z = ziffer(c) ? c - '0' : (hex && c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
    if (z < 0) break;
    wert = wert * (hex ? 16u : 10u) + static_cast<std::uint32_t>(z);
    ++i;
  }
  if (i == anfang || i >= t.size() || t[i] != ';') return std::nullopt;
  Zeichenreferenz r{i + 1 - stelle, {}};
  zeichen_anhaengen(r.zeichen, xml_zeichen(wert) && wert != 0 ? static_cast<char32_t>(wert) : U'\uFFFD');
  return r;
}

// A named reference is what the Markdown parser makes of it: the window's reader and the book's
// know the same names.
std::optional<std::string> benannt(std::string_view referenz) {
  std::unique_ptr<cmark_node, decltype(&cmark_node_free)> dok(
      cmark_parse_document(referenz.data(), referenz.size(), CMARK_OPT_DEFAULT), &cmark_node_free);
  if (!dok) return std::nullopt;
  // Declared after the document and therefore destroyed before it, so the iterator never outlives
  // the tree it walks.
  std::unique_ptr<cmark_iter, decltype(&cmark_iter_free)> it(cmark_iter_new(dok.get()), &cmark_iter_free);
  std::string text;
  for (cmark_event_type e = cmark_iter_next(it.get()); e != CMARK_EVENT_DONE; e = cmark_iter_next(it.get())) {
    cmark_node* knoten = cmark_iter_get_node(it.get());
    if (e == CMARK_EVENT_ENTER && cmark_node_get_type(knoten) == CMARK_NODE_TEXT) {
      if (const char* wort = cmark_node_get_literal(knoten)) text += wort;
    }
  }
  // A name the parser does not know comes back as written, so unchanged text means there is no
  // such reference: "&amp;" turns into "&", "&foo;" stays "&foo;".
  if (text.empty() || text == referenz) return std::nullopt;
  return text;
}

bool ohne_text(std::string_view name) { return name == "script" || name == "style" || name == "template"; }

// Past the end tag of the element whose content begins at the position; the end when there is none.
std::size_t ende_von(std::string_view html, std::size_t i, std::string_view name) {
  for (std::size_t auf = html.find("</", i); auf != std::string_view::npos; auf = html.find("</", auf + 1)) {
    // Other end tags inside the content, such as "</p>" in a script's string, are passed over; the
    // search goes on behind their "</".
    auto tag = html_tag_lesen(html, auf);
    if (tag && tag->schliessend && tag->name == name) return auf + tag->laenge;
  }
  return html.size();
}

}  // namespace

// Reads name, attributes and closing bracket from left to right and gives up at the first thing
// that cannot belong to a tag, so the caller can take the "<" as text. "<br/>" gives the name
// "br", sets leer at index 3 and has a length of 5.
std::optional<HtmlTag> html_tag_lesen(std::string_view t, std::size_t stelle) {
  if (stelle >= t.size() || t[stelle] != '<') return std::nullopt;
  std::size_t i = stelle + 1;
  HtmlTag tag;
  tag.schliessend = i < t.size() && t[i] == '/';
  if (tag.schliessend) ++i;
  if (i >= t.size() || !buchstabe(t[i])) return std::nullopt;
  while (i < t.size() && (buchstabe(t[i]) || ziffer(t[i]))) tag.name += klein_ascii(t[i++]);
  // The name is in lower case by now, as the table is, so "<DIV>" is found too.
  if (!std::ranges::binary_search(elemente, std::string_view(tag.name))) return std::nullopt;
  while (true) {
    // Remembers where the white space began: an attribute needs some before it, so <img
    // src="x"alt="y"> is no tag. An end tag may hold only white space before its ">".
    const std::size_t vor_leer = i;
    while (i < t.size() && leer(t[i])) ++i;
    if (i >= t.size()) return std::nullopt;
    if (t[i] == '>') break;
    if (!tag.schliessend && t.substr(i).starts_with("/>")) {
      tag.leer = true;
      // Steps from "/" to ">", so both ways out of the loop leave i on the ">" that the length
      // counts in.
      ++i;
      break;
    }
    if (tag.schliessend || i == vor_leer || !(buchstabe(t[i]) || t[i] == '_' || t[i] == ':')) return std::nullopt;
    while (i < t.size() && attributname_zeichen(t[i])) ++i;
    if (!attributwert(t, i)) return std::nullopt;
  }
  tag.laenge = i + 1 - stelle;
  return tag;
}

std::optional<std::size_t> html_kommentar_laenge(std::string_view text, std::size_t stelle) {
  // The position may be at most the text's length, since substr throws beyond it.
  if (text.substr(stelle, 4) != "<!--") return std::nullopt;
  // The search starts behind the opening four bytes, so the dashes of "<!-->" do not close the
  // comment they open.
  const std::size_t ende = text.find("-->", stelle + 4);
  if (ende == std::string_view::npos) return std::nullopt;
  return ende + 3 - stelle;
}

std::optional<Zeichenreferenz> zeichenreferenz_lesen(std::string_view t, std::size_t stelle) {
  if (stelle + 2 >= t.size() || t[stelle] != '&') return std::nullopt;
  if (t[stelle + 1] == '#') return zahlreferenz(t, stelle);
  std::size_t i = stelle + 1;
  while (i < t.size() && i - stelle <= 32 && (buchstabe(t[i]) || ziffer(t[i]))) ++i;
  // These cheap checks come before the Markdown parser is run: the "&" in "a&b c" has no ";" after
  // its name and stays text. At most 32 letters and digits are taken as a name.
  if (i == stelle + 1 || !buchstabe(t[stelle + 1]) || i >= t.size() || t[i] != ';') return std::nullopt;
  auto zeichen = benannt(t.substr(stelle, i + 1 - stelle));
  if (!zeichen) return std::nullopt;
  return Zeichenreferenz{i + 1 - stelle, std::move(*zeichen)};
}

bool ist_satzelement(std::string_view name) { return std::ranges::binary_search(satzelemente, name); }

std::string html_text(std::string_view html) {
  std::string roh;
  for (std::size_t i = 0; i < html.size();) {
    if (auto k = html_kommentar_laenge(html, i)) {
      i += *k;
    } else if (auto tag = html_tag_lesen(html, i)) {
      // Start and end tags each leave a blank, so "<td>a</td><td>b</td>" gives " a  b ";
      // html_klartext folds such runs.
      if (!ist_satzelement(tag->name)) roh += ' ';
      i += tag->laenge;
      // i already stands behind the start tag, where ende_von expects the content to begin. A tag
      // written with "/>" has no content to skip.
      if (!tag->schliessend && !tag->leer && ohne_text(tag->name)) i = ende_von(html, i, tag->name);
    } else if (auto ref = zeichenreferenz_lesen(html, i)) {
      roh += ref->zeichen;
      i += ref->laenge;
    } else {
      // Characters of several bytes pass through unchanged, byte by byte, because "<" and "&"
      // never occur inside them in UTF-8.
      roh += html[i++];
    }
  }
  return roh;
}

std::string html_klartext(std::string_view html) {
  const std::string roh = html_text(html);
  std::string aus;
  for (char c : roh) {
    // Only ASCII white space is folded, so the no-break space decoded from "&nbsp;" survives. A
    // blank is added only after other text, which drops leading ones and leaves at most one at the
    // end.
    if (!leer(c)) {
      aus += c;
    } else if (!aus.empty() && aus.back() != ' ') {
      aus += ' ';
    }
  }
  if (!aus.empty() && aus.back() == ' ') aus.pop_back();
  return aus;
}

// "a <!-- x" gives "a " and leaves the comment open; "y --> b" as the next line then gives " b".
std::string Kommentarstand::zeile_lesen(std::string_view zeile) {
  std::string aus;
  std::size_t i = 0;
  while (i < zeile.size()) {
    if (offen_) {
      const std::size_t ende = zeile.find("-->", i);
      // The rest of the line belongs to the comment, and the flag stays set for the next call.
      if (ende == std::string_view::npos) return aus;
      offen_ = false;
      i = ende + 3;
    } else if (zeile[i] == '`') {
      // A code span is copied whole, so a "<!--" inside it opens no comment. A backtick that
      // begins no span in this line is copied as a single byte.
      const std::size_t ende = codespanne_ende(zeile, i).value_or(i + 1);
      aus.append(zeile.substr(i, ende - i));
      i = ende;
    } else if (zeile.substr(i).starts_with("<!--")) {
      offen_ = true;
      i += 4;
    } else {
      aus += zeile[i++];
    }
  }
  return aus;
}

}  // namespace kern
