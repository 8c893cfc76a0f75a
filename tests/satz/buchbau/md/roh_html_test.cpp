#include "satz/buchbau/md/roh_html.hpp"

#include <gtest/gtest.h>

namespace {

using namespace satz;

TEST(RohHtml, LinesThatAreHtml) {
  for (const char* zeile : {"</div>", "<div class=\"page-break\"></div>", "<div class=\"titelseite\"></div>", "<br>",
                            "<br/>", "</p>", "<!-- Notiz -->", "<img src=\"a.png\" />", "<T>"}) {
    EXPECT_TRUE(ist_html_zeile(zeile)) << zeile;
  }
  for (const char* zeile : {"<https://example.org>", "<T> ist ein Typ", "a <b>x</b>", "<>", "< div>", "<1>", "<b>x"}) {
    EXPECT_FALSE(ist_html_zeile(zeile)) << zeile;
  }
  EXPECT_TRUE(ist_titelei_html("<div class=\"imprint\">"));
  EXPECT_FALSE(ist_titelei_html("<div class=\"titelseite\"></div>"));
}

TEST(RohHtml, WellFormedOnItsOwn) {
  for (const char* zeile : {"<div class=\"titelseite\"></div>", "<div style=\"page-break-after: always;\"></div>",
                            "<br/>", "<img src='a.png' alt=\"x &amp; y\" />", "<p>a &#228; &#xE4; <em>b</em></p>",
                            "<!-- Notiz -->", "<span xml:lang=\"en\" epub:type=\"x\">a > b</span>"}) {
    EXPECT_TRUE(html_wohlgeformt(zeile)) << zeile;
  }
  for (const char* zeile : {"<br>", "<div class=\"offen\">", "</div>", "<p><em>x</p></em>", "<div class=x></div>",
                            "<div a=\"1\" a=\"2\"></div>", "<div a=\"1\"b=\"2\"></div>", "<p>&nbsp;</p>", "<p>a & b</p>",
                            "<!-- a -- b -->", "<!-- offen", "<svg:rect/>", "<a foo:bar=\"x\"></a>", "<p title=\"<\"></p>"}) {
    EXPECT_FALSE(html_wohlgeformt(zeile)) << zeile;
  }
}

}  // namespace
