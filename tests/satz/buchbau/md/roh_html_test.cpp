#include "satz/buchbau/md/roh_html.hpp"

#include <gtest/gtest.h>

namespace {

using namespace satz;

TEST(RohHtml, LinesThatAreHtml) {
  for (const char* zeile : {"</div>", "<div class=\"page-break\"></div>", "<div class=\"titelseite\"></div>", "<br>",
                            "<br/>", "</p>", "<!-- Notiz -->", "<img src=\"a.png\" />", "<T>",
                            "<p onclick=\"x()\">Absatz</p>", "<p>a]]>b</p>", "<b>a</b> <i>b</i>",
                            "<iframe src=https://x.de></iframe>", "<div><div>x</div></div>", "<a><b>x</a>"}) {
    EXPECT_TRUE(ist_html_zeile(zeile, false)) << zeile;
  }
  // Text outside the elements: the line is a sentence, not a block.
  for (const char* zeile : {"<https://example.org>", "<T> ist ein Typ", "a <b>x</b>", "<>", "< div>", "<1>", "<b>x",
                            "<kbd>Strg</kbd>+<kbd>S</kbd> zum <kbd>Speichern</kbd>", "<T> steht für <U>",
                            "<b>x</b> und <i>y</i>", "<br> Text <br>"}) {
    EXPECT_FALSE(ist_html_zeile(zeile, false)) << zeile;
  }
  EXPECT_TRUE(ist_titelei_html("<div class=\"imprint\">"));
  EXPECT_FALSE(ist_titelei_html("<div class=\"titelseite\"></div>"));
}

// Inside a paragraph only a block element or a comment starts raw HTML; an inline line is
// part of the paragraph.
TEST(RohHtml, InsideAParagraphOnlyBlocksInterrupt) {
  for (const char* zeile : {"<p>Block</p>", "<div class=\"x\"></div>", "<!-- Notiz -->", "<table><tr><td>a</td></tr></table>",
                            "</div>", "<div class=\"page-break\"></div>", "<H2>Titel</H2>"}) {
    EXPECT_TRUE(ist_html_zeile(zeile, true)) << zeile;
  }
  for (const char* zeile : {"<kbd>Strg</kbd> <kbd>S</kbd>", "<br/>", "<T>", "<em>x</em>"}) {
    EXPECT_FALSE(ist_html_zeile(zeile, true)) << zeile;
    EXPECT_TRUE(ist_html_zeile(zeile, false)) << zeile;
  }
}

}  // namespace
