// The inline reader over the edge cases of emphasis, escapes, code spans, links, images, tags
// and attribute blocks: which pieces come out, with which text and style.
#include <gtest/gtest.h>

#include <QFontInfo>

#include <chrono>

#include "app/design/design.hpp"
#include "app/design/schriften.hpp"
#include "gemeinsam/qt_anwendung.hpp"
#include "plattform/oberflaeche/zeichnen.hpp"
#include "app/ui/vorschau/inline.hpp"
#include "app/ui/vorschau/markdown_vorschau.hpp"
#include "app/ui/vorschau/typst_bloecke.hpp"
#include "gemeinsam/temp_ordner.hpp"

namespace {

using app::Textstueck;
using oberflaeche::Schrift;

// Decodes the text to code points and reads it in the current text colour. The pieces are appended
// in reading order; the size, 13 unless given, is the one that code pieces are scaled from.
std::vector<Textstueck> lesen(std::string_view text, float groesse = 13) {
  std::vector<Textstueck> stuecke;
  app::md_inline_lesen(app::text_zu_codepunkten(text), false, false, app::aktuelle_farben().text, stuecke, groesse);
  return stuecke;
}

// One piece as a short description: its text and b (bold), i (italic), c (code), u, s, l (quiet colour), a (accent).
std::string kurz(const Textstueck& s) {
  // Quiet and accent colours are recognised by comparing with the current palette; ordinary text
  // colour adds no letter.
  const auto& f = app::aktuelle_farben();
  std::string k = s.text + "|";
  // The letters are always added in this order, so an expected value has to keep it: a link in
  // italics is "iua", not "uai".
  if (s.schrift.gewicht >= 700) k += 'b';
  if (s.schrift.kursiv) k += 'i';
  if (s.hervorhebung) k += 'c';
  if (s.unterstrichen) k += 'u';
  if (s.durchgestrichen) k += 's';
  if (s.farbe == f.text_leise) k += 'l';
  if (s.farbe == f.akzent) k += 'a';
  return k;
}

// Gives one string per piece, so a failing case prints readable text and also shows where the
// pieces were split.
std::vector<std::string> kurz(const std::vector<Textstueck>& stuecke) {
  std::vector<std::string> k;
  for (const auto& s : stuecke) k.push_back(kurz(s));
  return k;
}

// Each expected entry is a piece as kurz writes it: "ende|i" is italic, and "a|" with nothing
// after the bar is plain.
struct Fall {
  std::string eingabe;
  std::vector<std::string> stuecke;
};

class Inline : public testing::TestWithParam<Fall> {};

// Neighbouring text of the same style must come out as one piece: "a<span>b</span>c" gives "abc|",
// not three entries.
TEST_P(Inline, GibtDieStueckeInLesefolge) { EXPECT_EQ(kurz(lesen(GetParam().eingabe)), GetParam().stuecke); }

// Marks without a partner stay as text: in "``a`" the first backtick is kept and the second opens
// the code, giving "`|" and "a|c". Styles nest, so in "**a *b* c**" the inner "b" is both bold and
// italic, while the text around it stays bold. Known tags vanish or set a style, but "<T>" and
// "<String>" remain as written. The inputs hold characters that a test name may not contain, so
// tests are named by index, and a case inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Inline,
    testing::Values(Fall{"a \\*b\\* c", {"a *b* c|"}}, Fall{"\\q", {"\\q|"}}, Fall{"snake_case_name", {"snake_case_name|"}},
                    Fall{"2*3*4", {"2|", "3|i", "4|"}}, Fall{"** x**", {"** x**|"}},
                    Fall{"*kursiv* **fett** ***beides***", {"kursiv|i", " |", "fett|b", " |", "beides|bi"}},
                    Fall{"**a *b* c**", {"a |b", "b|bi", " c|b"}}, Fall{"****", {"****|"}},
                    Fall{"~einfach~", {"~einfach~|"}}, Fall{"~~weg~~ da", {"weg|sl", " da|"}},
                    Fall{"x `code", {"x `code|"}}, Fall{"a `b*c*` d", {"a |", "b*c*|c", " d|"}},
                    Fall{"[Ziel *hier*](https://x)", {"Ziel |ua", "hier|iua"}},
                    Fall{"![Alt](bild.png) nach", {"[Bild: Alt]|il", " nach|"}}, Fall{"[offen", {"[offen|"}},
                    Fall{"!kein", {"!kein|"}}, Fall{"Zeile<br>zwei", {"Zeile\nzwei|"}},
                    Fall{"Zeile<BR/>zwei", {"Zeile\nzwei|"}}, Fall{"a<span>b</span>c", {"abc|"}},
                    Fall{"a < b > c", {"a < b > c|"}}, Fall{"Titel {#kennung}", {"Titel |"}},
                    Fall{"Menge {a, b}", {"Menge {a, b}|"}}, Fall{"offen {#nie", {"offen {#nie|"}},
                    Fall{"leer {}", {"leer {}|"}},
                    // Raw HTML as the book prints it.
                    Fall{"Drücke <kbd>Strg</kbd>+<kbd>S</kbd>.", {"Drücke |", "Strg|c", "+|", "S|c", ".|"}},
                    Fall{"<em>e</em> <strong>s</strong> <code>&lt;T&gt;</code>", {"e|i", " |", "s|b", " |", "<T>|c"}},
                    Fall{"Öffentlich<!-- geheim --> bleibt", {"Öffentlich bleibt|"}},
                    Fall{"10&nbsp;km &mdash; &amp; &#42;x&#42; &unbekannt;", {"10\u00a0km \u2014 & *x* &unbekannt;|"}},
                    Fall{"Vec<T> und <String>", {"Vec<T> und <String>|"}}, Fall{"``a`", {"`|", "a|c"}}),
    [](const testing::TestParamInfo<Fall>& i) { return "Fall" + std::to_string(i.index); });

TEST(InlineCode, HatDieSchmaleMonospaceGroesseUndDenEingelassenenGrund) {
  const auto stuecke = lesen("`x`", 22);
  ASSERT_EQ(stuecke.size(), 1u);
  // The size follows the surrounding text: 22 * 0.92 = 20.24, so code in a heading is larger than
  // code in a paragraph.
  EXPECT_FLOAT_EQ(*stuecke[0].groesse, 22 * 0.92f);
  EXPECT_EQ(stuecke[0].schrift.familie, Schrift::Familie::Mono);
  // Must stop here if there is no highlight, because the next lines dereference it.
  ASSERT_TRUE(stuecke[0].hervorhebung);
  EXPECT_EQ(stuecke[0].hervorhebung->farbe, app::aktuelle_farben().eingelassen);
  EXPECT_EQ(stuecke[0].hervorhebung->innenabstand.links, 3);
  EXPECT_EQ(stuecke[0].hervorhebung->innenabstand.oben, 0);
}

TEST(InlineSchrift, FolgtDerSchrifteinstellung) {
  // The setting is global and shared with the other tests, so it is put back at the end. The
  // checks in between are EXPECT, which does not leave the function before that happens.
  const auto vorher = app::darstellung().schriftart;
  const std::pair<std::uint8_t, Schrift::Familie> faelle[] = {
      {0, Schrift::Familie::Sans}, {1, Schrift::Familie::Benannt}, {2, Schrift::Familie::Mono}};
  for (const auto& [art, familie] : faelle) {
    app::darstellung().schriftart = art;
    EXPECT_EQ(app::textstueck("t", false, false, {}, 12).schrift.familie, familie) << int(art);
  }
  // The loop ended with 2, so the named face has to be chosen again.
  app::darstellung().schriftart = 1;
  EXPECT_EQ(app::textstueck("t", false, false, {}, 12).schrift.name, "Libertinus Serif");
  // Libertinus is not installed: the chain goes on to the face the editor shows, not to a sans.
  testhilfe::qt_anwendung();
  // QFontInfo reports the face Qt really picked, not the one asked for, and needs the application
  // object created just before.
  const QFontInfo vorschau(oberflaeche::qschrift(app::textstueck("t", false, false, {}, 12).schrift, 12));
  EXPECT_EQ(vorschau.family(), QFontInfo(app::editor_schrift(1)).family());
  app::darstellung().schriftart = vorher;
}

TEST(InlineText, IstEinReichtextMitAnderthalbfacherZeilenhoehe) {
  // Three runs: "Ein ", "Umlaut" in bold italics, and " ä". The non-ASCII letter at the end shows
  // that the text survives decoding and encoding.
  const auto e = app::inline_text("Ein ***Umlaut*** ä", app::aktuelle_farben().text, 18);
  const auto& d = std::get<oberflaeche::ReichtextDaten>(e.k.daten);
  EXPECT_FLOAT_EQ(d.groesse, 18);
  EXPECT_FLOAT_EQ(d.zeilenhoehe, 1.5f);
  ASSERT_EQ(d.laeufe.size(), 3u);
  EXPECT_EQ(d.laeufe[2].text, " ä");
}

// A paragraph of openers that never close is read in one pass, not with a search to the
// paragraph's end for each opener's closer: twice each fixture reads within the time limit.
TEST(InlineLangerAbsatz, OffeneKlammernInEinemDurchgang) {
  // Joins the file's content to itself, which doubles the number of openers.
  const auto doppelt = [](const char* name) {
    const std::string einmal = testhilfe::datei_lesen(std::string(ZANDOREL_TESTDATEN) + name);
    return einmal + einmal;
  };
  for (const char* name : {"/fuzz/md_inline_app-1.bin", "/fuzz/md_inline_app-2.bin"}) {
    // The closed pair at the end proves that the reader got there: all openers before it must
    // collapse into one plain piece, followed by "ende" in italics as the second.
    const std::string absatz = doppelt(name) + " *ende*";
    // Started after the file has been read, so the limit covers only the inline reader.
    const auto start = std::chrono::steady_clock::now();
    const auto stuecke = lesen(absatz);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500)) << name;
    ASSERT_EQ(stuecke.size(), 2u) << name;
    EXPECT_EQ(kurz(stuecke[1]), "ende|i") << name;
  }
  // This span also includes loading the file, cutting the blocks and building the whole element
  // tree, hence the larger limit.
  const auto start = std::chrono::steady_clock::now();
  const auto bloecke = app::typst_vorschau_bloecke(doppelt("/fuzz/vorschau_typ-1.bin"));
  // An empty list would make the time limit below meaningless.
  ASSERT_FALSE(bloecke.empty());
  (void)app::markdown_vorschau(app::MarkdownVorschau{.bloecke = app::geteilt(bloecke)});
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
}

}  // namespace

