// The bubble texts of marked words: which finding covers a place (overlapping, of no width,
// over several lines), its label and suggestions, and unknown words with the real German
// dictionary or none.
#include <gtest/gtest.h>

#include "app/main/markierung_hinweis.hpp"
#include "app/rechtschreibung/laden.hpp"

namespace {

// Builds a finding from start line, start column, end line and end column. The message repeats the
// start, so befund(1, 4, 1, 9) says "Meldung 1.4" and a test can tell from the text which finding
// was picked.
kern::Sprachhinweis befund(std::size_t vz, std::size_t vs, std::size_t bz, std::size_t bs, std::string kategorie = "GRAMMAR",
                           std::vector<std::string> vorschlaege = {}) {
  kern::Sprachhinweis h;
  h.kategorie = std::move(kategorie);
  h.meldung = "Meldung " + std::to_string(vz) + "." + std::to_string(vs);
  h.vorschlaege = std::move(vorschlaege);
  h.von_zeile = vz;
  h.von_spalte = vs;
  h.bis_zeile = bz;
  h.bis_spalte = bs;
  return h;
}

TEST(MarkierungHinweis, WelcherBefundDieStelleDeckt) {
  const auto hinweis = app::markierung_hinweis(
      {befund(1, 4, 1, 9), befund(1, 6, 1, 12), befund(2, 7, 2, 7), befund(3, 10, 5, 4)}, nullptr);
  struct Fall { std::size_t zeile, spalte; std::optional<std::string> meldung; };
  for (const Fall& f : {Fall{1, 3, std::nullopt}, Fall{1, 4, "Meldung 1.4"}, Fall{1, 8, "Meldung 1.4"},
                        Fall{1, 9, "Meldung 1.6"}, Fall{1, 12, std::nullopt},
                        Fall{2, 7, "Meldung 2.7"}, Fall{2, 8, std::nullopt},
                        Fall{3, 9, std::nullopt}, Fall{3, 10, "Meldung 3.10"}, Fall{4, 0, "Meldung 3.10"},
                        Fall{4, 200, "Meldung 3.10"}, Fall{5, 3, "Meldung 3.10"},
                        // The end line ends at the end column, not at the start line's column.
                        Fall{5, 4, std::nullopt}, Fall{5, 10, std::nullopt}}) {
    // With true as the third argument the place is looked up among the findings, so the word can
    // stay empty.
    const auto text = hinweis(f.zeile, "", true, f.spalte);
    if (!f.meldung) {
      EXPECT_FALSE(text) << f.zeile << ":" << f.spalte;
      continue;
    }
    ASSERT_TRUE(text) << f.zeile << ":" << f.spalte;
    EXPECT_EQ(*text, "Grammatik: " + *f.meldung + "\nRechtsklick: korrigieren oder ignorieren.");
  }
}

TEST(MarkierungHinweis, BezeichnungUndHoechstensDreiVorschlaege) {
  // Five suggestions are cut to three, and with none the whole line is dropped. An unlisted
  // category gets the general label, and so does "typos", because the ids are compared with regard
  // to case.
  const auto hinweis = app::markierung_hinweis(
      {befund(0, 0, 0, 5, "TYPOS", {"a", "b", "c", "d", "e"}), befund(1, 0, 1, 5, "MISC", {"x"}), befund(2, 0, 2, 5, "typos")},
      nullptr);
  EXPECT_EQ(hinweis(0, "", true, 0), "Tippfehler: Meldung 0.0\nVorschlag: a · b · c\nRechtsklick: korrigieren oder ignorieren.");
  EXPECT_EQ(hinweis(1, "", true, 0), "Sprachprüfung: Meldung 1.0\nVorschlag: x\nRechtsklick: korrigieren oder ignorieren.");
  EXPECT_EQ(hinweis(2, "", true, 0), "Sprachprüfung: Meldung 2.0\nRechtsklick: korrigieren oder ignorieren.");
  for (const auto& [id, name] : std::vector<std::pair<std::string, std::string>>{
           {"STYLE", "Stil"}, {"REDUNDANCY", "Stil"}, {"COLLOQUIALISMS", "Stil"}, {"CASING", "Groß- und Kleinschreibung"},
           {"TYPOGRAPHY", "Typografie"}, {"PUNCTUATION", "Zeichensetzung"}})
    EXPECT_EQ(app::kategorie_bezeichnung(id), name);
}

TEST(MarkierungHinweis, UnbekanntesWortMitUndOhneWoerterbuch) {
  // Without a dictionary no word can be called unknown, so there is no bubble.
  EXPECT_FALSE(app::markierung_hinweis({}, nullptr)(0, "Hauss", false, 0));
  const auto pruefer = app::woerterbuch_laden("de_DE", "");
  ASSERT_TRUE(pruefer) << pruefer.error();
  const auto hinweis = app::markierung_hinweis({}, *pruefer);
  // The expected suggestion is asked of the same dictionary instead of being written out, so the
  // test doesn't depend on which word it ranks first.
  const auto vorschlag = app::erster_vorschlag(*pruefer, "Hauss");
  ASSERT_TRUE(vorschlag);
  EXPECT_EQ(hinweis(0, "Hauss", false, 0), "Rechtschreibung: „Hauss“ steht nicht im Wörterbuch (de_DE).\nVorschlag: " +
                                              *vorschlag + "\nRechtsklick: korrigieren, merken oder ignorieren.");
  // A word this far from any real one is expected to get no suggestion, and then the suggestion
  // line is missing.
  EXPECT_EQ(hinweis(0, "Qxzqvwqxz", false, 0),
            "Rechtschreibung: „Qxzqvwqxz“ steht nicht im Wörterbuch (de_DE).\nRechtsklick: korrigieren, merken oder ignorieren.");
}

}  // namespace
