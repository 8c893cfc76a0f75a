#include "app/rechtschreibung/woerter.hpp"

#include <gtest/gtest.h>

#include <hunspell.hxx>

#include <chrono>

#include "app/rechtschreibung/laden.hpp"
#include "gemeinsam/temp_ordner.hpp"

namespace {

std::vector<std::string> woerter(std::string_view text) {
  std::vector<std::string> liste;
  for (auto [von, bis] : app::pruefbare_woerter(text)) liste.emplace_back(text.substr(von, bis - von));
  return liste;
}

using Liste = std::vector<std::string>;

TEST(PruefbareWoerter, NurWoerterDesFliesstexts) {
  struct Fall {
    std::string text;
    Liste erwartet;
  };
  std::vector<Fall> faelle = {
      {"", {}},
      {"Der `Vec` wächst", {"Der", "wächst"}},
      {"Der `Vec wächst weiter", {"Der"}},
      {"[Kapitel zwei](kapitel-2.md) folgt", {"folgt"}},
      {"siehe @kap:einleitung", {"siehe"}},
      {"Eine <br/> und <!-- Notiz --> hier", {"Eine", "und", "hier"}},
      {"a < b und c > d", {"und"}},
      {"bild.png foo::bar foo_bar 2fach utf8 $pfad #tag ApiClient", {}},
      {"README und HTTP", {"und"}},
      {"Open-Source-Projekt", {"Open-Source-Projekt"}},
      {"Hallo- ’Hallo’ Peter’s", {"Hallo", "Hallo", "Peter’s"}},
      {"z. B. so", {"so"}},
      {"unter https://example.org/pfad weiter", {"unter", "weiter"}},
      {"Größe, Maße; ÄRGER élan", {"Größe", "Maße", "élan"}},
      {"Ende. Neuer Satz", {"Ende", "Neuer", "Satz"}},
      {"datei.Endung ist. x", {"ist"}},
      {"Wert(x) und a/b", {"und"}},
      {"::: hinweis", {}},
      {"  ::: tipp Ein Titel", {"Ein", "Titel"}},
      {":::warnung", {}},
      {":::", {}},
      {"Text ::: tipp", {"Text", "tipp"}},
  };
  for (const Fall& f : faelle) EXPECT_EQ(woerter(f.text), f.erwartet) << f.text;
}

// One long line of references or tags (pasted or generated) is read in one pass: four copies of
// each read within the time limit.
TEST(PruefbareWoerter, LangeZeileInEinemDurchgang) {
  for (const char* name : {"/fuzz/markierer-1.bin", "/fuzz/markierer-2.bin"}) {
    const std::string einmal = testhilfe::datei_lesen(std::string(ZANDOREL_TESTDATEN) + name);
    const std::string zeile = einmal + einmal + einmal + einmal + " und weiter";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(woerter(zeile), (Liste{"und", "weiter"})) << name;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500)) << name;
  }
}

TEST(PruefbareWoerter, BereicheLiegenAufZeichengrenzen) {
  std::string text = "Äpfel und Öl";
  auto bereiche = app::pruefbare_woerter(text);
  ASSERT_EQ(bereiche.size(), 3u);
  EXPECT_EQ(bereiche[0], (app::Wortbereich{0, 6}));
  EXPECT_EQ(bereiche[2], (app::Wortbereich{11, 14}));
}

TEST(KapitelPruefen, UnbekannteWoerterEinmalUndSortiert) {
  auto geladen = app::woerterbuch_laden("de-DE", "");
  ASSERT_TRUE(geladen) << geladen.error();
  app::Woertermenge eigene = {"Kompilatix"};
  std::string kapitel =
      "## Xyzzy im Haus\n\nDas xyzzy Haus, Xyzzy! Kompilatix und Ärgrn.\n\n```rust\nlet Qwrtz = Xyzzyq;\n```\n"
      "Noch ein Xyzzy.";
  EXPECT_EQ(app::kapitel_pruefen(*geladen, kapitel, eigene), (Liste{"Xyzzy", "xyzzy", "Ärgrn"}));
  EXPECT_TRUE(app::kapitel_pruefen(*geladen, "```\nXyzzy Qwrtz\n```\n", eigene).empty());
}

// Against the German dictionary as Debian ships it: a box's kind is never listed, and every other
// word reaches the dictionary whole, as the chapter has it, whatever stands around it. So a word
// is listed exactly when the dictionary itself rejects it ("Skripte" is one: the dictionary
// knows "Skripten" and "Skripts").
TEST(KapitelPruefen, WoerterbuchUrteiltUeberGanzeWoerter) {
  auto geladen = app::woerterbuch_laden("de-DE", "");
  ASSERT_TRUE(geladen) << geladen.error();
  const app::Woertermenge keine;
  EXPECT_EQ(app::kapitel_pruefen(*geladen, "::: hinweis\nText.\n:::\n\n::: tipp Ein Tipp\nMehr.\n:::\n", keine), Liste{});
  for (const std::string wort : {"Skripte", "Skripten", "Skripts", "Hinweis", "Tipp", "Dateien", "Überblick"}) {
    const bool bekannt = (*geladen)->woerterbuch->spell(wort);
    const std::string kapitel = "::: hinweis " + wort + "\nDie " + wort + ", „" + wort + "“ (" + wort + ") und ’" + wort +
                                "’.\n" + wort + "\n:::\n";
    EXPECT_EQ(app::kapitel_pruefen(*geladen, kapitel, keine), bekannt ? Liste{} : Liste{wort}) << wort;
  }
}

}  // namespace

