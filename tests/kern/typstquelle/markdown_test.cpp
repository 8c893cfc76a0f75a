/*
 * Compares the Markdown from typst_zu_markdown with exact expected strings, mostly as tables of
 * input and output that pruefe walks through. Where the output alone would not show it, the blocks
 * from typst_absaetze are compared too, with their first and last source line counted from zero
 * and both included. The expected outputs end in a line break, and separate blocks have a blank
 * line between them, except for neighbouring list items.
 */
#include "kern/typstquelle/markdown.hpp"

#include <gtest/gtest.h>

#include "kern/typstquelle/absaetze.hpp"
#include "kern/typstquelle/aufrufe.hpp"

using namespace kern;

namespace {

struct Fall {
  std::string typst;
  std::string markdown;
};

// Uses EXPECT, so one run reports every row that differs, each with its Typst input.
void pruefe(const std::vector<Fall>& faelle) {
  for (const Fall& f : faelle) EXPECT_EQ(typst_zu_markdown(f.typst), f.markdown) << f.typst;
}

}  // namespace

TEST(TypstAbsaetze, LeererTextUndZweiAbsaetze) {
  EXPECT_TRUE(typst_absaetze("").empty());
  EXPECT_EQ(typst_zu_markdown(""), "\n");
  const auto bloecke = typst_absaetze("Erste Zeile\nzweite Zeile\n\ndritte\n");
  ASSERT_EQ(bloecke.size(), 2u);
  EXPECT_EQ(bloecke[0], (TypstBlock{TypstBlock::Absatz{"Erste Zeile zweite Zeile", 0, 1}}));
  EXPECT_EQ(bloecke[1], (TypstBlock{TypstBlock::Absatz{"dritte", 3, 3}}));
  EXPECT_EQ(typst_zu_markdown("Erste Zeile\nzweite Zeile\n\ndritte\n"),
            "Erste Zeile zweite Zeile\n\ndritte\n");
}

TEST(TypstAbsaetze, InlineMarkup) {
  // Escapes that name no character, such as the surrogate D800 or the non-hex zz, vanish while the
  // text behind them stays. The full stop after a bare address stays outside the link. Seven
  // equals signs become six hashes, the deepest heading Markdown has.
  pruefe({
      {"ein *fettes* und _schräges_ Wort", "ein **fettes** und *schräges* Wort\n"},
      {"a -- b --- c... d~e Silben-?trennung", "a \u2013 b \u2014 c\u2026 d e Silbentrennung\n"},
      {"\\# \\u{1F600} \\u{D800}x \\u{zz}y \\\\", "# \U0001F600 x y \\\n"},
      {"Text <label> @kap:x $a + b$", "Text @kap:x `a + b`\n"},
      {"Zeile\\\nweiter", "Zeile weiter\n"},
      {"`code` und https://typst.app.", "`code` und [https://typst.app](https://typst.app).\n"},
      {"\"zitiert\" und 's'", "\"zitiert\" und 's'\n"},
      {"= Titel *fett*\n\n======= Tief", "# Titel **fett**\n\n###### Tief\n"},
      {"#let x = 1\n#set text(lang: \"de\")\nNur das", "Nur das\n"},
  });
}

TEST(TypstAbsaetze, ListenUndBegriffe) {
  // Numbered items come out as "1." whatever number the source gives, since Markdown numbers them
  // itself when rendered.
  pruefe({
      {"- eins\n- zwei\n  - drei\n+ vier", "- eins\n- zwei\n  - drei\n1. vier\n"},
      {"/ Begriff: Erklärung", "**Begriff**: Erklärung\n"},
      {"1. a\n2. b\n\nText", "1. a\n1. b\n\nText\n"},
  });
  const auto bloecke = typst_absaetze("- eins\n  - zwei\n");
  ASSERT_EQ(bloecke.size(), 2u);
  // Nested items do not form a tree: the inner item is a block of its own right after the outer
  // one.
  EXPECT_EQ(bloecke[1], (TypstBlock{TypstBlock::Listenpunkt{"zwei", 1, 1, false}}));
}

TEST(TypstAbsaetze, Codebloecke) {
  // The fence in the output has to be longer than the four backticks inside, or the first inner
  // line would close the block.
  pruefe({
      {"Vor\n```rust\nfn main() {}\n```\nNach", "Vor\n\n```rust\nfn main() {}\n```\n\nNach\n"},
      {"`````md\n````\ninnen\n````\n`````", "`````md\n````\ninnen\n````\n`````\n"},
  });
  const auto bloecke = typst_absaetze("a\n```py\nx\ny\n```\n");
  ASSERT_EQ(bloecke.size(), 2u);
  EXPECT_EQ(bloecke[1], (TypstBlock{TypstBlock::Codeblock{"py", "x\ny\n", 1, 4}}));
}

TEST(TypstAufrufe, InlineAufrufe) {
  // A link without a body shows its address as the text. A quote becomes a block only with block:
  // true and otherwise gets quotation marks. Calls for spacing or counters leave nothing, so a
  // text made only of them gives the same single line break as an empty one.
  pruefe({
      {"Ein Satz#footnote[mit Fußnote].", "Ein Satz (mit Fußnote).\n"},
      {"#emph[schräg] #strong[fett]", "*schräg* **fett**\n"},
      {"#link(\"https://a.de/?q=\\\"x\\\"\")[Seite]", "[Seite](https://a.de/?q=\"x\")\n"},
      {"#link(\"https://a.de\")", "[https://a.de](https://a.de)\n"},
      {"#quote[Wissen]", "\u201EWissen\u201C\n"},
      {"#quote(block: true)[Wissen ist Macht]", "> Wissen ist Macht\n"},
      {"#raw(\"x + 1\")", "`x + 1`\n"},
      {"Vor #align(center)[zentriert] nach", "Vor zentriert nach\n"},
      {"#v(1em) #counter(page).update(1) #text(size: 2pt, \"x\")", "\n"},
  });
}

// The first row of a table becomes the header even without table.header. A short last row is
// filled up: five cells in two columns leave an empty sixth. A list of column widths counts by its
// entries, and columns: 0 is treated as one column.
TEST(TypstAufrufe, BloeckeAusAufrufen) {
  // A caption wins over the alt text of the image. A box without a kind is info, and its title is
  // taken from bracketed content, not from a string. A heading level that is no number becomes 1.
  // In a footnote the table and the heading are dropped, and only the running text remains.
  pruefe({
      {"#image(\"a.png\", alt: \"Alt\")", "![Alt](a.png)\n"},
      {"#figure(image(\"b.png\", alt: \"eigen\"), caption: [Bild])", "![Bild](b.png)\n"},
      {"#figure(table(columns: 2, [a], [b]), caption: [Tab])", "| a | b |\n|---|---|\n\n*Tab*\n"},
      {"#figure(table([a]), caption: [])", "| a |\n|---|\n"},
      {"#table(columns: 2, [a], [b], [c], [d], [e])",
       "| a | b |\n|---|---|\n| c | d |\n| e |  |\n"},
      {"#table(columns: (auto, 1fr, 2fr), [a], [b], [c])", "| a | b | c |\n|---|---|---|\n"},
      {"#table(columns: 0, [a], [b])", "| a |\n|---|\n| b |\n"},
      {"#table(columns: 2, table.header([K1], [K2]), table.cell([x], [y]), [z])",
       "| K1 | K2 |\n|---|---|\n| x y | z |\n"},
      {"#kasten(\"tipp\", [Titel], [Inhalt])", "::: tipp Titel\n\nInhalt\n\n:::\n"},
      {"#kasten(\"tipp\")[Inhalt]", "::: tipp\n\nInhalt\n\n:::\n"},
      {"#kasten(\"warnung\", \"Titel\", [Inhalt])", "::: warnung\n\nInhalt\n\n:::\n"},
      {"#kasten()", "::: info\n\n:::\n"},
      {"#heading(level: 3)[Drei] #heading(level: \"x\")[Eins]", "### Drei\n\n# Eins\n"},
      {"a\n#pagebreak()\nb\n#line(length: 100%)", "a\n\n<div class=\"page-break\"></div>\n\nb\n\n---\n"},
      {"#raw(\"a\\nb\", block: true, lang: \"rust\")", "```rust\na\nb\n```\n"},
      {"Text#footnote[#table([a]) #heading[b] Rest]", "Text (Rest)\n"},
  });
  const auto bloecke = typst_absaetze("#raw(\"eins\", block: true, lang: \"sh\")");
  ASSERT_EQ(bloecke.size(), 1u);
  // The code gets a closing line break that the string lacks, so it has the same form as a fenced
  // block.
  EXPECT_EQ(bloecke[0], (TypstBlock{TypstBlock::Codeblock{"sh", "eins\n", 0, 0}}));
}

TEST(TypstAufrufe, TextLesen) {
  EXPECT_EQ(typst_text_lesen("\"a\\\"b\\\\c\""), "a\"b\\c");
  // Only the escaped quote and the escaped backslash are resolved; \n stays as two characters
  // here.
  EXPECT_EQ(typst_text_lesen("\"\\n\""), "\\n");
  EXPECT_EQ(typst_text_lesen("center"), "center");
  // A lone quote has no partner, so it is returned unchanged, just as unquoted text is.
  EXPECT_EQ(typst_text_lesen("\""), "\"");
}
