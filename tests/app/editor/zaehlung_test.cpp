// The open chapter's figures, kept per line across edits, are those of counting the whole text
// afresh, for Markdown and for Typst (where an edit on one line can turn later lines into code).
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "app/editor/zaehlung.hpp"
#include "kern/markdown/kapitel.hpp"
#include "kern/text/unicode.hpp"

namespace {

using namespace texteditor::aenderung;

app::Zaehlstand ganz(const texteditor::Puffer& p, bool typst) {
  kern::Kapitel k;
  k.datei = typst ? "teil.typ" : "teil.md";
  k.text = p.text();
  return {kern::kapitel_woerter(k), kern::zeichen_zaehlen(k.text), kern::kapitel_zeichen(k)};
}

struct Fall {
  const char* name;
  bool typst;
  std::string text;
};

class Zaehlung : public ::testing::TestWithParam<Fall> {};

TEST_P(Zaehlung, NachJederBearbeitungWieGanzGezaehlt) {
  const Fall& f = GetParam();
  texteditor::Puffer puffer(f.text);
  app::Kapitelzaehlung zaehlung(puffer, f.typst);
  ASSERT_EQ(zaehlung.stand(), ganz(puffer, f.typst));
  // Words split and joined, lines split and joined, endings of every kind, selections over
  // lines, characters of several bytes and white space outside ASCII, raw fences opened and
  // closed.
  const texteditor::Aenderung aenderungen[] = {
      Tippen{U'x'}, Tippen{U' '},    Tippen{U'\u00a0'}, Tippen{U'ä'},       Umbruch{},          Ruecktaste{},
      Entfernen{},  Text{"a\r\nb"}, Text{"\n\n"},      Text{"```"},        Text{"#let x = 1"}, Text{" // Notiz"},
      Text{""},     Text{"\u2003"}, Text{"\r"},        Text{"*fett* _s_"}, Text{"= "},
  };
  std::mt19937 zufall(11);
  for (int schritt = 0; schritt < 800; ++schritt) {
    const std::size_t zeilen = puffer.zeilen().size();
    puffer.setzen({zufall() % zeilen, zufall() % 30});
    if (zufall() % 5 == 0) puffer.ziehen({zufall() % zeilen, zufall() % 30});
    const auto bereich = puffer.aendern(aenderungen[zufall() % std::size(aenderungen)]);
    zaehlung.nachzaehlen(puffer, bereich);
    ASSERT_EQ(zaehlung.stand(), ganz(puffer, f.typst)) << "Schritt " << schritt << ": " << puffer.text();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Formate, Zaehlung,
    ::testing::Values(
        Fall{"Markdown", false,
             "## Titel\r\n\r\nEin Satz mit\u00a0Wörtern\u2003und Raum.\n```rust\nfn main() {}\n```\nEnde \xc3\n\rnoch"},
        Fall{"Typst", true,
             "== Titel <kap:t>\n\nEin Satz mit *Wörtern*.\n```rust\nfn main() {}\n```\n#let x = 5\n// weg\nEnde.\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Zaehlung, KapitelZaehltWieDasKapitel) {
  kern::Kapitel md;
  md.datei = "teil.md";
  md.text = "## Titel\n\nEin Satz mit fünf Wörtern.\n";
  kern::Kapitel typst = md;
  typst.datei = "teil.typ";
  typst.text = "== Titel\n\n#set text(size: 11pt)\nEin Satz in Typst.\n";
  for (const kern::Kapitel* k : {&md, &typst}) {
    const app::Zaehlstand z = app::kapitel_zaehlen(*k);
    EXPECT_EQ(z.woerter, kern::kapitel_woerter(*k)) << k->datei;
    EXPECT_EQ(z.zeichen, kern::zeichen_zaehlen(k->text));
    EXPECT_EQ(z.zeichen_ohne_leerraum, kern::kapitel_zeichen(*k));
  }
  EXPECT_LT(app::kapitel_zaehlen(typst).woerter, kern::woerter_zaehlen(typst.text));
}

}  // namespace
