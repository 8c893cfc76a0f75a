// The book's Typst source: its parts in order, the table of contents, the cover and note
// pages, and the chapter numbers in headings and references.
#include "satz/buchbau/pdf/buch_typst.hpp"

#include <gtest/gtest.h>

#include "satz/buchbau/md/bloecke.hpp"
#include "satz/buchbau/md/nummern.hpp"
#include "satz/buchbau/md/typst_kapitel.hpp"
#include "satz/buchbau/pdf/vorlage.hpp"

namespace {

using namespace satz;

// The minimal profile for these tests. nach_vorlage builds the expected preamble from it again, so
// each buch_typst call whose result goes through nach_vorlage has to be given this same profile.
Profil profil() {
  Profil p;
  p.titel = "Buch";
  p.format_mm = {170, 240};
  return p;
}

// Builds a source as the tests need it: the extension picks the parser, and nummer becomes the
// label prefix, so 2 gives "s2_" and a label such as <s2_teil-1-grundlagen>. Sources of one book
// need different numbers, or equal headings would get equal labels.
Quelldatei quelle(std::string datei, std::string text, std::size_t nummer) {
  Quelldatei q;
  q.datei = std::move(datei);
  q.text = std::move(text);
  // The parameters have been moved from, so from here on only q.datei and q.text hold the strings.
  bool typst = q.datei.ends_with(".typ");
  BlockErgebnis b = typst ? kapitel_bloecke(q.text, "s" + std::to_string(nummer) + "_", {})
                          : md_bloecke(q.text, "s" + std::to_string(nummer) + "_", {});
  q.bloecke = std::move(b.bloecke);
  q.inhalt = std::move(b.inhalt);
  q.aus_typst = b.aus_typst;
  q.titelei = q.datei == "titelei.md" || q.datei == "titelei.typ";
  return q;
}

// Checks that the text opens with the filled preamble and returns what follows it. grau has to
// match the flag given to buch_typst, since the preamble is filled with it. A mismatch is recorded
// without stopping, and the cut is still made at the preamble's length.
std::string nach_vorlage(const std::string& text, bool grau = false) {
  std::string vorlage = vorlage_fuellen(profil(), grau, "", {}) + "\n";
  EXPECT_TRUE(text.starts_with(vorlage));
  return text.substr(vorlage.size());
}

TEST(BuchTypst, PartsInOrderWithTheTableOfContents) {
  const Satzstil stil;
  // Without sources, cover or note pages nothing follows the preamble, not even an empty table of
  // contents.
  EXPECT_EQ(nach_vorlage(buch_typst(profil(), "", {}, false, std::nullopt, 0, stil)), "");
  EXPECT_EQ(nach_vorlage(buch_typst(profil(), "", {}, true, std::nullopt, 2, stil), true),
            "#notizseite()\n#notizseite()\n");
  // Quotes and backslashes in the cover's name are escaped for the Typst string: a"b\c.png turns
  // into a\"b\\c.png. An empty page follows the cover, and the counter then restarts at 1, so
  // neither page counts in the numbering.
  EXPECT_EQ(nach_vorlage(buch_typst(profil(), "", {}, false, "a\"b\\c.png", 0, stil)),
            "#page(margin: 0pt, footer: none, image(\"a\\\"b\\\\c.png\", width: 100%, height: 100%, fit: \"cover\"))\n"
            "#page(footer: none)[]\n#counter(page).update(1)\n\n");
  // The grey variant leaves the cover out even when a name is passed; only the three note pages
  // remain.
  EXPECT_EQ(nach_vorlage(buch_typst(profil(), "", {}, true, "cover.png", 3, stil), true),
            "#notizseite()\n#notizseite()\n#notizseite()\n");

  // A source without any heading still gets its table of contents, with an empty list, and here
  // the text comes before it.
  std::vector<Quelldatei> eine = {quelle("vorwort.md", "Nur Text.\n", 1)};
  EXPECT_EQ(nach_vorlage(buch_typst(profil(), "", eine, false, std::nullopt, 0, stil)),
            "#\"Nur Text.\"\n\n#verzeichnis((,))\n\n");

  // The sources mix both formats and hold the special cases: headings inside title divs, a
  // reference to a later file, an unknown id (weg) and a reference inside a code span.
  std::vector<Quelldatei> buch = {
      quelle("titelei.md", "<div class=\"title-page\">\n# Titel\n</div>\n\n## Vorab\n", 1),
      quelle("teil-1.md", "# Teil 1 [grundlagen]\n\n## Kapitel [start]: Anfang\n\nSiehe @kap:ende, @teil:grundlagen und @kap:weg.\n", 2),
      quelle("teil-2.typ", "= Teil 2\n\n== Rust -- sicher und `unsafe` <kap:ende>\n\nText @kap:start.\n", 3),
      quelle("anhang.md", "<div class=\"half-title\">\n## Im Schmutztitel\n</div>\n\n## [anh]: Anhang A\n\n`@kap:start` bleibt.\n", 4),
  };
  // Numbering rewrites headings and references in place, so it has to run before the source is
  // built.
  buch_nummerieren(buch);
  std::string text = nach_vorlage(buch_typst(profil(), "", buch, false, std::nullopt, 0, stil));
  auto titelseite = text.find("#titelseite[");
  auto verzeichnis = text.find("#verzeichnis((");
  auto teil1 = text.find("#heading(level: 1, [#\"Teil 1\"]) <s2_teil-1-grundlagen>");
  // npos is the largest value and would upset the order checks and the substr below, so a missing
  // piece ends the test here.
  ASSERT_NE(titelseite, std::string::npos);
  ASSERT_NE(verzeichnis, std::string::npos);
  EXPECT_LT(titelseite, verzeichnis);
  EXPECT_LT(verzeichnis, teil1);
  // The whole list stands on one line, so the cut runs from the call to the next line break.
  std::string eintraege = text.substr(verzeichnis, text.find('\n', verzeichnis) - verzeichnis);
  // Each entry is level, plain title and label. "Vorab" from the front matter and "Im
  // Schmutztitel" have no entry. "Anhang A" loses its id but gets no number, as its file has no
  // numbered part.
  EXPECT_EQ(eintraege,
            "#verzeichnis(((1, \"Teil 1\", <s2_teil-1-grundlagen>), (2, \"Kapitel 1: Anfang\", "
            "<s2_kapitel-start-anfang>), (1, \"Teil 2\", <s3_teil-2>), (2, \"Kapitel 2: Rust – sicher und unsafe\", "
            "<s3_rust-sicher-und-unsafe>), (2, \"Anhang A\", <s4_anh-anhang-a>),))");
  EXPECT_NE(text.find("#heading(level: 2, [#\"Kapitel 1: Anfang\"]) <s2_kapitel-start-anfang>"), std::string::npos);
  EXPECT_NE(text.find("#\"Siehe 2, 1 und ??.\""), std::string::npos);
  EXPECT_NE(text.find("#[\n"), std::string::npos);
  EXPECT_NE(text.find("Text 1."), std::string::npos);
  // In the heading itself the code span becomes an #ic call, while the table of contents above
  // carries the same title as plain text.
  EXPECT_NE(text.find("#heading(level: 2, [#\"Kapitel 2: Rust – sicher und \"#ic(\"unsafe\")]) <s3_rust-sicher-und-unsafe>"),
            std::string::npos);
  // Inside a code span a reference is literal text and stays as typed.
  EXPECT_NE(text.find("#ic(\"@kap:start\")"), std::string::npos);
  EXPECT_NE(text.find("#titelkopf(2, [#\"Im Schmutztitel\"])"), std::string::npos);
}

TEST(BuchTypst, ChapterHeadingForms) {
  // One heading as typed, the number its chapter has, if any, and the text to print. An empty
  // gedruckt means that the function returns no replacement, as for a heading that already types
  // its own number.
  struct Fall {
    const char* text;
    std::optional<std::uint32_t> nummer;
    std::optional<std::string> gedruckt;
  };
  for (const Fall& f : {Fall{"Kapitel [werkzeuge]: Die Werkzeugkiste", 4, "Kapitel 4: Die Werkzeugkiste"},
                        Fall{"[werkzeuge]: Die Werkzeugkiste", 4, "Kapitel 4: Die Werkzeugkiste"},
                        Fall{"[werkzeuge] Die Werkzeugkiste", 4, "Kapitel 4: Die Werkzeugkiste"},
                        Fall{"[werkzeuge]: Die Werkzeugkiste", std::nullopt, "Die Werkzeugkiste"},
                        Fall{"Kapitel [fremd]: Ohne Nummer", std::nullopt, "Ohne Nummer"},
                        Fall{"Kapitel [werkzeuge]", 4, "Kapitel 4"},
                        // A heading that is only its id is named by it; the id's brackets never show.
                        Fall{"[werkzeuge]", std::nullopt, "werkzeuge"}, Fall{"[werkzeuge]", 4, "Kapitel 4: werkzeuge"},
                        // Brackets that hold no id are words of the title.
                        Fall{"Arrays mit a[i] lesen", std::nullopt, std::nullopt},
                        Fall{"Der Operator [] in C++", 2, "Kapitel 2: Der Operator [] in C++"},
                        Fall{"Listen [1, 2, 3] in Python", std::nullopt, std::nullopt},
                        Fall{"Ohne Kennung", 2, "Kapitel 2: Ohne Kennung"}, Fall{"Ohne Kennung", std::nullopt, std::nullopt},
                        Fall{"Kapitel 7: Selbst gezählt", 2, std::nullopt}, Fall{"Zu ] vor [", std::nullopt, std::nullopt},
                        // The loader's title of "Einleitung [intro]" is the heading; only the id goes.
                        Fall{"Einleitung [intro]", 3, "Kapitel 3: Einleitung"},
                        Fall{"Dank [dank]", std::nullopt, "Dank"}, Fall{"Kapitel [dank]", std::nullopt, "Kapitel"},
                        Fall{"Kapitel 7 [eigen]: Gezählt", 2, "Kapitel 7: Gezählt"}}) {
    EXPECT_EQ(kapitelkopf_drucktext(f.text, f.nummer), f.gedruckt) << f.text;
  }
  // The numbers are set by hand, so the checks below don't depend on buch_nummerieren.
  Buchnummern n;
  n.kapitel = {{"werkzeuge", 4}};
  n.teile = {{"grundlagen", 1}};
  // Unlike Fall it has no number: the loop looks it up by the id found in the heading.
  struct Teilfall {
    const char* text;
    std::optional<std::string> gedruckt;
  };
  // A typed number wins over the map: "Teil 3 [grundlagen]" keeps its 3 although the id stands for
  // 1. Without the word Teil no number is added, and the {-} mark is removed from the print.
  for (const Teilfall& f : {Teilfall{"Teil [grundlagen]: Grundlagen", "Teil 1: Grundlagen"},
                            Teilfall{"Teil 1 [grundlagen]: Grundlagen", "Teil 1: Grundlagen"},
                            Teilfall{"Teil 3 [grundlagen]: Grundlagen", "Teil 3: Grundlagen"},
                            Teilfall{"Grundlagen [grundlagen]", "Grundlagen"},
                            Teilfall{"Teil 3: Wie getippt {-}", "Teil 3: Wie getippt"},
                            Teilfall{"Teil [fremd]", "Teil"}, Teilfall{"[grundlagen] Grundlagen", "Grundlagen"},
                            Teilfall{"Anhang {-}", "Anhang"}, Teilfall{"Anhang", std::nullopt},
                            Teilfall{"Felder a[i] und [] {-}", "Felder a[i] und []"}}) {
    // A heading without an id and one with an unknown id both end up without a number, so "Teil
    // [fremd]" prints just "Teil".
    auto schluessel = teilkopf_kennung(f.text);
    auto nummer = schluessel && n.teile.contains(*schluessel) ? std::optional(n.teile.find(*schluessel)->second)
                                                              : std::nullopt;
    EXPECT_EQ(teilkopf_drucktext(f.text, nummer), f.gedruckt) << f.text;
  }
  EXPECT_EQ(verweise_ersetzen("siehe @kap:werkzeuge. und @kap: und @kap:werkzeuge_2x", "@kap:", n.kapitel, {}),
            "siehe 4. und ?? und ??");
  EXPECT_EQ(verweise_ersetzen("x@kap:werkzeuge", "@kap:", {}, {}), "x??");
  // Only a closed pair of backticks protects a reference; after the single one before "offen" the
  // reference is still replaced.
  EXPECT_EQ(verweise_einsetzen("a `@kap:werkzeuge` @kap:werkzeuge `offen @kap:werkzeuge", n),
            "a `@kap:werkzeuge` 4 `offen 4");
}

TEST(BuchTypst, NumbersFollowTheNumberedParts) {
  // Covers a chapter before the first numbered part, a chapter without an id, a heading line
  // inside a code fence, which must not count, and ids given as Typst labels.
  std::vector<Quelldatei> quellen = {
      quelle("vorwort.md", "# Vorwort\n\n## Kapitel [vor]: Vorab\n", 1),
      quelle("teil-1.md", "# Teil 1 [eins]\n\n## Kapitel [a]: A\n\n## B ohne Kennung\n\n```\n## [c]: kein Kapitel\n```\n", 2),
      quelle("teil-2.typ", "= Teil 2 <zwei>\n\n== C <kap:c>\n", 3),
  };
  Buchnummern n = buch_nummerieren(quellen);
  // "B ohne Kennung" gets a key of its own: it is the third chapter heading of the book, counting
  // the one in the preface, hence kap-03, but only the second numbered one, hence 2.
  EXPECT_EQ(n.kapitel, (Nummernkarte{{"a", 1}, {"kap-03", 2}, {"c", 3}}));
  EXPECT_EQ(n.teile, (Nummernkarte{{"eins", 1}, {"zwei", 2}}));
  // The preface's chapter lies outside the numbered parts, so its id leads to a title instead of a
  // number.
  EXPECT_EQ(n.kapiteltitel, (Titelkarte{{"vor", "Vorab"}}));

  // Each heading shows the number its references print.
  auto koepfe = [](const Quelldatei& q) {
    std::vector<std::string> texte;
    for (const auto& e : q.inhalt) texte.push_back(e.titel);
    return texte;
  };
  EXPECT_EQ(koepfe(quellen[0]), (std::vector<std::string>{"Vorwort", "Vorab"}));
  EXPECT_EQ(koepfe(quellen[1]), (std::vector<std::string>{"Teil 1", "Kapitel 1: A", "Kapitel 2: B ohne Kennung"}));
  EXPECT_EQ(koepfe(quellen[2]), (std::vector<std::string>{"Teil 2", "Kapitel 3: C"}));
  // The block has to change along with the contents entry. Block 0 is the part heading, block 1
  // the chapter.
  EXPECT_EQ(std::get<block::Ueberschrift>(quellen[2].bloecke[1]).text, "Kapitel 3: C");
}

// A volume that goes on from an earlier one: its typed part and chapter numbers stay, the
// count goes on from them, and every reference prints what its target's heading shows.
TEST(BuchTypst, TypedNumbersStayAndReferencesFollowThem) {
  std::vector<Quelldatei> quellen = {
      quelle("vorwort.md", "# Vorwort\n\n## Dank [dank]\n\nSiehe @teil:drei, @teil:vier, @kap:intro und @kap:b.\n", 1),
      quelle("teil-3.md", "# Teil 3 [drei]: Drei\n\n## Einleitung [intro]\n\n## Kapitel 12 [b]: B\n\n## C\n", 2),
      quelle("teil-4.md", "# Teil [vier]: Vier\n\n## Kapitel [d]: D @kap:intro\n", 3),
      quelle("teil-5.typ", "= Teil 9\n\n== Kapitel 20: E <kap:e>\n\n== F <kap:f>\n", 4),
  };
  Buchnummern n = buch_nummerieren(quellen);
  // "Teil [vier]" goes on from the typed 3 and becomes 4. "Teil 9" has no id and so no entry.
  EXPECT_EQ(n.teile, (Nummernkarte{{"drei", 3}, {"vier", 4}}));
  // The count starts at 1 with intro, jumps to the typed 12, goes on with 13 for C and 14 for d,
  // then jumps to 20 and ends at 21.
  EXPECT_EQ(n.kapitel, (Nummernkarte{{"intro", 1}, {"b", 12}, {"kap-04", 13}, {"d", 14}, {"e", 20}, {"f", 21}}));
  std::vector<std::string> koepfe;
  for (const auto& q : quellen)
    for (const auto& e : q.inhalt) koepfe.push_back(e.titel);
  // A reference inside a heading is replaced too, so "D @kap:intro" prints as "D 1".
  EXPECT_EQ(koepfe, (std::vector<std::string>{"Vorwort", "Dank", "Teil 3: Drei", "Kapitel 1: Einleitung",
                                              "Kapitel 12: B", "Kapitel 13: C", "Teil 4: Vier", "Kapitel 14: D 1",
                                              "Teil 9", "Kapitel 20: E", "Kapitel 21: F"}));
  EXPECT_EQ(std::get<block::Absatz>(quellen[0].bloecke[2]).text, "Siehe 3, 4, 1 und 12.");
}

TEST(BuchTypst, TypstHeadingsKeepTheirWholeText) {
  // Escapes are resolved, the label is cut off and -- becomes an en dash, while the backticks stay
  // in the block's text. No numbering runs here, so no "Kapitel 1" is put in front.
  auto b = kapitel_bloecke("== Kosten: 5 \\$ und \\#1 <kap:k>\n\nText\n\n=== Rust -- sicher und `unsafe`\n", "s1_", {});
  ASSERT_GE(b.bloecke.size(), 3u);
  EXPECT_EQ(std::get<block::Ueberschrift>(b.bloecke[0]).text, "Kosten: 5 $ und #1");
  EXPECT_EQ(std::get<block::Ueberschrift>(b.bloecke[2]).text, "Rust – sicher und `unsafe`");
  EXPECT_EQ(b.inhalt[0].titel, "Kosten: 5 $ und #1");
}

}  // namespace
