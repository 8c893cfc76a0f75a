/*
 * Reads a run of inline Markdown characters into styled text pieces appended to the caller's
 * vector. The reader walks the characters with one position, and regel() picks by the character
 * there which construct may start. A construct that matches flushes the pending plain text if it
 * emits pieces of its own, then moves the position behind itself. One that fails returns false
 * with position and buffer untouched, and the character is kept as plain text. Emphasis, link
 * texts and styled HTML elements run a fresh reader over their inner characters, so nesting ends
 * because the inner run is shorter.
 */
#include "app/ui/vorschau/inline.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "app/design/design.hpp"
#include "app/design/schriften.hpp"
#include "kern/markdown/html_text.hpp"
#include "kern/text/unicode.hpp"
#include "plattform/oberflaeche/bausteine.hpp"

namespace app {

namespace {

using oberflaeche::Schrift;
using Cp = std::span<const char32_t>;

// Code is set slightly smaller than the text around it: at size 13 it comes out at 11.96.
constexpr float code_faktor = 0.92f;

Schrift schrift_der_einstellung() { return editor_schriftkette(darstellung().schriftart); }

bool maskierbar(char32_t c) {
  constexpr std::u32string_view zeichen = U"\\`*_{}[]()#+-.!~>|";
  return zeichen.find(c) != std::u32string_view::npos;
}

// Where each character that closes a construct stands, gathered in one pass: a paragraph of
// thousands of unclosed openers asks for the next closer as often, and each answer is a lookup.
class Schliesser {
 public:
  // The positions are pushed in rising order, which the binary search in naechster() relies on.
  explicit Schliesser(Cp t) : ende_(t.size()) {
    for (std::size_t i = 0; i < t.size(); ++i)
      if (const std::size_t k = zeichen.find(t[i]); k != std::u32string_view::npos) orte_[k].push_back(i);
  }

  // The first place at or after `ab` that holds `c`, or the paragraph's end.
  std::size_t naechster(char32_t c, std::size_t ab) const {
    // `c` must be one of the characters in zeichen: for another one find() gives npos, which is no
    // index into the array. A new kind of closer has to be added there first.
    const std::vector<std::size_t>& orte = orte_[zeichen.find(c)];
    const auto it = std::lower_bound(orte.begin(), orte.end(), ab);
    return it == orte.end() ? ende_ : *it;
  }

 private:
  static constexpr std::u32string_view zeichen = U"`*_~])>}";
  std::array<std::vector<std::size_t>, zeichen.size()> orte_;
  std::size_t ende_;
};

// The reader's position and pending plain text; flags, colour and size hold for the whole call.
struct Leser {
  // A view, not a copy: the characters must outlive the reader.
  Cp t;
  bool fett, kursiv;
  oberflaeche::Farbe farbe;
  float groesse;
  std::vector<Textstueck>& stuecke;
  std::size_t pos = 0;
  // Plain characters collected since the last piece. Whatever appends a piece has to call leeren()
  // first, or the text before it would land behind it.
  std::u32string puffer;
  // Built from t, so it must stay declared after t: members are initialised in the order of their
  // declaration.
  Schliesser schliesser{t};
  // Unset until endtag() is first asked, so a paragraph without styled HTML elements pays nothing
  // for it.
  std::optional<std::map<std::string, std::vector<std::size_t>>> endtags = std::nullopt;

  std::size_t finde(char32_t c, std::size_t ab) const { return schliesser.naechster(c, ab); }

  void leeren() {
    if (puffer.empty()) return;
    stuecke.push_back(textstueck(codepunkte_zu_text(puffer), fett, kursiv, farbe, groesse));
    puffer.clear();
  }
  void woertlich() { puffer.push_back(t[pos++]); }

  // The backslash is dropped and the next character goes straight to the buffer, where regel() no
  // longer sees it, so an escaped asterisk cannot open emphasis. Before a letter, or at the end of
  // the text, the backslash stays.
  bool maskierung() {
    if (pos + 1 >= t.size() || !maskierbar(t[pos + 1])) return false;
    puffer.push_back(t[pos + 1]);
    pos += 2;
    return true;
  }

  // A backtick opens a span only before a character other than a backtick, as the book reads it.
  bool codespanne() {
    if (pos + 1 < t.size() && t[pos + 1] == U'`') return false;
    const std::size_t ende = finde(U'`', pos + 1);
    if (ende == t.size()) return false;
    leeren();
    // The content is taken as written, so asterisks and backslashes inside it have no effect. For
    // `a*b` at position 0 the closer is at 4, the three characters from 1 to 3 are kept and
    // reading goes on at 5.
    stuecke.push_back(codestueck(codepunkte_zu_text(t.subspan(pos + 1, ende - pos - 1))));
    pos = ende + 1;
    return true;
  }

  // Counts the run at pos, which holds at least one `c`, and stops at three: of four asterisks the
  // first three form the run.
  std::size_t lauflaenge(char32_t c) const {
    std::size_t r = 1;
    while (r < 3 && pos + r < t.size() && t[pos + r] == c) ++r;
    return r;
  }

  // The first place after the opening run where r copies of c follow each other.
  std::size_t schliessender_lauf(char32_t c, std::size_t r) const {
    // The bound keeps the comparison inside the text and also ends the loop when finde() reports
    // the end, since r is at least 1. The place found may begin a longer run: in *a**b* a single
    // asterisk closes at index 2.
    for (std::size_t i = finde(c, pos + r); i + r <= t.size(); i = finde(c, i + 1))
      if (std::all_of(t.begin() + i, t.begin() + i + r, [c](char32_t x) { return x == c; })) return i;
    return t.size();
  }

  // A run followed by a blank or by the end stays text, as in "a * b". An underscore after a
  // letter or digit does not open, which keeps names like snake_case whole, and a single tilde is
  // plain.
  bool kann_oeffnen(char32_t c, std::size_t r) const {
    if (pos + r >= t.size() || kern::ist_leerraum(t[pos + r])) return false;
    if (c == U'_' && pos > 0 && kern::ist_alphanumerisch(t[pos - 1])) return false;
    return c != U'~' || r >= 2;
  }

  bool betonung() {
    const char32_t c = t[pos];
    const std::size_t r = lauflaenge(c);
    if (!kann_oeffnen(c, r)) return false;
    const std::size_t zu = schliessender_lauf(c, r);
    // Without a closer, or with nothing between the runs, one character becomes text and the next
    // is tried anew: in **a* the first asterisk stays and the rest reads as an italic a.
    if (zu == t.size() || zu == pos + r) return false;
    leeren();
    const Cp innen = t.subspan(pos + r, zu - pos - r);
    if (c == U'~') {
      // Struck text is not read further, so marks inside it show as typed.
      Textstueck s = textstueck(codepunkte_zu_text(innen), fett, kursiv, aktuelle_farben().text_leise, groesse);
      s.durchgestrichen = true;
      stuecke.push_back(std::move(s));
    } else {
      // A run of 1 gives italic, 2 bold and 3 both, added to what is already in force outside.
      md_inline_lesen(innen, fett || r >= 2, kursiv || r != 2, farbe, stuecke, groesse);
    }
    pos = zu + r;
    return true;
  }

  // [text](ziel) from the opening bracket at start; the target is not used.
  bool verweis(std::size_t start, bool bild) {
    // The text ends at the first closing bracket and the target at the first closing parenthesis,
    // nested ones not being counted. For [a](b) at 0 these are 2 and 5, and reading goes on at 6.
    const std::size_t zu = finde(U']', start + 1);
    if (zu + 1 >= t.size() || t[zu + 1] != U'(') return false;
    const std::size_t klammer_zu = finde(U')', zu + 2);
    if (klammer_zu == t.size()) return false;
    leeren();
    const Cp innen = t.subspan(start + 1, zu - start - 1);
    if (bild) {
      Textstueck s = textstueck("[Bild: " + codepunkte_zu_text(innen) + "]", false, true,
                                aktuelle_farben().text_leise, groesse);
      stuecke.push_back(std::move(s));
    } else {
      // The link's pieces go into a vector of their own so that the underline reaches them alone
      // and not the pieces already in stuecke.
      std::vector<Textstueck> eigene;
      md_inline_lesen(innen, fett, kursiv, aktuelle_farben().akzent, eigene, groesse);
      for (Textstueck& s : eigene) {
        s.unterstrichen = true;
        stuecke.push_back(std::move(s));
      }
    }
    pos = klammer_zu + 1;
    return true;
  }

  // Raw HTML as the book reads it (kern/markdown/html_text): a comment shows nothing, <br>
  // breaks the line, <kbd> and <code> read as code, <em> and <strong> as emphasis, <sup> and
  // <sub> smaller; any other tag is left out with its text kept.
  bool markierung() {
    if (ist_bei(pos, U"<!--")) return kommentar();
    const std::size_t zu = finde(U'>', pos + 1);
    if (zu == t.size()) return false;
    const std::string roh = codepunkte_zu_text(t.subspan(pos, zu + 1 - pos));
    const auto tag = kern::html_tag_lesen(roh, 0);
    // Both lengths are in bytes. Equality means that the tag ends at exactly this '>', so pos,
    // which counts characters, can be set from zu.
    if (!tag || tag->laenge != roh.size()) return false;
    // The tag counts as consumed from here on, whether or not it has a visible effect.
    pos = zu + 1;
    if (tag->name == "br" && !tag->schliessend) puffer.push_back(U'\n');
    if (tag->schliessend || tag->leer) return true;
    static constexpr std::string_view gezeigt[] = {"kbd", "code", "em", "strong", "sup", "sub"};
    if (std::ranges::find(gezeigt, tag->name) == std::end(gezeigt)) return true;
    // An element without an end tag reaches to the end of the text. With nested elements of the
    // same name the first end tag closes the outer one.
    const std::size_t ende = endtag(tag->name, pos);
    const Cp innen = t.subspan(pos, std::min(ende, t.size()) - pos);
    leeren();
    if (tag->name == "kbd" || tag->name == "code") {
      // The content of code elements bypasses the inline reader, so Markdown marks in it style
      // nothing.
      stuecke.push_back(codestueck(kern::html_text(codepunkte_zu_text(innen))));
    } else {
      const bool stark = tag->name == "strong";
      // The factor multiplies when nested: 13 becomes 9.75, and a sup inside a sup 7.3125.
      const float klein = tag->name == "sup" || tag->name == "sub" ? 0.75f : 1.0f;
      md_inline_lesen(innen, fett || stark, kursiv || tag->name == "em", farbe, stuecke, groesse * klein);
    }
    // endtag() records only places with a '>' behind them, so this search finds one and the
    // position stays within the text.
    pos = ende >= t.size() ? t.size() : finde(U'>', ende) + 1;
    return true;
  }

  bool kommentar() {
    // The two dashes before '>' must not be those of the opening, hence the distance of 6: the
    // shortest comment is <!---->, whose '>' stands at pos + 6. An unclosed comment leaves its '<'
    // as text.
    for (std::size_t i = finde(U'>', pos + 4); i < t.size(); i = finde(U'>', i + 1))
      if (t[i - 1] == U'-' && t[i - 2] == U'-' && i >= pos + 6) {
        pos = i + 1;
        return true;
      }
    return false;
  }

  bool zeichenreferenz() {
    // The window of 40 characters keeps a paragraph full of ampersands from converting its whole
    // remainder at each of them.
    const std::string roh = codepunkte_zu_text(t.subspan(pos, std::min<std::size_t>(t.size() - pos, 40)));
    const auto ref = kern::zeichenreferenz_lesen(roh, 0);
    if (!ref) return false;
    // The decoded characters go to the buffer unread, so an asterisk written as a reference opens
    // no emphasis.
    puffer += text_zu_codepunkten(ref->zeichen);
    pos += ref->laenge;  // a reference is ASCII: bytes and characters count alike
    return true;
  }

  bool ist_bei(std::size_t i, std::u32string_view s) const {
    return i + s.size() <= t.size() && std::u32string_view(t.data() + i, s.size()) == s;
  }

  // Where the next end tag of the element stands from `ab` on, or the paragraph's end. The end
  // tags are found in one pass, once: thousands of unclosed start tags ask as often.
  std::size_t endtag(const std::string& name, std::size_t ab) {
    if (!endtags) {
      endtags.emplace();
      for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i] != U'<' || t[i + 1] != U'/') continue;
        const std::size_t zu = finde(U'>', i + 1);
        // If no '>' follows here, none follows any later place either.
        if (zu == t.size()) break;
        const auto tag = kern::html_tag_lesen(codepunkte_zu_text(t.subspan(i, zu + 1 - i)), 0);
        if (tag && tag->schliessend) (*endtags)[tag->name].push_back(i);
      }
    }
    const auto& orte = (*endtags)[name];
    const auto it = std::lower_bound(orte.begin(), orte.end(), ab);
    return it == orte.end() ? t.size() : *it;
  }

  Textstueck codestueck(std::string text) const {
    const auto& f = aktuelle_farben();
    // Code is upright and of normal weight even inside bold or italic text; the font name from the
    // setting is cleared below along with the switch to Mono.
    Textstueck s = textstueck(std::move(text), false, false, f.text, groesse * code_faktor);
    s.schrift.familie = Schrift::Familie::Mono;
    s.schrift.name.clear();
    s.hervorhebung = oberflaeche::Hervorhebung{f.eingelassen, oberflaeche::Innenabstand(0, 3)};
    return s;
  }

  // Drops a block such as {#id} without a trace; a brace not followed by '#' stays text.
  bool attributblock() {
    const std::size_t zu = finde(U'}', pos + 1);
    if (zu == t.size() || zu - pos < 2 || pos + 1 >= t.size() || t[pos + 1] != U'#') return false;
    pos = zu + 1;
    return true;
  }

  bool regel() {
    switch (t[pos]) {
      case U'\\': return maskierung();
      case U'`': return codespanne();
      case U'*':
      case U'_':
      case U'~': return betonung();
      case U'!': return pos + 1 < t.size() && t[pos + 1] == U'[' && verweis(pos + 1, true);
      case U'[': return verweis(pos, false);
      case U'<': return markierung();
      case U'&': return zeichenreferenz();
      case U'{': return attributblock();
      default: return false;
    }
  }

  // Either a construct moves pos forward or woertlich() does by one, so the loop ends; the last
  // leeren() emits the text after the final construct.
  void lesen() {
    while (pos < t.size())
      if (!regel()) woertlich();
    leeren();
  }
};

}  // namespace

Textstueck textstueck(std::string text, bool fett, bool kursiv, oberflaeche::Farbe farbe, float groesse) {
  Textstueck s{.text = std::move(text), .schrift = schrift_der_einstellung(), .groesse = groesse, .farbe = farbe};
  s.schrift.gewicht = fett ? 700 : 400;
  s.schrift.kursiv = kursiv;
  return s;
}

std::string codepunkte_zu_text(std::span<const char32_t> codepunkte) {
  std::string text;
  text.reserve(codepunkte.size());
  for (char32_t c : codepunkte) kern::zeichen_anhaengen(text, c);
  return text;
}

std::u32string text_zu_codepunkten(std::string_view text) {
  std::u32string cp;
  // A character takes at least one byte, so the byte count is enough room.
  cp.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const kern::Zeichen z = kern::zeichen_lesen(text, i);
    cp.push_back(z.wert);
    i += z.laenge;
  }
  return cp;
}

void md_inline_lesen(std::span<const char32_t> codepunkte, bool fett, bool kursiv, oberflaeche::Farbe farbe,
                     std::vector<Textstueck>& stuecke, float groesse) {
  Leser{.t = codepunkte, .fett = fett, .kursiv = kursiv, .farbe = farbe, .groesse = groesse, .stuecke = stuecke, .puffer = {}}
      .lesen();
}

oberflaeche::Element<Nachricht> inline_text(std::string_view text, oberflaeche::Farbe farbe, float groesse) {
  std::vector<Textstueck> stuecke;
  md_inline_lesen(text_zu_codepunkten(text), false, false, farbe, stuecke, groesse);
  return oberflaeche::Bausteine<Nachricht>::reichtext(std::move(stuecke)).groesse(groesse).zeilenhoehe(1.5f);
}

}  // namespace app
