/*
 * Checks how a word is judged and how corrections are suggested, with the installed German
 * dictionary behind both. Built-in terms and the user's own words are accepted without leaving an
 * entry in the verdict cache, while dictionary verdicts are stored there by spelling. Each test
 * loads its own checker, so the caches start empty and their sizes show which path answered.
 * Direct access to a cache takes its lock first.
 */
#include "app/rechtschreibung/pruefer.hpp"

#include <gtest/gtest.h>

#include "app/rechtschreibung/laden.hpp"

namespace {

class PrueferTest : public ::testing::Test {
 protected:
  // A failed load ends the set-up with a fatal failure, and GoogleTest then skips the test body,
  // so no test runs with a null checker.
  void SetUp() override {
    auto geladen = app::woerterbuch_laden("de-DE", "");
    ASSERT_TRUE(geladen) << geladen.error();
    pruefer = *geladen;
  }
  bool pruefen(std::string_view wort) { return app::wort_pruefen(pruefer, wort, eigene); }
  // Takes the lock itself, so a test must not call it while holding pruef_sperre.
  std::size_t im_cache() {
    std::lock_guard sperre(pruefer->pruef_sperre);
    return pruefer->pruef_cache.size();
  }
  std::shared_ptr<app::Rechtschreibpruefer> pruefer;
  app::Woertermenge eigene;
};

TEST_F(PrueferTest, FachwoerterUndEigeneWoerterOhneWoerterbuch) {
  // The Kelvin sign lower-cases to an ASCII "k".
  for (std::string_view wort : {"Rust", "RUST", "rust", "Typst", "WIDGETS", "\xE2\x84\xAAINDLE"}) {
    EXPECT_TRUE(pruefen(wort)) << wort;
  }
  EXPECT_EQ(im_cache(), 0u);

  eigene = {"Blogpost", "kompilatix"};
  EXPECT_TRUE(pruefen("Blogpost"));
  EXPECT_TRUE(pruefen("kompilatix"));
  EXPECT_TRUE(pruefen("Kompilatix"));
  EXPECT_TRUE(pruefen("KOMPILATIX"));
  EXPECT_EQ(im_cache(), 0u);
  // A word matches an own entry as written or after lower-casing. "KOMPILATIX" becomes
  // "kompilatix" and matches, but "BLOGPOST" becomes "blogpost", which the capitalised entry
  // "Blogpost" does not cover.
  EXPECT_FALSE(pruefen("blogpost"));
  EXPECT_FALSE(pruefen("BLOGPOST"));
}

TEST_F(PrueferTest, WoerterbuchUrteilWirdJeSchreibungGemerkt) {
  EXPECT_TRUE(pruefen("Haus"));
  EXPECT_TRUE(pruefen("wächst"));
  EXPECT_FALSE(pruefen("Xyzzy"));
  EXPECT_EQ(im_cache(), 3u);
  EXPECT_FALSE(pruefen("Xyzzy"));
  EXPECT_EQ(im_cache(), 3u);
  EXPECT_FALSE(pruefen("xyzzy"));
  EXPECT_EQ(im_cache(), 4u);
  std::lock_guard sperre(pruefer->pruef_sperre);
  EXPECT_EQ(pruefer->pruef_cache.at("Haus"), true);
  EXPECT_EQ(pruefer->pruef_cache.at("Xyzzy"), false);
}

TEST_F(PrueferTest, BindestrichRegel) {
  EXPECT_TRUE(pruefen("E-Mail-Adresse"));
  eigene = {"Qwertzo", "Asdfgo"};
  EXPECT_TRUE(pruefen("Qwertzo-Asdfgo"));
  EXPECT_TRUE(pruefen("E-Qwertzo"));
  // Single letters and empty parts between hyphens do not make a word wrong.
  for (std::string_view wort : {"a-b", "-", "x--y"}) EXPECT_TRUE(pruefen(wort)) << wort;
  EXPECT_FALSE(pruefen("Haus-Xyzzy"));
  EXPECT_FALSE(pruefen("Haus-Xyzzy"));
  std::lock_guard sperre(pruefer->pruef_sperre);
  EXPECT_EQ(pruefer->pruef_cache.at("Haus-Xyzzy"), false);
  EXPECT_EQ(pruefer->pruef_cache.count("Qwertzo"), 0u);
}

TEST_F(PrueferTest, PruefCacheWirdUeberDerGrenzeGeleert) {
  {
    std::lock_guard sperre(pruefer->pruef_sperre);
    for (int i = 0; i < 200'001; ++i) pruefer->pruef_cache.emplace("w" + std::to_string(i), true);
  }
  // A hit leaves even an overfull cache alone. The new word "Baum" empties it before its own
  // verdict is stored, which leaves one entry.
  EXPECT_TRUE(pruefen("w5"));
  EXPECT_EQ(im_cache(), 200'001u);
  EXPECT_TRUE(pruefen("Baum"));
  EXPECT_EQ(im_cache(), 1u);
}

TEST_F(PrueferTest, Vorschlaege) {
  auto liste = app::vorschlaege(pruefer, "Mail");
  ASSERT_EQ(liste.size(), 6u);
  EXPECT_EQ(app::erster_vorschlag(pruefer, "Mail"), liste.front());
  EXPECT_EQ(app::erster_vorschlag(pruefer, "Fehlr"), "Fehl");
  EXPECT_EQ(app::erster_vorschlag(pruefer, "Xyzzy"), std::nullopt);

  std::string lang(361, 'a');
  EXPECT_TRUE(app::vorschlaege(pruefer, lang).empty());
  EXPECT_EQ(app::erster_vorschlag(pruefer, lang), std::nullopt);
  std::lock_guard sperre(pruefer->vorschlag_sperre);
  // The overlong word is remembered as having no suggestion, so an entry holding nullopt differs
  // from a missing entry.
  ASSERT_EQ(pruefer->vorschlag_cache.count(lang), 1u);
  EXPECT_EQ(pruefer->vorschlag_cache.at(lang), std::nullopt);
  EXPECT_EQ(pruefer->vorschlag_cache.at("Mail"), liste.front());
}

TEST_F(PrueferTest, VorschlagCacheWirdUeberDerGrenzeGeleert) {
  {
    std::lock_guard sperre(pruefer->vorschlag_sperre);
    for (int i = 0; i < 20'001; ++i) pruefer->vorschlag_cache.emplace("w" + std::to_string(i), std::nullopt);
    // The dictionary itself would suggest "Fehl", so getting this planted value back proves that
    // the cache answered.
    pruefer->vorschlag_cache["Fehlr"] = "gemerkt";
  }
  EXPECT_EQ(app::erster_vorschlag(pruefer, "Fehlr"), "gemerkt");
  EXPECT_EQ(app::erster_vorschlag(pruefer, "Tset"), "Test");
  std::lock_guard sperre(pruefer->vorschlag_sperre);
  EXPECT_EQ(pruefer->vorschlag_cache.size(), 1u);
}

TEST(Fachwoerter, AchtzigKleingeschriebeneEintraege) {
  // Adding or removing a term means changing this count too.
  EXPECT_EQ(app::fachwoerter_liste.size(), 80u);
  EXPECT_EQ(app::fachwoerter_liste.front(), "rust");
  EXPECT_EQ(app::fachwoerter_liste.back(), "widgets");
}

}  // namespace
