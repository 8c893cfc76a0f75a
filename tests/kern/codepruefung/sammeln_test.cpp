#include <gtest/gtest.h>

#include "kern/codepruefung/codeblock.hpp"

using namespace kern;

namespace {

Buch buch_mit(std::vector<std::string> texte) {
  Buch buch;
  Teil teil{"teil-1", "Teil", "", "teil-1.md", {}};
  for (std::size_t i = 0; i < texte.size(); ++i)
    teil.kapitel.push_back(kapitel_neu("kap-0" + std::to_string(i + 1), "Kapitel", "teil-1.md", texte[i]));
  buch.teile.push_back(teil);
  return buch;
}

}  // namespace

TEST(Codebloecke, SammeltPruefbareListingsMitZeileUndSprache) {
  const Buch buch = buch_mit({"## Eins\n\n```Rust\nlet x = 1;\n```\n\n```text\nnein\n```\n",
                              "## Zwei\n````bash,ignore\n```\necho\n````\n~~~{.bash}\nx\n~~~\n```console\n$ ls\n```\n```sh\noffen\n"});
  const auto bloecke = codebloecke_sammeln(buch);
  ASSERT_EQ(bloecke.size(), 2u);
  EXPECT_EQ(bloecke[0], (Codeblock{"kap-01", "Kapitel", "rust", "Rust", "let x = 1;\n", 3}));
  EXPECT_EQ(bloecke[1].sprache, "bash");
  EXPECT_EQ(bloecke[1].code, "```\necho\n");
  EXPECT_EQ(bloecke[1].zeile, 2u);
  EXPECT_TRUE(ist_ignoriert(bloecke[1]));
  EXPECT_FALSE(soll_scheitern(bloecke[1]));
  EXPECT_TRUE(codebloecke_sammeln(buch_mit({"## Leer\nText\n"})).empty());
}

TEST(Codebloecke, SprachenUndAttribute) {
  for (const char* ja : {"rust", "RUST", "dart", "Flutter", "bash", "shell", "sh", "zsh", "fish", "pwsh", "ps1", "PowerShell"})
    EXPECT_TRUE(pruefbare_sprache(ja)) << ja;
  for (const char* nein : {"", "console", "text", "rs", " rust"}) EXPECT_FALSE(pruefbare_sprache(nein)) << nein;
  Codeblock b;
  b.info = "rust,COMPILE_FAIL";
  EXPECT_TRUE(soll_scheitern(b));
  b.info = "{.rust ignored}";
  EXPECT_TRUE(ist_ignoriert(b));
}

TEST(Codebloecke, LangeCodezeilen) {
  const std::string achtzig(80, 'x'), einundachtzig = std::string(78, 'x') + "äöü";
  const std::string text = "## K\n" + std::string(81, 'p') + "\n```rust " + std::string(90, 'i') + "\n" + achtzig + "\n" +
                           einundachtzig + "\n```\n";
  const auto lang = lange_codezeilen(text, 80);
  ASSERT_EQ(lang.size(), 1u);
  EXPECT_EQ(lang[0].first, 5u);
  EXPECT_EQ(lang[0].second, einundachtzig);
}

// A tab takes the columns the print gives it: up to the next stop of two.
TEST(Codebloecke, LangeCodezeilenZaehlenTabsWieDerDruck) {
  EXPECT_EQ(druckspalten("\t\t\t\tX"), 9u);
  EXPECT_EQ(druckspalten("a\tX"), 3u);
  EXPECT_EQ(druckspalten("ab\tX"), 5u);
  EXPECT_EQ(druckspalten("äö\t"), 4u);
  const std::string vier_tabs = "\t\t\t\t" + std::string(54, 'x');  // 58 characters, 62 columns
  const auto lang = lange_codezeilen("```rust\n" + vier_tabs + "\n" + std::string(60, 'y') + "\n```\n", 60);
  ASSERT_EQ(lang.size(), 1u);
  EXPECT_EQ(lang[0].first, 2u);
  EXPECT_EQ(lang[0].second, vier_tabs);
}
