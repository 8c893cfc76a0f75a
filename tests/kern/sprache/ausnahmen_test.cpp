/*
 * Round-trips exception lists (rule names and words) through a JSON file in a temporary book
 * folder, then applies them to hints. Saving must create the folder and write exact bytes. Loading
 * reports no errors: anything it rejects becomes an empty list pair, and the file stays as it was.
 * Filtering is pure and keeps the order of the remaining hints.
 */
#include "kern/sprache/ausnahmen.hpp"

#include <gtest/gtest.h>

#include "gemeinsam/temp_ordner.hpp"

namespace {

using testhilfe::datei_lesen;
using testhilfe::datei_schreiben;

TEST(Ausnahmen, OhneDateiKeineUndSpeichernLegtDenOrdnerAn) {
  testhilfe::TempOrdner buch;
  EXPECT_EQ(kern::ausnahmen_laden(buch.pfad()), kern::Ausnahmen{});
  kern::Ausnahmen ausnahmen{{"DE_CASE", "KOMMA"}, {"Kompilat", "Grüße \"x\""}};
  ASSERT_TRUE(kern::ausnahmen_speichern(ausnahmen, buch.pfad()));
  EXPECT_EQ(datei_lesen(buch / ".zandorel/sprache.json"),
            "{\n  \"regeln\": [\n    \"DE_CASE\",\n    \"KOMMA\"\n  ],\n  \"woerter\": [\n    \"Kompilat\",\n"
            "    \"Grüße \\\"x\\\"\"\n  ]\n}");
  EXPECT_EQ(kern::ausnahmen_laden(buch.pfad()), ausnahmen);

  ASSERT_TRUE(kern::ausnahmen_speichern({}, buch.pfad()));
  EXPECT_EQ(datei_lesen(buch / ".zandorel/sprache.json"), "{\n  \"regeln\": [],\n  \"woerter\": []\n}");
}

TEST(Ausnahmen, NachsichtigesLesen) {
  struct Fall {
    std::string inhalt;
    kern::Ausnahmen erwartet;
  };
  // A bare array is read by position, rules first and words second, so both entries must be
  // present: [["A"]] yields nothing. One bad element, a repeated key or trailing text discards the
  // whole file, not just that part.
  std::vector<Fall> faelle = {
      {R"({"woerter": ["Blogpost"]})", {{}, {"Blogpost"}}},
      {R"({"regeln": ["A"], "anderes": 5, "woerter": []})", {{"A"}, {}}},
      {R"([["A"], ["b", "c"]])", {{"A"}, {"b", "c"}}},
      {R"({"regeln": ["A"],})", {}},
      {R"({"regeln": null})", {}},
      {R"({"regeln": [1]})", {}},
      {R"({"regeln": ["A"]} {})", {}},
      {R"({"regeln": ["A"], "regeln": ["B"]})", {}},
      {"{\"regeln\": [\"\xff\"]}", {}},
      {R"([["A"]])", {}},
      {"{\"regeln\": [\"A\"]}\n\t ", {{"A"}, {}}},
  };
  for (const Fall& f : faelle) {
    testhilfe::TempOrdner buch;
    datei_schreiben(buch / ".zandorel/sprache.json", f.inhalt);
    EXPECT_EQ(kern::ausnahmen_laden(buch.pfad()), f.erwartet) << f.inhalt;
    EXPECT_EQ(datei_lesen(buch / ".zandorel/sprache.json"), f.inhalt);
  }
}

TEST(Ausnahmen, SpeichernMeldetFehler) {
  testhilfe::TempOrdner buch;
  // A regular file occupies the folder's name, so the folder cannot be created.
  datei_schreiben(buch / ".zandorel", "keine Ordner");
  EXPECT_FALSE(kern::ausnahmen_speichern({{"A"}, {}}, buch.pfad()));
}

kern::Sprachhinweis hinweis(std::string regel, std::string kategorie, std::string stelle) {
  kern::Sprachhinweis h;
  h.regel = std::move(regel);
  h.kategorie = std::move(kategorie);
  h.stelle = std::move(stelle);
  return h;
}

TEST(Ausnahmen, AnwendenFiltertRegelnUndEigeneTippfehler) {
  std::vector<kern::Sprachhinweis> hinweise = {
      hinweis("AUS", "GRAMMAR", "egal"),        hinweis("SPELLER", "TYPOS", "Kompilat"),
      hinweis("SPELLER", "TYPOS", "kompilat"),  hinweis("STIL", "STYLE", "Kompilat"),
      hinweis("aus", "GRAMMAR", "egal"),
  };
  EXPECT_EQ(kern::ausnahmen_anwenden({}, hinweise), hinweise);
  // Matching is case-sensitive, so "kompilat" and rule "aus" survive. The word list touches only
  // TYPOS hints, which is why the STYLE hint on "Kompilat" stays.
  auto rest = kern::ausnahmen_anwenden({{"AUS"}, {"Kompilat"}}, hinweise);
  EXPECT_EQ(rest, (std::vector<kern::Sprachhinweis>{hinweise[2], hinweise[3], hinweise[4]}));
}

}  // namespace
