/*
 * Checks one line of raw HTML against the elements, attributes and values the e-book takes over,
 * and yields either the first objection as a German message or the line's ids in order. Leser
 * walks the line once from left to right, with a stack of open elements; the rules for nesting
 * come from one element table. Its methods share the position and return an objection or nothing,
 * and callers pass an objection on at once. roh_html_einwand then compares the ids with the
 * headings' anchors and the ids already given out, and reserves them.
 */
#include "satz/buchbau/epub/xhtml_inhalt.hpp"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <unordered_set>

#include <fmt/format.h>

#include "kern/text/unicode.hpp"

namespace satz {

namespace {

using Einwand = std::optional<std::string>;

// Limit on elements open at once: the 33rd that would be opened is refused. A self-closed one such
// as "<br/>" is not pushed and does not count.
constexpr std::size_t hoechste_tiefe = 32;

// What an element holds: flow content, phrasing content, nothing (a void element), or only
// the elements that name it as their parent.
enum class Inhalt { Fluss, Satz, Leer, Kinder };
// Where it stands: in phrasing and flow content, in flow content only, or in named parents.
enum class Ort { Satz, Fluss, Eltern };

// One row of the table below. inhalt says what may go inside, ort where the element itself may go;
// platz compares the ort of the new element with the inhalt of the open one. An element with
// Ort::Eltern is accepted only directly inside a parent named in eltern.
struct Element {
  std::string_view name;
  Inhalt inhalt;
  Ort ort;
  std::string_view attribute = {};  // its own, blank-separated, beside the global ones
  std::string_view eltern = {};     // blank-separated, for Ort::Eltern
  int stufe = 0;                    // its place among a table's parts
};

// The list of accepted elements: a name without a row here is refused. stufe sets the order of a
// table's direct children, so caption (1) comes before colgroup (2) and thead (3); it is 0 for
// elements that are no direct child of a table. A new attribute in a row also needs a branch in
// wert_pruefen, or its value is checked for its characters only.
constexpr Element elemente[] = {
    {"a", Inhalt::Satz, Ort::Satz, "href"},
    {"abbr", Inhalt::Satz, Ort::Satz},
    {"b", Inhalt::Satz, Ort::Satz},
    {"bdi", Inhalt::Satz, Ort::Satz},
    {"cite", Inhalt::Satz, Ort::Satz},
    {"code", Inhalt::Satz, Ort::Satz},
    {"dfn", Inhalt::Satz, Ort::Satz},
    {"em", Inhalt::Satz, Ort::Satz},
    {"i", Inhalt::Satz, Ort::Satz},
    {"kbd", Inhalt::Satz, Ort::Satz},
    {"mark", Inhalt::Satz, Ort::Satz},
    {"q", Inhalt::Satz, Ort::Satz},
    {"s", Inhalt::Satz, Ort::Satz},
    {"samp", Inhalt::Satz, Ort::Satz},
    {"small", Inhalt::Satz, Ort::Satz},
    {"span", Inhalt::Satz, Ort::Satz},
    {"strong", Inhalt::Satz, Ort::Satz},
    {"sub", Inhalt::Satz, Ort::Satz},
    {"sup", Inhalt::Satz, Ort::Satz},
    {"u", Inhalt::Satz, Ort::Satz},
    {"var", Inhalt::Satz, Ort::Satz},
    {"br", Inhalt::Leer, Ort::Satz},
    {"wbr", Inhalt::Leer, Ort::Satz},
    {"div", Inhalt::Fluss, Ort::Fluss},
    {"section", Inhalt::Fluss, Ort::Fluss},
    {"article", Inhalt::Fluss, Ort::Fluss},
    {"aside", Inhalt::Fluss, Ort::Fluss},
    {"blockquote", Inhalt::Fluss, Ort::Fluss},
    {"p", Inhalt::Satz, Ort::Fluss},
    {"pre", Inhalt::Satz, Ort::Fluss},
    {"h1", Inhalt::Satz, Ort::Fluss},
    {"h2", Inhalt::Satz, Ort::Fluss},
    {"h3", Inhalt::Satz, Ort::Fluss},
    {"h4", Inhalt::Satz, Ort::Fluss},
    {"h5", Inhalt::Satz, Ort::Fluss},
    {"h6", Inhalt::Satz, Ort::Fluss},
    {"hr", Inhalt::Leer, Ort::Fluss},
    {"ul", Inhalt::Kinder, Ort::Fluss},
    {"ol", Inhalt::Kinder, Ort::Fluss, "start reversed type"},
    {"li", Inhalt::Fluss, Ort::Eltern, {}, "ul ol"},
    {"dl", Inhalt::Kinder, Ort::Fluss},
    {"dt", Inhalt::Satz, Ort::Eltern, {}, "dl"},
    {"dd", Inhalt::Fluss, Ort::Eltern, {}, "dl"},
    {"table", Inhalt::Kinder, Ort::Fluss},
    {"caption", Inhalt::Satz, Ort::Eltern, {}, "table", 1},
    {"colgroup", Inhalt::Kinder, Ort::Eltern, "span", "table", 2},
    {"col", Inhalt::Leer, Ort::Eltern, "span", "colgroup"},
    {"thead", Inhalt::Kinder, Ort::Eltern, {}, "table", 3},
    {"tbody", Inhalt::Kinder, Ort::Eltern, {}, "table", 4},
    {"tr", Inhalt::Kinder, Ort::Eltern, {}, "table thead tbody tfoot", 5},
    {"tfoot", Inhalt::Kinder, Ort::Eltern, {}, "table", 6},
    {"td", Inhalt::Fluss, Ort::Eltern, "colspan rowspan", "tr"},
    {"th", Inhalt::Fluss, Ort::Eltern, "colspan rowspan scope", "tr"},
};

// This list and the next only pick the wording in unbekannt. Their names have no row in elemente
// and would be refused without them, too.
constexpr std::string_view skriptelemente[] = {"script", "noscript", "template", "canvas", "form", "input",
                                               "button", "select", "textarea", "option", "optgroup", "label",
                                               "fieldset", "legend", "output", "datalist", "dialog"};
constexpr std::string_view ladeelemente[] = {"img", "iframe", "embed", "object", "video", "audio", "source", "track",
                                             "picture", "link", "frame", "frameset", "applet", "param", "area",
                                             "map", "svg", "math", "image", "base"};

constexpr std::string_view globale_attribute[] = {"id",    "class",     "title",     "lang",      "xml:lang", "dir",
                                                  "style", "hidden",    "translate", "epub:type", "aria-label"};

bool enthaelt(std::span<const std::string_view> liste, std::string_view name) {
  return std::ranges::find(liste, name) != liste.end();
}

// A word of a blank-separated list.
bool in_liste(std::string_view liste, std::string_view wort) {
  bool gefunden = false;
  kern::woerter_durchlaufen(liste, [&](std::string_view w) { gefunden = gefunden || w == wort; });
  return gefunden;
}

const Element* element_finden(std::string_view name) {
  auto treffer = std::ranges::find(elemente, name, &Element::name);
  return treffer == std::end(elemente) ? nullptr : &*treffer;
}

bool klein_buchstabe(char c) { return c >= 'a' && c <= 'z'; }
bool gross_buchstabe(char c) { return c >= 'A' && c <= 'Z'; }
bool ziffer(char c) { return c >= '0' && c <= '9'; }
// Only blank and tab separate, as the input is one line; in text and values a line break is
// refused by erlaubtes_zeichen as a control.
bool leer(char c) { return c == ' ' || c == '\t'; }

// A character a reader takes: XML's characters without the controls and non-characters that
// XHTML forbids.
bool erlaubtes_zeichen(char32_t c) {
  if (c == U'\t') return true;
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return false;
  if (c >= 0xD800 && c <= 0xDFFF) return false;
  if (c >= 0xFDD0 && c <= 0xFDEF) return false;
  // Clearing the lowest bit catches the last two code points of each plane at once: U+1FFFE and
  // U+1FFFF both give 0xFFFE here.
  if ((c & 0xFFFE) == 0xFFFE) return false;
  return c <= 0x10FFFF;
}

std::string zeichenname(char32_t c) { return fmt::format("U+{:04X}", static_cast<std::uint32_t>(c)); }

bool nur_ziffern(std::string_view text, std::size_t hoechstens) {
  // The length limit keeps the number small enough for std::stoi: wert_pruefen allows 4 digits
  // there, so at most 9999.
  return !text.empty() && text.size() <= hoechstens && std::ranges::all_of(text, ziffer);
}

bool ist_ncname(std::string_view text) {
  if (text.empty() || !(klein_buchstabe(text[0]) || gross_buchstabe(text[0]) || text[0] == '_')) return false;
  return std::ranges::all_of(text, [](char c) {
    return klein_buchstabe(c) || gross_buchstabe(c) || ziffer(c) || c == '_' || c == '-' || c == '.';
  });
}

// A language tag: letters, then parts of letters and digits, each 1 to 8 long; or empty.
bool ist_sprachkennung(std::string_view text) {
  if (text.empty()) return true;
  std::size_t anfang = 0;
  for (bool erstes = true;; erstes = false) {
    // "de-1996" gives "de" and "1996"; digits are refused in the first part only. For "de-" the
    // last search starts at the text's end and yields an empty part, which is refused.
    std::size_t ende = std::min(text.find('-', anfang), text.size());
    std::string_view teil = text.substr(anfang, ende - anfang);
    if (teil.empty() || teil.size() > 8) return false;
    for (char c : teil) {
      if (!(klein_buchstabe(c) || gross_buchstabe(c) || (!erstes && ziffer(c)))) return false;
    }
    if (ende == text.size()) return true;
    anfang = ende + 1;
  }
}

// An address a reader opens outside the book; nothing inside the container is named.
bool ist_adresse(std::string_view ziel) {
  std::string_view rest;
  for (std::string_view schema : {"https://", "http://", "mailto:"}) {
    if (ziel.starts_with(schema)) rest = ziel.substr(schema.size());
  }
  if (rest.empty() || std::ranges::count(rest, '#') > 1) return false;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    // Bytes above ASCII are refused whether char is signed or not: as negative values they fall
    // under the first bound, as positive ones under the second. Such characters must be
    // percent-encoded, and the next test asks for two hexadecimal digits behind each "%".
    if (c <= 0x20 || c >= 0x7F || std::string_view("\"<>\\^`{|}[]").find(c) != std::string_view::npos) return false;
    if (c == '%' && !(i + 2 < rest.size() && std::isxdigit(static_cast<unsigned char>(rest[i + 1])) &&
                      std::isxdigit(static_cast<unsigned char>(rest[i + 2]))))
      return false;
  }
  return true;
}

// Brackets and quotes of a style closed in their order; a stylesheet reader drops the rest of
// a declaration that leaves one open.
bool stil_ausgeglichen(std::string_view stil) {
  std::size_t klammern = 0;
  char anfuehrung = 0;
  for (char c : stil) {
    if (anfuehrung != 0) {
      if (c == anfuehrung) anfuehrung = 0;
    } else if (c == '"' || c == '\'') {
      anfuehrung = c;
    } else if (c == '(') {
      ++klammern;
    } else if (c == ')') {
      // Without this test ")(" would wrap the unsigned count below zero and back again, and pass.
      if (klammern == 0) return false;
      --klammern;
    }
  }
  return klammern == 0 && anfuehrung == 0;
}

// Declarations "name: wert" separated by ";", none that loads a file or escapes its value.
Einwand stil_pruefen(std::string_view stil) {
  if (!stil_ausgeglichen(stil)) return fmt::format("der Stil „{}“ lässt eine Klammer oder ein Anführungszeichen offen", stil);
  for (std::string_view verboten : {"url(", "@", "\\", "{", "}", "expression(", "<"}) {
    if (stil.find(verboten) != std::string_view::npos)
      return fmt::format("der Stil „{}“ enthält „{}“, das lädt oder entkommt", stil, verboten);
  }
  std::size_t anfang = 0;
  // "<=" lets the loop run once more on the empty rest behind a final ";", which is skipped like
  // any empty piece; so "color: red;", "" and ";;" pass. At the end anfang becomes size + 1 and
  // stops the loop.
  while (anfang <= stil.size()) {
    std::size_t ende = std::min(stil.find(';', anfang), stil.size());
    std::string_view angabe = kern::trimmen(stil.substr(anfang, ende - anfang));
    anfang = ende + 1;
    if (angabe.empty()) continue;
    std::size_t doppelpunkt = angabe.find(':');
    std::string_view name = kern::trimmen(angabe.substr(0, doppelpunkt));
    bool name_gut = !name.empty() && std::ranges::all_of(name, [](char c) { return klein_buchstabe(c) || c == '-'; });
    if (doppelpunkt == std::string_view::npos || !name_gut || kern::trimmen(angabe.substr(doppelpunkt + 1)).empty())
      return fmt::format("der Stil „{}“ ist keine Folge von Angaben „Name: Wert“", stil);
  }
  return std::nullopt;
}

// Reads one line as XHTML content, element by element; the first fault ends the reading.
class Leser {
 public:
  explicit Leser(std::string_view z) : z_(z) {}

  std::expected<std::vector<std::string>, std::string> lesen() {
    // Comes first because zeichen and kommentar take what zeichen_lesen decodes without a test for
    // broken bytes.
    if (!kern::ist_gueltiges_utf8(z_)) return std::unexpected("kein gültiges UTF-8");
    while (i_ < z_.size()) {
      Einwand e = z_[i_] == '<' ? tag() : text();
      if (e) return std::unexpected(std::move(*e));
    }
    if (!offen_.empty()) return std::unexpected(fmt::format("„<{}>“ wird nicht geschlossen", offen_.back().e->name));
    return std::move(ids_);
  }

 private:
  // An open element with what platz must remember about the children already seen: stufe is used
  // for a table, kind for a dl, mit_spanne for a colgroup.
  struct Offen {
    const Element* e;
    int stufe = 0;                // the table part written last
    std::string_view kind = {};   // the child element written last
    bool mit_spanne = false;      // a colgroup with span, which holds no col
  };

  // Null at the top level of the line, where platz treats the place as flow content and text
  // allows words.
  const Element* eltern() const { return offen_.empty() ? nullptr : offen_.back().e; }

  // Text up to the next tag: characters and references, blanks anywhere, words only where
  // the open element holds text.
  Einwand text() {
    while (i_ < z_.size() && z_[i_] != '<') {
      if (z_.substr(i_).starts_with("]]>")) return "„]]>“ ist in XHTML-Text nicht erlaubt";
      if (leer(z_[i_])) {
        ++i_;
        continue;
      }
      // Reached by anything but blanks, references too: "<ul>&#160;" is refused, "<ul> <li>" is
      // not.
      const Element* e = eltern();
      if (e != nullptr && e->inhalt == Inhalt::Kinder) return fmt::format("Text darf nicht direkt in „<{}>“ stehen", e->name);
      if (Einwand f = zeichen(nullptr)) return f;
    }
    return std::nullopt;
  }

  // One character of text or of a value at the position, a reference included; its value is
  // appended to `wert` when one is given.
  Einwand zeichen(std::string* wert) {
    if (z_[i_] == '&') return referenz(wert);
    kern::Zeichen z = kern::zeichen_lesen(z_, i_);
    if (!erlaubtes_zeichen(z.wert)) return fmt::format("das Zeichen {} ist in XHTML nicht erlaubt", zeichenname(z.wert));
    if (wert != nullptr) wert->append(z_.substr(i_, z.laenge));
    i_ += z.laenge;
    return std::nullopt;
  }

  Einwand referenz(std::string* wert) {
    std::size_t ende = z_.find(';', i_);
    // The ";" must come before the next blank, "<" or "&", or else "A & B;" would be read as an
    // entity named " B".
    std::size_t wortende = std::min(z_.find_first_of(" \t<&", i_ + 1), z_.size());
    if (ende == std::string_view::npos || ende > wortende) return "ein „&“ ohne Entität (als „&amp;“ schreiben)";
    std::string_view name = z_.substr(i_ + 1, ende - i_ - 1);
    i_ = ende + 1;
    // The five names XML defines itself; HTML's others, such as "&nbsp;", are refused because an
    // XML reader does not know them without a DTD.
    constexpr std::pair<std::string_view, std::string_view> bekannt[] = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}};
    for (auto [n, zeichen] : bekannt) {
      if (name != n) continue;
      if (wert != nullptr) wert->append(zeichen);
      return std::nullopt;
    }
    if (!name.starts_with('#')) return fmt::format("die Entität „&{};“ kennt XHTML nicht (das Zeichen selbst schreiben)", name);
    const bool hex = name.starts_with("#x");
    std::string_view ziffern = name.substr(hex ? 2 : 1);
    std::uint64_t zahl = 0;
    bool gueltig = !ziffern.empty();
    for (char c : ziffern) {
      int z = ziffer(c) ? c - '0' : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10 : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (z < 0) gueltig = false;
      // Once a bad digit is met or the value is past 0x10FFFF, nothing more is added, so a
      // reference of any length cannot overflow: the value stays below 0x10FFFF * 16 + 16. "#x41"
      // gives 4, then 4 * 16 + 1 = 65, the letter A.
      if (!gueltig || zahl > 0x10FFFF) continue;
      zahl = zahl * (hex ? 16 : 10) + static_cast<std::uint64_t>(z);
    }
    if (!gueltig || zahl > 0x10FFFF || !erlaubtes_zeichen(static_cast<char32_t>(zahl)))
      return fmt::format("„&{};“ nennt kein Zeichen, das XHTML erlaubt", name);
    if (wert != nullptr) kern::zeichen_anhaengen(*wert, static_cast<char32_t>(zahl));
    return std::nullopt;
  }

  Einwand tag() {
    // A comment is taken before the place is examined, so it may stand between any two tags, even
    // directly in a table. "<!DOCTYPE" and "<?xml" have no letter behind the "<" and fail the
    // third test.
    std::string_view rest = z_.substr(i_);
    if (rest.starts_with("<!--")) return kommentar();
    if (rest.starts_with("</")) return endtag();
    if (rest.size() < 2 || !(klein_buchstabe(rest[1]) || gross_buchstabe(rest[1]))) return "ein „<“, das kein Tag beginnt (als „&lt;“ schreiben)";
    ++i_;
    std::string_view name = name_lesen();
    if (i_ < z_.size() && !(leer(z_[i_]) || z_[i_] == '>' || z_[i_] == '/'))
      return fmt::format("„<{}{}“ ist kein Elementname von XHTML", name, z_[i_]);
    if (std::ranges::any_of(name, gross_buchstabe)) return fmt::format("„<{}>“: XHTML schreibt Elementnamen klein", name);
    const Element* e = element_finden(name);
    if (e == nullptr) return unbekannt(name);
    // platz needs only the parent and records the new child there. attribute then leaves i_ on ">"
    // or "/>", and the lines below depend on that.
    if (Einwand f = platz(*e)) return f;
    if (Einwand f = attribute(*e)) return f;
    if (z_.substr(i_).starts_with("/>")) {
      // A self-closed element counts as complete and empty, so it is not pushed and needs no end
      // tag; this holds for "<p/>" as for "<br/>".
      i_ += 2;
      return std::nullopt;
    }
    ++i_;
    if (e->inhalt == Inhalt::Leer) return fmt::format("„<{0}>“ muss als „<{0}/>“ enden", e->name);
    if (offen_.size() >= hoechste_tiefe) return fmt::format("mehr als {} Elemente ineinander", hoechste_tiefe);
    offen_.push_back({e});
    // attribute set the flag for this very tag; it must be copied before the next tag resets it.
    offen_.back().mit_spanne = spanne_gelesen_;
    return std::nullopt;
  }

  static Einwand unbekannt(std::string_view name) {
    if (enthaelt(skriptelemente, name)) return fmt::format("„<{}>“ braucht ein Skript", name);
    if (enthaelt(ladeelemente, name)) return fmt::format("„<{}>“ lädt eine Datei oder Seite nach", name);
    return fmt::format("„<{}>“ nimmt das E-Book nicht auf (kein Element von XHTML 5 oder nicht an dieser Stelle)",
                       name);
  }

  // Whether the element may stand where it opens, and a table's parts in their order.
  Einwand platz(const Element& e) {
    const Element* oben = eltern();
    // The top level of the line takes flow and phrasing elements alike. Under a parent of kind
    // Kinder only the first branch can allow anything, so "<ul><p>" is refused.
    bool erlaubt = false;
    if (e.ort == Ort::Eltern) {
      erlaubt = oben != nullptr && in_liste(e.eltern, oben->name);
    } else if (oben == nullptr || oben->inhalt == Inhalt::Fluss) {
      erlaubt = true;
    } else if (oben->inhalt == Inhalt::Satz) {
      erlaubt = e.ort == Ort::Satz;
    }
    if (!erlaubt) {
      return oben == nullptr ? fmt::format("„<{}>“ steht nur in einem anderen Element", e.name)
                             : fmt::format("„<{}>“ darf nicht in „<{}>“ stehen", e.name, oben->name);
    }
    // The whole stack is searched and not just the parent: in "<a><b><a>" the b would take a link,
    // but an outer link is open.
    if ((e.name == "a" || e.name == "dfn") &&
        std::ranges::any_of(offen_, [&](const Offen& o) { return o.e->name == e.name; }))
      return e.name == "a" ? std::string("ein Verweis in einem Verweis") : fmt::format("„<{0}>“ in einem „<{0}>“", e.name);
    if (oben != nullptr && oben->name == "colgroup" && offen_.back().mit_spanne)
      return "„<col>“ in einem „<colgroup>“ mit span";
    // A dl must begin with dt; after that dt and dd may each repeat. endtag uses the same record
    // to refuse a dl that ends in dt.
    if (oben != nullptr && oben->name == "dl") {
      std::string_view& zuletzt = offen_.back().kind;
      if (e.name == "dd" && zuletzt.empty()) return "„<dd>“ ohne „<dt>“ davor";
      zuletzt = e.name;
    }
    // The parts may be skipped but not go backwards, and only colgroup, tbody and tr may repeat.
    // caption, thead, tr, tfoot (1, 3, 5, 6) passes. A tr after a tbody (5 after 4) and a tbody
    // after a tr (4 after 5) are refused, so a table has either bodies or rows of its own.
    if (oben != nullptr && oben->name == "table") {
      int& zuletzt = offen_.back().stufe;
      bool wiederholbar = e.stufe == 2 || e.stufe == 4 || e.stufe == 5;
      if (e.stufe < zuletzt || (e.stufe == zuletzt && !wiederholbar) || (e.stufe == 5 && zuletzt == 4))
        return fmt::format("„<{}>“ steht in „<table>“ an falscher Stelle", e.name);
      zuletzt = e.stufe;
    }
    return std::nullopt;
  }

  // Names seen are kept in a set: an element of thousands of attributes reads in one pass.
  Einwand attribute(const Element& e) {
    std::vector<std::pair<std::string, std::string>> gelesen;
    std::unordered_set<std::string> namen;
    // Reset for each tag, or a colgroup without span would inherit the flag of an earlier one.
    spanne_gelesen_ = false;
    while (true) {
      bool abstand = false;
      while (i_ < z_.size() && leer(z_[i_])) {
        ++i_;
        abstand = true;
      }
      if (i_ >= z_.size()) return fmt::format("„<{}“ endet nicht", e.name);
      if (z_[i_] == '>' || z_.substr(i_).starts_with("/>")) break;
      if (!abstand) return fmt::format("in „<{}>“ fehlt ein Leerzeichen vor einem Attribut", e.name);
      std::size_t anfang = i_;
      while (i_ < z_.size() && !leer(z_[i_]) && z_[i_] != '=' && z_[i_] != '>' && z_[i_] != '/') ++i_;
      std::string name(z_.substr(anfang, i_ - anfang));
      // XML knows no attribute without a value, so "<ol reversed>" must be written "<ol
      // reversed="reversed">". A blank before the "=" fails here, too.
      if (name.empty() || i_ >= z_.size() || z_[i_] != '=') return fmt::format("ein Attribut in „<{}>“ ohne Wert", e.name);
      ++i_;
      std::string wert;
      // wert arrives with its references resolved, so the checks judge what a reader will see: in
      // an href "&amp;" counts as "&".
      if (Einwand f = wert_lesen(wert)) return f;
      if (!namen.insert(name).second)
        return fmt::format("das Attribut {} steht doppelt in „<{}>“", name, e.name);
      if (Einwand f = attribut_pruefen(e, name, wert)) return f;
      if (name == "span") spanne_gelesen_ = true;
      gelesen.emplace_back(std::move(name), std::move(wert));
    }
    return sprachen_gleich(gelesen);
  }

  Einwand wert_lesen(std::string& wert) {
    if (i_ >= z_.size() || (z_[i_] != '"' && z_[i_] != '\'')) return "ein Attributwert ohne Anführungszeichen";
    const char zeichen_ende = z_[i_++];
    while (i_ < z_.size() && z_[i_] != zeichen_ende) {
      if (z_[i_] == '<') return "ein „<“ in einem Attributwert";
      if (Einwand f = zeichen(&wert)) return f;
    }
    if (i_ >= z_.size()) return "ein Attributwert ohne schließendes Anführungszeichen";
    ++i_;
    return std::nullopt;
  }

  Einwand attribut_pruefen(const Element& e, const std::string& name, const std::string& wert) {
    // The first two tests only give a clearer reason: no accepted name begins with "on" or
    // "xmlns", so the lists below would refuse these, too.
    if (name.starts_with("on")) return fmt::format("das Attribut {} braucht ein Skript", name);
    if (name == "xmlns" || name.starts_with("xmlns:")) return fmt::format("ein fremder Namensraum ({})", name);
    // The value of a data- attribute is not examined beyond its characters. The bare name "data-"
    // is not enough and falls through to the lists.
    if (name.starts_with("data-") && name.size() > 5 &&
        std::ranges::all_of(name.substr(5), [](char c) { return klein_buchstabe(c) || ziffer(c) || c == '-' || c == '_'; }))
      return std::nullopt;
    if (!enthaelt(globale_attribute, name) && !in_liste(e.attribute, name))
      return fmt::format("das Attribut {} ist an „<{}>“ nicht erlaubt", name, e.name);
    return wert_pruefen(name, wert);
  }

  Einwand wert_pruefen(const std::string& name, const std::string& wert) {
    // Each accepted name with a restricted value has a branch below; class, title and aria-label
    // have none and take any value that wert_lesen let through.
    auto falsch = [&] { return fmt::format("„{}“ ist kein gültiger Wert für {}", wert, name); };
    if (name == "id") {
      if (!ist_ncname(wert)) return falsch();
      if (!ids_gesehen_.insert(wert).second) return fmt::format("die id „{}“ steht doppelt in der Zeile", wert);
      ids_.push_back(wert);
    } else if (name == "lang" || name == "xml:lang") {
      if (!ist_sprachkennung(wert)) return falsch();
    } else if (name == "dir") {
      if (!in_liste("ltr rtl auto", wert)) return falsch();
    } else if (name == "hidden" || name == "reversed") {
      if (!wert.empty() && wert != name) return falsch();
    } else if (name == "translate") {
      if (!wert.empty() && !in_liste("yes no", wert)) return falsch();
    } else if (name == "style") {
      return stil_pruefen(wert);
    } else if (name == "epub:type") {
      bool gut = !kern::trimmen(wert).empty();
      kern::woerter_durchlaufen(wert, [&](std::string_view w) {
        gut = gut && klein_buchstabe(w[0]) && std::ranges::all_of(w, [](char c) { return klein_buchstabe(c) || ziffer(c) || c == '-'; });
      });
      if (!gut) return falsch();
    } else if (name == "href") {
      if (!ist_adresse(wert)) return fmt::format("der Verweis „{}“ ist keine http-, https- oder mailto-Adresse", wert);
    } else if (name == "start") {
      if (!nur_ziffern(wert.starts_with('-') ? std::string_view(wert).substr(1) : wert, 9)) return falsch();
    } else if (name == "type") {
      if (!in_liste("1 a A i I", wert)) return falsch();
    } else if (name == "colspan" || name == "rowspan" || name == "span") {
      // rowspan="0" is allowed because HTML gives it a meaning, the rest of the row group; a
      // colspan or span of 0 has none.
      if (!nur_ziffern(wert, 4) || (name != "rowspan" && std::stoi(wert) == 0)) return falsch();
    } else if (name == "scope") {
      if (!in_liste("row col rowgroup colgroup", wert)) return falsch();
    }
    return std::nullopt;
  }

  static Einwand sprachen_gleich(const std::vector<std::pair<std::string, std::string>>& attribute) {
    const std::string* lang = nullptr;
    const std::string* xml_lang = nullptr;
    for (const auto& [name, wert] : attribute) {
      if (name == "lang") lang = &wert;
      if (name == "xml:lang") xml_lang = &wert;
    }
    if (lang != nullptr && xml_lang != nullptr && *lang != *xml_lang) return "lang und xml:lang nennen verschiedene Sprachen";
    return std::nullopt;
  }

  Einwand endtag() {
    i_ += 2;
    std::string_view name = name_lesen();
    while (i_ < z_.size() && leer(z_[i_])) ++i_;
    if (name.empty() || i_ >= z_.size() || z_[i_] != '>') return "ein unvollständiges schließendes Tag";
    ++i_;
    // Only the innermost element can be closed, so "<b><i></b>" fails at "</b>", and "</B>" fails
    // because the table's names are lower case.
    if (offen_.empty() || offen_.back().e->name != name) return fmt::format("„</{}>“ schließt kein offenes Element", name);
    if (name == "dl" && offen_.back().kind == "dt") return "„<dl>“ endet mit „<dt>“ ohne „<dd>“";
    offen_.pop_back();
    return std::nullopt;
  }

  // A comment holds no "--" and does not end in "-".
  Einwand kommentar() {
    // The search starts behind "<!--", so that "<!-->" does not count as a complete comment. In
    // "<!--a--->" the text is "a-" and is refused.
    std::size_t ende = z_.find("-->", i_ + 4);
    if (ende == std::string_view::npos) return "ein Kommentar ohne „-->“";
    std::string_view innen = z_.substr(i_ + 4, ende - i_ - 4);
    if (innen.find("--") != std::string_view::npos || innen.ends_with('-')) return "„--“ in einem Kommentar";
    for (std::size_t j = 0; j < innen.size();) {
      kern::Zeichen z = kern::zeichen_lesen(innen, j);
      if (!erlaubtes_zeichen(z.wert)) return fmt::format("das Zeichen {} ist in XHTML nicht erlaubt", zeichenname(z.wert));
      j += z.laenge;
    }
    i_ = ende + 3;
    return std::nullopt;
  }

  std::string_view name_lesen() {
    const std::size_t anfang = i_;
    while (i_ < z_.size() && (klein_buchstabe(z_[i_]) || gross_buchstabe(z_[i_]) || ziffer(z_[i_]))) ++i_;
    return z_.substr(anfang, i_ - anfang);
  }

  std::string_view z_;
  std::size_t i_ = 0;
  std::vector<Offen> offen_;
  std::vector<std::string> ids_;  // in the order of the line
  std::unordered_set<std::string> ids_gesehen_;
  // Carries from attribute to tag whether the tag just read has a span.
  bool spanne_gelesen_ = false;
};

}  // namespace

std::expected<std::vector<std::string>, std::string> xhtml_inhalt_pruefen(std::string_view zeile) {
  return Leser(zeile).lesen();
}

std::unordered_set<std::string> ueberschrift_anker(std::span<const Satzblock> bloecke) {
  std::unordered_set<std::string> anker;
  for (const Satzblock& b : bloecke) {
    if (const auto* u = std::get_if<block::Ueberschrift>(&b)) anker.insert(u->anker);
  }
  return anker;
}

std::optional<std::string> roh_html_einwand(std::string_view zeile, const std::unordered_set<std::string>& anker,
                                            Ankervergabe& vergeben) {
  auto ids = xhtml_inhalt_pruefen(zeile);
  if (!ids) return std::move(ids.error());
  // All ids are tested before the first is reserved, so a refused line leaves vergeben as it was
  // and its ids free for other elements.
  for (const std::string& id : *ids) {
    if (anker.contains(id) || vergeben.belegt(id)) return fmt::format("die id „{}“ trägt schon ein anderes Element", id);
  }
  for (const std::string& id : *ids) vergeben.belegen(id);
  return std::nullopt;
}

}  // namespace satz
