// Typst chapters in the text preview: each paragraph kind as its block, and the list markers
// counted per depth.
#include <gtest/gtest.h>

#include "app/ui/vorschau/typst_bloecke.hpp"

namespace {

namespace v = app::vorschau;

// Keeps the markers of the list items and drops other blocks, so a paragraph between two lists
// shows up only through its effect on the counting.
std::vector<std::string> marken(std::string_view text) {
  std::vector<std::string> m;
  for (const auto& b : app::typst_vorschau_bloecke(text))
    if (const auto* p = std::get_if<v::Listenpunkt>(&b)) m.push_back(p->marke);
  return m;
}

TEST(TypstBloecke, NummerierungBeginntNachEinemAbsatzNeu) {
  EXPECT_EQ(marken("+ eins\n+ zwei\n\nText\n\n+ drei\n"), (std::vector<std::string>{"1.", "2.", "1."}));
}

TEST(TypstBloecke, VerschachtelteListeBeginntBeiJedemEintrittNeu) {
  // The inner list counts 1., 2. and the outer one then goes on with 2. for b. The second inner
  // list restarts at 1. for z, and the dash gives a bullet without a number.
  EXPECT_EQ(marken("+ a\n  + x\n  + y\n+ b\n  + z\n- frei\n"),
            (std::vector<std::string>{"1.", "1.", "2.", "2.", "1.", "\u2022"}));
}

TEST(TypstBloecke, ArtenWerdenZuIhrenBloecken) {
  const auto bloecke = app::typst_vorschau_bloecke("= Titel\n\nEin *Satz*.\n\n```rust\nfn a() {}\nfn b() {}\n```\n\n#pagebreak()\n");
  ASSERT_EQ(bloecke.size(), 4u);
  EXPECT_EQ(std::get<v::Ueberschrift>(bloecke[0]).ebene, 1u);
  EXPECT_EQ(std::get<v::Ueberschrift>(bloecke[0]).text, "Titel");
  EXPECT_EQ(std::get<v::Absatz>(bloecke[1]).von, 2u);
  const auto& code = std::get<v::Code>(bloecke[2]);
  EXPECT_EQ(code.codesprache, "rust");
  EXPECT_EQ(code.zeilen, (std::vector<std::string>{"fn a() {}", "fn b() {}"}));
  EXPECT_EQ(std::get<v::Seitenumbruch>(bloecke[3]).zeile, 9u);
}

}  // namespace
