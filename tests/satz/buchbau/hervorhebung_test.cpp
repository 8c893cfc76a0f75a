// Listing highlighting through the real grammars, and the print theme, both checked as XML.
#include <gtest/gtest.h>

#include <cstdlib>

#include "gemeinsam/temp_ordner.hpp"
#include "satz/buchbau/hervorhebung/code_html.hpp"
#include "satz/buchbau/hervorhebung/thema.hpp"

namespace {

using namespace satz;

// The output of xmllint is discarded and only its exit status counts. If the tool is not
// installed, the shell returns a non-zero status and the test fails instead of passing unchecked.
bool wohlgeformt(const std::string& xml) {
  testhilfe::TempOrdner ordner;
  testhilfe::datei_schreiben(ordner / "probe.xml", xml);
  std::string befehl = "xmllint --noout --nonet '" + (ordner / "probe.xml").string() + "' 2>/dev/null";
  return std::system(befehl.c_str()) == 0;
}

// code is only a pointer, so a string it is taken from must live as long as the cases do.
struct Fall {
  const char* sprache;
  const char* code;
  std::string erwartet;  // the whole result, or a part of it
  bool ganz;
};

TEST(CodeHtml, ListingsAsSpans) {
  const std::string typst = "#let x = \"<a>\" // 'b'";
  // Typst, Mermaid, an unknown language and an empty one give escaped text without spans. A
  // newline is added even when the code ends in one, hence the two after "let a = 1;". Languages
  // match regardless of case and surrounding blanks. The emoji cases would show spans cut at the
  // wrong byte.
  std::vector<Fall> faelle = {
      {"typst", typst.c_str(), "#let x = &quot;&lt;a&gt;&quot; // &#39;b&#39;\n", true},
      {"mermaid", "graph LR\n A-->B", "graph LR\n A--&gt;B\n", true},
      {"klingonisch", "a & b", "a &amp; b\n", true},
      {"", "x", "x\n", true},
      {"rust", "", "\n", true},
      {"rust", "let a = 1;\n", "</span>\n\n", false},
      {"rust", "let s = \"a<b\";", "<span class=\"s1\">a&lt;b</span>", false},
      {"rust", "let c = '\\'';", "&#39;", false},
      {"rust", "// Kommentar", "<span class=\"p\">//</span><span class=\"c1\"> Kommentar</span>", false},
      {"rust", "fn main() {}", "<span class=\"k\">fn</span> <span class=\"nf\">main</span>", false},
      {"rust", "let n = 42;", "<span class=\"mi\">42</span>", false},
      {" RUST ", "fn f() {}", "<span class=\"k\">fn</span>", false},
      {"rs", "fn f() {}", "<span class=\"k\">fn</span>", false},
      {"Rust", "fn f() {}", "<span class=\"k\">fn</span>", false},
      {"bash", "echo \"$HOME\"", "<span class=\"s1\">", false},
      {"sh", "echo hi # x", "<span class=\"c1\">", false},
      {"zsh", "if true; then :; fi", "<span class=\"k\">if</span>", false},
      {"py", "def f(): pass", "<span class=\"k\">def</span>", false},
      {"yml", "a: \"b\"", "<span class=\"s1\">", false},
      {"dart", "void main() { print('x'); }", "<span class=\"s1\">", false},
      {"rust", "a\r\nb", "a\r\nb\n", false},
      {"rust", "let s = \"😀ä\"; // 😀 x", "<span class=\"s1\">😀ä</span>", false},
      {"rust", "let s = \"😀ä\"; // 😀 x", "<span class=\"c1\"> 😀 x</span>", false},
  };
  std::vector<Listing> listings;
  for (const Fall& f : faelle) listings.push_back({f.code, f.sprache});
  auto alle = code_html_alle(listings);
  std::string xml = "<pre>";
  for (std::size_t i = 0; i < faelle.size(); ++i) {
    const Fall& f = faelle[i];
    if (f.ganz) {
      EXPECT_EQ(alle[i], f.erwartet) << f.sprache << ": " << f.code;
    } else {
      EXPECT_NE(alle[i].find(f.erwartet), std::string::npos) << f.sprache << ": " << alle[i];
    }
    // Highlighting a listing alone must give the same result as highlighting it in a batch, where
    // the results keep the order of the input.
    EXPECT_EQ(code_html(f.code, f.sprache), alle[i]) << f.sprache;
    // All results go into one document under a single root element, so one run of xmllint covers
    // every case.
    xml += "<code>" + alle[i] + "</code>";
  }
  EXPECT_TRUE(wohlgeformt(xml + "</pre>")) << xml;
}

TEST(CodeHtml, GrammarLookupOrder) {
  // Blanks and case are ignored: " x " fits eins and zwei, and the later one wins. "e" is an
  // extension of zwei and the name of the third grammar. "ee" matches only that grammar's second
  // field, yet the answer is its first, "e".
  std::vector<typst_dienst::Grammatik> g = {{"eins", "Eins", {"x"}}, {"zwei", "Zwei", {"X", "e"}}, {"e", "Ee", {}}};
  EXPECT_EQ(grammatik_finden(g, " x "), "zwei");   // extensions first, from the last grammar
  EXPECT_EQ(grammatik_finden(g, "e"), "zwei");     // an extension before a name
  EXPECT_EQ(grammatik_finden(g, "EINS"), "eins");
  EXPECT_EQ(grammatik_finden(g, "ee"), "e");
  EXPECT_EQ(grammatik_finden(g, "drei"), std::nullopt);
}

TEST(HervorhebungThema, ColourAndGrey) {
  std::string farbig = hervorhebung_thema(true);
  std::string grau = hervorhebung_thema(false);
  for (const std::string* t : {&farbig, &grau}) {
    EXPECT_TRUE(t->ends_with("</array></dict></plist>"));
    EXPECT_TRUE(wohlgeformt(*t));
    EXPECT_EQ(std::ranges::count(*t, '\n'), 3);
  }
  // The grey theme has no colours at all: strings keep an entry with empty settings, while numbers
  // are set apart by bold type.
  EXPECT_EQ(grau.find("foreground"), std::string::npos);
  EXPECT_NE(grau.find("<string>string</string><key>settings</key><dict></dict>"), std::string::npos);
  EXPECT_NE(grau.find("<string>constant.numeric</string><key>settings</key><dict><key>fontStyle</key><string>bold</string>"),
            std::string::npos);
  // This entry has no scope, so it sets the base text colour and not that of one kind of token.
  EXPECT_NE(farbig.find("<dict><key>settings</key><dict><key>foreground</key><string>#24292F</string></dict></dict><dict>"),
            std::string::npos);
  // Without colour and style the settings stay in place as an empty dict; the key is not dropped.
  EXPECT_EQ(thema_eintrag("N", "s", std::nullopt, std::nullopt),
            "<dict><key>name</key><string>N</string><key>scope</key><string>s</string><key>settings</key><dict></dict></dict>");
}

}  // namespace
