/*
 * Checks the reading of HTML inside Markdown: single tags and character references at a given
 * position, the plain text of a fragment, and comments that run over several lines. Only the
 * comment reader keeps state, so its lines must be fed in order.
 */
#include "kern/markdown/html_text.hpp"

#include <gtest/gtest.h>

using namespace kern;

TEST(HtmlText, TagsNurVonElementenDieHtmlKennt) {
  auto tag = html_tag_lesen("<KBD class='a'>x", 0);
  ASSERT_TRUE(tag);
  EXPECT_EQ(tag->name, "kbd");
  // The length covers the whole tag from "<" to ">", here 15 bytes; the "x" after it does not
  // count.
  EXPECT_EQ(tag->laenge, 15u);
  EXPECT_FALSE(tag->schliessend);
  tag = html_tag_lesen("</sup >", 0);
  ASSERT_TRUE(tag);
  EXPECT_TRUE(tag->schliessend);
  tag = html_tag_lesen("<br/>", 0);
  ASSERT_TRUE(tag);
  EXPECT_TRUE(tag->leer);
  // Unknown names are refused so that type parameters such as <T> in prose survive as text. An
  // unclosed quote also spoils the tag.
  for (const char* kein : {"<T>", "<String>", "< b>", "<b", "<b x=\"1>", "<https://a.de>", "<bx>"})
    EXPECT_FALSE(html_tag_lesen(kein, 0)) << kein;
}

TEST(HtmlText, ZeichenreferenzenWieCommonMark) {
  struct Fall {
    const char* text;
    const char* zeichen;
  };
  for (const Fall& f : {Fall{"&amp;", "&"}, Fall{"&nbsp;", "\u00a0"}, Fall{"&shy;", "\u00ad"},
                        Fall{"&mdash;", "\u2014"}, Fall{"&#8212;", "\u2014"}, Fall{"&#x2014;", "\u2014"},
                        Fall{"&#0;", "\ufffd"}, Fall{"&#xD800;", "\ufffd"}, Fall{"&#1;", "\ufffd"}}) {
    auto ref = zeichenreferenz_lesen(f.text, 0);
    ASSERT_TRUE(ref) << f.text;
    EXPECT_EQ(ref->zeichen, f.zeichen) << f.text;
    EXPECT_EQ(ref->laenge, std::string_view(f.text).size()) << f.text;
  }
  // The last one has eight digits, one more than CommonMark allows in a decimal reference.
  for (const char* kein : {"&unbekannt;", "& amp;", "&amp", "&#;", "&#x;", "&#12345678;"})
    EXPECT_FALSE(zeichenreferenz_lesen(kein, 0)) << kein;
}

TEST(HtmlText, KlartextInLesefolge) {
  // Cells are set apart by a blank, but inline tags add none: "<b>fett</b>er" stays one word.
  EXPECT_EQ(html_klartext("<table><tr><th>A</th><th>B</th></tr><tr><td>1 &amp; 2</td><td><b>fett</b>er</td></tr></table>"),
            "A B 1 & 2 fetter");
  EXPECT_EQ(html_klartext("<p align=\"center\">Mitte<!-- Notiz --></p>"), "Mitte");
  EXPECT_EQ(html_klartext("<details><summary>Mehr</summary>Inhalt</details>"), "Mehr Inhalt");
  EXPECT_EQ(html_klartext("<script>alert(1)</script><style>p{}</style>Text"), "Text");
  EXPECT_EQ(html_klartext("<div class=\"x\"></div>"), "");
  EXPECT_EQ(html_klartext("a <T> b"), "a <T> b");
}

TEST(HtmlText, KommentareUeberZeilen) {
  Kommentarstand stand;
  EXPECT_EQ(stand.zeile_lesen("a <!-- b --> c <!-- d"), "a  c ");
  EXPECT_TRUE(stand.offen());
  EXPECT_EQ(stand.zeile_lesen("## e"), "");
  // The comment left open two lines earlier ends here. The opener inside the code span starts no
  // new one, so nothing is open afterwards.
  EXPECT_EQ(stand.zeile_lesen("f --> g `<!--` h"), " g `<!--` h");
  EXPECT_FALSE(stand.offen());
}
