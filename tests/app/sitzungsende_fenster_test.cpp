// The session ends from outside while words are typed and unsaved, with the real program as a
// child on the test's own X server and keys through XTest: after SIGTERM (logout, shutdown),
// SIGHUP (the terminal closed) and the X server going away, the words are on disk.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gemeinsam/xeingabe.hpp"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <signal.h>

#include <functional>
#include <optional>
#include <string>

#include "gemeinsam/temp_ordner.hpp"

namespace {

using testhilfe::datei_lesen;

constexpr auto getippt = U" Abends noch fünf Wörter";
constexpr auto getippt_utf8 = " Abends noch fünf Wörter";

class Sitzungsende : public ::testing::Test {
 protected:
  testhilfe::TempOrdner tmp;
  QProcess programm;
  std::optional<testhilfe::XEingabe> x;

  // The program with the volume "buch" open and autosave off, words typed into its chapter and
  // the title showing them unsaved.
  void SetUp() override {
    ASSERT_TRUE(testhilfe::eigene_anzeige("de"));
    testhilfe::datei_schreiben(tmp / "buch/teil-1.md", "# Teil\n\n## Kapitel [k]: Eins\n\nText.\n");
    testhilfe::datei_schreiben(tmp / "konfig/zandorel/letzter-ordner", (tmp / "buch").string());
    testhilfe::datei_schreiben(tmp / "konfig/zandorel/einstellungen.json",
                               R"({"sprachpruefung": false, "autospeichern": false})");
    auto umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert("XDG_CONFIG_HOME", QString::fromStdString((tmp / "konfig").string()));
    umgebung.insert("XDG_DATA_HOME", QString::fromStdString((tmp / "daten").string()));
    programm.setProcessEnvironment(umgebung);
    programm.setProcessChannelMode(QProcess::ForwardedChannels);
    programm.start(ZANDOREL_BAUORDNER "/app/zandorel", {});
    ASSERT_TRUE(programm.waitForStarted(5000));

    x.emplace();
    ASSERT_TRUE(x->bereit());
    const auto fenster = x->fenster_mit_titel("Zandorel");
    ASSERT_TRUE(fenster) << "kein Fenster";
    x->fokus_geben(*fenster);
    ASSERT_TRUE(x->angekommen_bei(*fenster));
    // Into the editor in the middle of the writing page, then to the end of the chapter.
    x->klicken_in(*fenster, 690, 440);
    x->taste(XK_End, {XK_Control_L});
    ASSERT_TRUE(x->tippen(getippt));
    // The session ends only once the program has taken in every key typed: words it never
    // received are not the author's unsaved words.
    ASSERT_TRUE(x->angekommen_bei(*fenster));
    QElapsedTimer uhr;
    uhr.start();
    while (!x->titel(*fenster).starts_with("● ") && uhr.elapsed() < 10000) QThread::msleep(50);
    ASSERT_TRUE(x->titel(*fenster).starts_with("● ")) << x->titel(*fenster);
    EXPECT_THAT(datei_lesen(tmp / "buch/teil-1.md"), ::testing::Not(::testing::HasSubstr(getippt_utf8)));
  }

  void TearDown() override {
    if (programm.state() != QProcess::NotRunning) {
      programm.kill();
      programm.waitForFinished(5000);
    }
  }

  bool beendet() { return programm.waitForFinished(20000) && programm.exitStatus() == QProcess::NormalExit; }
};

TEST_F(Sitzungsende, NachSigtermStehtDasGetippteAufDerPlatte) {
  ::kill(static_cast<pid_t>(programm.processId()), SIGTERM);
  ASSERT_TRUE(beendet());
  EXPECT_EQ(programm.exitCode(), 0);
  EXPECT_THAT(datei_lesen(tmp / "buch/teil-1.md"), ::testing::HasSubstr(getippt_utf8));
}

TEST_F(Sitzungsende, NachSighupStehtDasGetippteAufDerPlatte) {
  ::kill(static_cast<pid_t>(programm.processId()), SIGHUP);
  ASSERT_TRUE(beendet());
  EXPECT_EQ(programm.exitCode(), 0);
  EXPECT_THAT(datei_lesen(tmp / "buch/teil-1.md"), ::testing::HasSubstr(getippt_utf8));
}

// The display is gone: the toolkit ends the program with status 1, but only once it has saved.
TEST_F(Sitzungsende, OhneXServerStehtDasGetippteAufDerPlatte) {
  x.reset();
  testhilfe::anzeige_intern::server_beenden();
  ASSERT_TRUE(beendet());
  EXPECT_EQ(programm.exitCode(), 1);
  EXPECT_THAT(datei_lesen(tmp / "buch/teil-1.md"), ::testing::HasSubstr(getippt_utf8));
}

}  // namespace
