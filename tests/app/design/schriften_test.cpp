// The window's faces: Libertinus Serif comes built into the program, in the editor's text and in
// its bold and italic marks alike; a face that cannot be loaded is named at start.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>

#include "app/design/design.hpp"
#include "app/design/schriften.hpp"
#include "app/markierung/markierer.hpp"
#include "app/shell/schriftdateien.hpp"
#include "gemeinsam/qt_anwendung.hpp"
#include "gemeinsam/temp_ordner.hpp"

namespace {

// QFontInfo names the face really chosen, not the one asked for. If no family in the list is
// available, the substitute's name comes back and the comparison fails.
QString aufgeloest(const std::vector<std::string>& familien) {
  QFont schrift;
  schrift.setFamilies(app::qfamilien(familien));
  return QFontInfo(schrift).family();
}

TEST(Schriften, SerifIstDieEingebauteLibertinus) {
  // The font classes need a running application object, and the built-in files must be loaded
  // before the first lookup. The returned list holds the files that failed, so empty means all
  // were loaded.
  testhilfe::qt_anwendung();
  EXPECT_EQ(app::schriften_laden(app::fensterschriften()), std::vector<std::string>{});
  const QStringList schnitte = QFontDatabase::styles("Libertinus Serif");
  // All four styles must be real faces, otherwise the toolkit would imitate bold or italic from
  // another one.
  for (const char* schnitt : {"Regular", "Bold", "Italic", "Bold Italic"}) EXPECT_TRUE(schnitte.contains(schnitt)) << schnitt;
  EXPECT_EQ(QFontInfo(app::editor_schrift(1)).family(), "Libertinus Serif");
  app::darstellung().schriftart = 1;
  for (auto art : {app::MarkenArt::Ueberschrift, app::MarkenArt::Fett, app::MarkenArt::Kursiv})
    EXPECT_EQ(aufgeloest(app::markierung_format(art).schrift->familien), "Libertinus Serif");
  // Puts the shared state back to its defaults, so the face chosen above does not carry over into
  // later tests.
  app::darstellung() = {};
  EXPECT_EQ(aufgeloest(app::serif_familien()), "Libertinus Serif");
}

TEST(Schriften, NichtLadbareSchriftWirdGenannt) {
  testhilfe::qt_anwendung();
  testhilfe::TempOrdner ordner;
  // Two ways to fail: a path with no file, and a file that exists but holds no font. Neither stops
  // the loading of the other, and both are returned in the order given.
  testhilfe::datei_schreiben(ordner / "kaputt.otf", "keine Schrift");
  const std::vector<std::string> dateien{(ordner / "fehlt.otf").string(), (ordner / "kaputt.otf").string()};
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(app::schriften_laden(dateien), dateien);
  const std::string fehler = ::testing::internal::GetCapturedStderr();
  for (const std::string& datei : dateien) EXPECT_NE(fehler.find("Schrift nicht ladbar: " + datei + "\n"), std::string::npos) << fehler;
}

TEST(Schriften, SansUndMonoBleibenBeiIhrerArt) {
  testhilfe::qt_anwendung();
  EXPECT_FALSE(QFontInfo(app::editor_schrift(2)).family().contains("Libertin"));
  // The monospaced choice must resolve to a face of equal character widths, whatever the system
  // offers.
  EXPECT_TRUE(QFontInfo(app::editor_schrift(2)).fixedPitch());
  EXPECT_FALSE(QFontInfo(app::editor_schrift(0)).family().contains("Libertin"));
}

}  // namespace
