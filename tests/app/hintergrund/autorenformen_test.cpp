// What authors write and the window accepts, built once through the window's build path: inline
// HTML and character references, comments, raw HTML lines no medium takes as they stand,
// numbered lists that start where the author typed, headings with brackets that hold no id,
// tilde fences, long fences and a fence never closed. The prints are read with pdftotext, word
// by word in order; the e-book goes through epubcheck.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "gemeinsam/epub_pruefung.hpp"
#include "gemeinsam/gesetzte_reihe_fenster.hpp"
#include "gemeinsam/pruefwerkzeuge.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "gemeinsam/zip_lesen.hpp"

namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// pdftotext's words without the blanks between them: a line or page may break anywhere.
std::string ohne_leerraum(std::string_view text) {
  std::string aus;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::string_view rest = text.substr(i);
    if (rest.starts_with("\u00a0") || rest.starts_with("\u00ad")) {
      ++i;
      continue;
    }
    if (text[i] != ' ' && text[i] != '\n' && text[i] != '\f' && text[i] != '\t') aus += text[i];
  }
  return aus;
}

std::size_t anzahl(std::string_view text, std::string_view teil) {
  std::size_t n = 0;
  for (std::size_t i = text.find(teil); i != std::string_view::npos; i = text.find(teil, i + 1)) ++n;
  return n;
}

class Autorenformen : public testhilfe::FensterGesetzteReihe<Autorenformen> {
 protected:
  static void SetUpTestSuite() {
    reihe_kopieren("reihe");
    const fs::path daten = ZANDOREL_TESTDATEN;
    testhilfe::datei_schreiben(reihe() / "band-2/kapitel-1.md",
                               testhilfe::datei_lesen(daten / "formen/kapitel-1.md") + "\n" +
                                   testhilfe::datei_lesen(daten / "fuzz/md_xhtml-7.bin") + "\n" +
                                   testhilfe::datei_lesen(daten / "formen/offen.md"));
    band_setzen("band-2");
  }

  static std::string druck(const char* variante) {
    return testhilfe::ausgabe_von("pdftotext", {(reihe() / fmt::format("build/praxis-print-{}.pdf", variante)).string(), "-"});
  }
  static std::string abschnitt() { return testhilfe::zip_inhalte(reihe() / "build/praxis-ebook.epub")["OEBPS/sec_02.xhtml"]; }
};

// Every paragraph, cell, item and code line once, whole and in the order of the source.
const std::vector<std::string> in_folge = {
    "Ein Satz mit Strg+S, mc2, H2O, 10 km und Donaudampf—dazu Salz & Pfeffer.",
    "Ein Umbruch", "zweite Zeile mit Betonung, Gewicht und <T>.",
    "Eine Spanne und rote Schrift bleiben Text.",
    "Öffentlich bleibt, was kein Kommentar ist.",
    "Der Operator [] in C++",
    "Zentrierter Satz", "Mittiger Absatz", "Mehr dazu Aufgeklappter Inhalt",
    "Kopfzelle Zweite Zelle eins Zelle zwei", "Text im Div",
    "Listen [1, 2, 3] in Python",
    "3. Drittens", "4. Viertens", "Ein Absatz unterbricht die Liste.", "5. Fünftens", "6. Sechstens",
    "nurkennung",
    "# Kommentar im Tildenzaun", "echo tilde",
    "```rust", "fn innen() {}", "```",
    "Nach den Zäunen.",
    "print(\"offen bis zum Ende\")", "## kein Kapitel", "Letzte Zeile im offenen Block"};

TEST_F(Autorenformen, PrintKeepsEveryWordInOrderAndNoMarkup) {
  for (const char* variante : {"farbe", "sw"}) {
    const std::string text = ohne_leerraum(druck(variante));
    ASSERT_FALSE(text.empty()) << variante;
    std::size_t stelle = text.find(ohne_leerraum("Ein Satz mit"));
    ASSERT_NE(stelle, std::string::npos) << variante;
    for (const std::string& stueck : in_folge) {
      const std::size_t fund = text.find(ohne_leerraum(stueck), stelle);
      EXPECT_NE(fund, std::string::npos) << variante << ": " << stueck;
      if (fund != std::string::npos) stelle = fund + ohne_leerraum(stueck).size();
    }
    for (const char* kein : {"geheime", "Notiz", "keinerÜberschrift", "<kbd", "<sup", "&nbsp;", "&shy;", "&mdash;",
                             "&amp;", "<!--", "<center", "<span", "[nurkennung]", "~~~", "````"}) {
      EXPECT_THAT(text, Not(HasSubstr(kein))) << variante;
    }
    // The headings of the chapters stay whole, in the contents and at the chapter.
    for (const char* kopf : {"Arraysmita[i]lesen", "DerOperator[]inC++", "Listen[1,2,3]inPython"})
      EXPECT_GE(anzahl(text, kopf), 2u) << variante << ": " << kopf;
    // A comment line in a tilde fence is code, no heading with an entry in the contents.
    EXPECT_EQ(anzahl(text, "#KommentarimTildenzaun"), 1u) << variante;
  }
}

TEST_F(Autorenformen, EbookReadsAsThePrintAndPassesEpubcheck) {
  const fs::path epub = reihe() / "build/praxis-ebook.epub";
  EXPECT_EQ(testhilfe::epubcheck(epub), "");
  testhilfe::epub_container_pruefen(epub);
  const std::string x = abschnitt();
  for (const char* teil :
       {"Ein Satz mit <kbd>Strg</kbd>+<kbd>S</kbd>, mc<sup>2</sup>, H<sub>2</sub>O, 10\u00a0km und "
        "Donau\u00addampf\u2014dazu Salz &amp; Pfeffer.",
        "Ein Umbruch<br />zweite Zeile mit <em>Betonung</em>, <strong>Gewicht</strong> und <code>&lt;T&gt;</code>.",
        "Eine Spanne und rote Schrift bleiben Text.", "<p>Zentrierter Satz</p>", "<p>Mittiger Absatz</p>",
        "<p>Mehr dazu Aufgeklappter Inhalt</p>", "<td>Zelle eins</td>", ">Arrays mit a[i] lesen</h2>",
        ">Der Operator [] in C++</h2>", ">Listen [1, 2, 3] in Python</h2>", ">nurkennung</h2>",
        "<ol start=\"3\">", "<ol start=\"5\">", "data-lang=\"BASH\"", " Kommentar im Tildenzaun</span>",
        "Letzte Zeile im offenen Block"}) {
    EXPECT_THAT(x, HasSubstr(teil));
  }
  for (const char* kein : {"geheime", "Notiz", "&lt;kbd", "&amp;nbsp;", "&lt;!--", "<center>", "<span class=\"x\"", "<font",
                           "~~~bash", "<h2 id=\"s2_kommentar"})
    EXPECT_THAT(x, Not(HasSubstr(kein)));
}

TEST_F(Autorenformen, WarningsNameFileAndLine) {
  const auto& h = ergebnis_->hinweise;
  EXPECT_THAT(h, Contains(AllOf(StartsWith("kapitel-1.md, Zeile "),
                                EndsWith(": Codeblock ohne schließenden Zaun, er reicht bis zum Dateiende"))));
  EXPECT_THAT(h, Contains("kapitel-1.md: HTML-Tags im Fließtext ausgelassen, ihr Text bleibt: <span>, <font>"));
  EXPECT_THAT(h, Contains(AllOf(StartsWith("kapitel-1.md, Zeile 19: HTML-Zeile in Druck und E-Book als Absatz ohne Tags "
                                           "gesetzt („<center>“"),
                                EndsWith("): <center>Zentrierter Satz</center>"))));
  EXPECT_THAT(h, Contains("kapitel-1.md, Zeile 27: HTML-Zeile im Druck als Absatz ohne Tags gesetzt: <div "
                          "class=\"hinweis\">Text im Div</div>"));
  for (const std::string& hinweis : h) EXPECT_THAT(hinweis, Not(HasSubstr("Notiz"))) << hinweis;
}

}  // namespace
