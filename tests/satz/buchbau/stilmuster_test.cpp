// The style sample through the real Typst engine: it typesets on one page in colour and in grey,
// grey pages carry no colour, and a style edit shows on the page.
#include <gtest/gtest.h>

#include "satz/buchbau/hervorhebung/thema.hpp"
#include "satz/buchbau/pdf/stilmuster.hpp"

namespace {

using namespace satz;

// If typesetting fails or gives no picture, the test is marked as failed and an empty Seitenbild
// is returned. Callers that judge colours check the width first.
Seitenbild erste_seite(const Satzstil& stil, bool farbig) {
  auto [quelle, dateien] = stilmuster_setzen(stil, farbig);
  auto gesetzt = pandoc_typst_setzen(std::move(quelle), std::nullopt, std::move(dateien), 1, 1.3f);
  EXPECT_TRUE(gesetzt) << (gesetzt ? "" : gesetzt.error());
  if (!gesetzt || gesetzt->bilder.empty()) return {};
  EXPECT_EQ(gesetzt->bilder.size(), 1u);
  return gesetzt->bilder.front();
}

// Goes through the pixels in steps of four bytes and compares the first three without tolerance:
// 10, 10, 11 already counts as colour. The fourth byte is ignored. An empty picture yields false.
bool hat_farbe(const Seitenbild& bild) {
  for (std::size_t i = 0; i + 3 < bild.pixel.size(); i += 4) {
    if (bild.pixel[i] != bild.pixel[i + 1] || bild.pixel[i + 1] != bild.pixel[i + 2]) return true;
  }
  return false;
}

TEST(Stilmuster, SampleChapterAndHeadingRule) {
  EXPECT_EQ(stilmuster_kapitel.size(), 484u);
  EXPECT_TRUE(stilmuster_kapitel.ends_with(":::\n"));
  const auto [quelle, dateien] = stilmuster_setzen({}, true);
  const std::string regel =
      "\n#show heading.where(level: 2): it => block(sticky: true, width: 100%, below: 12.45pt, h2text(it.body))\n";
  // Checks the expected text itself, so an accidental edit of the long literal shows up separately
  // from a change in the generated source.
  EXPECT_EQ(regel.size(), 104u);
  EXPECT_NE(quelle.find(regel), std::string::npos);
  EXPECT_NE(quelle.find("Hallo Tessamund"), std::string::npos);
  ASSERT_EQ(dateien.size(), 1u);
  const std::string farbthema = hervorhebung_thema(true);
  // The highlighting theme travels as an attached file; its bytes must match the colour or grey
  // theme chosen by the flag.
  EXPECT_EQ(dateien.at("tessamund.tmTheme"), Bytes(farbthema.begin(), farbthema.end()));
  const auto grau = stilmuster_setzen({}, false);
  const std::string grauthema = hervorhebung_thema(false);
  EXPECT_EQ(grau.second.at("tessamund.tmTheme"), Bytes(grauthema.begin(), grauthema.end()));
}

TEST(Stilmuster, ColourAndGreyPages) {
  const Seitenbild farbig = erste_seite({}, true);
  const Seitenbild grau = erste_seite({}, false);
  ASSERT_GT(farbig.breite, 0u);
  EXPECT_TRUE(hat_farbe(farbig));
  ASSERT_GT(grau.breite, 0u);
  EXPECT_FALSE(hat_farbe(grau));
}

TEST(Stilmuster, HeadingSizeChangesThePage) {
  Satzstil gross;
  stil_setzen(gross, "h2", "groesse", "40");
  // Both pages are set in colour, so the heading size is the one setting that differs. Two empty
  // pictures would be equal and fail the test as well.
  EXPECT_NE(erste_seite({}, true).pixel, erste_seite(gross, true).pixel);
}

}  // namespace
