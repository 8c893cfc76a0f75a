/*
 * Checks how Markdown text is split into lines, which of them are code, and what is built on that.
 * codezaun_erkennen judges a single line; zeilen_codestatus carries the open fence from line to
 * line and marks fence lines as code too. Headings are then taken from the lines outside code, and
 * fenced blocks come with their language and start line. Line numbers and positions count from 0.
 */
#include "kern/markdown/code.hpp"
#include "kern/markdown/format.hpp"
#include "kern/markdown/ueberschriften.hpp"

#include <gtest/gtest.h>

using namespace kern;

TEST(IstTypst, EndungOhneRuecksichtAufAsciiGrossschreibung) {
  // Only the ending of the last path component matters, so "ordner.typ/teil" is out. A name that
  // is nothing but ".typ" has no ending.
  const std::pair<const char*, bool> faelle[] = {
      {"teil-2.TYP", true}, {"kapitel.Typ", true},  {"band/teil.typ", true}, {"teil-2.typst", false},
      {".typ", false},      {"typ", false},         {"teil.md", false},      {"ordner.typ/teil", false},
      {"..", false},        {"a.b.typ", true},
  };
  for (const auto& [name, typst] : faelle) EXPECT_EQ(ist_typst(name), typst) << name;
}

TEST(Codezaun, ErkenntZaeuneNachIhrenRegeln) {
  // Up to three blanks may precede a fence; with four, or a tab, the line is no fence.
  auto zaun = codezaun_erkennen("   ```bash");
  ASSERT_TRUE(zaun);
  EXPECT_EQ(zaun->zeichen, '`');
  EXPECT_EQ(zaun->laenge, 3u);
  EXPECT_EQ(zaun->rest, "bash");

  zaun = codezaun_erkennen("~~~~~");
  ASSERT_TRUE(zaun);
  EXPECT_EQ(zaun->zeichen, '~');
  EXPECT_EQ(zaun->laenge, 5u);
  EXPECT_EQ(zaun->rest, "");

  for (const char* kein : {"    ```", "\t```", "``", "", "   ", "x```", "~~"}) EXPECT_FALSE(codezaun_erkennen(kein)) << kein;
}

namespace {

// Boils the lines down to their code flags, so that a case can be compared as one row of booleans.
std::vector<bool> codestatus(std::string_view text) {
  std::vector<bool> status;
  for (const auto& zeile : zeilen_codestatus(text)) status.push_back(zeile.im_code);
  return status;
}

}  // namespace

TEST(ZeilenCodestatus, ZaeuneOeffnenUndSchliessen) {
  // A backtick in the info text of a backtick fence makes an ordinary line.
  EXPECT_EQ(codestatus("a\n```x`y\nb\n"), (std::vector<bool>{false, false, false}));
  // A backtick fence does not close a tilde fence.
  EXPECT_EQ(codestatus("~~~\n```\n~~~\nnach\n"), (std::vector<bool>{true, true, true, false}));
  // A shorter run does not close.
  EXPECT_EQ(codestatus("````\n```\n````\nnach"), (std::vector<bool>{true, true, true, false}));
  // A fence with a word after it does not close.
  EXPECT_EQ(codestatus("```\n``` rust\nimmer noch\n```\nnach"), (std::vector<bool>{true, true, true, true, false}));
  // A closing fence may be indented by up to three blanks and followed by white space.
  EXPECT_EQ(codestatus("```\n   ```\t \nnach"), (std::vector<bool>{true, true, false}));
  // Unclosed: runs to the end.
  EXPECT_EQ(codestatus("vor\n```\n## x"), (std::vector<bool>{false, true, true}));
}

TEST(ZeilenCodestatus, ZeilenendenUndPositionen) {
  // Positions are byte offsets into the original text: "x", "\r" and "\n" take 0 to 2, so "y"
  // starts at 3. The carriage return is cut from the text even without a newline after it.
  const auto zeilen = zeilen_codestatus("x\r\ny\r");
  ASSERT_EQ(zeilen.size(), 2u);
  EXPECT_EQ(zeilen[0].text, "x");
  EXPECT_EQ(zeilen[0].position, 0u);
  EXPECT_EQ(zeilen[1].text, "y");
  EXPECT_EQ(zeilen[1].position, 3u);

  EXPECT_TRUE(zeilen_codestatus("").empty());
  // A final newline ends the last line and does not begin another; only a second one adds an empty
  // line.
  EXPECT_EQ(zeilen_codestatus("a\n").size(), 1u);
  EXPECT_EQ(zeilen_codestatus("a\n\n").size(), 2u);
}

TEST(Codebloecke, SpracheInfoCodeUndZeile) {
  const auto bloecke = codebloecke("```bash,ignore\necho hallo\n```\n");
  ASSERT_EQ(bloecke.size(), 1u);
  // The language ends at the comma, while the info text is kept whole.
  EXPECT_EQ(bloecke[0], (Zaunblock{"bash", "bash,ignore", "echo hallo\n", 0}));

  const auto zweite = codebloecke("Text\n\n~~~ .Rust {x}\n  fn main() {}\n```\n~~~\n```{.bash}\n```\n");
  ASSERT_EQ(zweite.size(), 2u);
  // The leading dot is dropped from the language. The backtick line is part of the code, since
  // only tildes close this block.
  EXPECT_EQ(zweite[0], (Zaunblock{"Rust", ".Rust {x}", "  fn main() {}\n```\n", 2}));
  // An info text that starts with a brace names no language.
  EXPECT_EQ(zweite[1], (Zaunblock{"", "{.bash}", "", 6}));

  // An unclosed fence gives no block, although zeilen_codestatus marks its lines as code up to the
  // end.
  EXPECT_TRUE(codebloecke("```rust\nfn main() {}\n").empty());
}

TEST(Ueberschriften, NurImFliesstextUndInDerErstenSpalte) {
  const std::string text =
      "# Teil\n"
      "## Titel ##\n"
      " ## eingerückt\n"
      "##Buchstabe\n"
      "####### sieben\n"
      "#\n"
      "##   \n"
      "```bash\n"
      "## Ausgabe\n"
      "```\n"
      "###### sechs\n";
  const auto liste = ueberschriften(zeilen_codestatus(text));
  // Out are the indented line, the one without a blank, the seven hashes, the bare "#" and the
  // line inside the fence.
  ASSERT_EQ(liste.size(), 4u);
  EXPECT_EQ(liste[0], (UeberschriftZeile{"Teil", 1, 0, 0}));
  // Closing hashes stay in the title. The position is 7 because "# Teil" and its newline take
  // seven bytes.
  EXPECT_EQ(liste[1], (UeberschriftZeile{"Titel ##", 2, 1, 7}));
  EXPECT_EQ(liste[2].titel, "");
  EXPECT_EQ(liste[2].ebene, 2u);
  EXPECT_EQ(liste[2].zeile, 6u);
  EXPECT_EQ(liste[3].titel, "sechs");
  EXPECT_EQ(liste[3].zeile, 10u);
}

TEST(Ueberschriften, ImTextWieUeberDieZeilenliste) {
  // Both ways to the headings must agree, including carriage returns, an indented tilde fence left
  // open and empty titles.
  for (const char* text : {"# A\n```\n# B\n```\n## C\r\n   ~~~\n### D\n~~~ x\n#### E", "", "x\n#\n# \n##x\n"})
    EXPECT_EQ(ueberschriften_im_text(text), ueberschriften(zeilen_codestatus(text))) << text;
}

TEST(Codespannen, EinBacktickVorEinemZweitenOeffnetNichts) {
  auto teilen = [](std::string_view zeile) {
    std::vector<std::string> stuecke;
    codespannen_teilen(
        zeile, [&](std::string_view t) { stuecke.push_back("T:" + std::string(t)); },
        [&](std::string_view c) { stuecke.push_back("C:" + std::string(c)); });
    return stuecke;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(teilen("a `b` c"), (V{"T:a ", "C:`b`", "T: c"}));
  // The first backtick has another right behind it and so stays text; the second one opens the
  // span.
  EXPECT_EQ(teilen("``a` b"), (V{"T:`", "C:`a`", "T: b"}));
  EXPECT_EQ(teilen("offen `x"), (V{"T:offen `x"}));
  // Text pieces are reported even when empty, so text and code alternate, with text at both ends.
  EXPECT_EQ(teilen("`a``b`"), (V{"T:", "C:`a`", "T:", "C:`b`", "T:"}));
}

TEST(OffenerCodezaun, NenntDieZeileDesZaunsDerNieSchliesst) {
  EXPECT_EQ(offener_codezaun("a\n```rust\nx\n"), std::optional<std::size_t>(1));
  EXPECT_EQ(offener_codezaun("~~~\n```\n~~~\n"), std::nullopt);
  EXPECT_EQ(offener_codezaun("````\n```\n"), std::optional<std::size_t>(0));
}
