// The generated markup through the real Typst engine, against a stand-in of the book template:
// a realistic chapter compiles, and hostile chapter text prints exactly as written.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "gemeinsam/temp_ordner.hpp"
#include "plattform/typst_dienst/kompilieren.hpp"
#include "satz/buchbau/md/bloecke.hpp"
#include "satz/buchbau/pdf/typst_bloecke.hpp"

namespace {

using namespace satz;

// The template is read from disk on the first call and kept in a static, so later calls return the
// same text. Tests append their own markup to a copy of it.
const std::string& vorlage() {
  static const std::string text = testhilfe::datei_lesen(ZANDOREL_TESTDATEN "/satz/vorlage-ersatz.typ");
  return text;
}

// Runs the reader and the Typst writer in one step, without rubrics. Anchors get the prefix s1_,
// which is why the hostile text `<s1_x>` below looks just like a generated label.
std::string markup(std::string_view md) { return bloecke_typst(md_bloecke(md, "s1_", {}).bloecke, 38); }

// The query name "probe" matches the label `<probe>` that the tests put on their metadata; the
// values found come back in `werte`. A failed call is recorded here without stopping the test, and
// the caller goes on with a default Kompilat. Errors in the Typst source itself are left to the
// caller, who checks `erfolg` and prints `fehler`.
typst_dienst::Kompilat setzen(std::string text) {
  typst_dienst::Kompilierauftrag auftrag;
  auftrag.text = std::move(text);
  auftrag.abfrage = "probe";
  auto ergebnis = typst_dienst::kompilieren(typst_dienst::dienst(), typst_dienst::Bahn::Probe, auftrag);
  EXPECT_TRUE(ergebnis) << (ergebnis ? "" : ergebnis.error());
  return ergebnis ? *ergebnis : typst_dienst::Kompilat{};
}

std::string fehler_text(const typst_dienst::Kompilat& k) {
  std::string text;
  for (const auto& f : k.fehler) text += fmt::format("{} (Zeile {})\n", f.nachricht, f.zeile.value_or(0));
  return text;
}

TEST(TypstSatz, SampleChapterCompiles) {
  std::string kapitel = testhilfe::datei_lesen(ZANDOREL_TESTDATEN "/satz/beispielkapitel.md");
  ASSERT_FALSE(kapitel.empty());
  auto ergebnis = md_bloecke(kapitel, "s1_", std::vector<Rubrik>{{"Bughunter", "bughunter"}});
  // The appended query counts the elements that carry the first heading's anchor as their label.
  // The expected value 1 rules out both a missing label (0) and one given twice (2).
  std::string quelle = vorlage() + bloecke_typst(ergebnis.bloecke, 38) +
                       fmt::format("\n#context [#metadata((anker: query(<{}>).len())) <probe>]\n", ergebnis.inhalt[0].anker);
  auto k = setzen(quelle);
  EXPECT_TRUE(k.erfolg) << fehler_text(k) << quelle;
  EXPECT_GE(k.seiten, 2u);
  EXPECT_GT(k.pdf.size(), 1000u);
  ASSERT_EQ(k.werte.size(), 1u);
  EXPECT_EQ(k.werte[0]["anker"], 1);
}

// `md` is the chapter text, `gedruckt` the plain text read back from the typeset content, so
// Markdown marks that were understood as such are gone from it.
struct Feindlich {
  std::string md;
  std::string gedruckt;
};

// Each case: a chapter text and what it must print. Author text never becomes Typst code.
TEST(TypstSatz, HostileTextPrintsAsWritten) {
  std::vector<Feindlich> faelle = {
      {"#set page(paper: \"a0\") #panic(\"x\")", "#set page(paper: \"a0\") #panic(\"x\")"},
      {"\") + panic(\"y\") + (\"", "\") + panic(\"y\") + (\""},
      {R"(C:\Pfad\neu \u{41} \\ \)", R"(C:\Pfad\neu \u{41} \\ \)"},
      {"$ x^2 $ kostet $$ und ]) } #{ let a = 1 }", "$ x^2 $ kostet $$ und ]) } #{ let a = 1 }"},
      {"<etikett> <s1_x> @ref @kap:eins @teil:zwei", "<etikett> <s1_x> @ref @kap:eins @teil:zwei"},
      {"= keine Überschrift // kein Kommentar /* auch nicht */ _u_ ~ -- ---",
       "= keine Überschrift // kein Kommentar / auch nicht / _u_ ~ -- ---"},
      {"Steuer\x01zeichen\x07 und\x1b[0m Entf\x7f und\tTab", "Steuer\x01zeichen\x07 und\x1b[0m Entf\x7f und\tTab"},
      {"*betont \"#x\"* und **stark \\** `#panic(\"c\") \\ <br />`",
       "betont \"#x\" und stark \\ #panic(\"c\") \\ <br />"},
      {"[Link \"#\" \\](https://x.de/?q=\"1\"&r=\\#)", "Link \"#\" \\"},
      {"## Titel \"#\" \\ <x> @y", "Titel \"#\" \\ <x> @y"},
      {"> Zitat \") #panic() \\", "Zitat \") #panic() \\"},
      {"- Punkt \"] #x\n1. Zahl \\", "Punkt \"] #xZahl \\"},
      {"| \"#a\" | \\ |\n|---|---|\n| $b$ | ] |", "\"#a\"\\$b$]"},
      {"::: warnung \"#set text(red)\"\nInnen \\\n:::", "WARNUNG #set text(red)\n  Innen \\"},
  };
  std::string quelle = vorlage();
  // The cases share one source and one compile. `probe` is bound anew for each case and its text
  // is stored at once under the label, so the values arrive in the order of `faelle`.
  for (const auto& fall : faelle) {
    quelle += fmt::format("#let probe = [\n{}]\n#probe\n#metadata((text: zu-text(probe).trim())) <probe>\n\n",
                          markup(fall.md));
  }
  auto k = setzen(quelle);
  ASSERT_TRUE(k.erfolg) << fehler_text(k) << quelle;
  // The counts must agree before indexing, since value i is compared with case i.
  ASSERT_EQ(k.werte.size(), faelle.size());
  for (std::size_t i = 0; i < faelle.size(); ++i) {
    EXPECT_EQ(k.werte[i]["text"].get<std::string>(), faelle[i].gedruckt) << faelle[i].md << "\n" << markup(faelle[i].md);
  }
}

// Listings keep every character, a line of three backquotes and "<br />" included, and an
// image path and diagram caption stay strings.
TEST(TypstSatz, HostileListingsAndArguments) {
  // The listing holds a quotation mark, a fence of three backquotes and closing brackets, so it
  // would end a string, a raw block or a content block that was not written with care.
  std::string code = "let s = \"\\\"\"; // #panic()\n```\n<br />\n$x$ \\\n]) }";
  // The blocks are built directly, without the Markdown reader. The two listings differ in their
  // language, one hostile and one empty; the image, diagram and box arguments are tested by the
  // source compiling at all.
  std::vector<Satzblock> bloecke = {block::Codeblock{"rust\" + panic(\"z", code}, block::Codeblock{"", code},
                                    block::Abbildung{"#x", "\").png\\"}, block::Diagramm{"graph", "#\" \\"},
                                    block::KastenAnfang{"\"#k", ""}, block::KastenEnde{}};
  // This metadata has no label, so it does not add to the probe values. Those come from the query
  // over raw elements below, one for each listing.
  std::string quelle = vorlage() + "#show raw: it => { it; metadata((text: it.text)) } \n";
  quelle += "#let probe = [\n" + bloecke_typst(bloecke, 38) + "]\n#probe\n";
  quelle += "#context for r in query(raw) [#metadata((text: r.text)) <probe>]\n";
  auto k = setzen(quelle);
  ASSERT_TRUE(k.erfolg) << fehler_text(k) << quelle;
  ASSERT_EQ(k.werte.size(), 2u);
  EXPECT_EQ(k.werte[0]["text"].get<std::string>(), code);
  EXPECT_EQ(k.werte[1]["text"].get<std::string>(), code);
}

}  // namespace

namespace {

using namespace satz;

// Title matter opened while another is open, and boxes inside each other as deep as the reader
// lets them: the generated source is balanced and the engine sets every word of it.
TEST(TypstSatz, NestedTitleMatterAndDeepBoxesCompile) {
  for (const char* name : {"/fuzz/md_typst-1.bin", "/fuzz/md_xhtml-1.bin"}) {
    const std::string kapitel = testhilfe::datei_lesen(std::string(ZANDOREL_TESTDATEN) + name);
    // The blank line makes the closing sentence a paragraph of its own. If a block left open
    // upstream lost it, or a stray bracket closed the content early, the text read back would not
    // end with it.
    std::string quelle = vorlage() + "#let probe = [\n" + markup(kapitel + "\n\nDas Ende.") + "]\n#probe\n" +
                         "#metadata((text: zu-text(probe).trim())) <probe>\n";
    auto k = setzen(quelle);
    ASSERT_TRUE(k.erfolg) << name << ": " << fehler_text(k) << quelle;
    ASSERT_EQ(k.werte.size(), 1u);
    EXPECT_TRUE(k.werte[0]["text"].get<std::string>().ends_with("Das Ende.")) << name << k.werte[0]["text"];
  }
}

}  // namespace
