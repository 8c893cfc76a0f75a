/*
 * Checks the Typst markup that blocks and inline text turn into, mostly as exact strings. Cases
 * start either from hand-built blocks or from Markdown that first goes through md_bloecke, so the
 * second kind also depends on how lines are split. Inline text is turned into calls and string
 * literals by text_typst, and bloecke_typst puts the block calls around it. Much of the rest is
 * about nesting: title matter, boxes and headings close one another, and each bracket opened has
 * to be closed again.
 */
#include "satz/buchbau/pdf/typst_bloecke.hpp"

#include <gtest/gtest.h>

#include "gemeinsam/temp_ordner.hpp"

#include "satz/buchbau/abbildungsort.hpp"
#include "satz/buchbau/md/bloecke.hpp"
#include "satz/buchbau/pdf/mermaid_typst.hpp"
#include "satz/buchbau/pdf/typst_text.hpp"
#include "satz/mermaid/diagrammname.hpp"

namespace {

using namespace satz;
using namespace satz::block;

// 38 is the number of lines from which a listing may break across pages; the code block test
// checks both sides of it.
std::string typst(std::vector<Satzblock> bloecke) { return bloecke_typst(bloecke, 38); }
std::string aus_md(std::string_view md) { return typst(md_bloecke(md, "s1_", {}).bloecke); }

// Inside a Typst string only the quote and the backslash need escaping, so #, [, $ and a lone star
// can stand as typed without acting as markup.
TEST(TextTypst, AuthorTextOnlyInStringLiterals) {
  EXPECT_EQ(text_typst("# [x] $y$ *z"), "#\"# [x] $y$ *z\"");
  EXPECT_EQ(text_typst("a \"b\" \\c"), "#\"a \\\"b\\\" \\\\c\"");
  EXPECT_EQ(text_typst("a & <T>"), "#\"a & <T>\"");
  // The space after the break is dropped, or the new line would begin with it.
  EXPECT_EQ(text_typst("eins<br /> zwei"), "#\"eins\"#linebreak()#\"zwei\"");
  EXPECT_EQ(text_typst("Wir **rufen** `f()` auf"), "#\"Wir \"#strong[#\"rufen\"]#\" \"#ic(\"f()\")#\" auf\"");
  EXPECT_EQ(text_typst("[*Typst*](https://typst.app/?a=1&b=2)"),
            "#lk(\"https://typst.app/?a=1&b=2\", [#emph[#\"Typst\"]])");
  EXPECT_EQ(text_typst("`  a   b  `"), "#ic(\" a b\")");
  EXPECT_EQ(text_typst("`<br />`"), "#ic(\"<br />\")");
  // No empty literal is written for empty text.
  EXPECT_EQ(text_typst(""), "");
}

// Raw HTML in a sentence prints as what it means.
TEST(TextTypst, InlineHtml) {
  EXPECT_EQ(text_typst("mc<sup>2</sup> H<sub>2</sub>O"), "#\"mc\"#super[#\"2\"]#\" H\"#sub[#\"2\"]#\"O\"");
  EXPECT_EQ(text_typst("<kbd>Strg</kbd>+<kbd>S</kbd>"), "#ic(\"Strg\")#\"+\"#ic(\"S\")");
  // An element without a special form, here b, loses its tags but keeps its text, which joins the
  // literal around it. The comment leaves nothing behind.
  EXPECT_EQ(text_typst("a<br>b <em>c</em> <b>d</b><!-- x -->"), "#\"a\"#linebreak()#\"b \"#emph[#\"c\"]#\" d\"");
  EXPECT_EQ(text_typst("10&nbsp;km&mdash;&amp;"), "#\"10\u00a0km\u2014&\"");
}

TEST(XmlZeichen, UnescapeOrder) {
  // Each reference is resolved once: "&amp;lt;" becomes "&lt;" and must not go on to "<".
  EXPECT_EQ(html_zeichen_aufloesen("&amp;lt; &#39; &#x27; &quot;"), "&lt; ' ' \"");
  // Numeric references are left alone by this variant, unlike the HTML one above.
  EXPECT_EQ(xml_zeichen_aufloesen("&lt;&#39;&amp;"), "<&#39;&");
  // The text is appended to what the output already holds, and the buffer is emptied so that the
  // caller can go on filling it.
  std::string puffer = "a &amp; \"b\"", aus = "x";
  typst_text_anhaengen(puffer, aus);
  EXPECT_EQ(aus, "x#\"a & \\\"b\\\"\"");
  EXPECT_TRUE(puffer.empty());
}

TEST(BloeckeTypst, Blocks) {
  EXPECT_EQ(typst({}), "");
  // Without an alternative text the caption is none, not an empty content block.
  EXPECT_EQ(typst({Linie{}, Abbildung{"", "a.png"}, Abbildung{"Alt", "b.png"}}),
            "#linie()\n\n#figur(\"a.png\", none, name: \"a.png\")\n\n#figur(\"b.png\", [#\"Alt\"], name: \"b.png\")\n\n");
  // A reference that leads up is entered under a name the engine takes, and printed as written.
  EXPECT_EQ(typst({Abbildung{"", "../bilder/r.png"}}),
            "#figur(\"" + abbildung_schluessel("../bilder/r.png") + "\", none, name: \"../bilder/r.png\")\n\n");
  EXPECT_EQ(typst({Zitat{"z"}, KastenAnfang{"tipp", ""}, KastenAnfang{"info", "T"}, KastenEnde{}, KastenEnde{}}),
            "#zitat[#\"z\"]\n\n#kasten(\"tipp\", none)[\n#kasten(\"info\", [#\"T\"])[\n]\n\n]\n\n");
  // Level three has its own call, and a rubric replaces it. The anchor follows as a label in each
  // case, which is what links in the text refer to.
  EXPECT_EQ(typst({Ueberschrift{"Teil", "s1_teil", std::nullopt, 1}, Ueberschrift{"A", "s1_a", std::nullopt, 3},
                   Ueberschrift{"B", "s1_b", std::string("bughunter"), 3}}),
            "#heading(level: 1, [#\"Teil\"]) <s1_teil>\n\n#h3([#\"A\"]) <s1_a>\n\n#rubrik(\"bughunter\", [#\"B\"]) <s1_b>\n\n");
}

TEST(BloeckeTypst, TitleMatter) {
  // The first closing div has nothing to close and prints nothing. A heading inside title matter
  // becomes a titelkopf without a label instead of a real heading.
  EXPECT_EQ(aus_md("</div>\n<div class=\"half-title\">\n## Titel\n</div>\n<div class=\"page-break\"></div>"),
            "#schmutztitel[\n#titelkopf(2, [#\"Titel\"])\n\n]\n\n#pagebreak(weak: true)\n\n");
  EXPECT_EQ(aus_md("<div class=\"imprint\">\nText"), "#impressum[\n#\"Text\"\n\n]\n\n");
  // Title matter does not nest: a block that opens closes the open one, and the boxes in it;
  // a box's end closes only what is still open.
  EXPECT_EQ(aus_md(testhilfe::datei_lesen(ZANDOREL_TESTDATEN "/fuzz/md_typst-1.bin")),
            "#titelseite[\n#\"Titel\"\n\n]\n\n#impressum[\n#\"Impressum\"\n\n]\n\n"
            "#heading(level: 2, [#\"Kapitel [a]: Eins\"]) <s1_kapitel-a-eins>\n\n#\"Text.\"\n\n");
  // The imprint closes the title page and the box in it. The next box end therefore finds nothing
  // open, and C stays in the imprint until its div closes.
  EXPECT_EQ(aus_md("<div class=\"title-page\">\n::: tipp\nA\n<div class=\"imprint\">\nB\n:::\nC\n</div>\n:::\nD"),
            "#titelseite[\n#kasten(\"tipp\", none)[\n#\"A\"\n\n]\n\n]\n\n#impressum[\n#\"B\"\n\n#\"C\"\n\n]\n\n"
            "#\"D\"\n\n");
  // The reverse nesting: the box's end also closes the title block opened inside it, which leaves
  // the last div without effect.
  EXPECT_EQ(aus_md("::: tipp\n<div class=\"half-title\">\nA\n:::\nB\n</div>"),
            "#kasten(\"tipp\", none)[\n#schmutztitel[\n#\"A\"\n\n]\n\n]\n\n#\"B\"\n\n");
  // Other HTML has no print form: its text prints as a paragraph, its markup never; it never
  // breaks a page.
  EXPECT_EQ(aus_md("<div class=\"titelseite\"></div>\n<div style=\"page-break-after: always;\"></div>\n<br>\nText"),
            "#\"Text\"\n\n");
  // Character references are resolved in such text, but Markdown stars are not read. Table cells
  // are parted by a space so that their words don't run together.
  EXPECT_EQ(aus_md("<center>Mitte &amp; *mehr*</center>\n\n<table><tr><td>a</td><td>b</td></tr></table>"),
            "#\"Mitte & *mehr*\"\n\n#\"a b\"\n\n");
}

TEST(BloeckeTypst, ListsAndNumberingAcrossParagraphs) {
  EXPECT_EQ(aus_md("- a\n- b"), "#list([#\"a\"], [#\"b\"])\n\n");
  // The paragraph splits one list into two calls. Items carry no number, so the second call has to
  // continue the count: start 1 plus two items gives 3.
  EXPECT_EQ(aus_md("1. a\n2. b\nZwischen\n3. c"),
            "#enum(start: 1, [#\"a\"], [#\"b\"])\n\n#\"Zwischen\"\n\n#enum(start: 3, [#\"c\"])\n\n");
  // A list starts at the number its first item was typed with.
  EXPECT_EQ(aus_md("3. c\n4. d\n\nText\n\n5. e\nZwischen\n6. f"),
            "#enum(start: 3, [#\"c\"], [#\"d\"])\n\n#\"Text\"\n\n#enum(start: 5, [#\"e\"])\n\n#\"Zwischen\"\n\n"
            "#enum(start: 6, [#\"f\"])\n\n");
}

// The header, each column's widest unbreakable pieces (header word, body word, code span), then
// the body cells, every row as wide as the widest.
TEST(BloeckeTypst, Tables) {
  // The row of dashes is not printed, and a table may consist of its header alone.
  EXPECT_EQ(aus_md("| Name | Wert |\n|:---|---:|"),
            "#tabelle(([#\"Name\"], [#\"Wert\"], ), ((th[#\"Name\"], ), (th[#\"Wert\"], ), ))\n\n");
  // In the long cell "Zellentext" is the widest word, and the code span counts as one piece
  // despite its space. The first row is the header even without a row of dashes.
  EXPECT_EQ(aus_md("| a |\n| `x y` |\n| ein sehr langer Zellentext |"),
            "#tabelle(([#\"a\"], ), ((th[#\"a\"], [#\"Zellentext\"], ic(\"x y\"), ), ), [#ic(\"x y\")], "
            "[#\"ein sehr langer Zellentext\"])\n\n");
  // The last row has three cells, so the header gets one empty cell and the short row two. Cells
  // are passed as one flat sequence, and a missing one would shift all that follow.
  EXPECT_EQ(aus_md("| a | b |\n|---|---|\n| 1 |\n| 1 | 2 | 3 |"),
            "#tabelle(([#\"a\"], [#\"b\"], [], ), ((th[#\"a\"], [#\"1\"], ), (th[#\"b\"], [#\"2\"], ), ([#\"3\"], ), ), "
            "[#\"1\"], [], [], [#\"1\"], [#\"2\"], [#\"3\"])\n\n");
}

// Typst refuses page breaks inside containers, so only the break after the box is written.
TEST(BloeckeTypst, PageBreakInsideABoxIsLeftOut) {
  EXPECT_EQ(aus_md("::: note\nA\n<div class=\"page-break\"></div>\nB\n:::\n<div class=\"page-break\"></div>"),
            "#kasten(\"note\", none)[\n#\"A\"\n\n#\"B\"\n\n]\n\n#pagebreak(weak: true)\n\n");
}

// A chapter or part heading ends the boxes still open before it; a lower heading stays inside.
TEST(BloeckeTypst, HeadingClosesOpenBoxes) {
  EXPECT_EQ(aus_md("::: tip\n::: note\n### Innen\nA\n## Kapitel\nB\n:::"),
            "#kasten(\"tip\", none)[\n#kasten(\"note\", none)[\n#h3([#\"Innen\"]) <s1_innen>\n\n#\"A\"\n\n]\n\n]\n\n"
            "#heading(level: 2, [#\"Kapitel\"]) <s1_kapitel>\n\n#\"B\"\n\n");
}

// Each block's markup begins on a line the caller learns, a list item's on its list's.
TEST(BloeckeTypst, BlockStartLines) {
  // Filled with one entry per block, each a line number counted from 0.
  std::vector<std::size_t> anfaenge;
  const auto bloecke = md_bloecke("## K\nText\n\n- a\n- b\n\n```\nx\ny\n```\nEnde", "s1_", {}).bloecke;
  const std::string markup = bloecke_typst(bloecke, 38, anfaenge);
  ASSERT_EQ(anfaenge.size(), bloecke.size());
  // Collects the offset at which each line begins, so that zeile can cut out the line for a given
  // number.
  std::vector<std::size_t> zeilenanfang = {0};
  for (std::size_t i = 0; i < markup.size(); ++i)
    if (markup[i] == '\n') zeilenanfang.push_back(i + 1);
  auto zeile = [&](std::size_t n) { return markup.substr(zeilenanfang[n], markup.find('\n', zeilenanfang[n]) - zeilenanfang[n]); };
  ASSERT_EQ(bloecke.size(), 8u);  // heading, paragraph, list start, two items, list end, listing, paragraph
  EXPECT_EQ(zeile(anfaenge[0]), "#heading(level: 2, [#\"K\"]) <s1_k>");
  EXPECT_EQ(zeile(anfaenge[1]), "#\"Text\"");
  // Start, items and end of a list become a single call, so all of them have to point at its line.
  for (std::size_t i : {2, 3, 4}) EXPECT_EQ(zeile(anfaenge[i]), "#list([#\"a\"], [#\"b\"])") << i;
  // The listing before it has a real line break inside its string, which must be counted for this
  // number to be right.
  EXPECT_EQ(zeile(anfaenge[7]), "#\"Ende\"");
  EXPECT_TRUE(zeile(anfaenge[6]).starts_with("#codeblock(")) << zeile(anfaenge[6]);
}

TEST(BloeckeTypst, CodeBlocks) {
  std::string zeilen37, zeilen38;
  // Ends in a line break, which must not count as a 38th line: this listing stays undivided, while
  // the one with a further "x" may break.
  for (int i = 0; i < 37; ++i) zeilen37 += "x\n";
  zeilen38 = zeilen37 + "x";
  // "teilbar: true" has 13 characters and the closing bracket with two line breaks 3 more, so 16
  // from the end means that it is the last argument.
  EXPECT_EQ(typst({Codeblock{"Text", zeilen38}}).find("teilbar: true"), typst({Codeblock{"Text", zeilen38}}).size() - 16);
  EXPECT_NE(typst({Codeblock{"", zeilen37}}).find("teilbar: false"), std::string::npos);
  EXPECT_EQ(typst({Codeblock{"", ""}}), "#codeblock(\"CODE\", raw(block: true, lang: none, \"\"), teilbar: false)\n\n");
  // The language is trimmed, then put in capitals for the label and in small letters for the
  // highlighter. Backquotes in the code do no harm because it is passed as a string and not as a
  // raw block.
  EXPECT_EQ(typst({Codeblock{" Dart ", "a \"b\"\\\n```"}}),
            "#codeblock(\"DART\", raw(block: true, lang: \"dart\", \"a \\\"b\\\"\\\\\n```\"), teilbar: false)\n\n");
  // The attributes after the language are for the listing checks, not for the label.
  for (const char* info : {"rust,compile_fail", " Rust ignore", "rust,ignore extra"}) {
    EXPECT_EQ(typst({Codeblock{info, "fn"}}), "#codeblock(\"RUST\", raw(block: true, lang: \"rust\", \"fn\"), teilbar: false)\n\n")
        << info;
  }
}

TEST(Diagramme, NamesAndCalls) {
  EXPECT_EQ(diagramm_name(""), "af63bd4c8601b7df");  // FNV-1a of one zero byte
  // Space around the source does not change the name, so a diagram keeps it however its fence was
  // read.
  EXPECT_EQ(diagramm_name("  graph TD\n"), diagramm_name("graph TD"));
  // The caption is not part of the name: both calls refer to the same diagram.
  EXPECT_EQ(typst({Diagramm{"graph TD", ""}, Diagramm{"graph TD", "Ablauf"}}),
            "#diagramm(\"" + diagramm_name("graph TD") + "\", none)\n\n#diagramm(\"" + diagramm_name("graph TD") +
                "\", [#\"Ablauf\"])\n\n");
}

TEST(MermaidBloeckeErsetzen, FencesInRawTypst) {
  // The fence may be indented, made of tildes and closed by a longer one. The caption is passed as
  // a string here, not as content.
  std::string quelle = "vorher\n  ~~~~ mermaid \"Fluss\"\ngraph LR\n~~~~~\nnachher";
  EXPECT_EQ(mermaid_bloecke_ersetzen(quelle),
            "vorher\n#diagramm(\"" + diagramm_name("graph LR\n") + "\", \"Fluss\")\nnachher");
  // An unclosed fence is left as it stands.
  EXPECT_EQ(mermaid_bloecke_ersetzen("```mermaid\ngraph\n"), "```mermaid\ngraph\n");
  // A mermaid line inside another fence is code, so open fences of other languages have to be
  // tracked too.
  EXPECT_EQ(mermaid_bloecke_ersetzen("```rust\n```mermaid\n```\n"), "```rust\n```mermaid\n```\n");
  EXPECT_EQ(typst({Typst{"```mermaid\ng\n```"}}), "#diagramm(\"" + diagramm_name("g") + "\", none)\n\n\n");
}

}  // namespace
