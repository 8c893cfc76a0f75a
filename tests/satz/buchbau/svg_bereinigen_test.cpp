/*
 * Passes short SVG fragments through the e-book clean-up and compares the output character for
 * character, covering both attributes that must change and markup that must stay as it is.
 */
#include "satz/buchbau/epub/svg_bereinigen.hpp"

#include <gtest/gtest.h>

namespace {

TEST(SvgFuerEbook, BrowserAttributesBecomeSvg11) {
  struct Fall {
    std::string_view ein, aus;
  };
  // A rect without a size gets width and height 0, while a circle loses both and keeps `r`. Of
  // three elements with the id `n`, the later two become `n-2` and `n-3`. Single-quoted values are
  // rewritten with double quotes, so a quotation mark inside becomes `&quot;`. Style text,
  // comments and CDATA pass through unchanged, even where they contain something like a tag.
  for (const Fall& fall : std::initializer_list<Fall>{
           {R"(<svg id="a" viewBox="0 0 1 1" role="graphics-document document" width="100%">)",
            R"(<svg id="a" viewBox="0 0 1 1" width="100%">)"},
           {R"(<svg role="img">)", R"(<svg role="img">)"},
           {R"(<rect class="background" style="stroke: none"></rect>)",
            R"(<rect class="background" style="stroke: none" width="0" height="0"></rect>)"},
           {R"(<rect x="1" width="5" height="2"/>)", R"(<rect x="1" width="5" height="2"/>)"},
           {R"(<circle cx="1" width="3" height="3" r="2"/>)", R"(<circle cx="1" r="2"/>)"},
           {R"(<line name="x" x1="0"/><g transform-origin="1 1" viewBox="0 0 2 2">)", R"(<line x1="0"/><g>)"},
           {R"(<marker viewBox="0 0 10 10" markerWidth="8"/><feFlood width="1"/>)",
            R"(<marker viewBox="0 0 10 10" markerWidth="8"/><feFlood width="1"/>)"},
           {R"(<text font-weight="bold">a</text><text font-weight="">b</text>)", R"(<text font-weight="bold">a</text><text>b</text>)"},
           {R"(<g id="n"/><g id="n"/><g id="n"/>)", R"(<g id="n"/><g id="n-2"/><g id="n-3"/>)"},
           {R"(<style>a>b{fill:red}</style><!-- <rect> --><![CDATA[<rect>]]>)",
            R"(<style>a>b{fill:red}</style><!-- <rect> --><![CDATA[<rect>]]>)"},
           {R"(<text x='1' y="&quot;>">a &amp; b</text>)", R"(<text x="1" y="&quot;>">a &amp; b</text>)"},
           {R"(<text x='a"b>'/>)", R"(<text x="a&quot;b>"/>)"},
       }) {
    EXPECT_EQ(satz::svg_fuer_ebook(fall.ein), fall.aus) << fall.ein;
  }
}

}  // namespace
