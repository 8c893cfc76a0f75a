/*
 * Covers what is derived from a chapter's text: plain lines, previews, references, word counts,
 * progress and the number of listings. The file name handed to kapitel_neu decides how the text is
 * read: ".typ" means Typst, ".md" Markdown, and the same text gives different results under each.
 * Most cases go through the helper md, which fixes the name to a Markdown one.
 */
#include "kern/markdown/kapitel.hpp"
#include "kern/markdown/klartext.hpp"

#include <gtest/gtest.h>

using namespace kern;

namespace {

Kapitel md(std::string text) { return kapitel_neu("k", "K", "teil-1.md", std::move(text)); }

}  // namespace

TEST(KlartextZeile, LegtAuszeichnungAb) {
  // Markers are peeled off one after another, as in "> > x". A second ">" without a blank stays,
  // and a number of four digits is no list marker. A blank before a full stop or comma goes, and
  // runs of white space, non-breaking ones included, shrink to one blank.
  const std::pair<const char*, const char*> faelle[] = {
      {"> - **Wort**: siehe [Kapitel](kap.md) ![Bild](b.png) hier .", "Wort: siehe Kapitel hier."},
      {"3. <br> Text", "Text"},
      {"a < b", "a < b"},
      {"> > x", "x"},
      {">x", "x"},
      {">> x", "> x"},
      {"12. Schritt", "Schritt"},
      {"1234. x", "1234. x"},
      {"a. b", "a. b"},
      {"  * `code` und ~~weg~~ _kursiv_ ,", "code und weg kursiv,"},
      {"Ausruf! [Verweis] ohne Ziel", "Ausruf! Verweis ohne Ziel"},
      {"![offen ohne Klammer", "offen ohne Klammer"},
      {"Text]( ohne Ende", "Text( ohne Ende"},
      {"- + Liste", "Liste"},
      {"a\u00a0\u2003b   c", "a b c"},
  };
  for (const auto& [zeile, erwartet] : faelle) EXPECT_EQ(klartext_zeile(zeile), erwartet) << zeile;
}

TEST(Ellipse, KuerztNachZeichenNichtNachBytes) {
  const std::string genau(120, 'a');
  EXPECT_EQ(ellipse(genau, 120), genau);
  std::string laenger = std::string(119, 'a') + " b";
  // The text has 121 characters. The cut after 120 leaves a blank at the end, which is dropped
  // before the ellipsis.
  EXPECT_EQ(ellipse(laenger, 120), std::string(119, 'a') + "…");
  // Four characters in eight bytes: counting bytes would cut in the middle of "ö".
  EXPECT_EQ(ellipse("äöüß", 3), "äöü…");
  EXPECT_EQ(ellipse("äöü", 3), "äöü");
}

TEST(KapitelVerweise, DieIdsInDerReihenfolgeIhresErstenAuftretens) {
  const auto k = md("Siehe @kap:start, dann @kap:zwei. Und wieder @kap:start. Nicht x@kap:drei oder @kap:.");
  // "x@kap:drei" is attached to a letter and "@kap:." has no id; the second "start" is not listed
  // again.
  EXPECT_EQ(kapitel_verweise(k), (std::vector<std::string>{"start", "zwei"}));
  // At the start, after a line break or wide white space; never right after a letter beyond ASCII.
  EXPECT_EQ(kapitel_verweise(md("@kap:anfang\n@kap:zeile\u00a0@kap:breit \u00e4@kap:nein @kap:@kap:doppelt")),
            (std::vector<std::string>{"anfang", "zeile", "breit"}));
}

TEST(KapitelVorschautext, Markdown) {
  EXPECT_EQ(kapitel_vorschautext(md("## Titel\n\n```rust\nfn main() {}\n```\n"), 120), "");
  const auto k = md("## Titel\n\nErster *Absatz*.\n\n| a | b |\n---\n~~~\nCode\n~~~\n> Zitat mit [Link](x).\n");
  // Heading, table row, rule and fenced code are left out, and the remaining paragraphs are joined
  // by a blank.
  EXPECT_EQ(kapitel_vorschautext(k, 120), "Erster Absatz. Zitat mit Link.");
  EXPECT_EQ(kapitel_vorschautext(md("Eins zwei\n\nDrei vier\n\nfünf\n"), 5), "Eins…");
}

TEST(KapitelZahlen, AbsaetzeZeichenUndUeberschrift) {
  EXPECT_EQ(kapitel_absaetze(md("a\n\n\n\nb")), 2u);
  EXPECT_EQ(kapitel_absaetze(md("")), 0u);
  // White space is not counted, the non-breaking blank included, which leaves ä, b and c.
  EXPECT_EQ(kapitel_zeichen(md("ä b\u00a0c\n")), 3u);
  EXPECT_TRUE(hat_kapitelueberschrift(md("## Titel\n")));
  EXPECT_FALSE(hat_kapitelueberschrift(md("# Vorwort\n")));
  // The chapter heading is the second level in both languages, written "==" in Typst and "##" in
  // Markdown.
  EXPECT_TRUE(hat_kapitelueberschrift(kapitel_neu("k", "K", "teil.typ", "== Titel\n")));
  EXPECT_FALSE(hat_kapitelueberschrift(kapitel_neu("k", "K", "teil.typ", "## Titel\n")));
}

TEST(KapitelFortschritt, GegenDasWortziel) {
  auto k = md("");
  for (int i = 0; i < 500; ++i) k.text += "wort ";
  // A new chapter has a target of 2000 words, and 500 of them are a quarter.
  EXPECT_FLOAT_EQ(kapitel_fortschritt(k), 25.0f);
  k.wortziel = 0;
  // Without a target the chapter counts as done, so no division by zero arises.
  EXPECT_FLOAT_EQ(kapitel_fortschritt(k), 100.0f);
  k.wortziel = 200;
  EXPECT_FLOAT_EQ(kapitel_fortschritt(k), 100.0f);
  k.wortziel = 1000;
  // The second argument replaces the word count of the text: 250 of 1000, although the text has
  // 500 words.
  EXPECT_FLOAT_EQ(kapitel_fortschritt(k, 250), 25.0f);
  EXPECT_FLOAT_EQ(kapitel_fortschritt(k, 5000), 100.0f);
  // Markdown counts every piece between white space, markup included: "##", "Titel", two fences,
  // "code" and the reference.
  EXPECT_EQ(kapitel_woerter(md("## Titel\n\n```\ncode\n``` @kap:x")), 6u);
}

// The counts are the blocks the listing check takes: tilde fences and any case count, a fence
// line inside another block and a block still open at the end do not.
TEST(KapitelListings, ZaehlenDieBloeckeDieDiePruefungNimmt) {
  const auto k = md(
      "```rust\nfn a() {}\n```\n~~~Rust ignore\nfn b() {}\n~~~\n"
      "~~~~\n```rust\nkein Block\n```\n```dart\n~~~~\n"
      "```flutter test\nx\n```\n```Dart\nx\n```\n```darts\nx\n```\n"
      "````Shell {x}\necho\n````\n  ~~~sh\nls\n  ~~~\n```shellcheck\nx\n```\n"
      "```rust\noffen\n");
  // "rust" and "Rust ignore" count.
  EXPECT_EQ(kapitel_rust_bloecke(k), 2u);
  // "flutter test" counts as Dart beside "Dart"; "darts" does not, as the whole word must match.
  EXPECT_EQ(kapitel_dart_bloecke(k), 2u);
  // "Shell {x}" and the indented "sh" count, "shellcheck" does not.
  EXPECT_EQ(kapitel_shell_bloecke(k), 2u);
}

TEST(KapitelWoerter, TypstZaehltNurDieProsa) {
  const auto typst = kapitel_neu("k", "K", "teil-1.typ",
                                 "== Titel <kap:t>\n\nEin *kurzer* Satz // Kommentar\n#let x = 5\n```rust\nfn main() {}\n```\n");
  // Left are "Titel", "Ein", "kurzer" and "Satz"; label, comment, #let line and code are not
  // prose.
  EXPECT_EQ(kapitel_woerter(typst), 4u);
  auto gleich_als_markdown = typst;
  // Changing the file name alone switches the reading, with the text untouched.
  gleich_als_markdown.datei = "teil-1.md";
  EXPECT_GT(kapitel_woerter(gleich_als_markdown), 10u);
}

TEST(KapitelVorschautext, TypstAusAbsaetzenListenUndZitaten) {
  const auto k = kapitel_neu("k", "K", "teil-1.typ",
                             "== Titel <kap:t>\n\nEin *kurzer* Satz mit `code`.\n\n- erster Punkt\n- zweiter\n\n"
                             "```rust\nfn main() {}\n```\n\n#quote[Ein Zitat.]\n");
  EXPECT_EQ(kapitel_vorschautext(k, 120), "Ein kurzer Satz mit code. erster Punkt zweiter „Ein Zitat.“");
  std::string lang = "== Viele\n\n";
  for (int i = 1; i <= 14; ++i) lang += "Absatz " + std::to_string(i) + ".\n\n";
  // With 1000 characters allowed, the length is not what stops the preview: it takes 12 of the 14
  // paragraphs.
  EXPECT_EQ(kapitel_vorschautext(kapitel_neu("k", "K", "t.typ", lang), 1000),
            "Absatz 1. Absatz 2. Absatz 3. Absatz 4. Absatz 5. Absatz 6. Absatz 7. Absatz 8. Absatz 9. Absatz 10. "
            "Absatz 11. Absatz 12.");
  // Twenty characters end on the blank after "Absatz 2.", which gives way to the ellipsis.
  EXPECT_EQ(kapitel_vorschautext(kapitel_neu("k", "K", "t.typ", lang), 20), "Absatz 1. Absatz 2.…");
}
