/*
 * Tests which lines of raw XHTML an e-book accepts and with what words it refuses the others. The
 * check returns the ids a line declares or a German reason, and the tests compare reasons mostly
 * by a fragment. The table of accepted lines is used twice: first line by line, then as one
 * chapter that runs through the Markdown reader, the HTML output and the EPUB writer and is
 * finally judged by epubcheck. A row added there therefore has to satisfy both. Ids that clash
 * across lines are covered separately, with a record shared between calls.
 */
#include "satz/buchbau/epub/xhtml_inhalt.hpp"

#include <algorithm>

#include <fmt/format.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gemeinsam/epub_pruefung.hpp"
#include "gemeinsam/pruefwerkzeuge.hpp"
#include "gemeinsam/rechenzeit.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "kern/text/maskieren.hpp"
#include "satz/buchbau/css/buch_css.hpp"
#include "satz/buchbau/epub/bloecke_html.hpp"
#include "satz/buchbau/epub/epub_schreiben.hpp"
#include "satz/buchbau/md/bloecke.hpp"

namespace {

using namespace satz;
using ::testing::HasSubstr;

// Lines the e-book takes as they stand, each with the ids it declares.
const std::vector<std::pair<std::string, std::vector<std::string>>> gueltig = {
    {"<div class=\"titelseite\"></div>", {}},
    {"<div style=\"page-break-after: always;\"></div>", {}},
    {"<br/>", {}},
    {"<p style=\"color:red\">ok</p>", {}},
    {"<p>a &#228; &#xE4; &amp; &apos; <em>b</em> &#x1F600;</p>", {}},
    {"<!-- Notiz -->", {}},
    {"<span xml:lang=\"en\" lang=\"en\" epub:type=\"glossterm\" dir=\"ltr\">a > b</span>", {}},
    {"<p id=\"eigen\" title=\"T\" class=\"a b\" data-x=\"1\" aria-label=\"L\">x<br/>y<wbr/>z</p>", {"eigen"}},
    {"<ol start=\"3\" reversed=\"reversed\" type=\"a\"><li><p>a</p></li><li>b</li></ol>", {}},
    {"<ul><li>a</li> <li>b <strong>c</strong></li></ul>", {}},
    {"<dl><dt>Begriff</dt><dd><p>Erklärung</p></dd></dl>", {}},
    {"<table><caption>T</caption><thead><tr><th scope=\"col\">A</th></tr></thead><tbody><tr><td colspan=\"2\">1</td></tr>"
     "</tbody></table>",
     {}},
    {"<table><tr><td>a</td></tr><tr><td>b</td></tr></table>", {}},
    {"<blockquote><p>Zitat <q>innen</q> <cite>Quelle</cite></p></blockquote>", {}},
    {"<aside id=\"a1\"><h4 id=\"a2\">Seitenblick</h4><p><a href=\"https://example.org/a?b=1&amp;c=2\">Link</a> "
     "<a href=\"mailto:ada@example.org\">Post</a></p></aside>",
     {"a1", "a2"}},
    {"<pre><code>let x = 1;</code></pre>", {}},
    {"<p><kbd>Strg</kbd>+<kbd>S</kbd> <sub>1</sub><sup>2</sup> <small>k</small> <mark>m</mark> <abbr title=\"zum "
     "Beispiel\">z. B.</abbr> <s>alt</s> <u>u</u> <var>x</var> <samp>o</samp> <dfn>D</dfn> <bdi>b</bdi> <i>i</i> "
     "<b>b</b></p>",
     {}},
    {"<section><article><div><hr/></div></article></section>", {}},
};

// The ids are compared as a list, so their order counts: the outer element's "a1" comes before
// "a2" from the heading inside it.
TEST(XhtmlInhalt, TakesValidFlowContentWithItsIds) {
  for (const auto& [zeile, ids] : gueltig) {
    auto geprueft = xhtml_inhalt_pruefen(zeile);
    // Stops at the first refused line, because the next step reads the result's value, which a
    // refusal does not have.
    ASSERT_TRUE(geprueft) << zeile << ": " << geprueft.error();
    EXPECT_EQ(*geprueft, ids) << zeile;
  }
}

// A line of many attributes in one element, or of many ids, reads in one pass: four times as
// many take about four times as long, and one that stands twice is still found at the end.
TEST(XhtmlInhalt, ManyAttributesAndIdsInLinearTime) {
  // The names are numbered, as in data-a0 and data-a1, so the line stays valid however long it
  // grows.
  const auto attribute = [](std::size_t n) {
    std::string zeile = "<p";
    for (std::size_t i = 0; i < n; ++i) zeile += fmt::format(" data-a{}=\"1\"", i);
    return zeile + "></p>";
  };
  // Here the ids are spread over many sibling elements, which tests the record for the whole line
  // rather than the one for a single tag.
  const auto ids = [](std::size_t n) {
    std::string zeile = "<div>";
    for (std::size_t i = 0; i < n; ++i) zeile += fmt::format("<span id=\"i{}\">x</span>", i);
    return zeile + "</div>";
  };
  // A failed ASSERT leaves only this lambda; the failure is still recorded for the test.
  const auto gilt = [](const std::string& zeile) { ASSERT_TRUE(xhtml_inhalt_pruefen(zeile)); };
  // The lowest of three measurements: a loaded machine only adds time, mostly to the larger
  // input's cache misses. Work that grows with the square of its input gives about 16.
  const auto geringstes = [&](const auto& eingabe) {
    return std::min({testhilfe::wachstum(16000, eingabe, gilt), testhilfe::wachstum(16000, eingabe, gilt),
                     testhilfe::wachstum(16000, eingabe, gilt)});
  };
  // The bound lies between about 4 for linear work and about 16 for quadratic work, with room for
  // noise on both sides.
  EXPECT_LT(geringstes(attribute), 10.0);
  EXPECT_LT(geringstes(ids), 10.0);
  std::string doppelt = attribute(8000);
  // The tail "></p>" is five characters long, so the second data-a17 lands inside the start tag.
  // Its value differs from the first, which shows that the name alone makes it a duplicate.
  doppelt.insert(doppelt.size() - 5, " data-a17=\"2\"");
  EXPECT_EQ(xhtml_inhalt_pruefen(doppelt).error(), "das Attribut data-a17 steht doppelt in „<p>“");
  std::string zweimal = ids(8000);
  // Six characters are the closing "</div>", so the repeated id becomes the last child. The
  // element name differs too: an id must be unique across the line, not per kind of element.
  zweimal.insert(zweimal.size() - 6, "<b id=\"i17\">y</b>");
  EXPECT_EQ(xhtml_inhalt_pruefen(zweimal).error(), "die id „i17“ steht doppelt in der Zeile");
}

// The lines of the report and of the fuzz inputs, and what else no reader or shop takes: each
// is refused with its reason.
TEST(XhtmlInhalt, RefusesWhatAReaderOrAShopRefuses) {
  // grund is a fragment of the expected message, long enough to tell the reasons apart.
  struct Fall {
    std::string zeile;
    std::string grund;
  };
  // Where a line breaks several rules, the row also fixes which one is reported: the unquoted
  // iframe is refused for what it loads, and the lone table cell for its place, not for its
  // colspan of 0. Among the character references, D800 is a surrogate, 110000 is one past the last
  // code point, and the twenty-digit number does not fit a signed 64-bit integer, so reading it
  // must not wrap round to a valid character.
  const std::vector<Fall> faelle = {
      {"<center>x</center>", "„<center>“ nimmt das E-Book nicht auf"},
      {"<p>&#0;</p>", "„&#0;“ nennt kein Zeichen, das XHTML erlaubt"},
      {"<p>&#1;</p>", "„&#1;“ nennt kein Zeichen"},
      {"<p>&#xD800;</p>", "„&#xD800;“ nennt kein Zeichen"},
      {"<p>&#xFFFE;</p>", "„&#xFFFE;“ nennt kein Zeichen"},
      {"<p>&#x110000;</p>", "„&#x110000;“ nennt kein Zeichen"},
      {"<p>&#12345678901234567890;</p>", "„&#12345678901234567890;“ nennt kein Zeichen"},
      {"<p>&#xFDD0;</p>", "nennt kein Zeichen"},
      {"<p>a]]>b</p>", "„]]>“ ist in XHTML-Text nicht erlaubt"},
      {"<p>a\x01</p>", "das Zeichen U+0001"},
      {"<p>a\xC2\x85</p>", "das Zeichen U+0085"},
      {"<p>\xFF</p>", "kein gültiges UTF-8"},
      {"<script>alert(1)</script>", "„<script>“ braucht ein Skript"},
      {"<form action=\"x\"><input type=\"text\"/></form>", "„<form>“ braucht ein Skript"},
      {"<iframe src=\"https://x.de\"></iframe>", "„<iframe>“ lädt eine Datei oder Seite nach"},
      {"<iframe src=https://x.de></iframe>", "„<iframe>“ lädt"},
      {"<img src=\"images/a.png\" alt=\"a\"/>", "„<img>“ lädt"},
      {"<p xmlns=\"urn:x\">fremd</p>", "ein fremder Namensraum (xmlns)"},
      {"<p xmlns:x=\"urn:x\">fremd</p>", "ein fremder Namensraum (xmlns:x)"},
      {"<svg:rect/>", "„<svg:“ ist kein Elementname"},
      {"<p onclick=\"x()\">Absatz</p>", "das Attribut onclick braucht ein Skript"},
      {"<p style=\"background: url(https://x.de/a.png)\">x</p>", "„url(“"},
      {"<p style=\"color\">x</p>", "keine Folge von Angaben"},
      {"<a href=\"kapitel.xhtml\">x</a>", "keine http-, https- oder mailto-Adresse"},
      {"<a href=\"javascript:x()\">x</a>", "keine http-, https- oder mailto-Adresse"},
      {"<a href=\"https://x.de/a b\">x</a>", "keine http-, https- oder mailto-Adresse"},
      {"<a href=\"https://x.de\"><a href=\"https://y.de\">x</a></a>", "ein Verweis in einem Verweis"},
      {"<p><div>x</div></p>", "„<div>“ darf nicht in „<p>“ stehen"},
      {"<ul>Text<li>a</li></ul>", "Text darf nicht direkt in „<ul>“ stehen"},
      {"<li>a</li>", "„<li>“ steht nur in einem anderen Element"},
      {"<ul><p>a</p></ul>", "„<p>“ darf nicht in „<ul>“ stehen"},
      {"<table><tbody><tr><td>a</td></tr></tbody><tr><td>b</td></tr></table>", "an falscher Stelle"},
      {"<table><tr><td>a</td></tr><caption>c</caption></table>", "an falscher Stelle"},
      {"<br>", "„<br>“ muss als „<br/>“ enden"},
      {"<div class=\"offen\">", "„<div>“ wird nicht geschlossen"},
      {"</div>", "„</div>“ schließt kein offenes Element"},
      {"<p><em>x</p></em>", "„</p>“ schließt kein offenes Element"},
      {"<P>x</P>", "XHTML schreibt Elementnamen klein"},
      {"<div class=x></div>", "ohne Anführungszeichen"},
      {"<div class=\"1\" class=\"2\"></div>", "das Attribut class steht doppelt"},
      {"<div class=\"1\"class=\"2\"></div>", "fehlt ein Leerzeichen"},
      {"<div hidden></div>", "ohne Wert"},
      {"<div foo=\"x\"></div>", "das Attribut foo ist an „<div>“ nicht erlaubt"},
      {"<a foo:bar=\"x\" href=\"https://x.de\">a</a>", "das Attribut foo:bar"},
      {"<p id=\"1a\">x</p>", "„1a“ ist kein gültiger Wert für id"},
      {"<p id=\"a\"><span id=\"a\">x</span></p>", "die id „a“ steht doppelt"},
      {"<p lang=\"de\" xml:lang=\"en\">x</p>", "lang und xml:lang nennen verschiedene Sprachen"},
      {"<p lang=\"de_DE\">x</p>", "kein gültiger Wert für lang"},
      {"<p dir=\"oben\">x</p>", "kein gültiger Wert für dir"},
      {"<td colspan=\"0\">x</td>", "„<td>“ steht nur"},
      {"<p>&nbsp;</p>", "die Entität „&nbsp;“ kennt XHTML nicht"},
      {"<p>a & b</p>", "ein „&“ ohne Entität"},
      {"<p>a < b</p>", "ein „<“, das kein Tag beginnt"},
      {"<p title=\"<\"></p>", "ein „<“ in einem Attributwert"},
      {"<!-- a -- b -->", "„--“ in einem Kommentar"},
      {"<!-- a --->", "„--“ in einem Kommentar"},
      {"<!-- offen", "ein Kommentar ohne „-->“"},
      {"<![CDATA[x]]>", "ein „<“, das kein Tag beginnt"},
      {"<p>" + std::string(40, 'x') + "</p>" + [] {
         // Opens 33 spans before closing them, so they nest instead of standing side by side. With
         // the paragraph around them the depth is 34, past the limit of 32. The first paragraph on
         // the line is valid and must not hide the second.
         std::string tief;
         for (int i = 0; i < 33; ++i) tief += "<span>";
         for (int i = 0; i < 33; ++i) tief += "</span>";
         return "<p>" + tief + "</p>";
       }(),
       "mehr als 32 Elemente ineinander"},
  };
  for (const auto& fall : faelle) {
    auto geprueft = xhtml_inhalt_pruefen(fall.zeile);
    // A result that holds a value has no error to read, so this check has to come first.
    ASSERT_FALSE(geprueft) << fall.zeile;
    EXPECT_THAT(geprueft.error(), HasSubstr(fall.grund)) << fall.zeile;
  }
}

// Lines a stylesheet reader or epubcheck refuses although they look like XHTML: every line of
// the fuzz input, each for its own reason.
TEST(XhtmlInhalt, RefusesWhatEpubcheckRefuses) {
  // One reason for each line of the input file that is not empty, in the file's order. Reasons
  // repeat where several lines break the same rule in different ways, so a line added to the file
  // needs its reason at the same place here.
  const std::vector<std::string> gruende = {"„<dd>“ ohne „<dt>“ davor",
                                            "„<dl>“ endet mit „<dt>“ ohne „<dd>“",
                                            "lässt eine Klammer oder ein Anführungszeichen offen",
                                            "lässt eine Klammer oder ein Anführungszeichen offen",
                                            "„<dfn>“ in einem „<dfn>“",
                                            "keine http-, https- oder mailto-Adresse",
                                            "keine http-, https- oder mailto-Adresse",
                                            "keine http-, https- oder mailto-Adresse",
                                            "„<col>“ in einem „<colgroup>“ mit span"};
  const std::string text = testhilfe::datei_lesen(std::string(ZANDOREL_TESTDATEN) + "/fuzz/xhtml_zeile-1.bin");
  std::vector<std::string> zeilen;
  // Splits at line feeds and skips empty lines. The minimum turns "not found" into the end of the
  // text, so a last line without a line feed counts too. For "a\n\nb" the ends are 1, 2 and 4: "a"
  // is kept, the empty piece is skipped, "b" is kept, and the start of 5 ends the loop.
  for (std::size_t anfang = 0; anfang < text.size();) {
    const std::size_t ende = std::min(text.find('\n', anfang), text.size());
    if (ende > anfang) zeilen.emplace_back(text.substr(anfang, ende - anfang));
    anfang = ende + 1;
  }
  // Must hold before the loop, which uses one index for both lists.
  ASSERT_EQ(zeilen.size(), gruende.size());
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    auto geprueft = xhtml_inhalt_pruefen(zeilen[i]);
    ASSERT_FALSE(geprueft) << zeilen[i];
    EXPECT_THAT(geprueft.error(), HasSubstr(gruende[i])) << zeilen[i];
  }
  // Close neighbours of the refused lines, so that the rules are not too strict: several terms may
  // share a description, closed quotes and brackets are fine in a style, an address may hold
  // percent escapes and one fragment, and a colgroup may have either span or col children.
  for (const char* gut : {"<dl><dt>a</dt><dt>b</dt><dd>c</dd><dd>d</dd><dt>e</dt><dd>f</dd></dl>",
                          "<p style=\"font-family: 'DejaVu Sans'; color: rgb(1, 2, 3)\">x</p>",
                          "<p><a href=\"https://a.de/%C3%A4#teil\">x</a></p>",
                          "<table><colgroup span=\"2\"></colgroup><colgroup><col span=\"2\"/></colgroup></table>"})
    EXPECT_TRUE(xhtml_inhalt_pruefen(gut)) << gut;
}

TEST(XhtmlInhalt, NoIdOfAHeadingOrGivenBefore) {
  // The prefix and the heading text together give the anchor "s1_eins", which the first raw
  // paragraph repeats.
  auto bloecke = md_bloecke("## Eins\n\n<p id=\"s1_eins\">gleich</p>\n\n<p id=\"frei\">a</p>\n\n<p id=\"frei\">b</p>", "s1_", {}).bloecke;
  // Only headings count here: "frei" stands in the same blocks and is missing from the set.
  std::unordered_set<std::string> anker = ueberschrift_anker(bloecke);
  EXPECT_EQ(anker, (std::unordered_set<std::string>{"s1_eins"}));
  // One record for all the calls below, which makes their order matter: the first "frei" is
  // accepted and noted, and that is why the second is refused.
  Ankervergabe vergeben;
  EXPECT_EQ(roh_html_einwand("<p id=\"s1_eins\">gleich</p>", anker, vergeben), "die id „s1_eins“ trägt schon ein anderes Element");
  EXPECT_EQ(roh_html_einwand("<p id=\"frei\">a</p>", anker, vergeben), std::nullopt);
  EXPECT_EQ(roh_html_einwand("<p id=\"frei\">b</p>", anker, vergeben), "die id „frei“ trägt schon ein anderes Element");
  // Fourteen is a count of bytes: three for each quotation mark in UTF-8 and eight for the tag.
  // With value_or a missing objection shows up as a failed comparison instead of an exception.
  EXPECT_EQ(roh_html_einwand("<center>c</center>", anker, vergeben).value_or("").substr(0, 14), "„<center>“");
}

// Renders code blocks for bloecke_html. It ignores its second argument and escapes the code, so
// that a "<" in a listing cannot open a tag.
std::string listing(std::string_view code, std::string_view) { return "<pre>" + kern::xml_maskieren(code) + "</pre>"; }

// What the check takes, a reader takes: every line of the table in one section, wrapped in
// title matter and a box, passes epubcheck without error or warning; the refused lines of the
// fuzz inputs and a repeated heading id stay out of it.
TEST(XhtmlInhalt, WhatItTakesPassesEpubcheck) {
  // The div and the box stay open here and are closed in reverse order after the loop, so the
  // table's lines are read inside both.
  std::string kapitel = "## Kapitel [a]: Eins\n\n<div class=\"imprint\">\n::: tipp\n";
  // The blank line after each entry keeps neighbouring lines from merging into one block.
  for (const auto& [zeile, ids] : gueltig) kapitel += zeile + "\n\n";
  kapitel += ":::\n</div>\n\n";
  // These inputs bring the refused lines into the same chapter, where they must drop out without
  // spoiling what stands around them.
  for (const char* fuzz : {"/fuzz/roh_html-1.bin", "/fuzz/md_xhtml-4.bin", "/fuzz/md_xhtml-7.bin"}) {
    kapitel += testhilfe::datei_lesen(std::string(ZANDOREL_TESTDATEN) + fuzz) + "\n\n";
  }
  auto gelesen = md_bloecke(kapitel, "s2_", {});
  // Relies on the chapter starting with its heading; std::get throws if the first block is of
  // another kind. The anchor is copied, so the push_back below may move the blocks in memory.
  const std::string anker = std::get<block::Ueberschrift>(gelesen.bloecke.front()).anker;
  gelesen.bloecke.push_back(block::Html{"<p id=\"" + anker + "\">gleiche id</p>", 0});
  // The fields are filled by position: file, text, blocks, contents, the Typst flag, the HTML and
  // the front matter flag. The HTML starts empty because it is made from the blocks stored here.
  Quelldatei quelle{"kap.md", kapitel, gelesen.bloecke, gelesen.inhalt, false, "", false};
  quelle.html = bloecke_html(quelle.bloecke, listing);
  // Comments never reach an output.
  for (const auto& [zeile, ids] : gueltig) {
    // A comment is accepted by the check and yet dropped from the output, so it is the one kind of
    // entry not expected to appear.
    if (!zeile.starts_with("<!--")) {
      EXPECT_THAT(quelle.html, HasSubstr(zeile));
    }
  }
  EXPECT_THAT(quelle.html, ::testing::Not(HasSubstr("Notiz")));
  // Each fragment comes from a refused line and must not occur in the accepted ones, or the test
  // would fail for the wrong reason. The one with "gleiche id" belongs to the paragraph added
  // above with the heading's anchor.
  for (const char* draussen : {"&#0;", "&#xD800;", "&#x110000;", "]]>", "<script", "<form", "<iframe", "urn:x",
                               "onclick", "\">gleiche id", "<dd>x</dd></dl>", "color: (", "<dfn>a<dfn>", "%zz", "[x]",
                               "#a#b", "<col/>"}) {
    EXPECT_THAT(quelle.html, ::testing::Not(HasSubstr(draussen))) << draussen;
  }
  EXPECT_THAT(quelle.html, HasSubstr("<p style=\"color:red\">ok</p>"));

  testhilfe::TempOrdner ordner;
  const auto ziel = ordner / "b-ebook.epub";
  // Filled by position as well. The last field joins two stylesheets, the book's own and the one
  // for quotes and boxes.
  EbookDaten daten{"Reihe", "Band", "Ada", "de", "Verlag", "urn:uuid:0d7b5e0e-3c6f-4b8c-9a57-1f7f7a0c1e01", "b",
                   buch_css() + std::string(zitat_kasten_css())};
  std::vector<std::string> hinweise;
  // The span views the single source without copying it. A failure stops the test here, as there
  // would be no file to check.
  ASSERT_TRUE(epub_schreiben(ziel, daten, std::span(&quelle, 1), std::nullopt, std::nullopt, "2024-03-05T14:07:09Z",
                             hinweise));
  // An empty string means epubcheck had nothing to report.
  EXPECT_EQ(testhilfe::epubcheck(ziel), "");
  testhilfe::epub_container_pruefen(ziel);
}

}  // namespace
