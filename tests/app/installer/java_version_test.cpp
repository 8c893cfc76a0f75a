// The Java version test behind the LanguageTool server: old and new numbering, texts without a
// usable number.
#include "app/installer/java_version.hpp"

#include <gtest/gtest.h>

namespace {

TEST(JavaVersion, SiebzehnOderNeuer) {
  const std::vector<std::pair<std::string, bool>> faelle = {
      {"17.0.2", true}, {"21", true}, {"1.8.0_392", false}, {"1.8.0_292", false}, {"11.0.20", false},
      {"1", false},     {"", false},  {"openjdk", false},   {"99999999999.1", false}, {"1.17", true}};
  for (const auto& [version, reicht] : faelle) EXPECT_EQ(app::java_version_reicht(version), reicht) << version;
  EXPECT_FALSE(app::java_neu_genug(app::Werkzeugstand{}));
  EXPECT_TRUE(app::java_neu_genug(app::Werkzeugstand{.java = "21.0.2"}));
  EXPECT_EQ(app::erste_zahl("v3.1.11"), 3u);
  EXPECT_EQ(app::erste_zahl("keine"), std::nullopt);
}

}  // namespace
