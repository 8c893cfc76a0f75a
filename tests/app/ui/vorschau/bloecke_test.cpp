// The block reader over the edge cases of each rule: fences, HTML lines, headings, images,
// quotes, tables, list items and paragraphs, each with its source lines.
#include <gtest/gtest.h>

#include <random>

#include "app/ui/vorschau/bloecke.hpp"
#include "plattform/texteditor/puffer.hpp"

namespace {

using app::VorschauBlock;
namespace v = app::vorschau;
using Bloecke = std::vector<VorschauBlock>;

// One text and the blocks it must give. The name doubles as the name of the generated test, so it
// may hold only letters, digits and underscores and has to be unique. In the expected blocks, line
// numbers count from 0 and a range includes its last line.
struct Fall {
  std::string name, text;
  Bloecke erwartet;
};

// The trailing underscore keeps the fixture apart from the alias Bloecke, which already takes that
// name in this namespace.
class Bloecke_ : public testing::TestWithParam<Fall> {};

// Whole lists are compared, so a case fails on a wrong kind, line number or text, and also on a
// block too many.
TEST_P(Bloecke_, LiestDieBloeckeInTextfolge) { EXPECT_EQ(app::vorschau_bloecke(GetParam().text), GetParam().erwartet); }

const std::vector<Fall> faelle{
    {"leer", "", {}},
    {"nur_leerzeilen_und_trennungen", "\n  \n---\n* * *\n___\n", {}},
    {"sprache_vor_komma", "```rust,ignore\nfn main() {}\n```", {v::Code{0, 2, "rust", {"fn main() {}"}}}},
    {"sprache_vor_attributen", "```python {.zahlen}\n  x = 1\n```", {v::Code{0, 2, "python", {"  x = 1"}}}},
    {"sprache_vor_klammer", "```c{x}\n```", {v::Code{0, 1, "c", {}}}},
    {"nackter_zaun", "```\na\n```\nnach", {v::Code{0, 2, "", {"a"}}, v::Absatz{3, 3, "nach"}}},
    {"tilde_und_zaun_mit_wort_schliessen_nicht", "```\n~~~\n```egal\nx\n```\nnach",
     {v::Code{0, 4, "", {"~~~", "```egal", "x"}}, v::Absatz{5, 5, "nach"}}},
    {"offener_zaun_bis_zum_ende", "text\n\n```sh\necho 1\n\necho 2", {v::Absatz{0, 0, "text"}, v::Code{2, 5, "sh", {"echo 1", "", "echo 2"}}}},
    {"mermaid", "```mermaid Ablauf\ngraph TD\n  A-->B\n```", {v::Diagramm{0, 3, "graph TD\n  A-->B", "Ablauf"}}},
    {"seitenumbruch", "<div class=\"page-break\"></div>\n<br>\n<!-- Notiz -->", {v::Seitenumbruch{0}}},
    {"kein_html", "< a>", {v::Absatz{0, 0, "< a>"}}},
    // Raw HTML, comments and fences as the book reads them.
    {"html_zeile_als_ihr_text", "<center>Mitte &amp; mehr</center>\n<p align=\"center\">Absatz</p>\n<div class=\"x\"></div>",
     {v::Absatz{0, 0, "Mitte & mehr"}, v::Absatz{1, 1, "Absatz"}}},
    {"inline_html_bleibt_im_absatz", "Drücke\n<kbd>Strg</kbd>+<kbd>S</kbd> zum <kbd>Speichern</kbd>\nund arbeite weiter.",
     {v::Absatz{0, 2, "Drücke <kbd>Strg</kbd>+<kbd>S</kbd> zum <kbd>Speichern</kbd> und arbeite weiter."}}},
    {"absatz_beginnt_mit_inline_html", "<kbd>Strg</kbd> drücken\n\n<em>Betont</em> beginnt",
     {v::Absatz{0, 0, "<kbd>Strg</kbd> drücken"}, v::Absatz{2, 2, "<em>Betont</em> beginnt"}}},
    {"kommentar_ueber_zeilen", "Vor\n<!--\nNotiz\n## keine\n-->\nNach",
     {v::Absatz{0, 0, "Vor"}, v::Absatz{5, 5, "Nach"}}},
    {"tildenzaun", "~~~bash\n# Kommentar\n~~~", {v::Code{0, 2, "bash", {"# Kommentar"}}}},
    {"langer_zaun_schliesst_nicht_mit_kurzem", "````md\n```\nx\n```\n````\nnach",
     {v::Code{0, 4, "md", {"```", "x", "```"}}, v::Absatz{5, 5, "nach"}}},
    {"ueberschriften", "# Eins {#e}\n###### Sechs\n### Drei ###", 
     {v::Ueberschrift{1, 0, "Eins {#e}"}, v::Ueberschrift{6, 1, "Sechs"}, v::Ueberschrift{3, 2, "Drei ###"}}},
    {"ueberschrift_ohne_kennung", "## [sockets]: Der erste Socket\n## Einleitung [intro]\n# Teil 3 [x]: Drei\n### A [b]",
     {v::Ueberschrift{2, 0, "Der erste Socket"}, v::Ueberschrift{2, 1, "Einleitung"}, v::Ueberschrift{1, 2, "Teil 3: Drei"},
      v::Ueberschrift{3, 3, "A [b]"}}},
    {"keine_ueberschrift", "#wort\n\n####### sieben\n\n#\tTab",
     {v::Absatz{0, 0, "#wort"}, v::Absatz{2, 2, "####### sieben"}, v::Absatz{4, 4, "#\tTab"}}},
    {"bild", "![ Ein Bild ](bilder/a.png \"Titel\")", {v::Bild{0, "bilder/a.png", "Ein Bild"}}},
    {"bild_ohne_pfad", "![Alt]( )", {v::Absatz{0, 0, "![Alt]( )"}}},
    {"zitat", "> eins\n>> zwei\n> > drei\n\n> neu", {v::Zitat{0, 2, {"eins", "zwei", "> drei"}}, v::Zitat{4, 4, {"neu"}}}},
    {"tabelle", "| A | B |\n|:--|--:|\n| 1 | 2 |", {v::Tabelle{0, 2, {{"A", "B"}, {"1", "2"}}}}},
    {"tabelle_mit_leerer_zelle", "| a | b |\n| -- |  |", {v::Tabelle{0, 1, {{"a", "b"}, {"--", ""}}}}},
    {"listen", "- a\n    * b\n\t+ c\n12. zwoelf\n1234. nein\n3.nein",
     {v::Listenpunkt{0, 0, "\u2022", "a"}, v::Listenpunkt{2, 1, "\u2022", "b"}, v::Listenpunkt{0, 2, "\u2022", "c"},
      v::Listenpunkt{0, 3, "12.", "zwoelf"}, v::Absatz{4, 5, "1234. nein 3.nein"}}},
    {"harter_umbruch", "erste  \nzweite\ndritte", {v::Absatz{0, 2, "erste\nzweite dritte"}}},
    {"absatz_endet_vor_block", "Text\n> Zitat\n", {v::Absatz{0, 0, "Text"}, v::Zitat{1, 1, {"Zitat"}}}},
    {"kasten_marker", "::: hinweis\nInnen\n:::", {v::Absatz{1, 1, "Innen"}}},
};

// Tests are named after the case, not its index, so a case can be added anywhere without renaming
// the others.
INSTANTIATE_TEST_SUITE_P(Regeln, Bloecke_, testing::ValuesIn(faelle),
                         [](const testing::TestParamInfo<Fall>& i) { return i.param.name; });

// Follows the pointers of a cut and copies the blocks, so that two cuts are compared by content;
// compared directly, separately cut blocks would differ by address.
std::vector<VorschauBlock> bloecke_von(const app::Zerlegung& z) {
  std::vector<VorschauBlock> bloecke;
  for (const auto& b : z.bloecke) bloecke.push_back(*b);
  return bloecke;
}

// Edits of every kind, anywhere, made in the editor's buffer on texts of lines that open, end or
// continue blocks: cut again from the last cut, the blocks are those of cutting from nothing.
TEST(Zerlegung, FortgeschriebenWieNeuGeschnitten) {
  // Lines that open a block without closing it, such as "```rust" or "<!-- Notiz", matter most
  // here: inserting or deleting one can change how all the text below it is read.
  const std::vector<std::string> vorrat{"", "Text", "mehr Text  ", "```rust", "```", "~~~", "> Zitat", "| a | b |",
                                        "|--|--|", "# Titel", "- Punkt", "1. Punkt", "![Bild](a.png)", "---",
                                        "::: hinweis", ":::", "<div class=\"page-break\"></div>", "```mermaid Ablauf",
                                        "<!-- Notiz", "-->", "<center>x</center>", "````"};
  // The fixed seed yields the same numbers on each run, so a failing Lauf and Schritt can be
  // reached again.
  std::mt19937 zufall(7);
  // Zero to three entries, each ended by a newline only half the time. Without one, the next entry
  // lands on the same line: "```" and "Text" become "```Text", a fence with a language.
  const auto stueck = [&] {
    std::string s;
    for (std::size_t n = zufall() % 4; n > 0; --n) s += vorrat[zufall() % vorrat.size()] + (zufall() % 2 ? "\n" : "");
    return s;
  };
  // The start or end of a random line, where an edit joins or splits lines. The modulo relies on
  // the buffer having at least one line, even for an empty text.
  const auto irgendwo = [&](const texteditor::Puffer& p) {
    const std::size_t zeile = zufall() % p.zeilen().size();
    return texteditor::Position{zeile, zufall() % 2 ? 0 : p.zeilen()[zeile].text.size()};
  };
  for (int lauf = 0; lauf < 300; ++lauf) {
    texteditor::Puffer p(stueck() + stueck() + stueck());
    // Lives through all twenty steps of a run, so each cut builds on the one before it.
    app::Zerlegung z;
    for (int schritt = 0; schritt < 20; ++schritt) {
      p.setzen(irgendwo(p));
      // In about a third of the steps the position is dragged to a second one, so that the edit
      // starts from a selection.
      if (zufall() % 3 == 0) p.ziehen(irgendwo(p));
      if (zufall() % 4 == 0) p.aendern(texteditor::aenderung::Ruecktaste{});
      else p.aendern(texteditor::aenderung::Text{stueck()});
      app::zerlegung_fortschreiben(z, p);
      // Starts empty in each step and has no earlier cut to reuse, which makes it the reference
      // for z.
      app::Zerlegung frisch;
      app::zerlegung_fortschreiben(frisch, p);
      // Stops at the first difference, because later steps would only build on a cut that is
      // already wrong.
      ASSERT_EQ(bloecke_von(z), bloecke_von(frisch)) << "Lauf " << lauf << ", Schritt " << schritt << ":\n" << p.text();
    }
  }
}

// Typing inside a line moves no block: those the edit did not touch are the same objects.
TEST(Zerlegung, TeiltWasDieBearbeitungNichtBeruehrt) {
  texteditor::Puffer p("# Titel\n\nErster Absatz\n\nZweiter Absatz");
  app::Zerlegung z;
  app::zerlegung_fortschreiben(z, p);
  // Taken before the edit, since the next call updates z in place.
  const auto vorher = z.bloecke;
  // Column 13 is the end of "Erster Absatz" (6 + 1 + 6 characters).
  p.setzen({2, 13});
  p.aendern(texteditor::aenderung::Text{", länger"});
  app::zerlegung_fortschreiben(z, p);
  ASSERT_EQ(z.bloecke.size(), 3u);
  // Compares the pointers, so an equal block that was cut again would fail. The edited block in
  // the middle is compared by content instead.
  EXPECT_EQ(z.bloecke[0], vorher[0]);
  EXPECT_EQ(*z.bloecke[1], VorschauBlock(v::Absatz{2, 2, "Erster Absatz, länger"}));
  EXPECT_EQ(z.bloecke[2], vorher[2]);
}

}  // namespace
