#include "kern/io/json.hpp"

#include <gtest/gtest.h>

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
