/*
 * Turns one function call node into inline text or blocks on the shared Lesestand.
 * typst_inline_zu_markdown splits the arguments once and picks a branch by the callee's name. A
 * branch that needs nested content as a string gets it from knoten_als_markdown; one that wants
 * the nested blocks kept sends it through als_inhalt_lesen. Inline results join the open paragraph
 * through stueck_anhaengen. A branch that pushes a block calls absatz_schliessen first, because
 * the open paragraph is not in bloecke yet and would otherwise land after the block.
 */
#include "kern/typstquelle/aufrufe.hpp"

#include <fmt/format.h>

#include <charconv>
#include <optional>
#include <vector>

#include "kern/text/unicode.hpp"

namespace kern {

namespace {

using typst_syntax::Art;
using typst_syntax::Knoten;

// The arguments of one call, split into positional and named ones.
struct Argumente {
  std::vector<Knoten> positionell;
  // The names are views, so an Argumente must not outlive the text they point into.
  std::vector<std::pair<std::string_view, Knoten>> benannt;

  // The first match wins if a name occurs twice; a missing name gives nullopt, which the callers
  // turn into their own default.
  std::optional<Knoten> wert(std::string_view name) const {
    for (const auto& [n, k] : benannt)
      if (n == name) return k;
    return std::nullopt;
  }
};

bool ist_fuellung(Art art) {
  return art == Art::Space || art == Art::Colon || art == Art::LineComment || art == Art::BlockComment;
}

// With blanks, comments and the colon filtered out, the name is the first part and the value the
// second: `level: 2` leaves "level" and "2". An argument with fewer than two parts is dropped.
void benannt_lesen(const Knoten& k, Argumente& a) {
  std::vector<Knoten> teile;
  for (Knoten kind : k.kinder())
    if (!ist_fuellung(kind.art())) teile.push_back(kind);
  if (teile.size() >= 2) a.benannt.emplace_back(teile[0].text(), teile[1]);
}

// Whatever in Args is not punctuation, space, comment or named counts as positional, in source
// order. Content blocks therefore end up there too, and the branches address them by index.
Argumente argumente_lesen(const Knoten& aufruf) {
  Argumente a;
  for (Knoten teil : aufruf.kinder()) {
    if (teil.art() != Art::Args) continue;
    for (Knoten arg : teil.kinder()) {
      switch (arg.art()) {
        case Art::Space: case Art::LineComment: case Art::BlockComment: case Art::LeftParen:
        case Art::RightParen: case Art::Comma:
          break;
        case Art::Named: benannt_lesen(arg, a); break;
        default: a.positionell.push_back(arg);
      }
    }
  }
  return a;
}

std::string_view name_von(const Knoten& aufruf) {
  return aufruf.kinderzahl() > 0 ? aufruf.kind(0).text() : std::string_view();
}

// Named arguments do not appear in the result. Nested blocks are lost here, since
// knoten_als_markdown yields inline text only.
std::string positionelle_texte(Lesestand& stand, const Argumente& a) {
  std::string s;
  for (std::size_t i = 0; i < a.positionell.size(); ++i) {
    if (i > 0) s += ' ';
    s += knoten_als_markdown(stand, a.positionell[i]);
  }
  return s;
}

std::string text_oder_leer(const std::optional<Knoten>& k) {
  return k ? typst_text_lesen(k->text()) : std::string();
}

// The whole string must be a number: "3" and "+3" give 3, while "2fr", "-1", a lone "+" or a value
// too large for size_t give nullopt. The plus is removed by hand because from_chars does not
// accept it.
std::optional<std::size_t> zahl_lesen(std::string_view s) {
  if (s.starts_with('+')) s.remove_prefix(1);
  std::size_t wert = 0;
  const auto [ende, fehler] = std::from_chars(s.data(), s.data() + s.size(), wert);
  if (s.empty() || fehler != std::errc() || ende != s.data() + s.size()) return std::nullopt;
  return wert;
}

// Only the literal `true` counts; a missing argument, `false` or an expression means inline.
bool ist_block(const Argumente& a) {
  const auto block = a.wert("block");
  return block && block->text() == "true";
}

void als_inhalt_lesen(Lesestand& stand, const Knoten& k, std::size_t tiefe) {
  // Only the Markup inside a content block is read, so its square brackets stay out of the text.
  if (k.art() == Art::ContentBlock) {
    for (Knoten kind : k.kinder())
      if (kind.art() == Art::Markup) typst_inline_lesen(stand, kind, tiefe);
  } else if (k.art() != Art::Named) {
    typst_inline_lesen(stand, k, tiefe);
  }
}

void zitat(Lesestand& stand, const Knoten& aufruf, const Argumente& a) {
  std::string text = positionelle_texte(stand, a);
  if (ist_block(a)) {
    stand.absatz_schliessen();
    stand.bloecke.push_back({TypstBlock::Zitat{std::move(text), stand.zeile(aufruf.start()),
                                               stand.letzte_zeile(aufruf)}});
  } else {
    // U+201E and U+201C are the German opening and closing quotation marks.
    stand.stueck_anhaengen(fmt::format("\u201E{}\u201C", text), aufruf);
  }
}

void roh(Lesestand& stand, const Knoten& aufruf, const Argumente& a) {
  std::string code = a.positionell.empty() ? std::string() : typst_text_lesen(a.positionell[0].text());
  if (!ist_block(a)) {
    stand.stueck_anhaengen(fmt::format("`{}`", code), aufruf);
    return;
  }
  stand.absatz_schliessen();
  std::string zeilen;
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (code[i] == '\\' && i + 1 < code.size() && code[i + 1] == 'n') {
      zeilen += '\n';
      ++i;
    } else {
      zeilen += code[i];
    }
  }
  // Codeblock code ends with a line break, because the Markdown writer puts the closing fence
  // directly after it.
  if (!zeilen.ends_with('\n')) zeilen += '\n';
  stand.bloecke.push_back({TypstBlock::Codeblock{text_oder_leer(a.wert("lang")), std::move(zeilen),
                                                 stand.zeile(aufruf.start()), stand.letzte_zeile(aufruf)}});
}

// A figure around an image becomes one Abbildung with the caption as its alt text. For other
// content the body is read as usual and the caption follows as an italic paragraph: a table with
// caption [Preise] gives the table's block, then "*Preise*".
void abbildung(Lesestand& stand, const Knoten& aufruf, const Argumente& a, std::size_t tiefe) {
  stand.absatz_schliessen();
  const auto beschriftung = a.wert("caption");
  const std::string unterschrift = beschriftung ? knoten_als_markdown(stand, *beschriftung) : "";
  const std::size_t zeile = stand.zeile(aufruf.start());
  if (!a.positionell.empty() && a.positionell[0].art() == Art::FuncCall &&
      name_von(a.positionell[0]) == "image") {
    const Argumente bild = argumente_lesen(a.positionell[0]);
    std::string pfad = bild.positionell.empty() ? "" : typst_text_lesen(bild.positionell[0].text());
    stand.bloecke.push_back({TypstBlock::Abbildung{std::move(pfad), unterschrift, zeile}});
    return;
  }
  for (const Knoten& k : a.positionell) als_inhalt_lesen(stand, k, tiefe);
  // Body text may still sit in the open paragraph; it has to be closed before the caption is
  // pushed, or it would come after it.
  stand.absatz_schliessen();
  if (!unterschrift.empty())
    stand.bloecke.push_back({TypstBlock::Absatz{fmt::format("*{}*", unterschrift), zeile, zeile}});
}

// Accepts a count or a list of track sizes: `3` gives 3 and `(auto, 1fr, 2fr)` gives 3 by counting
// the entries between commas. Empty entries do not count, so `(1fr,)` gives 1. The result is at
// least 1, which the row loop in tabelle needs to move forward.
std::size_t spaltenzahl(const Argumente& a) {
  const auto spalten = a.wert("columns");
  if (!spalten) return 1;
  std::size_t zahl = 0;
  if (auto n = zahl_lesen(spalten->text())) {
    zahl = *n;
  } else {
    std::string_view s = spalten->text();
    while (!s.empty() && (s.front() == '(' || s.front() == ')')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == '(' || s.back() == ')')) s.remove_suffix(1);
    std::size_t anfang = 0;
    while (anfang <= s.size()) {
      const std::size_t komma = std::min(s.find(',', anfang), s.size());
      if (!trimmen(s.substr(anfang, komma - anfang)).empty()) ++zahl;
      anfang = komma + 1;
    }
  }
  return zahl == 0 ? 1 : zahl;
}

void tabelle(Lesestand& stand, const Knoten& aufruf, const Argumente& a) {
  stand.absatz_schliessen();
  std::vector<std::string> zellen;
  for (const Knoten& k : a.positionell) {
    const std::string_view name = k.art() == Art::FuncCall ? name_von(k) : std::string_view();
    // Header cells are unpacked into the same flat list as the others, so a header written first
    // fills the first row or rows.
    if (name.ends_with(".header")) {
      for (const Knoten& kopf : argumente_lesen(k).positionell)
        zellen.push_back(knoten_als_markdown(stand, kopf));
    } else if (name.ends_with(".cell")) {
      zellen.push_back(positionelle_texte(stand, argumente_lesen(k)));
    } else {
      zellen.push_back(knoten_als_markdown(stand, k));
    }
  }
  const std::size_t breite = spaltenzahl(a);
  std::vector<std::vector<std::string>> zeilen;
  // Cuts the flat list into rows: five cells at a width of 2 give rows of 2, 2 and 1. The last row
  // may stay short; a table without cells makes no block.
  for (std::size_t i = 0; i < zellen.size(); i += breite)
    zeilen.emplace_back(zellen.begin() + static_cast<std::ptrdiff_t>(i),
                        zellen.begin() + static_cast<std::ptrdiff_t>(std::min(i + breite, zellen.size())));
  if (!zeilen.empty())
    stand.bloecke.push_back({TypstBlock::Tabelle{std::move(zeilen), stand.zeile(aufruf.start()),
                                                 stand.letzte_zeile(aufruf)}});
}

void kasten(Lesestand& stand, const Knoten& aufruf, const Argumente& a, std::size_t tiefe) {
  stand.absatz_schliessen();
  const auto& p = a.positionell;
  std::string art = p.empty() ? "info" : typst_text_lesen(p[0].text());
  // With three or more positional arguments the second is the title slot and the body starts at
  // index 2; with fewer, the body starts at index 1. A title that is not a content block is
  // skipped and leaves titel empty.
  const bool mit_titel = p.size() >= 3;
  std::string titel = mit_titel && p[1].art() == Art::ContentBlock ? knoten_als_markdown(stand, p[1]) : "";
  stand.bloecke.push_back({TypstBlock::KastenAnfang{std::move(art), std::move(titel), stand.zeile(aufruf.start())}});
  for (std::size_t i = mit_titel ? 2 : 1; i < p.size(); ++i)
    if (p[i].art() == Art::ContentBlock) als_inhalt_lesen(stand, p[i], tiefe);
  // Closes the body's last paragraph so that it lies before KastenEnde and thus inside the box.
  stand.absatz_schliessen();
  stand.bloecke.push_back({TypstBlock::KastenEnde{}});
}

}  // namespace

std::string typst_text_lesen(std::string_view quelle) {
  // The size check keeps a single quotation mark from being taken as both ends. Unquoted input
  // skips this step but is still decoded.
  if (quelle.size() >= 2 && quelle.front() == '"' && quelle.back() == '"')
    quelle = quelle.substr(1, quelle.size() - 2);
  std::string ohne_anfuehrung;
  for (std::size_t i = 0; i < quelle.size(); ++i) {
    if (quelle[i] == '\\' && i + 1 < quelle.size() && quelle[i + 1] == '"') continue;
    ohne_anfuehrung += quelle[i];
  }
  std::string ergebnis;
  // Runs after the quote pass and halves pairs of backslashes, so `a\\b` becomes `a\b`. Other
  // escapes such as `\n` stay as two characters.
  for (std::size_t i = 0; i < ohne_anfuehrung.size(); ++i) {
    ergebnis += ohne_anfuehrung[i];
    if (ohne_anfuehrung[i] == '\\' && i + 1 < ohne_anfuehrung.size() && ohne_anfuehrung[i + 1] == '\\') ++i;
  }
  return ergebnis;
}

void typst_inline_zu_markdown(Lesestand& stand, const Knoten& aufruf, std::size_t tiefe) {
  const std::string_view name = name_von(aufruf);
  const Argumente a = argumente_lesen(aufruf);
  const std::size_t zeile = stand.zeile(aufruf.start());
  if (name == "emph") {
    stand.stueck_anhaengen(fmt::format("*{}*", positionelle_texte(stand, a)), aufruf);
  } else if (name == "strong") {
    stand.stueck_anhaengen(fmt::format("**{}**", positionelle_texte(stand, a)), aufruf);
  } else if (name == "footnote") {
    stand.stueck_anhaengen(fmt::format(" ({})", positionelle_texte(stand, a)), aufruf);
  } else if (name == "link") {
    const std::string ziel = a.positionell.empty() ? "" : typst_text_lesen(a.positionell[0].text());
    std::string text = a.positionell.size() > 1 ? knoten_als_markdown(stand, a.positionell[1]) : "";
    // A link without text, or with empty text, shows its target: `link("u")` becomes `[u](u)`.
    if (text.empty()) text = ziel;
    stand.stueck_anhaengen(fmt::format("[{}]({})", text, ziel), aufruf);
  } else if (name == "quote") {
    zitat(stand, aufruf, a);
  } else if (name == "raw") {
    roh(stand, aufruf, a);
  } else if (name == "heading") {
    stand.absatz_schliessen();
    const auto stufe = a.wert("level");
    // A level that is missing or not a plain number falls back to 1.
    const std::size_t ebene = stufe ? zahl_lesen(stufe->text()).value_or(1) : 1;
    stand.bloecke.push_back({TypstBlock::Ueberschrift{positionelle_texte(stand, a), ebene, zeile}});
  } else if (name == "image") {
    stand.absatz_schliessen();
    std::string pfad = a.positionell.empty() ? "" : typst_text_lesen(a.positionell[0].text());
    stand.bloecke.push_back({TypstBlock::Abbildung{std::move(pfad), text_oder_leer(a.wert("alt")), zeile}});
  } else if (name == "figure") {
    abbildung(stand, aufruf, a, tiefe);
  } else if (name == "table" || name == "grid") {
    tabelle(stand, aufruf, a);
  } else if (name == "kasten") {
    kasten(stand, aufruf, a, tiefe);
  } else if (name == "pagebreak" || name == "colbreak") {
    stand.absatz_schliessen();
    stand.bloecke.push_back({TypstBlock::Seitenumbruch{zeile}});
  } else if (name == "line") {
    stand.absatz_schliessen();
    stand.bloecke.push_back({TypstBlock::Linie{zeile}});
  } else {
    // Of an unknown call only the content blocks are read; other arguments are dropped, so
    // `text(red)[Hallo]` contributes just "Hallo".
    for (const Knoten& k : a.positionell)
      if (k.art() == Art::ContentBlock) als_inhalt_lesen(stand, k, tiefe);
  }
}

}  // namespace kern
