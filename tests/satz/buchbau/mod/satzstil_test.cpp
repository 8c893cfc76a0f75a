/*
 * Covers the style settings of a book from the stored JSON file to the values used in print. The
 * fixture writes raw file content into a temporary folder and loads it back, so damaged input
 * takes the same path as a saved style. Further tests check how fields are reached by name, how
 * sizes and colours are read from typed text, and what the presets and editor lists contain. Loops
 * over format_felder tie these parts together: a field on that list must be settable, readable and
 * labelled.
 */
#include "satz/buchbau/mod/satzstil.hpp"

#include <gtest/gtest.h>

#include "gemeinsam/temp_ordner.hpp"
#include "satz/buchbau/mod/voreinstellungen.hpp"

namespace {

using namespace satz;

class SatzstilDatei : public testing::Test {
 protected:
  // Writes the bytes as given, without going through satzstil_speichern, so a test can store
  // content the writer would not produce.
  Satzstil lesen(std::string_view inhalt) {
    testhilfe::datei_schreiben(satzstil_pfad(ordner.pfad()), std::string(inhalt));
    return satzstil_laden(ordner.pfad());
  }
  // Each test gets a new fixture object and with it a folder of its own.
  testhilfe::TempOrdner ordner;
};

TEST_F(SatzstilDatei, MissingOrDamagedGivesEmptyStyle) {
  // Has to run before the first call of lesen, while the folder holds no style file.
  EXPECT_EQ(satzstil_laden(ordner.pfad()), Satzstil{});
  // One bad entry discards the whole style, not just itself: a number, a null, a known key given
  // twice, text after the end, a cut-off file or an invalid byte.
  for (const char* kaputt : {"[]", R"({"formate": {"h1": {"groesse": 12}}})", R"({"formate": {"h1": {"fett": null}}})",
                             R"({"formate": {"h1": {"fett": "ja", "fett": "nein"}}})",
                             R"({"formate": {}, "formate": {}})", R"({"formate": []})", R"({"formate": {"h1": "x"}})",
                             "{} x", "{\"formate\": {", "\xff{}"}) {
    EXPECT_EQ(lesen(kaputt), Satzstil{}) << kaputt;
  }
}

TEST_F(SatzstilDatei, ReadsLenientlyWhereAllowed) {
  EXPECT_EQ(lesen("\xEF\xBB\xBF\xEF\xBB\xBF {\"formate\": {}} \r\n\t"), Satzstil{});
  // Unknown keys may hold any type and even repeat. A repeated element replaces the earlier one
  // instead of merging with it, so fett is gone from h1 and only kursiv is left. Spaces inside a
  // value are kept.
  Satzstil s = lesen(R"({"neu": [1, {"a": 1, "a": 2}], "formate": {"h1": {"fett": "ja", "x": 5, "x": 6},
    "h2": {"groesse": "1"}, "h1": {"kursiv": " ja "}}})");
  ASSERT_EQ(s.formate.size(), 2u);
  EXPECT_EQ(s.formate.at("h1"), (Format{.kursiv = " ja "}));
  EXPECT_EQ(s.formate.at("h2").groesse, "1");
}

TEST_F(SatzstilDatei, WritesExactLayoutAndRoundTrips) {
  ASSERT_TRUE(satzstil_speichern(Satzstil{}, ordner.pfad()));
  EXPECT_EQ(testhilfe::datei_lesen(satzstil_pfad(ordner.pfad())), "{\n  \"formate\": {}\n}");

  Satzstil stil;
  stil_setzen(stil, "zitat", "schrift", "Libertinus \"Serif\"\\\n");
  stil_setzen(stil, "h1", "unbekannt", "x");
  stil_setzen(stil, "code", "fett", "ja");
  stil_setzen(stil, "code", "fett", "");
  // An unknown field still creates the entry for h1, and clearing the only value leaves the entry
  // for code, so three elements exist in memory.
  EXPECT_EQ(stil.formate.size(), 3u);
  ASSERT_TRUE(satzstil_speichern(stil, ordner.pfad()));
  std::string text = testhilfe::datei_lesen(satzstil_pfad(ordner.pfad()));
  EXPECT_TRUE(text.starts_with("{\n  \"formate\": {\n    \"zitat\": {\n      \"schrift\": \"Libertinus \\\"")) << text;
  // Once an element is written, its unset fields are written too, as empty strings.
  EXPECT_NE(text.find("\\\"Serif\\\"\\\\\\n\",\n      \"groesse\": \"\",\n"), std::string::npos);
  EXPECT_TRUE(text.ends_with("      \"breite\": \"\"\n    }\n  }\n}"));
  Satzstil zurueck = satzstil_laden(ordner.pfad());
  // Elements without a single value are left out of the file, so only zitat returns.
  EXPECT_EQ(zurueck.formate.size(), 1u);
  EXPECT_EQ(stil_format(zurueck, "zitat"), stil_format(stil, "zitat"));
}

TEST_F(SatzstilDatei, WriteFailureReported) {
  // A plain file takes the name needed for the folder, which makes the save fail.
  testhilfe::datei_schreiben(ordner.pfad() / ".zandorel", "keine Mappe");
  auto ergebnis = satzstil_speichern(Satzstil{}, ordner.pfad());
  ASSERT_FALSE(ergebnis);
  EXPECT_FALSE(ergebnis.error().empty());
}

TEST(Format, FieldsByName) {
  Format f;
  format_setzen(f, "kopf_farbe", "#fff");
  // Names are case-sensitive and unknown ones are ignored, so this must not overwrite the colour
  // set before.
  format_setzen(f, "Kopf_farbe", "#000");
  EXPECT_EQ(format_wert(f, "kopf_farbe"), "#fff");
  EXPECT_EQ(format_wert(f, "gibtsnicht"), "");
  EXPECT_EQ(stil_format(Satzstil{}, "h1"), Format{});
  for (std::string_view feld : format_felder) {
    Format g;
    format_setzen(g, feld, "w");
    EXPECT_EQ(format_wert(g, feld), "w");
    // The inequality shows that the field also takes part in the comparison of formats.
    EXPECT_NE(g, Format{});
  }
}

// Comma and point both mark decimals, so "1.000,5" is refused rather than guessed at. The unit may
// be missing or repeated but must be lower case. Values stay below 500: 499.9 passes and 500 does
// not.
TEST(ZahlLesen, Forms) {
  using O = std::optional<float>;
  EXPECT_EQ(zahl_lesen("10,5 pt"), O{10.5f});
  EXPECT_EQ(zahl_lesen(" 12pt "), O{12.0f});
  EXPECT_EQ(zahl_lesen("12ptpt"), O{12.0f});
  EXPECT_EQ(zahl_lesen("1e2"), O{100.0f});
  EXPECT_EQ(zahl_lesen("499.9"), O{499.9f});
  for (const char* nein : {"pt", "500", "-1", "12px", "1.000,5", "", "nan", "inf", "+-1", "12PT"}) {
    EXPECT_EQ(zahl_lesen(nein), std::nullopt) << nein;
  }
}

TEST(Farben, ParseAndTypst) {
  // Short form doubles each digit: A becomes AA, which is 170.
  EXPECT_EQ(farbe_parsen("#ABC"), (Farbe{170, 187, 204}));
  EXPECT_EQ(farbe_parsen("  1a1a1a "), (Farbe{26, 26, 26}));
  EXPECT_EQ(farbe_parsen("##1a1a1a"), (Farbe{26, 26, 26}));
  // "ä1" is three bytes long in UTF-8, the length of a short colour, so the digits must be checked
  // as well as the length.
  for (const char* nein : {"#1a1a1a80", "#12345", "#ggg", "#-12345", "#ä1"}) EXPECT_EQ(farbe_parsen(nein), std::nullopt) << nein;
  EXPECT_EQ(farbe_lesen("#ABC", true), std::optional<std::string>("rgb(\"#aabbcc\")"));
  EXPECT_EQ(farbe_lesen("blau", true), std::nullopt);
  // The greys fit the weights 0.299, 0.587 and 0.114 with rounding: pure green gives 0.587 × 255 =
  // 149.685, hence 150 and not 149.
  for (auto [farbe, grau] : std::vector<std::pair<const char*, int>>{
           {"#1a1a1a", 26}, {"#ff0000", 76}, {"#00ff00", 150}, {"#0000ff", 29}, {"#ffffff", 255}, {"#0f766e", 86}}) {
    EXPECT_EQ(farbe_lesen(farbe, false), "luma(" + std::to_string(grau) + ")") << farbe;
  }
}

TEST(Voreinstellungen, ThreePresets) {
  auto v = voreinstellungen();
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[0].name, "Tessamund – Technikbuch");
  EXPECT_EQ(v[0].stil, Satzstil{});
  EXPECT_EQ(v[1].name, "Klassisch – Buchdruck");
  EXPECT_EQ(v[2].name, "Modern – Technikbuch");
  // Counts the filled fields over all elements, so a value added to or lost from a preset shows up
  // as a changed total.
  auto werte = [](const Satzstil& s) {
    std::size_t n = 0;
    for (const auto& [element, f] : s.formate) {
      EXPECT_FALSE(element.empty());
      for (auto feld : format_felder) n += !format_wert(f, feld).empty();
    }
    return n;
  };
  EXPECT_EQ(werte(v[1].stil), 60u);
  EXPECT_EQ(werte(v[2].stil), 57u);
  EXPECT_EQ(stil_format(v[1].stil, "kaesten").rand_staerke, "2.2");
  EXPECT_EQ(stil_format(v[2].stil, "h4").kursiv, "nein");
  EXPECT_EQ(stil_format(v[2].stil, "text"), Format{});

  // The preset already has 20 here, so setting it again changes nothing; equality goes by the
  // values and not by whether something was set.
  Satzstil stil = v[1].stil;
  stil_setzen(stil, "h2", "groesse", "20");
  EXPECT_EQ(stil, v[1].stil);
  stil_setzen(stil, "h2", "groesse", "21");
  EXPECT_NE(stil, v[1].stil);
}

TEST(StilEditor, FieldsAndLabels) {
  using V = std::vector<std::string_view>;
  EXPECT_EQ(stil_felder("info"), (V{"fuellung", "rand"}));
  // Element names are case-sensitive too: H1 gets the same short list as info, not that of h1.
  EXPECT_EQ(stil_felder("H1"), (V{"fuellung", "rand"}));
  EXPECT_EQ(stil_felder("h1"), (V{"schrift", "groesse", "textfarbe", "fett", "kursiv", "rand", "rand_staerke"}));
  EXPECT_EQ(stil_felder("codeblock").size(), 11u);
  EXPECT_EQ(feld_beschriftung("breite"), std::make_pair(std::string_view("Größte Breite in %"),
                                                       std::string_view("der Satzbreite, z. B. 92")));
  EXPECT_EQ(feld_beschriftung("x"), std::make_pair(std::string_view("?"), std::string_view("")));
  // "?" is the label for unknown names, so a new field without a label of its own fails here.
  for (auto feld : format_felder) EXPECT_NE(feld_beschriftung(feld).first, "?") << feld;
}

}  // namespace
