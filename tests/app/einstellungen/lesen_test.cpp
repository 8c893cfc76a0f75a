/*
 * Feeds JSON texts to einstellungen_lesen, which yields either a settings object or an error.
 * Missing keys keep their defaults and unknown keys are skipped, but a known key with a wrong
 * type, or a fault in the JSON itself, rejects the whole text.
 */
#include "app/einstellungen/lesen.hpp"

#include <cmath>

#include <gtest/gtest.h>

using namespace app;

TEST(EinstellungenLesen, LeeresObjektErgibtDieStandardwerte) {
  auto e = einstellungen_lesen(" \t\r\n{}\n ");
  ASSERT_TRUE(e);
  EXPECT_EQ(*e, einstellungen_standard());
}

TEST(EinstellungenLesen, FehlendeSchluesselBehaltenIhreStandardwerte) {
  auto e = einstellungen_lesen(R"({"tasten": {"speichern": "Strg+Alt+S"}})");
  ASSERT_TRUE(e);
  Einstellungen erwartet;
  erwartet.tasten["speichern"] = "Strg+Alt+S";
  EXPECT_EQ(*e, erwartet);
}

TEST(EinstellungenLesen, UnbekannteSchluesselWerdenUebersprungen) {
  // Skipping an unknown key ignores its type, a null and even the doubled "y" inside it. Names are
  // case-sensitive, so "Hell" with a number does not clash with "hell".
  auto e = einstellungen_lesen(
      R"({"neu": {"x": [1, {"y": null, "y": 2}]}, "Hell": 5, "hell": true, "alt": null})");
  ASSERT_TRUE(e) << e.error();
  EXPECT_TRUE(e->hell);
}

TEST(EinstellungenLesen, ZahlenUndTexte) {
  auto e = einstellungen_lesen(
      R"({"schriftgroesse": 20, "zeilenabstand": 15e-1, "spaltenbreite": 1e39, "tagespensum": 0,)"
      R"( "ki_varianten": 18446744073709551615, "sprache": "\u00e4\ud83d\ude00\n"})");
  ASSERT_TRUE(e) << e.error();
  EXPECT_EQ(e->schriftgroesse, 20.0f);
  EXPECT_EQ(e->zeilenabstand, 1.5f);
  EXPECT_TRUE(std::isinf(e->spaltenbreite));  // beyond the 32-bit range
  EXPECT_EQ(e->tagespensum, 0u);
  EXPECT_EQ(e->ki_varianten, 18446744073709551615u);
  EXPECT_EQ(e->sprache, "ä😀\n");
}

TEST(EinstellungenLesen, DoppelterSchluesselInDenTastenNimmtDenLetzten) {
  // Inside this map a key may repeat; a doubled setting such as "hell" at the top level rejects
  // the text.
  auto e = einstellungen_lesen(R"({"tasten": {"suche": "F4", "suche": "F5"}})");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->tasten.at("suche"), "F5");
}

TEST(EinstellungenLesen, DerSchluesselDesKiServersKommtNieAusDerDatei) {
  // The text is accepted, but the value is dropped without an error.
  auto e = einstellungen_lesen(R"({"ki_schluessel": "geheim"})");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->ki_schluessel, "");
}

TEST(EinstellungenLesen, WeistDieGanzeDateiZurueck) {
  // Whole-number settings take neither a fraction nor an exponent, even where the value is whole
  // (2000.0, 2e3), and 18446744073709551616 is one too large for 64 bits. Null counts as a wrong
  // type for a known key.
  const char* faelle[] = {
      "",
      "[]",
      "null",
      R"("hell")",
      R"({"hell": true} x)",
      R"({"hell": true}{})",
      R"({"hell": true, "hell": true})",
      R"({"hell": null})",
      R"({"stil": null})",
      R"({"hell": 1})",
      R"({"hell": "true"})",
      R"({"stil": 3})",
      R"({"schriftgroesse": "17"})",
      R"({"tagespensum": 2000.0})",
      R"({"tagespensum": -1})",
      R"({"tagespensum": 2e3})",
      R"({"tagespensum": 18446744073709551616})",
      R"({"stilhelfer": "gedankenstriche"})",
      R"({"stilhelfer": ["gedankenstriche", 1]})",
      R"({"stilhelfer": [null]})",
      R"({"tasten": []})",
      R"({"tasten": {"suche": null}})",
      R"({"tasten": {"suche": 3}})",
      R"({"hell": true,})",
      R"({"hell": tru})",
      R"({"hell": true // Kommentar
})",
      "\xEF\xBB\xBF{}",
      "{\"stil\": \"\xff\"}",
      R"({"stil": "\ud800"})",
  };
  for (const char* text : faelle) EXPECT_FALSE(einstellungen_lesen(text)) << text;
}
