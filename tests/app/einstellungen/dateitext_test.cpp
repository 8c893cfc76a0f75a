/*
 * Checks the writer of the settings file against two stored files and against the reader.
 * einstellungen_text has to match the stored text exactly, and einstellungen_lesen has to turn its
 * text back into an equal object, so a change of format needs the stored files changed with it.
 * The smaller tests fix how single floats, strings, lists and maps are written.
 */
#include "app/einstellungen/dateitext.hpp"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "app/einstellungen/lesen.hpp"
#include "gemeinsam/temp_ordner.hpp"

using namespace app;

namespace {

std::string golden(const char* name) {
  return testhilfe::datei_lesen(std::string(ZANDOREL_TESTDATEN) + "/einstellungen/" + name);
}

// A field that the writer or reader drops comes back with its default, and the comparison notices
// that only where the value here differs from the default. A new setting therefore needs such a
// value here and a place in geaendert.json.
Einstellungen geaendert() {
  Einstellungen e;
  e.tasten = {{"suche", "Strg+Alt+F"}, {"palette", "Strg+Umschalt+P"}, {"speichern", ""}};
  e.schreibmaschine = e.hell = true;
  e.stil = "breeze";
  e.schriftgroesse = 20;
  e.schriftart = "mono";
  e.zeilenabstand = 1.8f;
  e.spaltenbreite = 1e-7f;
  e.inspektor_breite = 1.5e20f;
  e.pdfx = false;
  e.seitenzahl = "innen";
  e.zaehlung = "arabisch";
  e.teile_rechts = false;
  e.kapitel_rechts = e.titelei_zahlen = true;
  e.teil_titelseiten = e.gerade_seitenzahl = false;
  // Needs all 64 bits: a detour through double would round 18446744073709551615 up to 2^64.
  e.tagespensum = std::numeric_limits<std::uint64_t>::max();
  e.autospeichern = e.rechtschreibung = false;
  e.stilhelfer = {"lange-saetze", "gedankenstriche"};
  e.woerterbuch_ordner = "/usr/share/hunspell";
  e.gs_ordner = "C:\\Programme\\gs";
  e.sprachpruefung = e.automatisch = false;
  e.server_url = "https://lt.example/v2";
  e.lt_ordner = "/opt/languagetool";
  e.java = "/usr/bin/java";
  e.sprache = "de-AT";
  e.server_autostart = e.ki_aktiv = true;
  e.ki_url = "http://127.0.0.1:9000";
  e.ki_modell = "qwen";
  e.ki_autostart = false;
  e.ki_vorlage = "eigen";
  // Mixes characters that need an escape (line break, tab, straight quotes, control byte 1) with
  // UTF-8 letters that stay as they are.
  e.ki_eigener_prompt = "Zeile eins\nZeile „zwei“\t\"zitiert\"\x01ä";
  e.ki_varianten = 5;
  e.ki_temperatur = 1.5f;
  return e;
}

}  // namespace

TEST(EinstellungenText, DieStandardwerteErgebenDieGoldeneDatei) {
  EXPECT_EQ(einstellungen_text(einstellungen_standard()), golden("standard.json"));
}

TEST(EinstellungenText, JedesFeldWirdGeschriebenUndKommtGleichZurueck) {
  Einstellungen e = geaendert();
  e.ki_schluessel = "0123456789abcdef0123456789abcdef";
  std::string text = einstellungen_text(e);
  EXPECT_EQ(text, golden("geaendert.json"));
  EXPECT_EQ(text.find("ki_schluessel"), std::string::npos);
  auto zurueck = einstellungen_lesen(text);
  ASSERT_TRUE(zurueck) << zurueck.error();
  // The file leaves this key out, so the expected object has to lose it too before the comparison.
  e.ki_schluessel.clear();
  EXPECT_EQ(*zurueck, e);
}

TEST(EinstellungenText, ZahlenInDerKuerzestenForm) {
  // Plain notation still holds at 0.000001 and 9999999000000.0, with ".0" added to whole numbers;
  // 1e-7 and 1e13 already take an exponent.
  const std::pair<float, const char*> faelle[] = {
      {17.0f, "17.0"},       {1.55f, "1.55"},        {700.0f, "700.0"},     {0.7f, "0.7"},
      {0.0f, "0.0"},         {-2.5f, "-2.5"},        {1e-6f, "0.000001"},   {1e-7f, "1e-7"},
      {1.5e20f, "1.5e+20"},  {1e13f, "1e+13"},       {9.999999e12f, "9999999000000.0"},
      {0.1f, "0.1"},         {3.4028235e38f, "3.4028235e+38"}, {123456.78f, "123456.78"},
  };
  for (auto [wert, text] : faelle) {
    EXPECT_EQ(f32_text(wert), text);
    // Short must not mean lossy: the text has to read back as the same float.
    EXPECT_EQ(std::strtof(f32_text(wert).c_str(), nullptr), wert) << text;
  }
}

TEST(EinstellungenText, NichtEndlicheZahlenWerdenNieGeschrieben) {
  // null would make the whole file fall back to the defaults at the next start.
  Einstellungen e;
  e.schriftgroesse = std::numeric_limits<float>::infinity();
  e.zeilenabstand = std::numeric_limits<float>::quiet_NaN();
  e.ki_temperatur = -std::numeric_limits<float>::infinity();
  // JSON has no infinity or NaN. The three floats come back as ordinary numbers, while this value
  // returns as set, which shows that the other settings survive.
  e.hell = true;
  std::string text = einstellungen_text(e);
  EXPECT_EQ(text.find("null"), std::string::npos);
  auto zurueck = einstellungen_lesen(text);
  ASSERT_TRUE(zurueck);
  EXPECT_TRUE(zurueck->hell);
  EXPECT_EQ(zurueck->schriftgroesse, 17.0f);
  EXPECT_EQ(zurueck->zeilenabstand, 1.55f);
  EXPECT_EQ(zurueck->ki_temperatur, 0.7f);
}

TEST(EinstellungenText, TexteMitSteuerzeichenUndFremdenBytes) {
  EXPECT_EQ(json_text("a\"b\\c"), R"("a\"b\\c")");
  EXPECT_EQ(json_text("\b\t\n\f\r\x1f\x7f"), "\"\\b\\t\\n\\f\\r\\u001f\x7f\"");
  EXPECT_EQ(json_text("Grüße ✓"), "\"Grüße ✓\"");
  // Bytes that are not UTF-8 would make the file unreadable; they become U+FFFD.
  EXPECT_EQ(json_text("a\xff" "b"), "\"a\xEF\xBF\xBD" "b\"");
}

TEST(EinstellungenText, ListenUndKartenMitEinemElement) {
  Einstellungen e;
  e.stilhelfer = {"dreierreihen"};
  e.tasten = {{"suche", "F4"}};
  std::string text = einstellungen_text(e);
  // A single element still gets a line of its own, with no comma after it.
  EXPECT_NE(text.find("  \"tasten\": {\n    \"suche\": \"F4\"\n  },\n"), std::string::npos);
  EXPECT_NE(text.find("  \"stilhelfer\": [\n    \"dreierreihen\"\n  ],\n"), std::string::npos);
}
