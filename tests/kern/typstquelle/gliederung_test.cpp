/*
 * Checks exact results for cutting Typst text into headings, code blocks and source stretches, for
 * blanking whatever is not prose, and for escaping references. Offsets are in bytes with an
 * exclusive end, and lines count from zero. Several tests put the same text through
 * typst_kapitel_teilen and typst_gliedern, because the first returns only heading points while the
 * second has to cover the whole text. Most expected offsets are searched for in the text itself,
 * so they follow when a sample is edited.
 */
#include "kern/typstquelle/gliederung.hpp"

#include <gtest/gtest.h>

#include "kern/text/unicode.hpp"
#include "kern/typstquelle/prosa.hpp"
#include "kern/typstquelle/verweise.hpp"

using namespace kern;

namespace {

using Stueck = TypstStueck;

// Copies each word out of the callback, so the result can be compared as a plain list.
std::vector<std::string> woerter(std::string_view text) {
  std::vector<std::string> w;
  woerter_durchlaufen(text, [&](std::string_view wort) { w.emplace_back(wort); });
  return w;
}

}  // namespace

TEST(TypstGliederung, LeererTextHatNichts) {
  EXPECT_TRUE(typst_kapitel_teilen("").empty());
  EXPECT_TRUE(typst_gliedern("").empty());
  EXPECT_TRUE(prosa_bereiche("").empty());
  EXPECT_EQ(typst_prosa(""), "");
}

TEST(TypstGliederung, TeilUndKapitelMitLabel) {
  const std::string text = "= Teil\n\nVorspann\n\n== Einleitung <kap:start>\nText\n";
  const auto punkte = typst_kapitel_teilen(text);
  ASSERT_EQ(punkte.size(), 2u);
  EXPECT_EQ(punkte[0], (Gliederungspunkt{"Teil", 1, 0, 0}));
  // The outline text still carries the label, and titel_und_label splits it off and drops the kap:
  // prefix. The heading piece from typst_gliedern below keeps the label whole as kap:start.
  EXPECT_EQ(punkte[1], (Gliederungspunkt{"Einleitung <kap:start>", 2, 4, text.find("==")}));
  EXPECT_EQ(titel_und_label(punkte[1].text), (TitelUndLabel{"start", "Einleitung"}));

  const auto stuecke = typst_gliedern(text);
  ASSERT_EQ(stuecke.size(), 4u);
  // The heading ends right behind the closing > of its label; the line break after it already
  // belongs to the next source piece.
  EXPECT_EQ(stuecke[2], (Stueck{Stueck::Ueberschrift{"Einleitung", "kap:start", 2,
                                                      text.find("=="), text.find(">") + 1}}));
  EXPECT_EQ(stuecke[3], (Stueck{Stueck::Quelle{text.find(">") + 1, text.size()}}));
}

TEST(TypstGliederung, LabelInDerNaechstenZeileGehoertNichtZurUeberschrift) {
  const std::string text = "== Titel\n<kap:x>\n";
  const auto stuecke = typst_gliedern(text);
  ASSERT_EQ(stuecke.size(), 2u);
  // "== Titel" is 8 bytes long, so the source piece starts at the line break and takes the label
  // on the next line with it.
  EXPECT_EQ(stuecke[0], (Stueck{Stueck::Ueberschrift{"Titel", std::nullopt, 2, 0, 8}}));
  EXPECT_EQ(stuecke[1], (Stueck{Stueck::Quelle{8, text.size()}}));
  EXPECT_EQ(typst_kapitel_teilen(text)[0].text, "Titel");
}

TEST(TypstGliederung, TitelUndLabelFaelle) {
  struct Fall {
    std::string text;
    TitelUndLabel erwartet;
  };
  // An empty label and a missing one differ: <kap:> gives "" while <kap: x>, with its space, is no
  // label and stays in the title. Only the kap: prefix is cut off, so anderes.label remains whole.
  // In "*Fett*: zweites" the closing star leaves a space behind, hence "Fett : zweites".
  const std::vector<Fall> faelle = {
      {"Titel <kap:>", {"", "Titel"}},
      {"Titel <kap: x>", {std::nullopt, "Titel <kap: x>"}},
      {"Über <kap:größe>", {"größe", "Über"}},
      {"  Ohne Label  ", {std::nullopt, "Ohne Label"}},
      {"Titel <anderes.label>", {"anderes.label", "Titel"}},
      {"*Fett*: zweites", {std::nullopt, "Fett : zweites"}},
      {"#emph[x]", {std::nullopt, "x"}},
      {"#zahl", {std::nullopt, "#zahl"}},
      {"", {std::nullopt, ""}},
  };
  for (const Fall& f : faelle) EXPECT_EQ(titel_und_label(f.text), f.erwartet) << f.text;
}

TEST(TypstGliederung, KeineUeberschriftenInRohtextKommentarOderBlock) {
  const std::string text =
      "```\n= Roh\n```\n/* \n= Kommentar\n*/\n#block[\n= Block\n]\n- Punkt\n  = Im Punkt\n= Echt\n";
  const auto punkte = typst_kapitel_teilen(text);
  ASSERT_EQ(punkte.size(), 1u);
  EXPECT_EQ(punkte[0].text, "Echt");
  EXPECT_EQ(punkte[0].zeile, 11u);
}

TEST(TypstGliederung, Rohbloecke) {
  const std::string text = "Vor\n```bash\necho hi\n```\nNach ```x``` und\n```\n```";
  const auto stuecke = typst_gliedern(text);
  ASSERT_EQ(stuecke.size(), 4u);
  EXPECT_EQ(stuecke[0], (Stueck{Stueck::Quelle{0, 4}}));
  // The fence line takes bytes 4 to 11, the content 12 to 19 and the closing fence 20 to 22, which
  // gives the end 23. The ```x``` within a line does not become a block and stays in the source
  // piece.
  EXPECT_EQ(stuecke[1], (Stueck{Stueck::Code{"bash", "echo hi\n", 4, 23}}));
  EXPECT_EQ(stuecke[2], (Stueck{Stueck::Quelle{23, text.rfind("```\n```")}}));
  EXPECT_EQ(stuecke[3], (Stueck{Stueck::Code{"", "", text.rfind("```\n```"), text.size()}}));
  // The whole rest of the first line is the language. Blanks before the closing fence go, and the
  // content gets a line break at its end even where the source has none.
  EXPECT_EQ(rohblock_lesen("````rust extra\nfn x() {}  \t````"), (Rohblock{"rust extra", "fn x() {}\n"}));
  EXPECT_EQ(rohblock_lesen("```"), (Rohblock{"", ""}));
}

TEST(TypstGliederung, FehlerstreckeTrenntUeberschriftenNicht) {
  const std::string text = "= Eins\n] #f( ]\n\n= Zwei\n";
  const auto punkte = typst_kapitel_teilen(text);
  ASSERT_EQ(punkte.size(), 2u);
  EXPECT_EQ(punkte[1].text, "Zwei");
  const auto stuecke = typst_gliedern(text);
  ASSERT_EQ(stuecke.size(), 4u);
  // The stray brackets and the unclosed call end up in one source piece from byte 6 up to the next
  // heading, so an error cannot swallow that heading.
  EXPECT_EQ(stuecke[1], (Stueck{Stueck::Quelle{6, text.find("= Zwei")}}));
  EXPECT_EQ(typst_prosa("]"), " ");
}

TEST(TypstProsa, BlendetAllesAusserProsaAus) {
  EXPECT_EQ(typst_prosa("Wort #box(width: 1cm)[Inhalt] Ende"),
            "Wort                  Inhalt  Ende");
  // Blanking goes by bytes, not characters: the arrow has three, so with its two backticks and the
  // spaces around it seven spaces stand between a and b. Offsets in the prose therefore fit the
  // source.
  EXPECT_EQ(typst_prosa("a `→` b"), "a       b");
  EXPECT_EQ(typst_prosa("x\r\n// k\r\ny"), "x\r\n    \r\ny");
  EXPECT_EQ(typst_prosa("*fett* _schräg_ @kap:x <l> $m$ \\# -- \"q\""),
            " fett   schräg                       \"q\"");
  const std::string text = "= Titel <kap:a>\n\n- Punkt _eins_\n/ Begriff: Sinn\n#let x = [Inhalt]\n";
  const std::string prosa = typst_prosa(text);
  EXPECT_EQ(prosa.size(), text.size());
  // Content in brackets counts as prose even inside #let, while the label and the name x do not
  // appear as words.
  EXPECT_EQ(woerter(prosa), (std::vector<std::string>{"Titel", "Punkt", "eins", "Begriff", "Sinn", "Inhalt"}));
}

TEST(TypstProsa, BereicheSindVerschmolzen) {
  // The words and the spaces around them form one range, 0 to 6. The star at 6 separates it from
  // the e at 7.
  EXPECT_EQ(prosa_bereiche("ab cd *e*"), (std::vector<Prosabereich>{{0, 6}, {7, 8}}));
}

TEST(TypstVerweise, MaskiertNurKapitelUndTeil) {
  EXPECT_EQ(verweise_maskieren("Siehe @kap:a, @teil:b und @abb:c."),
            "Siehe \\@kap:a, \\@teil:b und @abb:c.");
  // References in raw text and those already escaped stay as they are, so no backslash is doubled.
  EXPECT_EQ(verweise_maskieren("`@kap:roh` \\@kap:schon"), "`@kap:roh` \\@kap:schon");
}
