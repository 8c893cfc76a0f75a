/*
 * Reads Typst source into a flat list of blocks (paragraphs, headings, list items, code blocks)
 * whose inline text is written as Markdown. typst_absaetze parses the source and sends each
 * top-level node through typst_inline_lesen, which either adds a piece to the open paragraph in
 * the shared Lesestand or closes that paragraph and pushes a block of its own. Text nested in
 * headings, items or emphasis goes through knoten_als_markdown, which runs the same reader on a
 * temporarily emptied state. Blocks keep source order only because each block reader closes the
 * open paragraph before pushing.
 */
#include "kern/typstquelle/absaetze.hpp"

#include <fmt/format.h>

#include <charconv>

#include "kern/text/unicode.hpp"
#include "kern/typstquelle/aufrufe.hpp"
#include "kern/typstquelle/gliederung.hpp"
#include "plattform/typst_syntax/parser.hpp"

namespace kern {

namespace {

using typst_syntax::Art;
using typst_syntax::Knoten;

bool ist_hex_oder_plus(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == '+';
}

// "\u{1F600}" gives the character; anything that is no Unicode scalar value gives nothing.
std::string unicode_escape(std::string_view rest) {
  while (rest.starts_with("u{")) rest.remove_prefix(2);
  while (rest.ends_with('}')) rest.remove_suffix(1);
  // One leading plus sign is accepted; the loop below rejects any further one.
  if (rest.starts_with('+')) rest.remove_prefix(1);
  if (rest.empty()) return "";
  for (char c : rest)
    if (!ist_hex_oder_plus(c) || c == '+') return "";
  std::uint32_t wert = 0;
  const auto [ende, fehler] = std::from_chars(rest.data(), rest.data() + rest.size(), wert, 16);
  // More digits than 32 bits can hold end here as a range error, and a partly read number is
  // refused too.
  if (fehler != std::errc() || ende != rest.data() + rest.size()) return "";
  // Surrogates (D800 to DFFF) and values above 10FFFF have no UTF-8 form.
  if (wert > 0x10FFFF || (wert >= 0xD800 && wert <= 0xDFFF)) return "";
  std::string s;
  zeichen_anhaengen(s, wert);
  return s;
}

std::string escape_lesen(std::string_view quelle) {
  const std::string_view rest = quelle.substr(1);
  if (rest.starts_with("u{") && zeichen_zaehlen(rest) > 1) return unicode_escape(rest);
  return std::string(rest);
}

std::string kurzform_lesen(std::string_view quelle) {
  if (quelle == "~") return " ";
  if (quelle == "--") return "\u2013";
  if (quelle == "---") return "\u2014";
  if (quelle == "...") return "\u2026";
  // The hyphenation hint leaves no trace in the Markdown; an empty piece cannot open a paragraph
  // either.
  if (quelle == "-?") return "";
  return std::string(quelle);
}

std::string_view rand_entfernen(std::string_view s, char zeichen) {
  while (!s.empty() && s.front() == zeichen) s.remove_prefix(1);
  while (!s.empty() && s.back() == zeichen) s.remove_suffix(1);
  return s;
}

// The inline Markdown of a node's markup children, joined without separator.
std::string markup_kinder(Lesestand& stand, const Knoten& k) {
  std::string s;
  for (Knoten kind : k.kinder())
    if (kind.art() == Art::Markup) s += knoten_als_markdown(stand, kind);
  return s;
}

void roh_lesen(Lesestand& stand, const Knoten& k) {
  const std::string_view quelle = k.text();
  // Three backticks alone do not make a block: without a line feed the node stays inline code
  // within the current paragraph.
  if (quelle.starts_with("```") && quelle.find('\n') != std::string_view::npos) {
    stand.absatz_schliessen();
    Rohblock block = rohblock_lesen(quelle);
    stand.bloecke.push_back({TypstBlock::Codeblock{std::move(block.sprache), std::move(block.code),
                                                   stand.zeile(k.start()), stand.letzte_zeile(k)}});
    return;
  }
  stand.stueck_anhaengen(fmt::format("`{}`", trimmen(rand_entfernen(quelle, '`'))), k);
}

void ueberschrift_lesen(Lesestand& stand, const Knoten& k) {
  stand.absatz_schliessen();
  // The first child is the marker, so its length is the level: "==" gives 2.
  const std::size_t ebene = k.kinderzahl() > 0 ? k.kind(0).laenge() : 1;
  std::string text = markup_kinder(stand, k);
  stand.bloecke.push_back({TypstBlock::Ueberschrift{std::move(text), ebene, stand.zeile(k.start())}});
}

void listenpunkt_lesen(Lesestand& stand, const Knoten& k, std::size_t tiefe) {
  stand.absatz_schliessen();
  std::string text;
  std::vector<Knoten> unterpunkte;
  for (Knoten kind : k.kinder()) {
    if (kind.art() != Art::Markup) continue;
    for (Knoten teil : kind.kinder()) {
      // Nested items are set aside, because knoten_als_markdown would discard the blocks they
      // push.
      if (teil.art() == Art::ListItem || teil.art() == Art::EnumItem) {
        unterpunkte.push_back(teil);
        continue;
      }
      text += knoten_als_markdown(stand, teil);
      // A space read on its own yields an empty string, since no paragraph is open in the nested
      // reading, so it is added here to keep words apart.
      if (teil.art() == Art::Space) text += ' ';
    }
  }
  stand.bloecke.push_back({TypstBlock::Listenpunkt{leerraum_verdichten(text), tiefe,
                                                   stand.zeile(k.start()),
                                                   k.art() == Art::EnumItem}});
  // Runs after the parent's block is pushed, so the list stays in reading order: an item at depth
  // 0 is followed by its children at depth 1.
  for (const Knoten& unter : unterpunkte) typst_inline_lesen(stand, unter, tiefe + 1);
}

void begriff_lesen(Lesestand& stand, const Knoten& k) {
  stand.absatz_schliessen();
  std::vector<std::string> teile;
  for (Knoten kind : k.kinder())
    if (kind.art() == Art::Markup) teile.push_back(knoten_als_markdown(stand, kind));
  // The format below reads two parts, so a missing term or description becomes an empty string.
  teile.resize(std::max<std::size_t>(teile.size(), 2));
  const std::size_t zeile = stand.zeile(k.start());
  stand.bloecke.push_back({TypstBlock::Absatz{fmt::format("**{}**: {}", teile[0], teile[1]), zeile, zeile}});
}

}  // namespace

// Also trims both ends, since woerter_durchlaufen yields no empty pieces: "  a \n b " becomes "a
// b".
std::string leerraum_verdichten(std::string_view text) {
  std::string ergebnis;
  woerter_durchlaufen(text, [&](std::string_view wort) {
    if (!ergebnis.empty()) ergebnis += ' ';
    ergebnis += wort;
  });
  return ergebnis;
}

std::size_t Lesestand::letzte_zeile(const Knoten& k) const {
  // The node's end is exclusive, so the last byte is one before it; the maximum with the start
  // covers an empty node. A node over bytes 10 to 15 is looked up at 14.
  return zeile(std::max(k.start(), k.ende() > 0 ? k.ende() - 1 : 0));
}

void Lesestand::stueck_anhaengen(std::string_view stueck, const Knoten& k) {
  if (!offen) {
    // Blank pieces never open a paragraph, so its first line is that of the first visible piece.
    if (trimmen(stueck).empty()) return;
    offen = true;
    anfang = k.start();
  }
  puffer += stueck;
  ende = std::max(k.start(), k.ende() > 0 ? k.ende() - 1 : 0);
}

// Harmless when nothing is open, so callers need not check; the buffer and the flag are reset even
// if no block results.
void Lesestand::absatz_schliessen() {
  std::string text = leerraum_verdichten(puffer);
  if (offen && !text.empty())
    bloecke.push_back({TypstBlock::Absatz{std::move(text), zeile(anfang), zeile(std::max(ende, anfang))}});
  puffer.clear();
  offen = false;
}

void typst_inline_lesen(Lesestand& stand, const Knoten& k, std::size_t tiefe) {
  switch (k.art()) {
    case Art::Markup:
      for (Knoten kind : k.kinder()) typst_inline_lesen(stand, kind, tiefe);
      break;
    case Art::Text: case Art::SmartQuote: case Art::Ref:
      stand.stueck_anhaengen(k.text(), k);
      break;
    case Art::Space:
      // Added directly to the buffer, so a trailing space does not move the paragraph's end.
      if (stand.offen) stand.puffer += ' ';
      break;
    case Art::Linebreak:
      if (stand.offen) stand.stueck_anhaengen(" ", k);
      break;
    case Art::Parbreak: stand.absatz_schliessen(); break;
    case Art::Escape: stand.stueck_anhaengen(escape_lesen(k.text()), k); break;
    case Art::Shorthand: stand.stueck_anhaengen(kurzform_lesen(k.text()), k); break;
    case Art::Strong: stand.stueck_anhaengen(fmt::format("**{}**", markup_kinder(stand, k)), k); break;
    case Art::Emph: stand.stueck_anhaengen(fmt::format("*{}*", markup_kinder(stand, k)), k); break;
    case Art::Raw: roh_lesen(stand, k); break;
    case Art::Link: stand.stueck_anhaengen(fmt::format("[{0}]({0})", k.text()), k); break;
    case Art::Equation:
      stand.stueck_anhaengen(fmt::format("`{}`", trimmen(rand_entfernen(k.text(), '$'))), k);
      break;
    case Art::Heading: ueberschrift_lesen(stand, k); break;
    case Art::ListItem: case Art::EnumItem: listenpunkt_lesen(stand, k, tiefe); break;
    case Art::TermItem: begriff_lesen(stand, k); break;
    case Art::ContentBlock:
      // Only the markup is read, so the enclosing brackets do not reach the text.
      for (Knoten kind : k.kinder())
        if (kind.art() == Art::Markup) typst_inline_lesen(stand, kind, tiefe);
      break;
    case Art::FuncCall: typst_inline_zu_markdown(stand, k, tiefe); break;
    // Other node kinds contribute nothing to the blocks.
    default: break;
  }
}

std::string knoten_als_markdown(Lesestand& stand, const Knoten& k) {
  std::string puffer;
  // The caller's half-built paragraph waits in the local string while the nested reading fills an
  // empty buffer; the second swap puts it back and leaves the new text here.
  std::swap(puffer, stand.puffer);
  const bool offen = stand.offen;
  const std::size_t anfang = stand.anfang, ende = stand.ende;
  const std::size_t bloecke = stand.bloecke.size();
  stand.offen = false;
  typst_inline_lesen(stand, k, 0);
  std::swap(puffer, stand.puffer);
  stand.offen = offen;
  stand.anfang = anfang;
  stand.ende = ende;
  // Drops the blocks pushed during the nested reading, so the caller gets text only and the list
  // is as long as before.
  stand.bloecke.erase(stand.bloecke.begin() + static_cast<std::ptrdiff_t>(bloecke), stand.bloecke.end());
  return leerraum_verdichten(puffer);
}

std::vector<TypstBlock> typst_absaetze(std::string_view text) {
  const auto baum = typst_syntax::markup_parsen(text);
  Lesestand stand(text);
  for (Knoten kind : baum.wurzel().kinder()) typst_inline_lesen(stand, kind, 0);
  // The end of the source brings no paragraph break, so the last paragraph would be lost without
  // this call.
  stand.absatz_schliessen();
  return std::move(stand.bloecke);
}

}  // namespace kern
