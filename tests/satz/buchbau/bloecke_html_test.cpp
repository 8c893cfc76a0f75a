/*
 * Checks the step that turns a flat sequence of typeset blocks into XHTML for the e-book, mostly
 * by comparing complete output strings. A table of cases sends block vectors through the writer
 * with a stub in place of the highlighter, while diagrams, labels and the real listing frame have
 * tests of their own. The last test starts from a Markdown chapter, passes it through the parser
 * and the writer, and lets xmllint judge the joined result, so it asks for well-formed output
 * rather than for an exact text.
 */
#include "satz/buchbau/epub/bloecke_html.hpp"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gemeinsam/pruefwerkzeuge.hpp"
#include "gemeinsam/satzblock_ausgabe.hpp"
#include "kern/text/maskieren.hpp"
#include "satz/buchbau/epub/codeblock_html.hpp"
#include "satz/buchbau/epub/etiketten.hpp"
#include "satz/buchbau/md/bloecke.hpp"
#include "satz/mermaid/mermaid.hpp"

namespace {

using namespace satz;
using namespace satz::block;

// Stands in for the highlighter, so these cases show what the writer itself does.
std::string listing(std::string_view code, std::string_view sprache) {
  // Escaping happens here because the writer hands both arguments over raw: the code x<br />y
  // comes out as x&lt;br /&gt;y, whereas a writer that had escaped it already would yield
  // &amp;lt;.
  return "<pre data-lang=\"" + kern::xml_maskieren(sprache) + "\">" + kern::xml_maskieren(code) + "</pre>";
}

// Binds the stub to the writer, so the cases differ in their blocks alone. ListingFrame declares a
// local string of the same name, which hides this function there.
std::string html(const std::vector<Satzblock>& bloecke) { return bloecke_html(bloecke, listing); }

// One row of the table below; the name is there to tell the rows apart when a comparison fails.
struct Fall {
  std::string name;
  // Flat, in reading order: boxes and lists are marked by an opening and a closing block, not by
  // nesting.
  std::vector<Satzblock> bloecke;
  // Separators count in the comparison: blocks are joined by one newline, with none after the
  // last, and an empty sequence gives an empty string.
  std::string erwartet;
};

// The output stays balanced although the blocks may not be. A closing block with nothing open
// writes nothing, as the second KastenEnde after a single KastenAnfang shows. Title matter does
// not nest: an imprint arriving inside an open title page first closes the box and the page, and
// the KastenEnde that follows then has nothing left to close. Whatever is still open after the
// last block, such as the imprint, gets its closing tag there.
TEST(BloeckeHtml, Blocks) {
  // A sentence between items ends the list, since ol and ul may not hold a paragraph directly. The
  // next item opens a new list that goes on counting: from 3 with one item before the sentence it
  // resumes at start="4", from 1 with two items at start="3". Nothing reopens until an item comes,
  // so a list ending on a sentence leaves no empty ul. In tables the first row is the head even if
  // it looks like dashes, a second row of dashes is dropped, and so is an empty row.
  const std::vector<Fall> faelle = {
      {"leer", {}, ""},
      {"absatz", {Absatz{"a < b & c"}}, "<p>a &lt; b &amp; c</p>"},
      {"inline", {Absatz{"**f** *k* `<x>` [l](u?a=1&b=\"2\")"}},
       "<p><strong>f</strong> <em>k</em> <code>&lt;x&gt;</code> <a href=\"u?a=1&amp;b=&quot;2&quot;\">l</a></p>"},
      {"linie und zitat", {Linie{}, Zitat{"z"}}, "<hr />\n<blockquote><p>z</p></blockquote>"},
      {"ueberschriften",
       {Ueberschrift{"Teil", "s1_teil", std::nullopt, 1}, Ueberschrift{"Bughunter: X", "s1_b", std::string("bughunter"), 3}},
       "<h1 id=\"s1_teil\">Teil</h1>\n<h3 id=\"s1_b\" class=\"rubrik-heading rubrik-bughunter\">Bughunter: X</h3>"},
      {"rubrikart feindlich", {Ueberschrift{"R", "s1_r", std::string("x\"><b>"), 3}},
       "<h3 id=\"s1_r\" class=\"rubrik-heading rubrik-x&quot;&gt;&lt;b&gt;\">R</h3>"},
      {"listen",
       {ListeAnfang{false}, Listenpunkt{"a"}, ListeEnde{false}, ListeAnfang{true}, Listenpunkt{"b"}, ListeEnde{true}},
       "<ul>\n<li>a</li>\n</ul>\n<ol>\n<li>b</li>\n</ol>"},
      {"abbildung ohne alt", {Abbildung{"", "images/a b.png"}},
       "<figure class=\"book-figure\"><img src=\"images/a b.png\" alt=\"\" /></figure>"},
      {"abbildung", {Abbildung{"Ein \"Bild\" & *mehr*", "x.png"}},
       "<figure class=\"book-figure\"><img src=\"x.png\" alt=\"Ein &quot;Bild&quot; &amp; *mehr*\" />"
       "<figcaption>Ein \"Bild\" &amp; <em>mehr</em></figcaption></figure>"},
      {"tabelle",
       {Tabelle{{{" --- ", ":-:"}, {"---", ":---:", "---:"}, {"-", "a"}, {}, {" x ", "**y**", "z"}}}},
       "<table class=\"book-table\">\n<thead><tr>\n<th>---</th>\n<th>:-:</th>\n</tr></thead><tbody>\n"
       "<tr><td>-</td><td>a</td></tr>\n<tr><td>x</td><td><strong>y</strong></td><td>z</td></tr>\n</tbody></table>"},
      {"tabelle feindlich", {Tabelle{{{"<th>"}, {"]]> & </td>"}}}},
       "<table class=\"book-table\">\n<thead><tr>\n<th></th>\n</tr></thead><tbody>\n"
       "<tr><td>]]&gt; &amp; </td></tr>\n</tbody></table>"},
      {"codeblock", {Codeblock{"Rust", "fn main() {}"}}, "<pre data-lang=\"Rust\">fn main() {}</pre>"},
      {"kaesten",
       {KastenAnfang{"warnung", ""}, Absatz{"in"}, KastenEnde{}, KastenAnfang{"extra", ""}, KastenEnde{},
        KastenAnfang{"ßkante", ""}, KastenEnde{}, KastenAnfang{"tipp", "Mein *Tipp*"}, KastenEnde{}},
       "<div class=\"kasten kasten-warnung\"><p class=\"kasten-titel\">Warnung</p>\n<p>in</p>\n</div>\n"
       "<div class=\"kasten kasten-extra\"><p class=\"kasten-titel\">Extra</p>\n</div>\n"
       "<div class=\"kasten kasten-ßkante\"><p class=\"kasten-titel\">SSkante</p>\n</div>\n"
       "<div class=\"kasten kasten-tipp\"><p class=\"kasten-titel\">Mein <em>Tipp</em></p>\n</div>"},
      {"kastenart feindlich", {KastenAnfang{"a\"<b", ""}, KastenEnde{}, KastenEnde{}},
       "<div class=\"kasten kasten-a&quot;&lt;b\"><p class=\"kasten-titel\">A&quot;&lt;b</p>\n</div>"},
      {"umbruch nur im fliesstext",
       {Absatz{"eins<br />zwei"}, Listenpunkt{"a<br /> `<br />`"}, Codeblock{"", "x<br />y"},
        Abbildung{"a<br />b", "p.png"}},
       "<p>eins<br />zwei</p>\n<li>a<br /> <code>&lt;br /&gt;</code></li>\n<pre data-lang=\"\">x&lt;br /&gt;y</pre>\n"
       "<figure class=\"book-figure\"><img src=\"p.png\" alt=\"a&lt;br /&gt;b\" /><figcaption>a<br />b</figcaption></figure>"},
      {"titelei",
       {Html{"</div>"}, Html{"<div class=\"half-title\">"}, Html{"<div class=\"page-break\"></div>"}, Html{"</div>"},
        Html{"</div>"}, Html{"<div class=\"imprint\">"}, Absatz{"Impressum"}},
       "<div class=\"half-title\">\n<div class=\"page-break\"></div>\n</div>\n<div class=\"imprint\">\n<p>Impressum</p>\n</div>"},
      {"andere html-zeilen nur wohlgeformt",
       {Html{"<div class=\"titelseite\"></div>"}, Html{"<br>"}, Html{"<div class=\"offen\">"}, Html{"</div>"},
        Html{"<p>a &amp; <em>b</em></p>"}},
       "<div class=\"titelseite\"></div>\n<p>a &amp; <em>b</em></p>"},
      {"liste ab der getippten zahl",
       {ListeAnfang{true, 3}, Listenpunkt{"c"}, Absatz{"Satz"}, Listenpunkt{"d"}, ListeEnde{true}},
       "<ol start=\"3\">\n<li>c</li>\n</ol>\n<p>Satz</p>\n<ol start=\"4\">\n<li>d</li>\n</ol>"},
      {"html-zeile ohne platz im e-book wird ihr text",
       {Html{"<center>Mitte &amp; <b>fett</b></center>"}, Html{"<table><td>a</td></table>"}, Html{"<script>x</script>"}},
       "<p>Mitte &amp; fett</p>\n<p>a</p>"},
      {"liste mit satz dazwischen",
       {ListeAnfang{true}, Listenpunkt{"a"}, Listenpunkt{"b"}, Absatz{"Satz"}, Listenpunkt{"c"}, ListeEnde{true},
        ListeAnfang{false}, Listenpunkt{"x"}, Absatz{"S"}, Listenpunkt{"y"}, Absatz{"T"}, ListeEnde{false}},
       "<ol>\n<li>a</li>\n<li>b</li>\n</ol>\n<p>Satz</p>\n<ol start=\"3\">\n<li>c</li>\n</ol>\n"
       "<ul>\n<li>x</li>\n</ul>\n<p>S</p>\n<ul>\n<li>y</li>\n</ul>\n<p>T</p>"},
      {"abbildung mit titel", {Abbildung{"A", "images/a.png", "Ein \"Titel\""}},
       "<figure class=\"book-figure\"><img src=\"images/a.png\" alt=\"A\" title=\"Ein &quot;Titel&quot;\" />"
       "<figcaption>A</figcaption></figure>"},
      {"titelei verschachtelt nicht",
       {Html{"<div class=\"title-page\">"}, KastenAnfang{"tipp", ""}, Absatz{"T"}, Html{"<div class=\"imprint\">"},
        KastenEnde{}, Absatz{"I"}, Html{"</div>"}, Absatz{"Danach"}},
       "<div class=\"title-page\">\n<div class=\"kasten kasten-tipp\"><p class=\"kasten-titel\">Tipp</p>\n<p>T</p>\n"
       "</div>\n</div>\n<div class=\"imprint\">\n<p>I</p>\n</div>\n<p>Danach</p>"},
      {"roh ohne fremde id",
       {Html{"<p id=\"s1_a\">vorher</p>"}, Ueberschrift{"A", "s1_a", std::nullopt, 2}, Html{"<p id=\"eigen\">x</p>"},
        Html{"<p id=\"eigen\">y</p>"}, Html{"<center>z</center>"}},
       "<p>vorher</p>\n<h2 id=\"s1_a\">A</h2>\n<p id=\"eigen\">x</p>\n<p>y</p>\n<p>z</p>"},
      {"typst", {Typst{"= Titel\n\nText _kursiv_"}}, "<h1 id=\"typ_titel\">Titel</h1>\n<p>Text <em>kursiv</em></p>"},
      {"typst ids eindeutig", {Typst{"= A"}, Typst{"= A\n\n= A"}},
       "<h1 id=\"typ_a\">A</h1>\n<h1 id=\"typ_a-2\">A</h1>\n<h1 id=\"typ_a-2-2\">A</h1>"},
  };
  // Ids must be unique. A raw line loses its id to a heading, even one that comes later (s1_a), or
  // to an earlier raw line (the second eigen). Repeated Typst headings get suffixes across blocks:
  // typ_a, typ_a-2, then typ_a-2-2, a suffix on a name that already has one.
  for (const auto& fall : faelle) {
    // The rows with raw lines expect three outcomes: a well-formed line passes unchanged, a center
    // line becomes a paragraph of its text without tags, and a script line, having no text to
    // keep, disappears.
    EXPECT_EQ(html(fall.bloecke), fall.erwartet) << fall.name;
  }
}

// The image name depends on the diagram's source alone, so the same name is expected with and
// without a title. A source that is no diagram, even two blanks, goes to the listing callback as
// language mermaid, and the reader sees its text.
TEST(BloeckeHtml, DiagramsDrawnOrShownAsTheirSource) {
  const std::string quelle = "graph LR\n  A --> B";
  std::string datei = mermaid_dateiname(quelle);
  EXPECT_EQ(html({Diagramm{quelle, ""}}),
            "<figure class=\"book-figure mermaid\"><img src=\"images/" + datei + "\" alt=\"Diagramm\" /></figure>");
  // The title is used twice: alt is an attribute and cannot hold tags, so *B* stays as typed,
  // while the caption renders it as em.
  EXPECT_EQ(html({Diagramm{quelle, "A & *B*"}}),
            "<figure class=\"book-figure mermaid\"><img src=\"images/" + datei +
                "\" alt=\"A &amp; *B*\" /><figcaption>A &amp; <em>B</em></figcaption></figure>");
  EXPECT_EQ(html({Diagramm{"kein Diagramm ]]>", ""}}), "<pre data-lang=\"mermaid\">kein Diagramm ]]&gt;</pre>");
  EXPECT_EQ(html({Diagramm{"  ", ""}}), "<pre data-lang=\"mermaid\">  </pre>");
  // Called directly, the real listing writer puts the upper-case label into data-lang, where the
  // stub keeps the word as given.
  EXPECT_THAT(codeblock_html("kaputt", "mermaid"), ::testing::StartsWith("<div class=\"code-block\" data-lang=\"MERMAID\">"));
}

TEST(BloeckeHtml, Labels) {
  struct Paar {
    std::string_view ein, aus;
  };
  // An empty or blank language and the word text in mixed case share the label CODE. The result is
  // already escaped (a<b gives A&lt;B), so a caller must not escape it again.
  for (auto [ein, aus] : std::initializer_list<Paar>{
           {"", "CODE"}, {"  ", "CODE"}, {"text", "CODE"}, {" TeXt ", "CODE"}, {"bash", "BASH"}, {"Dart", "DART"},
           {"c++", "C++"}, {"a<b", "A&lt;B"}}) {
    EXPECT_EQ(code_etikett(ein), aus) << ein;
  }
  // Just the first letter is raised, and it may take more than one byte. ß becomes SS, so ßx turns
  // into SSx.
  for (auto [ein, aus] : std::initializer_list<Paar>{
           {"", ""}, {"info", "Info"}, {"hinweis", "Hinweis"}, {"merke", "Merke"}, {"beispiel", "Beispiel"},
           {"Tipp", "Tipp"}, {"über", "Über"}, {"ßx", "SSx"}, {"a&b", "A&amp;b"}}) {
    EXPECT_EQ(kasten_titel(ein), aus) << ein;
  }
}

// The label is the first word of the language string, ended by a blank or a comma:
// "rust,compile_fail" and "rust ignore" both give RUST, while ",ignore" has an empty first word
// and falls back to CODE.
TEST(BloeckeHtml, ListingFrame) {
  for (auto [sprache, etikett] : std::initializer_list<std::pair<std::string_view, std::string_view>>{
           {"", "CODE"}, {" TEXT ", "CODE"}, {"bash", "BASH"}, {" Dart", "DART"}, {"rust,compile_fail", "RUST"},
           {"rust ignore", "RUST"}, {",ignore", "CODE"}}) {
    std::string html = codeblock_html("x < y", sprache);
    std::string kopf = "<div class=\"code-block\" data-lang=\"" + std::string(etikett) + "\"><div class=\"code-header\">" +
                       std::string(etikett) + "</div><pre class=\"highlight\"><code>";
    EXPECT_TRUE(html.starts_with(kopf)) << html;
    EXPECT_TRUE(html.ends_with("</code></pre></div>")) << html;
    EXPECT_EQ(testhilfe::xmllint(html), "") << html;
  }
  // What follows the comma changes nothing in the highlighting either, as the complete markup is
  // equal.
  EXPECT_EQ(codeblock_html("fn main() {}", "rust,compile_fail"), codeblock_html("fn main() {}", "rust"));
}

// Whatever the chapter holds, the section body parses as XML.
TEST(BloeckeHtml, HostileChapterStaysWellFormed) {
  // The parts put quotes, angle brackets and ]]> where the writer produces attributes, text, table
  // cells and code. The title page at the end stays open, so its closing tag has to come from the
  // writer.
  const std::string kapitel =
      "# Titel & <Tag> \"zitiert\"\n\n"
      "</div>\n"
      "Absatz mit ]]> und <script>alert(1)</script> und &amp; und <br /> roh  \n"
      "zweite Zeile `code <br /> ]]>` [x\"y](javascript:\"<a>\")\n\n"
      "> Zitat *mit <br />*\n\n"
      "![Alt \"mit\" <br /> & <b>](bild \"q\".png)\n\n"
      "| <th> | a&b |\n|---|:--:|\n| ]]> | *x<br />y* |\n\n"
      "::: x\"><b> Titel <i>\n- <li>\n:::\n\n"
      "```bash\n</pre> <br /> ]]>\n```\n\n"
      "<div class=\"title-page\">\n### Bughunter <x>\n";
  std::vector<Rubrik> rubriken = {{"Bughunter", "x\"><b>"}};
  auto gelesen = md_bloecke(kapitel, "s1_", rubriken);
  std::vector<Satzblock> bloecke = gelesen.bloecke;
  // Appended by hand, as the chapter is Markdown. The repeated title also sends a heading with
  // markup characters through the id numbering.
  bloecke.push_back(Typst{"= Titel & <Tag>\n\n#strong[a <b> & c]"});
  bloecke.push_back(Typst{"= Titel & <Tag>"});
  std::string body = bloecke_html(bloecke, listing);
  // The body is a row of sibling elements, but XML allows a single root, hence the wrapper.
  std::string dokument = "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body>" + body + "</body></html>";
  EXPECT_EQ(testhilfe::xmllint(dokument), "") << body;
}

}  // namespace
