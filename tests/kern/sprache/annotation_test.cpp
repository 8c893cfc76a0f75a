/*
 * Checks how chapter text is split into prose for a language checker and markup it should skip,
 * for Markdown and Typst, and how the parts are written as JSON. The central rule is that the
 * parts, joined in order, give back the chapter byte for byte, so a position reported by the
 * checker can be mapped to the source. Markup may carry a replacement the checker reads in its
 * place, which keeps the sentence around it whole.
 */
#include "kern/sprache/annotation.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "gemeinsam/temp_ordner.hpp"

namespace {

using kern::Annotationsteil;

Annotationsteil prosa(std::string text) { return {std::move(text), std::nullopt, false}; }
// `statt` is a view; the cases pass string literals, whose storage lasts for the whole program.
Annotationsteil markup(std::string text, std::optional<std::string_view> statt = std::nullopt) {
  return {std::move(text), statt, true};
}

std::string zusammen(const std::vector<Annotationsteil>& teile) {
  std::string text;
  for (const auto& t : teile) text += t.text;
  return text;
}

// Replacements stand in where skipping would break a sentence or run two together: inline code
// reads as `Code`, a reference as `Kapitel` or `Teil`, and the newline behind a heading as a
// paragraph break. A plain line break inside a paragraph stays prose. A reference ends before
// punctuation, so the full stop after `@kap:a` still closes its sentence.
TEST(MarkdownAnnotation, TeileNachArt) {
  struct Fall {
    std::string kapitel;
    std::vector<Annotationsteil> erwartet;
  };
  std::vector<Fall> faelle = {
      {"", {}},
      {"```rust\nfn main() {}\n```\n", {markup("```rust\nfn main() {}\n```\n", "\n\n")}},
      {"Das `Vec` wächst.", {prosa("Das "), markup("`Vec`", "Code"), prosa(" wächst.")}},
      {"Siehe @kap:einleitung-2, dort",
       {prosa("Siehe "), markup("@kap:einleitung-2", "Kapitel"), prosa(", dort")}},
      {"In @teil:grundlagen und @kap:a.",
       {prosa("In "), markup("@teil:grundlagen", "Teil"), prosa(" und "), markup("@kap:a", "Kapitel"), prosa(".")}},
      {"Erster Absatz.\n\nZweiter.", {prosa("Erster Absatz."), markup("\n\n", "\n\n"), prosa("Zweiter.")}},
      {"## Titel\nText", {markup("## "), prosa("Titel"), markup("\n", "\n\n"), prosa("Text")}},
      {"eins\nzwei", {prosa("eins\nzwei")}},
      {"> eins\n> zwei", {markup("> "), prosa("eins\n"), markup("> "), prosa("zwei")}},
      {"[Link](ziel.md) hier",
       {markup("["), prosa("Link"), markup("](ziel.md)"), prosa(" hier")}},
      // A declared heading id is markup; brackets in running text or a deeper heading are not.
      {"## [erste-schritte] Erste Schritte\nText",
       {markup("## [erste-schritte]"), prosa(" Erste Schritte"), markup("\n", "\n\n"), prosa("Text")}},
      {"## Kapitel [werkzeuge]: Die Kiste",
       {markup("## "), prosa("Kapitel "), markup("[werkzeuge]:"), prosa(" Die Kiste")}},
      {"# Teil [grundlagen] Grundlagen", {markup("# "), prosa("Teil "), markup("[grundlagen]"), prosa(" Grundlagen")}},
      {"### [x] Drei", {markup("### "), prosa("[x] Drei")}},
      {"Ein [x] bleibt", {prosa("Ein [x] bleibt")}},
  };
  for (const Fall& f : faelle) EXPECT_EQ(kern::markdown_annotation(f.kapitel), f.erwartet) << f.kapitel;
}

// The chapters of the sample volume declare ids and refer to each other: LanguageTool reads
// neither as prose.
TEST(MarkdownAnnotation, KennungenUndVerweiseDesBeispielbandsSindMarkup) {
  const std::string kapitel =
      testhilfe::datei_lesen(std::filesystem::path(ZANDOREL_TESTDATEN) / "verweisreihe/band-1/teil-1.md");
  std::string prosa;
  for (const auto& t : kern::markdown_annotation(kapitel)) {
    // The bar marks where a prose part ends. A match on ` Erste Schritte|` therefore shows that
    // the title closes its part and that the id before it was cut off.
    if (!t.markup) prosa += t.text + "|";
  }
  EXPECT_NE(prosa.find(" Erste Schritte|"), std::string::npos) << prosa;
  EXPECT_NE(prosa.find(" Die Werkzeugkiste|"), std::string::npos) << prosa;
  EXPECT_EQ(prosa.find('['), std::string::npos) << prosa;
  EXPECT_EQ(prosa.find("@kap:"), std::string::npos) << prosa;
}

TEST(MarkdownAnnotation, TeileErgebenDasKapitelUndSindNieLeer) {
  // Awkward input for the joining rule: entities, escapes, hard breaks, CRLF, tables, invalid
  // UTF-8 and a fence that is not closed.
  for (std::string kapitel : {
           std::string("## Kapitel {#kap-1}\n\n- Punkt *eins*\n- `code` zwei\n\n> Zitat\n\n    eingerückt\n"),
           std::string("Text mit <b>HTML</b> und &amp; Entität\\* und  \nhartem Umbruch @kap:x"),
           std::string("Zeile\r\nmit CRLF\r\n\r\n***\r\n"),
           std::string("| a | b |\n|---|---|\n\n1. eins\n   weiter\n"),
           std::string("ungültig \xff\xfe Bytes\n\n```\noffen"),
       }) {
    auto teile = kern::markdown_annotation(kapitel);
    EXPECT_EQ(zusammen(teile), kapitel);
    for (const auto& t : teile) {
      EXPECT_FALSE(t.text.empty());
      if (!t.markup) {
        EXPECT_FALSE(t.interpret_as);
      }
    }
  }
}

TEST(AnnotationJson, KompaktMitSortiertenSchluesseln) {
  // Keys come out in alphabetical order, `interpretAs` before `markup`, and a part without a
  // replacement leaves the key out.
  EXPECT_EQ(kern::annotation_json({}), R"({"annotation":[]})");
  EXPECT_EQ(kern::annotation_json(kern::markdown_annotation("Das `Vec` wächst.")),
            R"({"annotation":[{"text":"Das "},{"interpretAs":"Code","markup":"`Vec`"},{"text":" wächst."}]})");
  EXPECT_EQ(kern::annotation_json({markup("## "), prosa("A\"\\"), markup("\n", "\n\n")}),
            R"({"annotation":[{"markup":"## "},{"text":"A\"\\"},{"interpretAs":"\n\n","markup":"\n"}]})");
}

TEST(AnnotationAusBereichen, UeberlappendeUndZuLangeBereicheFallenWeg) {
  // Ranges are half-open and name the prose; the rest becomes markup. {1, 3} gives `bc`, {2, 4}
  // overlaps it and is dropped, {4, 9} runs past the six bytes and is dropped, and {5, 6} gives
  // `f`. That leaves `a` and `de` as markup.
  EXPECT_EQ(kern::annotation_aus_bereichen("abcdef", {{1, 3}, {2, 4}, {4, 9}, {5, 6}}),
            (std::vector<Annotationsteil>{markup("a"), prosa("bc"), markup("de"), prosa("f")}));
}

}  // namespace

namespace {

TEST(TypstAnnotation, NurProsaWirdGeprueft) {
  std::string kapitel = "= Titel <kap-1>\n\nDas #emph[ist] `code` hier, siehe @kap:ende.\n$x^2$ Ende.\n";
  auto teile = kern::typst_annotation(kapitel);
  EXPECT_EQ(zusammen(teile), kapitel);
  std::string prosa_text;
  for (const auto& t : teile) {
    EXPECT_FALSE(t.text.empty());
    if (!t.markup) prosa_text += t.text + "|";
    // A backtick without a line break singles out the inline code here, whose replacement has to
    // be `Code`.
    if (t.markup && t.text.find('`') != std::string::npos && t.text.find('\n') == std::string::npos) {
      EXPECT_EQ(t.interpret_as, "Code");
    }
  }
  EXPECT_EQ(prosa_text.find("x^2"), std::string::npos) << prosa_text;
  EXPECT_EQ(prosa_text.find("code"), std::string::npos) << prosa_text;
  EXPECT_NE(prosa_text.find("Titel"), std::string::npos) << prosa_text;
  EXPECT_NE(prosa_text.find("Ende."), std::string::npos) << prosa_text;
}

TEST(TypstAnnotation, TeileErgebenJedenText) {
  // Covers the extremes: no text, code alone, prose alone, and an invalid byte behind a code block
  // with an umlaut, where wrong byte offsets would show.
  for (std::string kapitel : {std::string(""), std::string("#let x = 1\n"), std::string("Nur Prosa"),
                              std::string("#{ \"ä\" } und \xff kaputt"), std::string("== Kopf\n- Punkt @kap:a-b\n")}) {
    EXPECT_EQ(zusammen(kern::typst_annotation(kapitel)), kapitel);
  }
}

}  // namespace
