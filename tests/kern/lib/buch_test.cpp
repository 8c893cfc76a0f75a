/*
 * Covers the book model: finding chapters by id, estimating pages, reading and forming ids, and
 * the built-in demo book. The look-up tests build small books with buch_mit, while the demo tests
 * take the finished one and check that its parts, references and sizes fit together. Look-ups
 * return pointers into the book passed in, so the book has to outlive them.
 */
#include "kern/lib/buch.hpp"
#include "kern/lib/demo.hpp"
#include "kern/markdown/kapitel.hpp"

#include <gtest/gtest.h>

using namespace kern;

namespace {

// Makes one part per inner list, with ids counted from "teil-1", and one chapter per pair of id
// and text. The id doubles as the second argument of kapitel_neu; duplicate ids are let through on
// purpose, as the look-up test needs them.
Buch buch_mit(std::vector<std::vector<std::pair<std::string, std::string>>> teile) {
  Buch buch;
  for (std::size_t t = 0; t < teile.size(); ++t) {
    Teil teil;
    teil.id = "teil-" + std::to_string(t + 1);
    for (auto& [id, text] : teile[t]) teil.kapitel.push_back(kapitel_neu(id, id, "teil.md", text));
    buch.teile.push_back(std::move(teil));
  }
  return buch;
}

}  // namespace

TEST(Buch, KapitelFindenNimmtDenErstenInBuchreihenfolge) {
  // Both ids stand twice, once in each part, in opposite order. The first hit in book order wins,
  // so both results come from part one.
  Buch buch = buch_mit({{{"kap-03", "erstes"}, {"a", "zweites"}}, {{"a", "drittes"}, {"kap-03", "viertes"}}});
  ASSERT_NE(kapitel_finden(buch, "kap-03"), nullptr);
  EXPECT_EQ(kapitel_finden(buch, "kap-03")->text, "erstes");
  EXPECT_EQ(kapitel_finden(buch, "a")->text, "zweites");
  EXPECT_EQ(kapitel_finden(buch, "kap-3"), nullptr);
  // The pointer leads to the chapter inside the book, not to a copy, so the change shows in buch.
  kapitel_finden(buch, "a")->text = "geändert";
  EXPECT_EQ(buch.teile[0].kapitel[1].text, "geändert");
}

TEST(Buch, SeitenSchaetzen) {
  EXPECT_EQ(seiten_schaetzen(0), 0u);
  EXPECT_EQ(seiten_schaetzen(1), 1u);
  EXPECT_EQ(seiten_schaetzen(280), 1u);
  // 280 words make a page and a started page counts in full: 281 words give 2, and 0 words give 0.
  EXPECT_EQ(seiten_schaetzen(281), 2u);
  EXPECT_EQ(seiten_schaetzen(2800), 10u);
}

TEST(Buch, KennungLesen) {
  EXPECT_EQ(kennung_lesen("kap-02)."), "kap-02");
  EXPECT_EQ(kennung_lesen("über_uns x"), "über_uns");
  // Reading starts at the first byte and skips nothing, so a leading blank yields an empty id.
  EXPECT_EQ(kennung_lesen(" kap"), "");
  // Letters and digits beyond ASCII belong to an id; the comma ends it.
  EXPECT_EQ(kennung_lesen("κεφ-٣,"), "κεφ-٣");
}

TEST(Buch, KennungAusNummer) {
  // Two digits are a minimum width, not a limit.
  EXPECT_EQ(kapitel_kennung_nummer(9), "kap-09");
  EXPECT_EQ(kapitel_kennung_nummer(100), "kap-100");
}

TEST(DemoBuch, AufbauUndVerweise) {
  const Buch buch = demo_buch();
  EXPECT_FALSE(buch.ordner);
  ASSERT_EQ(buch.teile.size(), 2u);
  EXPECT_EQ(buch.teile[0].datei, "teil-1.md");
  EXPECT_EQ(buch.teile[1].titel, "Teil 2: Das Kernholz verstehen");
  EXPECT_TRUE(buch.teile[0].vorspann.empty());
  const Kapitel* drittes = kapitel_finden(buch, "kap-03");
  ASSERT_NE(drittes, nullptr);
  // Compares addresses: no chapter of part one may carry the same id, or the look-up would stop
  // there.
  EXPECT_EQ(drittes, &buch.teile[1].kapitel[0]);
  EXPECT_EQ(drittes->datei, "teil-2/kapitel-3.md");
  EXPECT_EQ(kapitel_verweise(*kapitel_finden(buch, "kap-01")), std::vector<std::string>{"kap-02"});
  EXPECT_EQ(kapitel_verweise(*kapitel_finden(buch, "kap-02")), std::vector<std::string>{"kap-03"});
  for (const auto& teil : buch.teile)
    for (const auto& kapitel : teil.kapitel) {
      EXPECT_TRUE(kapitel.text.starts_with("# " + kapitel.titel + "\n")) << kapitel.id;
      EXPECT_GE(kapitel.text.size(), 300u);
      EXPECT_LE(kapitel.text.size(), 1300u);
      EXPECT_NE(kapitel.text.find("### Ran an die Tastatur"), std::string::npos);
      EXPECT_NE(kapitel.text.find("```rust\n"), std::string::npos);
      // A reference whose target is absent from the book would fail here.
      for (const auto& ziel : kapitel_verweise(kapitel)) EXPECT_NE(kapitel_finden(buch, ziel), nullptr) << ziel;
    }
  std::uint64_t woerter_im_buch = 0;
  for (const auto& teil : buch.teile)
    for (const auto& kapitel : teil.kapitel) woerter_im_buch += kapitel_woerter(kapitel);
  const auto seiten = seiten_schaetzen(woerter_im_buch);
  EXPECT_GT(seiten, 0u);
  // At 280 words a page, this allows at most 1120 words.
  EXPECT_LT(seiten, 5u);
  const auto& meta = buch.metadaten;
  EXPECT_EQ(meta.band_bezeichnung, "Band 1");
  EXPECT_EQ(meta.jahr, "2026");
  EXPECT_FALSE(meta.titel.empty() || meta.untertitel.empty() || meta.autor.empty() || !meta.isbn_print);
}

TEST(DemoBuch, JederAufrufGibtEinFrischesBuch) {
  Buch erstes = demo_buch();
  erstes.teile[0].kapitel[0].text = "bearbeitet";
  // Changes both a text and the number of parts, so a book shared between calls would show up in
  // the comparisons below.
  erstes.teile.pop_back();
  EXPECT_EQ(demo_buch(), demo_buch());
  EXPECT_NE(demo_buch(), erstes);
  EXPECT_EQ(demo_buch().teile[0].kapitel[0].wortziel, 2000u);
  EXPECT_EQ(demo_buch().teile[0].kapitel[0].status, KapitelStatus::InArbeit);
}
