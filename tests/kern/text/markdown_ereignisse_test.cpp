/*
 * Checks the flat list of events that the Markdown parser produces, above all that every event's
 * byte range points back into the source. Containers appear as a start and an end event with their
 * contents between them, the document itself outermost. Many cases aim at places where mapping
 * back is hard: quote markers, lazy continuation lines, CRLF, escapes and entities. The last two
 * tests guard the running time on very deep or very numerous input.
 */
#include "kern/text/markdown_ereignisse.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "gemeinsam/rechenzeit.hpp"
#include "gemeinsam/temp_ordner.hpp"

namespace {

using kern::MdArt;
using kern::MdPhase;

// Slices the source by the event's range instead of reading its inhalt, so entities and escapes
// appear as written: "&auml;h \\& x" stays undecoded.
std::vector<std::string> texte(std::string_view quelle) {
  std::vector<std::string> stuecke;
  for (const auto& e : kern::markdown_ereignisse(quelle)) {
    if (e.art == MdArt::Text) stuecke.emplace_back(quelle.substr(e.von, e.bis - e.von));
  }
  return stuecke;
}

TEST(MarkdownEreignisse, TextbereicheZeigenAufDieQuelle) {
  struct Fall {
    std::string quelle;
    std::vector<std::string> erwartet;
  };
  // Each expected piece lies within one source line, without its line break or quote marker.
  // Inline code and HTML tags give no text event, which leaves gaps such as the one between "Das "
  // and " wächst.".
  std::vector<Fall> faelle = {
      {"## Titel\n", {"Titel"}},
      {"Das `Vec` wächst.", {"Das ", " wächst."}},
      {"*schräg* und **fett** ~~weg~~", {"schräg", " und ", "fett", " ", "weg"}},
      {"> Zitat\n>\n> - Punkt eins\n", {"Zitat", "Punkt eins"}},
      {"Zeile\r\nzwei\r\n\r\nDritte", {"Zeile", "zwei", "Dritte"}},
      {"[Link](ziel.md) und ![Bild](b.png)", {"Link", " und ", "Bild"}},
      // Continuation lines that begin left of the paragraph's first line.
      {"> eins\n> zwei\nfaul", {"eins", "zwei", "faul"}},
      {"   drei\n&auml;h \\& x", {"drei", "&auml;h \\& x"}},
      {"> - a\n>   b\nlazy *c*", {"a", "b", "lazy ", "c"}},
      {"- a\nlazy", {"a", "lazy"}},
      {"aa\n    b\n---", {"aa", "b"}},
      // After a backslash line break the parser keeps counting on the line before.
      {"eins\\\n  zwei *x*\ndrei\\\nvier", {"eins", "zwei ", "x", "drei", "vier"}},
      {"x ``` y\n", {"x ``` y"}},
      {"**f** <b>```\r\n`c` zwei", {"f", " ", "```", " zwei"}},
  };
  for (const Fall& f : faelle) EXPECT_EQ(texte(f.quelle), f.erwartet) << f.quelle;
}

TEST(MarkdownEreignisse, UmbruecheFuellenDieLueckeZwischenIhrenNachbarn) {
  std::string quelle = "eins\nzwei  \ndrei";
  std::vector<std::pair<MdArt, std::string>> umbrueche;
  for (const auto& e : kern::markdown_ereignisse(quelle)) {
    if (e.art == MdArt::WeicherUmbruch || e.art == MdArt::HarterUmbruch) {
      umbrueche.emplace_back(e.art, quelle.substr(e.von, e.bis - e.von));
    }
  }
  // The plain line break is the soft one; the two blanks behind "zwei" make the second one hard.
  ASSERT_EQ(umbrueche.size(), 2u);
  EXPECT_EQ(umbrueche[0], std::pair(MdArt::WeicherUmbruch, std::string("\n")));
  EXPECT_EQ(umbrueche[1].first, MdArt::HarterUmbruch);
  // Checks just that the line break is within the range, leaving open whether the blanks before it
  // belong to it.
  EXPECT_NE(umbrueche[1].second.find('\n'), std::string::npos);

  std::string zitat = "> eins\r\n> zwei";
  for (const auto& e : kern::markdown_ereignisse(zitat)) {
    if (e.art == MdArt::WeicherUmbruch) {
      // The range takes both bytes of CRLF but stops before the "> " of the next line.
      EXPECT_EQ(zitat.substr(e.von, e.bis - e.von), "\r\n");
    }
  }
}

TEST(MarkdownEreignisse, CodeblockOeffnetTraegtInhaltUndSchliesst) {
  std::string quelle = "Vorher\n\n```rust\nfn main() {}\n```\nNachher";
  auto ereignisse = kern::markdown_ereignisse(quelle);
  auto anfang = std::find_if(ereignisse.begin(), ereignisse.end(),
                             [](const auto& e) { return e.art == MdArt::Codeblock && e.phase == MdPhase::Anfang; });
  // Must stop the test here, since the lines below read this event and the two after it.
  ASSERT_NE(anfang, ereignisse.end());
  EXPECT_TRUE(anfang->eingezaeunt);
  EXPECT_EQ(anfang->info, "rust");
  // The start event covers the whole block, both fences included, but not the line break behind
  // the closing one.
  EXPECT_EQ(quelle.substr(anfang->von, anfang->bis - anfang->von), "```rust\nfn main() {}\n```");
  const auto& inhalt = *(anfang + 1);
  EXPECT_EQ(inhalt.art, MdArt::Text);
  // The content ends with its line break, and its range in the source gives the same bytes.
  EXPECT_EQ(inhalt.inhalt, "fn main() {}\n");
  EXPECT_EQ(quelle.substr(inhalt.von, inhalt.bis - inhalt.von), "fn main() {}\n");
  EXPECT_EQ((anfang + 2)->phase, MdPhase::Ende);
}

TEST(MarkdownEreignisse, NurDurchstreichenAlsErweiterung) {
  bool durchgestrichen = false, tabelle_als_text = false;
  std::string quelle = "~~weg~~\n\n| a | b |\n|---|---|\n| 1 | 2 |\n";
  for (const auto& e : kern::markdown_ereignisse(quelle)) {
    durchgestrichen |= e.art == MdArt::Durchgestrichen;
    // With tables left out of the syntax, the header row must come back as ordinary text.
    tabelle_als_text |= e.art == MdArt::Text && e.inhalt.find("| a | b |") != std::string::npos;
  }
  EXPECT_TRUE(durchgestrichen);
  EXPECT_TRUE(tabelle_als_text);
}

TEST(MarkdownEreignisse, BehaelterUndEigenschaften) {
  // The list starts at 3 and has no blank line between its items, so it is tight.
  std::string quelle = "### Drei\n\n3. a\n4. b\n\n[x](http://z \"T\")";
  auto ereignisse = kern::markdown_ereignisse(quelle);
  ASSERT_FALSE(ereignisse.empty());
  EXPECT_EQ(ereignisse.front().art, MdArt::Dokument);
  EXPECT_EQ(ereignisse.back().phase, MdPhase::Ende);
  for (const auto& e : ereignisse) {
    EXPECT_LE(e.von, e.bis);
    EXPECT_LE(e.bis, quelle.size());
    // The phase is not asked for here or for links, so level, target and title must be set on the
    // end events as well. The list values are checked on the start event alone.
    if (e.art == MdArt::Ueberschrift) {
      EXPECT_EQ(e.ebene, 3);
    }
    if (e.art == MdArt::Liste && e.phase == MdPhase::Anfang) {
      EXPECT_TRUE(e.geordnet);
      EXPECT_EQ(e.startnummer, 3);
      EXPECT_TRUE(e.eng);
    }
    if (e.art == MdArt::Link) {
      EXPECT_EQ(e.ziel, "http://z");
      EXPECT_EQ(e.titel, "T");
    }
  }
}

TEST(MarkdownEreignisse, BeliebigeBytesBleibenImText) {
  // The explicit length of 7 is needed because the text begins with a zero byte, at which a plain
  // C string would end.
  for (std::string quelle : {std::string(""), std::string("\0a\xff\n* \xc3", 7), std::string("\t- x\n\t\tcode\n"),
                             std::string("<div>\nhtml\n</div>\n\n<b>x</b>")}) {
    for (const auto& e : kern::markdown_ereignisse(quelle)) {
      EXPECT_LE(e.von, e.bis);
      EXPECT_LE(e.bis, quelle.size());
    }
  }
}

}  // namespace

// The containers of a deep paragraph are collected in linear time: 300,000 quote markers on one
// line, each of which would cost a pass over the list if it were inserted at its front.
TEST(MarkdownEreignisse, TiefeZitateInLinearerZeit) {
  std::string text;
  for (int i = 0; i < 300000; ++i) text += "> ";
  text += "x\n";
  const auto beginn = testhilfe::rechenzeit();
  const auto ereignisse = kern::markdown_ereignisse(text);
  EXPECT_LT(testhilfe::rechenzeit() - beginn, std::chrono::seconds(2));
  ASSERT_FALSE(ereignisse.empty());
  const auto text_ereignis = std::ranges::find(ereignisse, MdArt::Text, &kern::MdEreignis::art);
  ASSERT_NE(text_ereignis, ereignisse.end());
  // The text is "x\n" behind 600,000 bytes of markers, so x stands at size() - 2.
  EXPECT_EQ(text_ereignis->von, text.size() - 2);
}

// Link definitions that open a paragraph (fuzz input md_ereignisse-1: 24,000 of them, then a
// line of references): each inline finds its line at once, so four times the definitions take
// about four times as long, and every reference of the last line is a link.
TEST(MarkdownEreignisse, VieleLinkdefinitionenVorEinemAbsatz) {
  const std::string fuzz = testhilfe::datei_lesen(ZANDOREL_TESTDATEN "/fuzz/md_ereignisse-1.bin");
  // The search starts at size() - 2 to step over the line break that ends the file, and so finds
  // the one before the last line.
  const std::string_view letzte = std::string_view(fuzz).substr(fuzz.rfind('\n', fuzz.size() - 2) + 1);
  std::size_t verweise = 0;
  // Counts the references by plain text search, independently of the parser, to have a number to
  // compare its links with.
  for (std::size_t i = letzte.find("[a1]"); i != std::string_view::npos; i = letzte.find("[a1]", i + 1)) ++verweise;
  const auto ereignisse = kern::markdown_ereignisse(fuzz);
  const auto links = std::ranges::count_if(
      ereignisse, [](const kern::MdEreignis& e) { return e.art == MdArt::Link && e.phase == MdPhase::Anfang; });
  // Makes sure the input really holds many references; with none, the comparison below would hold
  // for an empty result.
  EXPECT_GT(verweise, 1000u);
  EXPECT_EQ(static_cast<std::size_t>(links), verweise);

  // Builds the same shape at any size: n definitions followed by one line of n / 2 references to
  // a1.
  const auto quelle = [](std::size_t n) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i) text += "[a" + std::to_string(i) + "]: /u\n";
    for (std::size_t i = 0; i < n / 2; ++i) text += "[a1] ";
    return text + "\n";
  };
  // Linear work grows about 4 times and quadratic work about 16 times on four times the input; 8.0
  // lies between the two and leaves room for noise.
  EXPECT_LT(testhilfe::wachstum(3000, quelle, [](const std::string& text) { kern::markdown_ereignisse(text); }), 8.0);
}
