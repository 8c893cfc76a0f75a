/*
 * Works out the figures of one chapter from its text, afresh on each call and with no state kept.
 * Heading, preview and word count part ways for Typst and Markdown at kapitel_ist_typst, while
 * references, paragraphs and characters are read from the raw text alike. Progress builds on the
 * word count, and the listing counts share one counter that is handed a different language test.
 */
#include "kern/markdown/kapitel.hpp"

#include <algorithm>

#include "kern/codepruefung/codeblock.hpp"
#include "kern/codepruefung/shell_art.hpp"
#include "kern/markdown/code.hpp"
#include "kern/markdown/format.hpp"
#include "kern/markdown/klartext.hpp"
#include "kern/text/unicode.hpp"
#include "kern/typstquelle/absaetze.hpp"
#include "kern/typstquelle/prosa.hpp"

namespace kern {

bool kapitel_ist_typst(const Kapitel& kapitel) { return ist_typst(kapitel.datei); }

// A reference is a word that starts with the prefix: the prefix is looked for and taken where
// white space or the start of the text comes before it, rather than decoding every character.
std::vector<std::string> kapitel_verweise(const Kapitel& kapitel) {
  static constexpr std::string_view praefix = "@kap:";
  const std::string_view text = kapitel.text;
  std::vector<std::string> ids;
  for (std::size_t i = text.find(praefix); i != std::string_view::npos; i = text.find(praefix, i + 1)) {
    // Looks at the character before the prefix: "x@kap:a" and "(@kap:a)" are no references.
    if (i > 0 && !ist_leerraum(zeichen_davor(text, i).wert)) continue;
    const std::string_view id = kennung_lesen(text.substr(i + praefix.size()));
    // A prefix with no id behind it names nothing, and a repeated id keeps its first place.
    if (!id.empty() && std::ranges::find(ids, id) == ids.end()) ids.emplace_back(id);
  }
  return ids;
}

namespace {

// Turns lines into plain text only until they hold more than n characters; the exact cut is left
// to ellipse.
std::vector<std::string> md_vorschaustuecke(std::string_view text, std::size_t n) {
  std::vector<std::string> stuecke;
  std::size_t zeichen = 0;
  for (const Textzeile& zeile : zeilen_codestatus(text)) {
    const std::string_view s = trimmen(zeile.text);
    if (s.empty() || zeile.im_code) continue;
    // Headings, table rows and lines that begin with "---" are not running text.
    if (s.starts_with('#') || s.starts_with('|') || (s.size() > 2 && s.starts_with("---"))) continue;
    std::string stueck = klartext_zeile(s);
    if (!stueck.empty()) {
      zeichen += zeichen_zaehlen(stueck);
      stuecke.push_back(std::move(stueck));
    }
    // Stops only beyond n: at exactly n, a single piece would come back from ellipse without "…"
    // although more lines follow.
    if (zeichen > n) break;
  }
  return stuecke;
}

// The running paragraphs, list items and quotes of a Typst chapter, at most 12 of them.
std::vector<std::string> typ_vorschaustuecke(std::string_view text) {
  static constexpr std::size_t hoechstens = 12;
  std::vector<std::string> stuecke;
  for (const TypstBlock& block : typst_absaetze(text)) {
    // Points into the block instead of copying its text. Kinds of block other than these three
    // leave it null and are passed over.
    const std::string* roh = nullptr;
    if (const auto* absatz = std::get_if<TypstBlock::Absatz>(&block.wert)) roh = &absatz->text;
    else if (const auto* punkt = std::get_if<TypstBlock::Listenpunkt>(&block.wert)) roh = &punkt->text;
    else if (const auto* zitat = std::get_if<TypstBlock::Zitat>(&block.wert)) roh = &zitat->text;
    if (!roh) continue;
    std::string stueck = klartext_zeile(*roh);
    // A piece with nothing left after the markup is gone does not use up one of the twelve places.
    if (stueck.empty()) continue;
    stuecke.push_back(std::move(stueck));
    if (stuecke.size() == hoechstens) break;
  }
  return stuecke;
}

std::string verbinden(const std::vector<std::string>& stuecke) {
  std::string aus;
  for (const std::string& stueck : stuecke) {
    if (!aus.empty()) aus.push_back(' ');
    aus.append(stueck);
  }
  return aus;
}

}  // namespace

std::string kapitel_vorschautext(const Kapitel& kapitel, std::size_t n) {
  // Only the Markdown side needs n to stop early, since the Typst side is bounded by its number of
  // pieces.
  const auto stuecke = kapitel_ist_typst(kapitel) ? typ_vorschaustuecke(kapitel.text) : md_vorschaustuecke(kapitel.text, n);
  return ellipse(verbinden(stuecke), n);
}

// Counts the stretches between "\n\n" that hold more than white space: "a\n\n\n\nb" has an empty
// one in the middle and gives 2. This is the raw text, so an empty line inside a code block
// divides as well.
std::size_t kapitel_absaetze(const Kapitel& kapitel) {
  const std::string_view text = kapitel.text;
  std::size_t zahl = 0;
  std::size_t anfang = 0;
  for (;;) {
    const std::size_t trenner = text.find("\n\n", anfang);
    const std::size_t ende = trenner == std::string_view::npos ? text.size() : trenner;
    if (!trimmen(text.substr(anfang, ende - anfang)).empty()) ++zahl;
    // Tested after counting, so the last stretch, which no separator ends, is included.
    if (trenner == std::string_view::npos) return zahl;
    anfang = trenner + 2;
  }
}

bool hat_kapitelueberschrift(const Kapitel& kapitel) {
  // The blank belongs to the prefix: it keeps "### " and deeper headings from passing.
  return std::string_view(kapitel.text).starts_with(kapitel_ist_typst(kapitel) ? "== " : "## ");
}

std::size_t kapitel_woerter(const Kapitel& kapitel) { return kapiteltext_woerter(kapitel.text, kapitel_ist_typst(kapitel)); }

std::size_t kapiteltext_woerter(std::string_view text, bool typst) {
  if (typst) return woerter_zaehlen(typst_prosa(text));
  return woerter_zaehlen(text);
}

float kapitel_fortschritt(const Kapitel& kapitel) {
  // Asked before the words are counted, which spares that work in a chapter without a target. The
  // overload asks again because it can be called directly and divides by the target.
  if (kapitel.wortziel == 0) return 100.0f;
  return kapitel_fortschritt(kapitel, kapitel_woerter(kapitel));
}

float kapitel_fortschritt(const Kapitel& kapitel, std::size_t woerter) {
  if (kapitel.wortziel == 0) return 100.0f;
  // 750 words against a target of 1000 give 75; 1500 words would give 150 and are held at 100.
  return std::min(100.0f, static_cast<float>(woerter) / static_cast<float>(kapitel.wortziel) * 100.0f);
}

std::size_t kapitel_zeichen(const Kapitel& kapitel) {
  const std::string_view text = kapitel.text;
  std::size_t zahl = 0;
  for (std::size_t i = 0; i < text.size();) {
    // Steps by decoded characters, so "ä" counts once although it takes two bytes.
    const Zeichen z = zeichen_lesen(text, i);
    if (!ist_leerraum(z.wert)) ++zahl;
    i += z.laenge;
  }
  return zahl;
}

namespace {

// The closed fenced blocks the listing check takes, of one language.
template <typename Sprache>
std::size_t bloecke_zaehlen(const Kapitel& kapitel, Sprache&& sprache) {
  const auto bloecke = kapitel_codebloecke(kapitel);
  return static_cast<std::size_t>(std::ranges::count_if(bloecke, [&](const Codeblock& b) { return sprache(b.sprache); }));
}

}  // namespace

std::size_t kapitel_rust_bloecke(const Kapitel& kapitel) {
  return bloecke_zaehlen(kapitel, [](std::string_view s) { return s == "rust"; });
}

std::size_t kapitel_dart_bloecke(const Kapitel& kapitel) { return bloecke_zaehlen(kapitel, ist_dart); }

std::size_t kapitel_shell_bloecke(const Kapitel& kapitel) {
  // Any language that shell_art assigns a kind counts; which kind it is makes no difference.
  return bloecke_zaehlen(kapitel, [](std::string_view s) { return shell_art(s).has_value(); });
}

}  // namespace kern
