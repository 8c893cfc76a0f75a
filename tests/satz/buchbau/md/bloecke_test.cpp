/*
 * Feeds short Markdown and Typst texts to the splitter and compares the block list it returns,
 * from single line breaks up to whole chapters. Most Markdown cases run through lesen, which keeps
 * just the blocks; tests that also need the table of contents or the line of an open fence call
 * md_bloecke themselves. Blocks compare by value, so a wrong order, text, anchor or line number
 * fails a case. The helpers for anchors, plain text and diagram captions are tested on their own,
 * and the last part puts Typst chapters through kapitel_bloecke. The prefix handed in, such as
 * s1_, comes back at the front of each heading anchor.
 */
#include "satz/buchbau/md/bloecke.hpp"

#include <algorithm>
#include <chrono>
#include <set>

#include <gtest/gtest.h>

#include "gemeinsam/satzblock_ausgabe.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "satz/buchbau/md/anker.hpp"
#include "satz/buchbau/md/mermaid_info.hpp"
#include "satz/buchbau/md/zeilen.hpp"

namespace {

using namespace satz;
using namespace satz::block;
using Bloecke = std::vector<Satzblock>;

// Drops the contents list and the open-fence line, so a test that checks those has to call
// md_bloecke directly. The fixed prefix is why the anchors expected below start with s1_.
Bloecke lesen(std::string_view text, std::span<const Rubrik> rubriken = {}) {
  return md_bloecke(text, "s1_", rubriken).bloecke;
}

// A break at the very end starts no further line, while two breaks in a row leave an empty one
// between them. CR LF is one break, yet a lone CR also counts.
TEST(ZeilenTeilen, EveryLineBreakCountsOnce) {
  using V = std::vector<std::string_view>;
  EXPECT_EQ(zeilen_teilen(""), V{});
  EXPECT_EQ(zeilen_teilen("a\n"), V{"a"});
  EXPECT_EQ(zeilen_teilen("a\r\nb\rc\n\nd"), (V{"a", "b", "c", "", "d"}));
  // The literal is cut after each hex escape because d, e and f are hex digits themselves: "\x1cd"
  // would be read as one escape with a larger value.
  EXPECT_EQ(zeilen_teilen("a\vb\fc\x1c" "d\x1d" "e\x1e" "f"), (V{"a", "b", "c", "d", "e", "f"}));
  // These three breaks take more than one byte in UTF-8, so they have to be matched as sequences,
  // and no part of them may stay in the lines.
  EXPECT_EQ(zeilen_teilen("a\u0085b\u2028c\u2029d"), (V{"a", "b", "c", "d"}));
}

TEST(MdBloecke, EmptyTextGivesNothing) {
  auto e = md_bloecke("", "s1_", {});
  EXPECT_TRUE(e.bloecke.empty());
  EXPECT_TRUE(e.inhalt.empty());
  EXPECT_FALSE(e.aus_typst);
}

// One case of the table below. The name becomes part of the test's name, so it has to be unique
// and made of letters, digits and underscores.
struct Fall {
  const char* name;
  const char* text;
  Bloecke erwartet;
};

class Dialekt : public testing::TestWithParam<Fall> {};

// Compares the whole list, so a surplus or missing block fails as surely as a wrong one. The case
// name is printed because the inputs look much alike.
TEST_P(Dialekt, Bloecke) { EXPECT_EQ(lesen(GetParam().text), GetParam().erwartet) << GetParam().name; }

// Line numbers in the expected blocks count from 1. A fence closes only on a line of its own
// character, at least as long and with nothing after it: in a block opened with four backquotes,
// three stay code. A table row needs its closing bar, so "|x" ends the table and becomes a
// paragraph, and the row of dashes stays in the table as a row. List items carry no number of
// their own; only the list start does, so "7. a" gives ListeAnfang{true, 7}.
INSTANTIATE_TEST_SUITE_P(
    Zeilen, Dialekt,
    testing::Values(
        Fall{"linie", "---", {Linie{}}},
        Fall{"sterne_striche", "***\n\n___", {Absatz{"***"}, Absatz{"___"}}},
        Fall{"gestrichelte_aufzaehlung", "- - -", {ListeAnfang{false}, Listenpunkt{"- -"}, ListeEnde{false}}},
        Fall{"sechs_rauten", "###### Titel\n#Wort", {Absatz{"###### Titel #Wort"}}},
        Fall{"zwei_listen", "- a\n\n- b",
             {ListeAnfang{false}, Listenpunkt{"a"}, ListeEnde{false}, ListeAnfang{false}, Listenpunkt{"b"},
              ListeEnde{false}}},
        Fall{"eingerueckt_flach", "- a\n  - b", {ListeAnfang{false}, Listenpunkt{"a"}, Listenpunkt{"b"}, ListeEnde{false}}},
        Fall{"absatz_in_liste", "- a\nText\n- b",
             {ListeAnfang{false}, Listenpunkt{"a"}, Absatz{"Text"}, Listenpunkt{"b"}, ListeEnde{false}}},
        Fall{"nummeriert_dann_punkte", "7. a\n- b",
             {ListeAnfang{true, 7}, Listenpunkt{"a"}, ListeEnde{true}, ListeAnfang{false}, Listenpunkt{"b"},
              ListeEnde{false}}},
        Fall{"harter_umbruch", "eins  \nzwei", {Absatz{"eins<br /> zwei"}}},
        Fall{"zitat", "> eins\n>\n> zwei", {Zitat{"eins <br /> zwei"}}},
        Fall{"zitat_doppelt", ">> innen", {Zitat{"> innen"}}},
        Fall{"tabelle", "| a | b |\n|---|:-:|\n| 1 | 2 |\n|x",
             {Tabelle{{{" a ", " b "}, {"---", ":-:"}, {" 1 ", " 2 "}}}, Absatz{"|x"}}},
        Fall{"einzelner_strich", "|", {Tabelle{{{""}}}}},
        Fall{"zaun_offen_reicht_bis_zum_ende", "vorher\n```rust\nfn main() {}\n# nicht",
             {Absatz{"vorher"}, Codeblock{"rust", "fn main() {}\n# nicht"}}},
        Fall{"tildenzaun", "~~~bash\n# Kommentar\n```\n~~~\nText",
             {Codeblock{"bash", "# Kommentar\n```"}, Absatz{"Text"}}},
        Fall{"langer_zaun_schliesst_nicht_mit_kurzem", "````md\n```rust\nfn f() {}\n```\n````\nText",
             {Codeblock{"md", "```rust\nfn f() {}\n```"}, Absatz{"Text"}}},
        Fall{"eingerueckt_vier_ist_kein_zaun", "    ```\nText", {Absatz{"``` Text"}}},
        Fall{"zaun_leer", "```\n```", {Codeblock{"", ""}}},
        Fall{"zaun_mit_sprache_schliesst_nicht", "```rust\n  let x = 1;\n> q\n```bash\n```\nText",
             {Codeblock{"rust", "  let x = 1;\n> q\n```bash"}, Absatz{"Text"}}},
        Fall{"mermaid", "```mermaid Ablauf\ngraph TD\n```", {Diagramm{"graph TD", "Ablauf"}}},
        Fall{"kasten",
             ":::\n::: {.Tipp}\nInnen\n:::: Warnung \"Mein Tipp\"\n:::\n",
             {KastenAnfang{"tipp", ""}, Absatz{"Innen"}, KastenAnfang{"warnung", "Mein Tipp"}, KastenEnde{},
              KastenEnde{}}},
        Fall{"html", "<div class=\"imprint\">\n  <div class=\"other\">  \n</div>\n<!-- x -->\n<br/>",
             {Html{"<div class=\"imprint\">", 1}, Html{"<div class=\"other\">", 2}, Html{"</div>", 3},
              Html{"<br/>", 5}}},
        Fall{"kommentare_bleiben_draussen",
             "Eins\n<!-- Notiz -->\nzwei <!-- mehr\n\n## keine Überschrift\n--> drei\n<!--\n- kein Punkt\n-->\n`<!-- Code -->`",
             {Absatz{"Eins zwei drei `<!-- Code -->`"}}},
        Fall{"kein_html", "<https://example.org>\n<T> ist ein Typ\na <b>x</b>",
             {Absatz{"<https://example.org> <T> ist ein Typ a <b>x</b>"}}},
        Fall{"abbildung", "![ Ein Bild ]( bilder/a.png )", {Abbildung{"Ein Bild", "bilder/a.png", "", 1}}},
        Fall{"abbildung_mit_titel", "![Alt](images/a.png \"Titel\")\n![b](images/mein terminal.png  \"T \"zwei\"\")",
             {Abbildung{"Alt", "images/a.png", "Titel", 1}, Abbildung{"b", "images/mein terminal.png", "T \"zwei", 2}}},
        Fall{"inline_html_satz", "Drücke\n<kbd>Strg</kbd>+<kbd>S</kbd> zum <kbd>Speichern</kbd>\nund arbeite weiter.",
             {Absatz{"Drücke <kbd>Strg</kbd>+<kbd>S</kbd> zum <kbd>Speichern</kbd> und arbeite weiter."}}},
        Fall{"inline_html_zeile_im_absatz", "Drücke\n<kbd>Strg</kbd> <kbd>S</kbd>\nzum Speichern.\n<p>Block</p>",
             {Absatz{"Drücke <kbd>Strg</kbd> <kbd>S</kbd> zum Speichern."}, Html{"<p>Block</p>", 4}}},
        Fall{"nummerierte_liste_beginnt_bei_ihrer_zahl", "3. drei\n4. vier\n\nText\n\n7. sieben\n٣. arabisch",
             {ListeAnfang{true, 3}, Listenpunkt{"drei"}, Listenpunkt{"vier"}, ListeEnde{true}, Absatz{"Text"},
              ListeAnfang{true, 7}, Listenpunkt{"sieben"}, Listenpunkt{"arabisch"}, ListeEnde{true}}},
        Fall{"crlf", "# A\r\n\r\n- x\r\n", {Ueberschrift{"A", "s1_a", std::nullopt, 1}, ListeAnfang{false},
                                            Listenpunkt{"x"}, ListeEnde{false}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The line reported is the one that opens the fence, counted from 1, and not the end of the text
// where the search gave up. A closed fence gives no value.
TEST(MdBloecke, NamesTheLineOfAFenceNeverClosed) {
  EXPECT_EQ(md_bloecke("a\n\n```\nx\n", "s1_", {}).offener_zaun, std::optional<std::size_t>(3));
  EXPECT_EQ(md_bloecke("```\nx\n```\n", "s1_", {}).offener_zaun, std::nullopt);
}

// The sample ends a line in two spaces on purpose: a CR left behind would stand after them and
// hide the hard break. Code, table and quote lines would keep it in their text.
TEST(MdBloecke, CrLfLikeLf) {
  const char* lf = "# T\n\nText  \nmehr\n\n| a |\n|---|\n\n```c\nx\n```\n> q\n";
  std::string crlf;
  // Both branches build a std::string because the two arms of the conditional need a common type.
  for (const char* p = lf; *p; ++p) crlf += *p == '\n' ? std::string("\r\n") : std::string(1, *p);
  EXPECT_EQ(lesen(crlf), lesen(lf));
}

TEST(MdBloecke, HeadingIdsUniqueAndTableOfContents) {
  auto e = md_bloecke("# Über *Öl* `x`\n## Über Öl x\n### ???\n#### Über Öl x", "s1_", {});
  ASSERT_EQ(e.bloecke.size(), 4u);
  EXPECT_EQ(std::get<Ueberschrift>(e.bloecke[0]).anker, "s1_ueber-oel-x");
  // The block keeps its inline markup for later setting, while the contents entry for the same
  // heading holds the plain text.
  EXPECT_EQ(std::get<Ueberschrift>(e.bloecke[0]).text, "Über *Öl* `x`");
  EXPECT_EQ(std::get<Ueberschrift>(e.bloecke[1]).anker, "s1_ueber-oel-x-2");
  EXPECT_EQ(std::get<Ueberschrift>(e.bloecke[2]).anker, "s1_abschnitt");
  EXPECT_EQ(std::get<Ueberschrift>(e.bloecke[3]).anker, "s1_ueber-oel-x-3");
  // Only the headings of levels one and two are in the contents; those of levels three and four
  // get an anchor but no entry.
  EXPECT_EQ(e.inhalt, (std::vector<Inhaltseintrag>{{"Über Öl x", 1, "s1_ueber-oel-x"}, {"Über Öl x", 2, "s1_ueber-oel-x-2"}}));
}

// A book of exercises repeats its headings thousands of times; each gets its id in one try,
// not by trying "-2", "-3", … from 2: twice the fixture numbers within the time limit.
TEST(MdBloecke, SameNamedHeadingsGetTheirIdsInOnePass) {
  const std::string einmal = testhilfe::datei_lesen(ZANDOREL_TESTDATEN "/fuzz/bloecke-1.bin");
  const std::string text = "### Lösung 2\n\n" + einmal + einmal;
  // The clock starts after the fixture is read and joined, so the limit covers the splitting
  // alone.
  const auto start = std::chrono::steady_clock::now();
  const auto e = md_bloecke(text, "s1_", {});
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  std::vector<std::string> anker;
  for (const auto& b : e.bloecke)
    if (const auto* u = std::get_if<Ueberschrift>(&b)) anker.push_back(u->anker);
  // One heading is typed above and 8000 come from the doubled fixture.
  ASSERT_EQ(anker.size(), 8001u);
  // The first title already yields loesung-2, so the repeats must step over that number: plain
  // loesung, then -3, -4 and on. One plain anchor and 7999 numbered from 3 end at 8001.
  EXPECT_EQ(anker[0], "s1_loesung-2");
  EXPECT_EQ(anker[1], "s1_loesung");
  EXPECT_EQ(anker[2], "s1_loesung-3");
  EXPECT_EQ(anker[3], "s1_loesung-4");
  EXPECT_EQ(anker.back(), "s1_loesung-8001");
  // A set drops duplicates, so equal sizes prove that no anchor occurs twice.
  EXPECT_EQ(std::set<std::string>(anker.begin(), anker.end()).size(), anker.size());
}

// The matching rubric stands second in the list, so the search must go past an entry that doesn't
// fit. The heading keeps the rubric's word in its text, and the block gets the second string of
// the pair.
TEST(MdBloecke, RubricOnlyAtLevelThree) {
  std::vector<Rubrik> rubriken{{"Nicht", "x"}, {"Bughunter", "bughunter"}};
  auto b = lesen("### Bughunter: Eine Rubrik\n#### Bughunter: Tiefer", rubriken);
  EXPECT_EQ(std::get<Ueberschrift>(b[0]).rubrik, std::optional<std::string>("bughunter"));
  EXPECT_EQ(std::get<Ueberschrift>(b[0]).text, "Bughunter: Eine Rubrik");
  EXPECT_EQ(std::get<Ueberschrift>(b[1]).rubrik, std::nullopt);
}

// 300 boxes inside each other: the outer sixteen are boxes, the deeper ones part of the
// sixteenth, a title of theirs its text; every box opened is closed.
TEST(MdBloecke, BoxesNestSixteenDeep) {
  const std::string text = testhilfe::datei_lesen(ZANDOREL_TESTDATEN "/fuzz/md_xhtml-1.bin");
  // The second chapter wraps the same text in one more box, which must not raise the depth above
  // sixteen.
  for (const std::string& kapitel : {text, "::: info Aussen\n" + text + "Danach\n:::\nNach dem Kasten"}) {
    Bloecke b = lesen(kapitel);
    std::size_t tiefe = 0, tiefste = 0;
    for (const Satzblock& block : b) {
      // Depth is counted up at a box's start before the maximum is taken, so a single box counts
      // as depth 1.
      if (std::holds_alternative<KastenAnfang>(block)) tiefste = std::max(tiefste, ++tiefe);
      if (std::holds_alternative<KastenEnde>(block)) --tiefe;
    }
    EXPECT_EQ(tiefste, 16u);
    EXPECT_EQ(tiefe, 0u);
    // Exactly one such paragraph shows that the innermost text is neither lost nor doubled when
    // the boxes around it are dissolved.
    EXPECT_EQ(std::ranges::count(b, Satzblock{Absatz{"x"}}), 1);
  }
  Bloecke aussen = lesen("::: info Aussen\n" + text + "Danach\n:::\nNach dem Kasten");
  EXPECT_EQ(aussen.back(), Satzblock{Absatz{"Nach dem Kasten"}});
  // Third from the end leaves one place between the two paragraphs, for the end of the outer box.
  // The closing lines of the dissolved boxes must therefore not have closed it early.
  EXPECT_EQ(aussen[aussen.size() - 3], Satzblock{Absatz{"Danach"}});
  std::string tief;
  for (int i = 1; i <= 17; ++i) tief += "::: info T" + std::to_string(i) + "\n";
  Bloecke b = lesen(tief + "Innen");
  // Indexes 0 to 15 hold the sixteen box starts, so the seventeenth title comes next as a plain
  // paragraph, followed by the inner text.
  EXPECT_EQ(b[16], Satzblock{Absatz{"T17"}});
  EXPECT_EQ(b[17], Satzblock{Absatz{"Innen"}});
}

TEST(MdBloecke, UnclosedBoxClosedAtEndStrayEndIgnored) {
  EXPECT_EQ(lesen(":::\n::: info Titel\nText"), (Bloecke{KastenAnfang{"info", "Titel"}, Absatz{"Text"}, KastenEnde{}}));
}

// Umlauts and ß are spelled out, but é is dropped, and " & " shrinks to a single hyphen. An anchor
// is never left empty: "--" gives the fallback word.
TEST(AnkerAusTitel, Slugs) {
  EXPECT_EQ(anker_aus_titel("Straße & Café"), "strasse-caf");
  EXPECT_EQ(anker_aus_titel("--"), "abschnitt");
  EXPECT_EQ(anker_aus_titel("ÄRGER"), "aerger");
  // Only paired markers go. The lone star stays, and so does link markup.
  EXPECT_EQ(klartext("**fett** und `code*` [l](u)"), "fett und code* [l](u)");
}

// No value means that the fence is not a diagram; an empty string means a diagram without a
// caption. The two must not be mixed up, since the first stays a code block.
TEST(MermaidInfoLesen, NothingOrCaption) {
  using O = std::optional<std::string>;
  EXPECT_EQ(mermaid_info_lesen(""), O{});
  EXPECT_EQ(mermaid_info_lesen("rust"), O{});
  EXPECT_EQ(mermaid_info_lesen("mermaidx"), O{});
  EXPECT_EQ(mermaid_info_lesen(" MerMaid "), O{""});
  EXPECT_EQ(mermaid_info_lesen("mermaid \"Der Ablauf\""), O{"Der Ablauf"});
  EXPECT_EQ(mermaid_info_lesen("{.mermaid caption=\"Zwei Worte\"}"), O{"Zwei Worte"});
  // Without quotes the caption ends at the next space, so "rest" is cut off. Spaces after the
  // equals sign are skipped.
  EXPECT_EQ(mermaid_info_lesen("{.MERMAID caption=  Wort rest}"), O{"Wort"});
  EXPECT_EQ(mermaid_info_lesen("{.mermaid}"), O{""});
  EXPECT_EQ(mermaid_info_lesen("{.rust caption=x}"), O{});
}

}  // namespace

#include "satz/buchbau/md/typst_kapitel.hpp"

namespace {

using namespace satz;
using namespace satz::block;

// Anchors are built from the title with the prefix, not from the label in angle brackets, which
// disappears from the heading. A reference beginning with kap: gets a backslash so that Typst sets
// it as text, while @abb stays a live reference. Ten equals signs end up at level 5.
TEST(KapitelBloecke, TypstChapterHeadingsCodeAndRawPieces) {
  std::string text =
      "= Teil <teil-1>\nEin Satz mit @kap:zwei und @abb.\n\n== Zwei\n```rust\nfn main() {}\n```\n#lorem(3)\n"
      "========== Tief\n";
  auto e = kapitel_bloecke(text, "s2_", {});
  EXPECT_TRUE(e.aus_typst);
  std::vector<Satzblock> erwartet{Ueberschrift{"Teil", "s2_teil", std::nullopt, 1},
                                  Typst{"\nEin Satz mit \\@kap:zwei und @abb.\n\n"},
                                  Ueberschrift{"Zwei", "s2_zwei", std::nullopt, 2},
                                  Codeblock{"rust", "fn main() {}"},
                                  Typst{"\n#lorem(3)\n"},
                                  Ueberschrift{"Tief", "s2_tief", std::nullopt, 5}};
  EXPECT_EQ(e.bloecke, erwartet);
  EXPECT_EQ(e.inhalt.size(), 2u);
}

// Raw blocks give the blocks a fence would give, but a line of backquotes inside stays code.
TEST(KapitelBloecke, RawBlocksKeepEveryLine) {
  // The code keeps the blank line before the closing fence but not the break that ends it. The
  // blank line between the two raw blocks makes no Typst block of its own.
  auto e = kapitel_bloecke("````md\n```\n# kein Titel\n\n````\n\n```mermaid Fluss\ngraph\n```\n", "v_", {});
  EXPECT_EQ(e.bloecke, (std::vector<Satzblock>{Codeblock{"md", "```\n# kein Titel\n"}, Diagramm{"graph", "Fluss"}}));
}

// Text that merely looks like a placeholder must come back unchanged when no piece has that
// number, neither dropped nor used as an index.
TEST(KapitelBloecke, MarkerWithoutPieceStaysText) {
  auto e = kapitel_bloecke("@@zandorel-typst-7@@", "v_", {});
  ASSERT_EQ(e.bloecke.size(), 1u);
  EXPECT_EQ(e.bloecke[0], Satzblock{Typst{"@@zandorel-typst-7@@"}});
  EXPECT_EQ(kapitel_bloecke("", "v_", {}).bloecke, std::vector<Satzblock>{});
}

}  // namespace
