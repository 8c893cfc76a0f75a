// Counting again only the lines that changed gives the figures of counting the whole text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main/nachzaehlen.hpp"
#include "kern/markdown/kapitel.hpp"
#include "kern/text/unicode.hpp"

namespace {

// The yardstick for the tests: counts the whole text with the kern functions and remembers
// nothing. The order is words, characters, characters without white space.
app::Zaehlstand ganz(std::string_view text) {
  kern::Kapitel k;
  k.text = std::string(text);
  return {kern::woerter_zaehlen(text), kern::zeichen_zaehlen(text), kern::kapitel_zeichen(k)};
}

// About 14,000 bytes, enough for the fixed offsets used below. The no-break space and the em space
// take several bytes each, so white space is not just ASCII here.
std::string lang() {
  std::string t;
  for (int i = 0; i < 400; ++i) t += "Zeile " + std::to_string(i) + " mit\u00a0Wörtern\u2003und Raum.\n";
  return t;
}

TEST(Nachzaehlen, NachJederAenderungWieGanzGezaehlt) {
  const std::string basis = lang();
  // Each step changes the text the last one left: inside a word, splitting and joining words and
  // lines, at the start and the end, a change reaching over many lines, emptying and refilling.
  std::vector<std::string> schritte{basis};
  auto naechster = [&](auto aendern) {
    std::string t = schritte.back();
    aendern(t);
    schritte.push_back(t);
  };
  // Offset 100 lies just before the full stop in the third line. The three steps turn "Raum." into
  // "Raumx.", then "Raum x.", then back into "Raumx.", so the word count rises by one and falls
  // again.
  naechster([](std::string& t) { t.insert(100, "x"); });
  naechster([](std::string& t) { t.insert(100, " "); });
  naechster([](std::string& t) { t.erase(100, 1); });
  naechster([](std::string& t) { t.insert(t.find('\n', 5000), "\n\n neu "); });
  naechster([](std::string& t) { t.erase(t.find('\n', 3000), 1); });
  naechster([](std::string& t) { t.insert(0, "Vorn "); });
  naechster([](std::string& t) { t.insert(0, "\n"); });
  naechster([](std::string& t) { t += "hinten"; });
  naechster([](std::string& t) { t.pop_back(); });
  naechster([](std::string& t) { t.replace(200, 9000, "\u00e4\u00a0\u00f6"); });
  naechster([](std::string& t) { t.replace(t.size() / 2, 1, "\u2003"); });
  naechster([](std::string& t) { t.clear(); });
  naechster([&](std::string& t) { t = basis + basis; });
  naechster([&](std::string& t) { t = basis; });
  // All steps use the key "probe" in the order they were made, so each count follows on from the
  // text before it. A wrong figure would carry over into later steps.
  for (std::size_t i = 0; i < schritte.size(); ++i)
    EXPECT_EQ(app::gezaehlt("probe", schritte[i]), ganz(schritte[i])) << "Schritt " << i;
}

TEST(Nachzaehlen, KapitelZaehltWieDasKapitel) {
  kern::Kapitel md;
  md.id = "probe-md";
  md.datei = "teil.md";
  md.text = "## Titel\n\nEin Satz mit fünf Wörtern.\n";
  kern::Kapitel typst = md;
  typst.id = "probe-typ";
  typst.datei = "teil.typ";
  typst.text = "== Titel\n\n#set text(size: 11pt)\nEin Satz in Typst.\n";
  // The first round counts new chapters, the second the same ids after a line was added. Words
  // follow the chapter's format, while characters are those of the whole text, markup included.
  for (int runde = 0; runde < 2; ++runde) {
    for (const kern::Kapitel* k : {&md, &typst}) {
      const app::Zaehlstand z = app::kapitel_gezaehlt(*k);
      EXPECT_EQ(z.woerter, kern::kapitel_woerter(*k)) << k->datei;
      EXPECT_EQ(z.zeichen, kern::zeichen_zaehlen(k->text));
      EXPECT_EQ(z.zeichen_ohne_leerraum, kern::kapitel_zeichen(*k));
    }
    md.text += "Noch drei Wörter.\n";
    typst.text += "Noch drei Wörter.\n";
  }
}

}  // namespace
