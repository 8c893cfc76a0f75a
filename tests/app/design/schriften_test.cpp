// The editor's serif comes out in an installed face: Linux Libertine O, packaged, stands in for
// Libertinus Serif, which is not, in the editor's text and in its bold and italic marks alike.
#include <gtest/gtest.h>

#include <QFontInfo>

#include "app/design/design.hpp"
#include "app/design/schriften.hpp"
#include "app/markierung/markierer.hpp"
#include "gemeinsam/qt_anwendung.hpp"

namespace {

QString aufgeloest(const std::vector<std::string>& familien) {
  QFont schrift;
  schrift.setFamilies(app::qfamilien(familien));
  return QFontInfo(schrift).family();
}

TEST(Schriften, SerifWirdZurGepacktenLibertine) {
  testhilfe::qt_anwendung();
  EXPECT_EQ(QFontInfo(app::editor_schrift(1)).family(), "Linux Libertine O");
  app::darstellung().schriftart = 1;
  for (auto art : {app::MarkenArt::Ueberschrift, app::MarkenArt::Fett, app::MarkenArt::Kursiv})
    EXPECT_EQ(aufgeloest(app::markierung_format(art).schrift->familien), "Linux Libertine O");
  app::darstellung() = {};
  EXPECT_EQ(aufgeloest(app::serif_familien()), "Linux Libertine O");
}

TEST(Schriften, SansUndMonoBleibenBeiIhrerArt) {
  testhilfe::qt_anwendung();
  EXPECT_FALSE(QFontInfo(app::editor_schrift(2)).family().contains("Libertine"));
  EXPECT_TRUE(QFontInfo(app::editor_schrift(2)).fixedPitch());
  EXPECT_FALSE(QFontInfo(app::editor_schrift(0)).family().contains("Libertine"));
}

}  // namespace
