// Where a Markdown link of a book leads: a heading of the book, a web address, or nowhere (its
// text stays and the author is told where).
#include "satz/buchbau/md/linkziele.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "satz/buchbau/md/bloecke.hpp"
#include "satz/buchbau/pdf/typst_text.hpp"

namespace {

using namespace satz;
using ::testing::ElementsAre;

// The number sets only the anchor prefix. The text is moved into the result after md_bloecke has
// read it, so that order must stay.
Quelldatei quelle(std::string datei, std::string text, std::size_t nummer) {
  BlockErgebnis b = md_bloecke(text, "s" + std::to_string(nummer) + "_", {});
  return {.datei = std::move(datei), .text = std::move(text), .bloecke = std::move(b.bloecke),
          .inhalt = std::move(b.inhalt), .aus_typst = false, .html = {}, .titelei = false};
}

// at and get throw on a bad index or another block type, so a changed block order fails the test
// instead of reading something else.
std::string absatz(const Quelldatei& q, std::size_t i) { return std::get<block::Absatz>(q.bloecke.at(i)).text; }

TEST(Linkziele, HeadingsWebAddressesAndTargetsWithoutPlace) {
  struct Fall {
    const char* link;
    const char* gesetzt;
  };
  // The second file has prefix s3_ but is reached as sec_02, so the page follows the file's place
  // in the list and not its prefix. The bracketed name in "Glossar [glossar]" is enough for
  // #glossar, although the anchor is longer. A known file with an unknown heading does not fall
  // back to the file's start.
  const Fall faelle[] = {
      {"[a](#details)", "[a](#s1_details)"},
      {"[a](#Details)", "[a](#s1_details)"},
      {"[a](#glossar)", "[a](sec_02.xhtml#s3_glossar-glossar)"},
      {"[a](anhang.md#glossar)", "[a](sec_02.xhtml#s3_glossar-glossar)"},
      {"[a](./anhang.md)", "[a](sec_02.xhtml#s3_anhang)"},
      {"[a](anhang.md#einleitung)", "a"},
      {"[a](#nirgends)", "a"},
      {"[a](bild.png \"Titel\")", "a"},
      {"[a](https://example.org/#x)", "[a](https://example.org/#x)"},
      {"[a](mailto:ada@example.org)", "[a](mailto:ada@example.org)"},
      {"`[a](#nirgends)`", "`[a](#nirgends)`"},
      {"Bild ![a](bild.png) im Satz", "Bild ![a](bild.png) im Satz"},
  };
  for (const Fall& f : faelle) {
    // Built anew for each case because resolving rewrites the blocks in place.
    std::vector<Quelldatei> quellen = {quelle("teil-1.md", std::string("## Kapitel\n\n") + f.link + "\n\n### Details\n", 1),
                                       quelle("anhang.md", "# Anhang\n\n## Glossar [glossar]\n", 3)};
    std::vector<std::string> hinweise;
    links_aufloesen(quellen, hinweise);
    EXPECT_EQ(absatz(quellen[0], 1), f.gesetzt) << f.link;
    // A hint is due exactly when the link was reduced to its text "a".
    EXPECT_EQ(hinweise.size(), std::string_view(f.gesetzt) == "a" ? 1u : 0u) << f.link;
  }
}

// Both links sit in one joined paragraph and have the same target, yet each is reported with its
// own source line, 3 and 4.
TEST(Linkziele, TargetWithoutPlaceIsNamedAtItsLine) {
  std::vector<Quelldatei> quellen = {quelle("kapitel.md", "## K\n\nEins [x](a.pdf)\nzwei [x](a.pdf).\n", 1)};
  std::vector<std::string> hinweise;
  links_aufloesen(quellen, hinweise);
  EXPECT_EQ(absatz(quellen[0], 1), "Eins x zwei x.");
  EXPECT_THAT(hinweise, ElementsAre("kapitel.md, Zeile 3: Link auf a.pdf führt zu keiner Überschrift des Buchs, "
                                    "gesetzt wird nur sein Text „x“.",
                                    "kapitel.md, Zeile 4: Link auf a.pdf führt zu keiner Überschrift des Buchs, "
                                    "gesetzt wird nur sein Text „x“."));
}

// The print links a heading by its label, a web address by its string.
TEST(Linkziele, PrintLinksHeadingLabels) {
  EXPECT_EQ(text_typst("[a](sec_02.xhtml#s3_x)"), R"(#lk(label("s3_x"), [#"a"]))");
  EXPECT_EQ(text_typst("[a](#s1_x)"), R"(#lk(label("s1_x"), [#"a"]))");
  EXPECT_EQ(text_typst("[a](https://e.org/#x)"), R"(#lk("https://e.org/#x", [#"a"]))");
  // A fragment in a web address is no heading of the book, so no label may be made of it.
  EXPECT_EQ(linkziel_anker("https://e.org/#x"), std::nullopt);
  EXPECT_EQ(linkziel_anker("sec_02.xhtml#s3_x"), "s3_x");
}

}  // namespace
