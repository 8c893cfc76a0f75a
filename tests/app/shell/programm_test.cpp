// The real program on the virtual display: it opens its one window with the last volume.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "gemeinsam/temp_ordner.hpp"

namespace {

std::string fensterliste() {
  QProcess xwininfo;
  xwininfo.start("xwininfo", {"-root", "-tree"});
  xwininfo.waitForFinished(5000);
  return xwininfo.readAllStandardOutput().toStdString();
}

// The program on the virtual display with its configuration in `konfig`, started in `ordner`.
void starten(QProcess& programm, const std::filesystem::path& konfig, const std::filesystem::path& ordner,
             const QStringList& argumente = {}) {
  auto umgebung = QProcessEnvironment::systemEnvironment();
  umgebung.insert("XDG_CONFIG_HOME", QString::fromStdString(konfig.string()));
  umgebung.insert("QT_QPA_PLATFORM", "xcb");
  programm.setProcessEnvironment(umgebung);
  programm.setWorkingDirectory(QString::fromStdString(ordner.string()));
  programm.start(ZANDOREL_BAUORDNER "/app/zandorel", argumente);
}

// The display's window list once it names a window whose title ends in `titelende`, or as it
// stands after 20 seconds.
std::string fenster_abwarten(std::string_view titelende) {
  QElapsedTimer uhr;
  uhr.start();
  std::string fenster;
  while (uhr.elapsed() < 20000) {
    fenster = fensterliste();
    if (fenster.find(std::string(titelende) + "\"") != std::string::npos) break;
    QThread::msleep(50);
  }
  std::printf("Fenster nach %lld ms\n", static_cast<long long>(uhr.elapsed()));
  return fenster;
}

TEST(Programm, OeffnetDasFensterMitDemLetztenBand) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "keine Anzeige";
  testhilfe::TempOrdner tmp;
  testhilfe::datei_schreiben(tmp / "Mein_Buch/teil-1.md", "# Teil\n\n## Kapitel [k]: Eins\n\nText.\n");
  testhilfe::datei_schreiben(tmp / "konfig/zandorel/letzter-ordner", (tmp / "Mein_Buch").string());

  QProcess programm;
  starten(programm, tmp / "konfig", tmp.pfad());
  ASSERT_TRUE(programm.waitForStarted(5000));

  // The title's dash may come back as octal escapes, depending on the locale.
  EXPECT_THAT(fenster_abwarten("Mein_Buch"), ::testing::ContainsRegex("\"Zandorel .+ Mein_Buch\".* 1380x880"));

  programm.terminate();
  EXPECT_TRUE(programm.waitForFinished(5000));
}

// As tools/run passes its arguments: the folder named on the command line opens, not the last one.
TEST(Programm, OeffnetDenOrdnerDerBefehlszeile) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "keine Anzeige";
  testhilfe::TempOrdner tmp;
  testhilfe::datei_schreiben(tmp / "Alter_Band/teil-1.md", "# Teil\n\n## Kapitel [k]: Eins\n\nText.\n");
  testhilfe::datei_schreiben(tmp / "Neuer_Band/teil-1.md", "# Teil\n\n## Kapitel [k]: Eins\n\nText.\n");
  testhilfe::datei_schreiben(tmp / "konfig/zandorel/letzter-ordner", (tmp / "Alter_Band").string());

  QProcess programm;
  starten(programm, tmp / "konfig", tmp.pfad(), {"Neuer_Band/"});
  ASSERT_TRUE(programm.waitForStarted(5000));

  EXPECT_THAT(fenster_abwarten("_Band"), ::testing::ContainsRegex("\"Zandorel .+ Neuer_Band\""));
  EXPECT_EQ(testhilfe::datei_lesen(tmp / "konfig/zandorel/letzter-ordner"), (tmp / "Neuer_Band").string());

  programm.terminate();
  EXPECT_TRUE(programm.waitForFinished(5000));
}

TEST(Programm, EinZweiterOrdnerIstEinFehlerDesAufrufs) {
  QProcess programm;
  auto umgebung = QProcessEnvironment::systemEnvironment();
  umgebung.insert("QT_QPA_PLATFORM", "offscreen");
  programm.setProcessEnvironment(umgebung);
  programm.start(ZANDOREL_BAUORDNER "/app/zandorel", {"a", "b"});
  ASSERT_TRUE(programm.waitForFinished(20000));
  EXPECT_EQ(programm.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(programm.exitCode(), 2);
  EXPECT_THAT(programm.readAllStandardError().toStdString(), ::testing::HasSubstr("Aufruf: zandorel [Ordner mit Buchprojekt]\n"));
}

TEST(Programm, OhneAnzeigeMeldetEsDenFehlerUndEndetMitEins) {
  QProcess programm;
  auto umgebung = QProcessEnvironment::systemEnvironment();
  umgebung.remove("DISPLAY");
  umgebung.remove("WAYLAND_DISPLAY");
  umgebung.insert("QT_QPA_PLATFORM", "xcb");
  programm.setProcessEnvironment(umgebung);
  programm.start(ZANDOREL_BAUORDNER "/app/zandorel", {});
  ASSERT_TRUE(programm.waitForFinished(20000));
  EXPECT_EQ(programm.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(programm.exitCode(), 1);
  EXPECT_THAT(programm.readAllStandardError().toStdString(), ::testing::ContainsRegex("(^|\n)Error: .+\n"));
}

}  // namespace
