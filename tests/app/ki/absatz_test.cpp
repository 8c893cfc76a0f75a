/*
 * Checks the text positions used around a cursor or selection: the sentences a range touches, the
 * conversion between byte offset and line and column, and whether a range is valid. All positions
 * are byte offsets into UTF-8 text, and a range excludes its end. The sentence cases come from a
 * table that names the start by a piece of text instead of a number.
 */
#include "app/ki/absatz.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Fall {
  // Becomes part of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  std::string text;
  std::string von_vor;  // the range starts before the first occurrence of this text …
  std::size_t von_dazu;  // … plus this many bytes
  std::size_t laenge;    // and is this long
  std::string erwartet;
};

class AbsatzBereich : public ::testing::TestWithParam<Fall> {};

TEST_P(AbsatzBereich, FindetDieSaetze) {
  const auto& f = GetParam();
  // von_vor has to occur in the text, otherwise the start is computed from npos.
  const std::size_t von = f.text.find(f.von_vor) + f.von_dazu;
  const auto b = app::absatz_bereich(f.text, von, von + f.laenge);
  EXPECT_EQ(f.text.substr(b.von, b.bis - b.von), f.erwartet);
}

// In "zwei_saetze" the range runs from byte 9 to 15 and ends inside "Zwei", so both sentences are
// returned. A cursor directly after a full stop belongs to no sentence and gives an empty range. A
// number with a full stop is taken as an ordinal, so "2019. Dann" is not split.
INSTANTIATE_TEST_SUITE_P(
    Faelle, AbsatzBereich,
    ::testing::Values(
        Fall{"abkuerzung", "Das ist z. B. gut. Dann kam Dr. Meier.", "Dann", 2, 0, "Dann kam Dr. Meier."},
        Fall{"abkuerzung_vorne", "Das ist z. B. gut. Dann kam Dr. Meier.", "ist", 0, 0, "Das ist z. B. gut."},
        Fall{"ordnungszahl", "Er kam am 12. Mai. Danach ging er.", "kam", 0, 0, "Er kam am 12. Mai."},
        Fall{"anfuehrung", "Wirklich?\u201c Ja.", "Ja", 0, 0, "Ja."},
        Fall{"anfuehrung_davor", "Wirklich?\u201c Ja.", "Wirk", 1, 0, "Wirklich?\u201c"},
        Fall{"nach_leerzeichen", "Eins ist da. Zwei auch.", "Zwei", 0, 0, "Zwei auch."},
        Fall{"direkt_nach_punkt", "Eins ist da. Zwei auch.", " Zwei", 0, 0, ""},
        Fall{"zwei_saetze", "Eins ist da. Zwei auch. Drei.", "da", 0, 6, "Eins ist da. Zwei auch."},
        Fall{"absatzgrenze", "Erster Satz hier\n\nZweiter Absatz.", "Satz", 0, 0, "Erster Satz hier"},
        Fall{"zweiter_absatz", "Erster Satz.\n\nZweiter Absatz. Noch was.", "Absatz", 0, 0, "Zweiter Absatz."},
        Fall{"ausrufezeichen", "Halt! Weiter.", "Weiter", 0, 0, "Weiter."},
        Fall{"jahreszahl", "Es war 2019. Dann nicht.", "Dann", 0, 0, "Es war 2019. Dann nicht."},
        Fall{"schliessende_klammer", "(Ganz so.) Anders.", "Anders", 0, 0, "Anders."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZeileSpalte, HinUndZurueck) {
  // é takes bytes 5 and 6, and the text is 10 bytes long.
  const std::string text = "ab\ncdé\n\nf";
  EXPECT_EQ(app::zeile_spalte(text, 0), (std::pair<std::size_t, std::size_t>{0, 0}));
  EXPECT_EQ(app::zeile_spalte(text, 2), (std::pair<std::size_t, std::size_t>{0, 2}));
  EXPECT_EQ(app::zeile_spalte(text, 5), (std::pair<std::size_t, std::size_t>{1, 2}));
  EXPECT_EQ(app::zeile_spalte(text, text.size()), (std::pair<std::size_t, std::size_t>{3, 1}));
  // Offset 6 lies inside é and must come back as well, so columns count bytes, not characters.
  for (std::size_t p = 0; p <= text.size(); ++p) {
    const auto [z, s] = app::zeile_spalte(text, p);
    EXPECT_EQ(app::zeile_spalte_zu_byte(text, z, s), p);
  }
  // A column past the end stops before the line break, a line past the end at the end of the text.
  EXPECT_EQ(app::zeile_spalte_zu_byte(text, 0, 99), 2u);
  EXPECT_EQ(app::zeile_spalte_zu_byte(text, 9, 0), text.size());
}

TEST(GueltigerBereich, GrenzenUndZeichen) {
  const std::string text = "aé";
  EXPECT_TRUE(app::gueltiger_bereich(text, 0, 3));
  // Offset 2 would cut é in half.
  EXPECT_FALSE(app::gueltiger_bereich(text, 0, 2));
  EXPECT_FALSE(app::gueltiger_bereich(text, 2, 1));
  EXPECT_FALSE(app::gueltiger_bereich(text, 0, 4));
}

}  // namespace
