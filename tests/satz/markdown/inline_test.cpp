#include "satz/markdown/inline.hpp"

#include <gtest/gtest.h>

namespace {

using satz::inline_html;

TEST(InlineHtml, EscapesTextOnce) {
  EXPECT_EQ(inline_html("a < b & c \"d\""), "a &lt; b &amp; c \"d\"");
  EXPECT_EQ(inline_html("`a \"b\" 'c' <d>`"), "<code>a &quot;b&quot; &#x27;c&#x27; &lt;d&gt;</code>");
  EXPECT_EQ(inline_html("Zeile<br /> zwei"), "Zeile&lt;br /&gt; zwei");
}

TEST(InlineHtml, EmphasisAndCode) {
  EXPECT_EQ(inline_html("**fett** und *kursiv*"), "<strong>fett</strong> und <em>kursiv</em>");
  EXPECT_EQ(inline_html("`*nicht*` und `[l](u)`"), "<code>*nicht*</code> und <code>[l](u)</code>");
  EXPECT_EQ(inline_html("`x` `x`"), "<code>x</code> <code>x</code>");
  EXPECT_EQ(inline_html("`a` und `b`"), "<code>a</code> und <code>b</code>");
}

TEST(InlineHtml, LinkTargetEscapedOnceForAttribute) {
  EXPECT_EQ(inline_html("[Suche](https://x.de/?a=1&b=\"2\")"),
            "<a href=\"https://x.de/?a=1&amp;b=&quot;2&quot;\">Suche</a>");
  EXPECT_EQ(inline_html("[**fett** `c`](u)"), "<a href=\"u\"><strong>fett</strong> <code>c</code></a>");
}

// Well-formed whatever the text holds: emphasis stays out of link targets and never crosses a
// link's boundary; a code span in a target stays text; U+0000 cannot forge a placeholder.
TEST(InlineHtml, StaysWellFormed) {
  EXPECT_EQ(inline_html("[a](http://x/*y*)"), "<a href=\"http://x/*y*\">a</a>");
  EXPECT_EQ(inline_html("[a*b](u) c*d"), "<a href=\"u\">a*b</a> c*d");
  EXPECT_EQ(inline_html("*vor [l](u) nach*"), "<em>vor <a href=\"u\">l</a> nach</em>");
  EXPECT_EQ(inline_html("[a](`<x>`)"), "<a href=\"`&lt;x&gt;`\">a</a>");
  // A title is no part of the target, and a blank in it is escaped, so the address stays valid.
  EXPECT_EQ(inline_html("[b](images/b.png \"T2\") und [l]( mein datei.html )"),
            "<a href=\"images/b.png\">b</a> und <a href=\"mein%20datei.html\">l</a>");
  // An image in running text reads as its alternative text.
  EXPECT_EQ(inline_html("Text ![*b*](images/b.png \"T2\") inline"), "Text <em>b</em> inline");
  EXPECT_EQ(inline_html(std::string("`y` \0CODE0\0", 11)), "<code>y</code> CODE0");
}

// Raw HTML in a sentence prints as what it means; comments never show; references are their
// characters and never markup.
TEST(InlineHtml, RawHtmlInRunningText) {
  EXPECT_EQ(inline_html("<kbd>Strg</kbd>+<KBD>S</KBD>, mc<sup>2</sup>, H<sub>2</sub>O"),
            "<kbd>Strg</kbd>+<kbd>S</kbd>, mc<sup>2</sup>, H<sub>2</sub>O");
  EXPECT_EQ(inline_html("a<br>b<br/>c"), "a&lt;br /&gt;b&lt;br /&gt;c");
  EXPECT_EQ(inline_html("<em>e</em> <strong>s</strong> <code>&lt;T&gt; *x*</code>"),
            "<em>e</em> <strong>s</strong> <code>&lt;T&gt; *x*</code>");
  EXPECT_EQ(inline_html("Text<!-- geheim -->weiter <!-- offen"), "Textweiter &lt;!-- offen");
  EXPECT_EQ(inline_html("10&nbsp;km &mdash; &amp; &#42;nicht betont&#42; &lt;b&gt;"),
            "10\u00a0km \u2014 &amp; *nicht betont* &lt;b&gt;");
  EXPECT_EQ(inline_html("<span class=\"x\">weg</span> <font color=red>rot</font> Vec<T>"), "weg rot Vec&lt;T&gt;");
  EXPECT_EQ(inline_html("`<kbd>` &amp;"), "<code>&lt;kbd&gt;</code> &amp;");
  EXPECT_EQ(satz::entfernte_html_tags("<span>a</span> <b>b</b> <span>c</span> <kbd>d</kbd> `<i>`"),
            (std::vector<std::string>{"span", "b"}));
}

// Kept elements stay balanced, and emphasis never crosses their tags.
TEST(InlineHtml, RawHtmlStaysWellFormed) {
  EXPECT_EQ(inline_html("<sup>offen"), "<sup>offen</sup>");
  EXPECT_EQ(inline_html("zu</sub> da"), "zu da");
  EXPECT_EQ(inline_html("<kbd><sup>a</kbd>b</sup>"), "<kbd><sup>a</sup></kbd>b");
  EXPECT_EQ(inline_html("*a <sup>b* c</sup>"), "*a <sup>b* c</sup>");
  EXPECT_EQ(inline_html("[<kbd>x</kbd>](u) &#0;"), "[<kbd>x</kbd>](u) \ufffd");
}

// Hard breaks come back in running text and link labels; a code span or a link target that
// shows "<br />" keeps it as text.
TEST(UmbruecheEinsetzen, OnlyInRunningText) {
  EXPECT_EQ(satz::umbrueche_einsetzen(inline_html("eins<br /> `<br />` [a<br /> b](u<br />v) *x<br />*")),
            "eins<br /> <code>&lt;br /&gt;</code> <a href=\"u&lt;br%20/&gt;v\">a<br /> b</a> <em>x<br /></em>");
  EXPECT_EQ(satz::umbrueche_einsetzen("<code>&lt;br /&gt;"), "<code>&lt;br /&gt;");
}

}  // namespace
