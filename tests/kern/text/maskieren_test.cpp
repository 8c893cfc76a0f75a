/*
 * Checks the escaping of text for Typst strings, for text content and for XML, and the regex
 * wrapper's handling of Unicode and invalid bytes.
 */
#include "kern/text/maskieren.hpp"

#include <gtest/gtest.h>

#include "kern/text/muster.hpp"

namespace {

TEST(TypstZeichenkette, EscapesQuoteAndBackslashDropsCarriageReturn) {
  EXPECT_EQ(kern::typst_zeichenkette(""), "\"\"");
  EXPECT_EQ(kern::typst_zeichenkette("a\"b\\c"), "\"a\\\"b\\\\c\"");
  EXPECT_EQ(kern::typst_zeichenkette("eins\r\nzwei"), "\"eins\nzwei\"");
  // Inside a string literal Typst markup has no meaning, so these characters pass unchanged.
  EXPECT_EQ(kern::typst_zeichenkette("#let $x$ <l> @r ]"), "\"#let $x$ <l> @r ]\"");
}

TEST(Maskieren, TextKeepsQuotesXmlEscapesThem) {
  EXPECT_EQ(kern::text_maskieren("a < b & c > \"d\" 'e'"), "a &lt; b &amp; c &gt; \"d\" 'e'");
  EXPECT_EQ(kern::xml_maskieren("a < b & c > \"d\" 'e'"), "a &lt; b &amp; c &gt; &quot;d&quot; &#x27;e&#x27;");
  // Escaping does not recognise entities already present, so running it twice changes the text
  // again.
  EXPECT_EQ(kern::xml_maskieren("&amp;"), "&amp;amp;");
}

TEST(Muster, UnicodeClassesAndInvalidBytes) {
  kern::Muster ziffern(R"(^\s*\d+\.\s+(.*)$)");
  kern::Treffer t;
  ASSERT_TRUE(ziffern.suchen("\u3000\u0663. Punkt", 0, t));  // ideographic space, Arabic-Indic three
  EXPECT_EQ(t.gruppe(1), "Punkt");
  // Invalid bytes give a plain "no match" instead of an error.
  EXPECT_FALSE(ziffern.passt("\xff\xfe 1. x"));
  kern::Muster stern(R"(\*([^*]+)\*)");
  // The delimiters replace the whole match, stars included, and the invalid byte between the two
  // matches is kept.
  EXPECT_EQ(stern.gruppe_einfassen("a *b* \xff *c*", "<", ">"), "a <b> \xff <c>");
}

}  // namespace
