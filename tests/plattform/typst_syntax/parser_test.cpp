#include "plattform/typst_syntax/parser.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "plattform/typst_syntax/zeichen.hpp"
#include "baum_text.hpp"

using typst_syntax::Art;
using typst_syntax::Knoten;
using typst_syntax::markup_parsen;
using typst_syntax::code_parsen;

namespace {

// Leaves follow each other without gap from 0 to the end; every inner node spans exactly its
// children. Returns the end reached, so a caller can compare it with the text's length.
void pruefe_knoten(const Knoten& k, std::size_t& naechstes, std::string& fehler) {
  if (!fehler.empty()) return;
  if (k.start() != naechstes && (!k.ist_innen() || k.kinderzahl() > 0 || k.start() != naechstes)) {
    fehler = "Lücke oder Überlappung bei " + std::to_string(k.start()) + " statt " +
             std::to_string(naechstes) + " (" + std::string(art_name(k.art())) + ")";
    return;
  }
  if (!k.ist_innen()) {
    naechstes = k.ende();
    return;
  }
  for (Knoten kind : k.kinder()) pruefe_knoten(kind, naechstes, fehler);
  if (fehler.empty() && naechstes != k.ende())
    fehler = std::string(art_name(k.art())) + " endet bei " + std::to_string(k.ende()) +
             ", seine Kinder bei " + std::to_string(naechstes);
}

bool gueltiges_utf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto z = typst_syntax::zeichen_bei(text, i);
    if (z.wert == 0xFFFD) return false;
    i += z.laenge;
  }
  return true;
}

// In valid UTF-8 no node starts inside a character.
void pruefe_grenzen(const Knoten& k, std::string_view text, std::string& fehler) {
  if (k.start() < text.size() && (static_cast<unsigned char>(text[k.start()]) & 0xC0) == 0x80)
    fehler = "Knoten beginnt mitten im Zeichen bei " + std::to_string(k.start());
  for (Knoten kind : k.kinder()) pruefe_grenzen(kind, text, fehler);
}

::testing::AssertionResult deckt_ab(const typst_syntax::Syntaxbaum& baum, std::string_view text) {
  std::size_t naechstes = 0;
  std::string fehler;
  pruefe_knoten(baum.wurzel(), naechstes, fehler);
  if (fehler.empty() && gueltiges_utf8(text)) pruefe_grenzen(baum.wurzel(), text, fehler);
  if (fehler.empty() && naechstes != text.size()) fehler = "Blätter enden vor dem Text";
  if (fehler.empty() && baum.wurzel().laenge() != text.size()) fehler = "Wurzel zu kurz";
  if (fehler.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << fehler << " in: " << text;
}

std::size_t tiefe(const Knoten& k) {
  std::size_t t = 0;
  for (Knoten kind : k.kinder()) t = std::max(t, tiefe(kind));
  return t + 1;
}

std::string datei(const std::filesystem::path& pfad) {
  std::ifstream ein(pfad, std::ios::binary);
  std::stringstream s;
  s << ein.rdbuf();
  return s.str();
}

std::vector<std::string> echte_kapitel() {
  std::vector<std::string> texte;
  for (const auto& eintrag : std::filesystem::directory_iterator(ZANDOREL_TESTDATEN "/typst"))
    if (eintrag.path().extension() == ".typ") texte.push_back(datei(eintrag.path()));
  return texte;
}

// Pieces of chapter text, well-formed and broken, that generated texts are glued from.
const std::vector<std::string> bausteine = {
    "= ", "== Titel", " <kap:x>", "\n", "\n\n", "  ", "\t", "Wort", "Straße", "日本", "😀",
    "*", "_", "`", "```", "```rust\n", "$", "\\", "\\u{", "}", "#", "#f(", ")", "[", "]",
    "{", "(", ",", ":", "\"", "'", "<", ">", "@", "@kap:a", "//", "/*", "*/", "- ", "+ ",
    "1. ", "/ ", "--", "---", "...", "~", "-?", "https://x.de/a(b)", "#let x = ", "#set ",
    "#show h: ", "#if a [", "else", "#for x in ", "#import \"a\": ", "..", "=>", "1.5em",
    "50%", "0x1F", "#emph[", "#kasten(\"tipp\")[", "#figure(image(\"a.png\"), caption: [",
    "\r\n", "\r", "\xff", "\xc3", "none", "not in", "#{", "#(", "=", "==", "&", ";"};

std::string erzeugt(std::mt19937& zufall, std::size_t teile) {
  std::uniform_int_distribution<std::size_t> wahl(0, bausteine.size() - 1);
  std::string s;
  for (std::size_t i = 0; i < teile; ++i) s += bausteine[wahl(zufall)];
  return s;
}

}  // namespace

TEST(TypstParser, BaeumeKleinerTexte) {
  struct Fall {
    std::string text;
    std::string baum;
  };
  const std::vector<Fall> faelle = {
      {"", "Markup[]"},
      {"= Titel <kap:a>",
       "Markup[Heading[HeadingMarker(\"=\") Space(\" \") Markup[Text(\"Titel\")]] Space(\" \") "
       "Label(\"<kap:a>\")]"},
      {"a *b* _c_",
       "Markup[Text(\"a\") Space(\" \") Strong[Star(\"*\") Markup[Text(\"b\")] Star(\"*\")] "
       "Space(\" \") Emph[Underscore(\"_\") Markup[Text(\"c\")] Underscore(\"_\")]]"},
      {"snake_case a*b", "Markup[Text(\"snake_case\") Space(\" \") Text(\"a*b\")]"},
      {"- a\n  - b",
       "Markup[ListItem[ListMarker(\"-\") Space(\" \") Markup[Text(\"a\") Space(\"\\n  \") "
       "ListItem[ListMarker(\"-\") Space(\" \") Markup[Text(\"b\")]]]]]"},
      {"/ T: d",
       "Markup[TermItem[TermMarker(\"/\") Space(\" \") Markup[Text(\"T\")] Colon(\":\") "
       "Space(\" \") Markup[Text(\"d\")]]]"},
      {"#f(a: 1)[x]",
       "Markup[Hash(\"#\") FuncCall[Ident(\"f\") Args[LeftParen(\"(\") Named[Ident(\"a\") "
       "Colon(\":\") Space(\" \") Int(\"1\")] RightParen(\")\") ContentBlock[LeftBracket(\"[\") "
       "Markup[Text(\"x\")] RightBracket(\"]\")]]]]"},
      {"#x.y. z",
       "Markup[Hash(\"#\") FieldAccess[Ident(\"x\") Dot(\".\") Ident(\"y\")] Text(\".\") "
       "Space(\" \") Text(\"z\")]"},
      {"```py\nx\n```",
       "Markup[Raw[RawDelim(\"```\") RawLang(\"py\") Text(\"\\nx\\n\") RawDelim(\"```\")]]"},
      {R"(a\
b \# \u{41})",
       R"(Markup[Text("a") Linebreak("\") Space("\n") Text("b") Space(" ") Escape("\#") )"
       R"(Space(" ") Escape("\u{41}")])"},
      {"@kap:a. $x$",
       "Markup[Ref[RefMarker(\"@kap:a\")] Text(\".\") Space(\" \") Equation[Dollar(\"$\") "
       "Math(\"x\") Dollar(\"$\")]]"},
      {"*offen\n\nzu",
       "Markup[Strong[Star(\"*\") Markup[Text(\"offen\")] Error(\"\")] Parbreak(\"\\n\\n\") "
       "Text(\"zu\")]"},
      {"a ] b", "Markup[Text(\"a\") Space(\" \") Error(\"]\") Space(\" \") Text(\"b\")]"},
      {"#let f(x) = x + 1",
       "Markup[Hash(\"#\") LetBinding[Let(\"let\") Space(\" \") Ident(\"f\") "
       "Params[LeftParen(\"(\") Ident(\"x\") RightParen(\")\")] Space(\" \") Eq(\"=\") "
       "Space(\" \") Binary[Ident(\"x\") Space(\" \") Plus(\"+\") Space(\" \") Int(\"1\")]]]"},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(testhilfe::baum_text(markup_parsen(f.text).wurzel()), f.baum) << f.text;
}

TEST(TypstParser, CodeModusLiestAusdruecke) {
  EXPECT_EQ(testhilfe::baum_text(code_parsen("a, b: [x])").wurzel()),
            "Code[Ident(\"a\") Error(\",\") Space(\" \") Ident(\"b\") Error(\":\") Space(\" \") "
            "ContentBlock[LeftBracket(\"[\") Markup[Text(\"x\")] RightBracket(\"]\")] "
            "Error(\")\")]");
}

TEST(TypstParser, BlaetterDeckenEchteKapitelAb) {
  const auto texte = echte_kapitel();
  ASSERT_GE(texte.size(), 2u);
  for (const std::string& text : texte) {
    EXPECT_TRUE(deckt_ab(markup_parsen(text), text));
    EXPECT_TRUE(deckt_ab(code_parsen(text), text));
    // Every prefix is a text an author has while typing.
    for (std::size_t n = 0; n <= text.size(); n += 7) {
      const std::string anfang = text.substr(0, n);
      ASSERT_TRUE(deckt_ab(markup_parsen(anfang), anfang));
    }
  }
}

TEST(TypstParser, BlaetterDeckenErzeugteTexteAb) {
  std::mt19937 zufall(4711);
  for (int i = 0; i < 5000; ++i) {
    const std::string text = erzeugt(zufall, 1 + i % 60);
    ASSERT_TRUE(deckt_ab(markup_parsen(text), text));
    ASSERT_TRUE(deckt_ab(code_parsen(text), text));
  }
}

TEST(TypstParser, BlaetterDeckenZufallsbytesAb) {
  std::mt19937 zufall(17);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int i = 0; i < 2000; ++i) {
    std::string text(static_cast<std::size_t>(i % 200), '\0');
    for (char& c : text) c = static_cast<char>(byte(zufall));
    ASSERT_TRUE(deckt_ab(markup_parsen(text), text));
    ASSERT_TRUE(deckt_ab(code_parsen(text), text));
  }
}

// Deep nesting and long chains keep the tree shallow enough for recursive walks.
TEST(TypstParser, TiefeVerschachtelungBleibtBegrenzt) {
  for (const std::string stueck :
       {"(", "[", "{", "*_", "#f(", "#[", "- ", "#{(", "$", "+1", ".a", "()", "#x.y"}) {
    std::string text = stueck == ".a" || stueck == "()" ? "#x" : "";
    for (int i = 0; i < 20000; ++i) text += stueck;
    for (const auto& baum : {markup_parsen(text), code_parsen(text)}) {
      EXPECT_TRUE(deckt_ab(baum, text)) << stueck;
      EXPECT_LT(tiefe(baum.wurzel()), 1200u) << stueck;
    }
  }
}
