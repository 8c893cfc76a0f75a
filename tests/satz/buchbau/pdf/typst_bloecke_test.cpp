#include "satz/buchbau/pdf/typst_bloecke.hpp"

#include <gtest/gtest.h>

#include "gemeinsam/temp_ordner.hpp"

#include "satz/buchbau/md/bloecke.hpp"
#include "satz/buchbau/pdf/mermaid_typst.hpp"
#include "satz/buchbau/pdf/typst_text.hpp"
#include "satz/mermaid/diagrammname.hpp"

namespace {

using namespace satz;
using namespace satz::block;

std::string typst(std::vector<Satzblock> bloecke) { return bloecke_typst(bloecke, 38); }
std::string aus_md(std::string_view md) { return typst(md_bloecke(md, "s1_", {}).bloecke); }

TEST(TextTypst, AuthorTextOnlyInStringLiterals) {
  EXPECT_EQ(text_typst("# [x] $y$ *z"), "#\"# [x] $y$ *z\"");
  EXPECT_EQ(text_typst("a \"b\" \\c"), "#\"a \\\"b\\\" \\\\c\"");
  EXPECT_EQ(text_typst("a & <b>"), "#\"a & <b>\"");
  EXPECT_EQ(text_typst("eins<br /> zwei"), "#\"eins\"#linebreak()#\"zwei\"");
  EXPECT_EQ(text_typst("Wir **rufen** `f()` auf"), "#\"Wir \"#strong[#\"rufen\"]#\" \"#ic(\"f()\")#\" auf\"");
  EXPECT_EQ(text_typst("[*Typst*](https://typst.app/?a=1&b=2)"),
            "#lk(\"https://typst.app/?a=1&b=2\", [#emph[#\"Typst\"]])");
  EXPECT_EQ(text_typst("`  a   b  `"), "#ic(\" a b\")");
  EXPECT_EQ(text_typst("`<br />`"), "#ic(\"<br />\")");
  EXPECT_EQ(text_typst(""), "");
}

TEST(XmlZeichen, UnescapeOrder) {
  EXPECT_EQ(html_zeichen_aufloesen("&amp;lt; &#39; &#x27; &quot;"), "&lt; ' ' \"");
  EXPECT_EQ(xml_zeichen_aufloesen("&lt;&#39;&amp;"), "<&#39;&");
  std::string puffer = "a &amp; \"b\"", aus = "x";
  typst_text_anhaengen(puffer, aus);
  EXPECT_EQ(aus, "x#\"a & \\\"b\\\"\"");
  EXPECT_TRUE(puffer.empty());
}

TEST(BloeckeTypst, Blocks) {
  EXPECT_EQ(typst({}), "");
  EXPECT_EQ(typst({Linie{}, Abbildung{"", "a.png"}, Abbildung{"Alt", "b.png"}}),
            "#linie()\n\n#figur(\"a.png\", none)\n\n#figur(\"b.png\", [#\"Alt\"])\n\n");
  EXPECT_EQ(typst({Zitat{"z"}, KastenAnfang{"tipp", ""}, KastenAnfang{"info", "T"}, KastenEnde{}, KastenEnde{}}),
            "#zitat[#\"z\"]\n\n#kasten(\"tipp\", none)[\n#kasten(\"info\", [#\"T\"])[\n]\n\n]\n\n");
  EXPECT_EQ(typst({Ueberschrift{"Teil", "s1_teil", std::nullopt, 1}, Ueberschrift{"A", "s1_a", std::nullopt, 3},
                   Ueberschrift{"B", "s1_b", std::string("bughunter"), 3}}),
            "#heading(level: 1, [#\"Teil\"]) <s1_teil>\n\n#h3([#\"A\"]) <s1_a>\n\n#rubrik(\"bughunter\", [#\"B\"]) <s1_b>\n\n");
}

TEST(BloeckeTypst, TitleMatter) {
  EXPECT_EQ(aus_md("</div>\n<div class=\"half-title\">\n## Titel\n</div>\n<div class=\"page-break\"></div>"),
            "#schmutztitel[\n#titelkopf(2, [#\"Titel\"])\n\n]\n\n#pagebreak(weak: true)\n\n");
  EXPECT_EQ(aus_md("<div class=\"imprint\">\nText"), "#impressum[\n#\"Text\"\n\n]\n\n");
  // Title matter does not nest: a block that opens closes the open one, and the boxes in it;
  // a box's end closes only what is still open.
  EXPECT_EQ(aus_md(testhilfe::datei_lesen(ZANDOREL_TESTDATEN "/fuzz/md_typst-1.bin")),
            "#titelseite[\n#\"Titel\"\n\n]\n\n#impressum[\n#\"Impressum\"\n\n]\n\n"
            "#heading(level: 2, [#\"Kapitel [a]: Eins\"]) <s1_kapitel-a-eins>\n\n#\"Text.\"\n\n");
  EXPECT_EQ(aus_md("<div class=\"title-page\">\n::: tipp\nA\n<div class=\"imprint\">\nB\n:::\nC\n</div>\n:::\nD"),
            "#titelseite[\n#kasten(\"tipp\", none)[\n#\"A\"\n\n]\n\n]\n\n#impressum[\n#\"B\"\n\n#\"C\"\n\n]\n\n"
            "#\"D\"\n\n");
  EXPECT_EQ(aus_md("::: tipp\n<div class=\"half-title\">\nA\n:::\nB\n</div>"),
            "#kasten(\"tipp\", none)[\n#schmutztitel[\n#\"A\"\n\n]\n\n]\n\n#\"B\"\n\n");
  // Other HTML has no print form: it never prints as text, nor breaks a page.
  EXPECT_EQ(aus_md("<div class=\"titelseite\"></div>\n<div style=\"page-break-after: always;\"></div>\n<br>\nText"),
            "#\"Text\"\n\n");
}

TEST(BloeckeTypst, ListsAndNumberingAcrossParagraphs) {
  EXPECT_EQ(aus_md("- a\n- b"), "#list([#\"a\"], [#\"b\"])\n\n");
  EXPECT_EQ(aus_md("1. a\n2. b\nZwischen\n3. c"),
            "#enum(start: 1, [#\"a\"], [#\"b\"])\n\n#\"Zwischen\"\n\n#enum(start: 3, [#\"c\"])\n\n");
}

TEST(BloeckeTypst, Tables) {
  EXPECT_EQ(aus_md("| Name | Wert |\n|:---|---:|"), "#tabelle((4fr, 4fr,), th[#\"Name\"], th[#\"Wert\"])\n\n");
  EXPECT_EQ(aus_md("| a |\n| `x` |\n| ein sehr langer Zellentext |"),
            "#tabelle((26fr,), th[#\"a\"], [#ic(\"x\")], [#\"ein sehr langer Zellentext\"])\n\n");
  EXPECT_EQ(spaltenbreiten({{"a", "b"}, {std::string(80, 'x')}}, 3), (std::vector<std::size_t>{60, 3, 3}));
}

TEST(BloeckeTypst, CodeBlocks) {
  std::string zeilen37, zeilen38;
  for (int i = 0; i < 37; ++i) zeilen37 += "x\n";
  zeilen38 = zeilen37 + "x";
  EXPECT_EQ(typst({Codeblock{"Text", zeilen38}}).find("teilbar: true"), typst({Codeblock{"Text", zeilen38}}).size() - 16);
  EXPECT_NE(typst({Codeblock{"", zeilen37}}).find("teilbar: false"), std::string::npos);
  EXPECT_EQ(typst({Codeblock{"", ""}}), "#codeblock(\"CODE\", raw(block: true, lang: none, \"\"), teilbar: false)\n\n");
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
  EXPECT_EQ(diagramm_name("  graph TD\n"), diagramm_name("graph TD"));
  EXPECT_EQ(typst({Diagramm{"graph TD", ""}, Diagramm{"graph TD", "Ablauf"}}),
            "#diagramm(\"" + diagramm_name("graph TD") + "\", none)\n\n#diagramm(\"" + diagramm_name("graph TD") +
                "\", [#\"Ablauf\"])\n\n");
}

TEST(MermaidBloeckeErsetzen, FencesInRawTypst) {
  std::string quelle = "vorher\n  ~~~~ mermaid \"Fluss\"\ngraph LR\n~~~~~\nnachher";
  EXPECT_EQ(mermaid_bloecke_ersetzen(quelle),
            "vorher\n#diagramm(\"" + diagramm_name("graph LR\n") + "\", \"Fluss\")\nnachher");
  EXPECT_EQ(mermaid_bloecke_ersetzen("```mermaid\ngraph\n"), "```mermaid\ngraph\n");
  EXPECT_EQ(mermaid_bloecke_ersetzen("```rust\n```mermaid\n```\n"), "```rust\n```mermaid\n```\n");
  EXPECT_EQ(typst({Typst{"```mermaid\ng\n```"}}), "#diagramm(\"" + diagramm_name("g") + "\", none)\n\n\n");
}

}  // namespace
