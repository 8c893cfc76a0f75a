/*
 * Tests replacing a file in one step: the content goes to a hidden temporary file beside the
 * target, which is then renamed over it. A reader thus finds the old or the new content and not a
 * part of it. The tests also pin what remains on disk after each kind of failure, and the error
 * text is the system's own, in German.
 */
#include "kern/io/atomar.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

#include "gemeinsam/temp_ordner.hpp"

using namespace kern;
namespace fs = std::filesystem;
using testhilfe::datei_lesen;
using testhilfe::datei_schreiben;

TEST(AtomarSchreiben, LegtFehlendeOrdnerAnUndErsetztDasZiel) {
  testhilfe::TempOrdner ordner;
  const fs::path ziel = ordner / "a/b/c.md";
  ASSERT_TRUE(atomar_schreiben(ziel, "erst"));
  ASSERT_TRUE(atomar_schreiben(ziel, "dann"));
  EXPECT_EQ(datei_lesen(ziel), "dann");
  EXPECT_FALSE(fs::exists(ordner / "a/b/.c.md.tmp.zandorel"));
}

TEST(AtomarSchreiben, TemporaererName) {
  EXPECT_EQ(temporaere_datei("/v/teil-1.md"), fs::path("/v/.teil-1.md.tmp.zandorel"));
  EXPECT_EQ(temporaere_datei("/v/index"), fs::path("/v/.index.tmp.zandorel"));
  // A name that is not valid UTF-8 is replaced by "datei" in the temporary name.
  EXPECT_EQ(temporaere_datei("/v/\xff.md"), fs::path("/v/.datei.tmp.zandorel"));
}

TEST(AtomarSchreiben, FehlgeschlagenesUmbenennenLaesstDieTemporaereDatei) {
  testhilfe::TempOrdner ordner;
  fs::create_directories(ordner / "ziel");
  // A file cannot be renamed over a folder. By then the content is fully written, so the temporary
  // file is kept and the text is not lost.
  auto ergebnis = atomar_schreiben(ordner / "ziel", "x");
  ASSERT_FALSE(ergebnis);
  EXPECT_EQ(ergebnis.error(), "Ist ein Verzeichnis");
  EXPECT_TRUE(fs::exists(ordner / ".ziel.tmp.zandorel"));
}

TEST(AtomarSchreiben, FolgtKeinemUntergeschobenenLink) {
  testhilfe::TempOrdner ordner;
  datei_schreiben(ordner / "fremd.txt", "unberührt");
  // The temporary name is predictable, so a link may already be lying there; writing through it
  // would overwrite the file it points to.
  fs::create_symlink(ordner / "fremd.txt", ordner / ".teil.md.tmp.zandorel");
  ASSERT_TRUE(atomar_schreiben(ordner / "teil.md", "neu"));
  EXPECT_EQ(datei_lesen(ordner / "fremd.txt"), "unberührt");
  EXPECT_EQ(datei_lesen(ordner / "teil.md"), "neu");
}

TEST(AtomarSchreiben, OrdnerDerEineDateiIstMeldetDenFehler) {
  testhilfe::TempOrdner ordner;
  datei_schreiben(ordner / "band", "keine Mappe");
  auto ergebnis = atomar_schreiben(ordner / "band/teil-1.md", "x");
  ASSERT_FALSE(ergebnis);
  EXPECT_EQ(ergebnis.error(), "Ist kein Verzeichnis");
  EXPECT_EQ(datei_lesen(ordner / "band"), "keine Mappe");
}

TEST(AtomarSchreiben, SchreibfehlerRaeumtDieTemporaereDateiWeg) {
  // A file-size limit makes the write fail as a full disk would.
  testhilfe::TempOrdner ordner;
  datei_schreiben(ordner / "teil.md", "alt");
  struct rlimit alt;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &alt), 0);
  // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
  // write return an error instead.
  auto signal_vorher = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit klein = alt;
  // Only the soft limit is lowered, so it can be raised again afterwards.
  klein.rlim_cur = 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &klein), 0);
  auto ergebnis = atomar_schreiben(ordner / "teil.md", std::string(100000, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &alt);
  std::signal(SIGXFSZ, signal_vorher);
  // Limit and signal handling are restored before this line, because a failing ASSERT leaves the
  // test at once. In contrast to a failed rename, the half-written temporary file must be gone.
  ASSERT_FALSE(ergebnis);
  EXPECT_EQ(datei_lesen(ordner / "teil.md"), "alt");
  EXPECT_FALSE(fs::exists(ordner / ".teil.md.tmp.zandorel"));
}
