#include "kern/io/json.hpp"

#include <chrono>

#include <gtest/gtest.h>

#include "gemeinsam/temp_ordner.hpp"

using namespace kern;

TEST(JsonStreng, WeistFehlerhafteTexteZurueck) {
  for (std::string_view text : {R"({"a": 1, "a": 2})", R"({"a": {"b": 1, "b": 1}})", R"({"a": 1} x)", R"({"a": )", ""}) {
    EXPECT_FALSE(json_streng_lesen(text)) << text;
  }
  EXPECT_TRUE(json_streng_lesen(R"({"a": {"b": 1}, "c": {"b": 2}})"));
}

TEST(JsonStreng, SchreibtMitZweiLeerzeichenUndBehaeltDieReihenfolge) {
  Json wert;
  wert["zeta"] = 1;
  wert["alpha"] = "ä";
  wert["liste"] = Json::array();
  EXPECT_EQ(json_schreiben(wert), "{\n  \"zeta\": 1,\n  \"alpha\": \"ä\",\n  \"liste\": []\n}");
}

// An object of 32,000 keys (an index.json of many versions) reads in one pass, not with a
// search of the keys read so far for every new one. A key that stands twice is still caught at
// the end of it.
TEST(JsonStreng, VieleSchluesselInEinemDurchgang) {
  const std::string text = testhilfe::datei_lesen(ZANDOREL_TESTDATEN "/fuzz/index_json-1.bin");
  const auto start = std::chrono::steady_clock::now();
  const auto wert = json_streng_lesen(text);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  ASSERT_TRUE(wert) << wert.error();
  ASSERT_EQ(wert->size(), 32000u);
  EXPECT_EQ(wert->begin().key(), "k0");
  EXPECT_EQ(std::prev(wert->end()).key(), "k31999");
  EXPECT_EQ(wert->at("k31999"), 1);

  std::string doppelt = text.substr(0, text.rfind('}')) + ",\"k17\":{\"a\":[1,{\"b\":2}]}}";
  EXPECT_EQ(json_streng_lesen(doppelt).error(), "Doppelter Schlüssel „k17“");
}

// The empty key is a key like any other: standing twice, it is refused (fuzz input json_rund-1).
TEST(JsonStreng, LeererSchluesselZweimal) {
  const std::string text = testhilfe::datei_lesen(ZANDOREL_TESTDATEN "/fuzz/json_rund-1.bin");
  ASSERT_EQ(text.substr(0, 11), R"({"":1,"":2})");
  EXPECT_EQ(json_streng_lesen(text).error(), "Doppelter Schlüssel „“");
  EXPECT_EQ(json_streng_lesen(R"({"a":{"":1},"b":{"":2}})").value().at("b").at(""), 2);
}

TEST(JsonStreng, LiestJedeArtVonWert) {
  const auto wert = json_streng_lesen(R"([null, true, -3, 18446744073709551615, 2.5, "ä", {}, [[]], {"a": {"b": [1]}}])");
  ASSERT_TRUE(wert);
  EXPECT_EQ(json_schreiben(*wert), json_schreiben(Json::parse(R"([null, true, -3, 18446744073709551615, 2.5, "ä", {}, [[]], {"a": {"b": [1]}}])")));
  EXPECT_TRUE((*wert)[3].is_number_unsigned());
  EXPECT_TRUE((*wert)[2].is_number_integer());
  EXPECT_EQ(json_streng_lesen("7"), Json(7));
  EXPECT_EQ(json_streng_lesen(R"({"a": )").error().rfind("Ungültiges JSON: ", 0), 0u);
}

TEST(JsonStreng, AnfuegenHaeltDieReihenfolge) {
  Json wert = Json::object();
  json_anfuegen(wert, "zeta", 1);
  json_anfuegen(wert, "alpha", "ä");
  EXPECT_EQ(json_schreiben(wert), "{\n  \"zeta\": 1,\n  \"alpha\": \"ä\"\n}");
  EXPECT_EQ(wert["alpha"], "ä");
}
