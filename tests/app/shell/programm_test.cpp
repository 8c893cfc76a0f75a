// The real program on the virtual display: it opens its one window with the last volume.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include "gemeinsam/temp_ordner.hpp"

namespace {

std::string fensterliste() {
  QProcess xwininfo;
  xwininfo.start("xwininfo", {"-root", "-tree"});
  xwininfo.waitForFinished(5000);
  return xwininfo.readAllStandardOutput().toStdString();
}

TEST(Programm, OeffnetDasFensterMitDemLetztenBand) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "keine Anzeige";
  testhilfe::TempOrdner tmp;
  testhilfe::datei_schreiben(tmp / "Mein_Buch/teil-1.md", "# Teil\n\n## Kapitel [k]: Eins\n\nText.\n");
  testhilfe::datei_schreiben(tmp / "konfig/zandorel/letzter-ordner", (tmp / "Mein_Buch").string());

  QProcess programm;
  auto umgebung = QProcessEnvironment::systemEnvironment();
  umgebung.insert("XDG_CONFIG_HOME", QString::fromStdString((tmp / "konfig").string()));
  umgebung.insert("QT_QPA_PLATFORM", "xcb");
  programm.setProcessEnvironment(umgebung);
  programm.start(ZANDOREL_BAUORDNER "/app/zandorel", {});
  ASSERT_TRUE(programm.waitForStarted(5000));

  QElapsedTimer uhr;
  uhr.start();
  std::string fenster;
  while (uhr.elapsed() < 20000) {
    fenster = fensterliste();
    if (fenster.find("Mein_Buch\"") != std::string::npos) break;
    QThread::msleep(50);
  }
  // The title's dash may come back as octal escapes, depending on the locale.
  EXPECT_THAT(fenster, ::testing::ContainsRegex("\"Zandorel .+ Mein_Buch\".* 1380x880"));
  std::printf("Fenster nach %lld ms\n", static_cast<long long>(uhr.elapsed()));

  programm.terminate();
  EXPECT_TRUE(programm.waitForFinished(5000));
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
