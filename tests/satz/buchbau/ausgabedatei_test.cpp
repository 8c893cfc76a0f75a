#include "satz/buchbau/ausgabedatei.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "gemeinsam/temp_ordner.hpp"
#include "kern/io/atomar.hpp"
#include "kern/io/reste.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A build killed while it writes an output (here 256 MB of it) leaves the last build's file
// whole under the output's name; only the temporary file beside it holds the cut bytes, and
// the next start removes it and nothing else.
TEST(Ausgabedatei, AbgebrochenBleibtDieLetzteAusgabeGanz) {
  testhilfe::TempOrdner ordner;
  const fs::path ziel = ordner / "kdp" / "buch-taschenbuch-umschlag.pdf";
  ASSERT_TRUE(satz::ausgabe_schreiben(ziel, "%PDF letzter Bau"));
  testhilfe::datei_schreiben(ordner / "kdp" / ".fremd.tmp", "bleibt");
  const std::string gross(256 << 20, 'x');
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    (void)satz::ausgabe_schreiben(ziel, gross);
    ::_exit(0);
  }
  const fs::path temporaer = kern::temporaere_datei(ziel);
  std::error_code ec;
  for (int i = 0; i < 2000 && fs::file_size(temporaer, ec) < (1u << 20); ++i) std::this_thread::sleep_for(1ms);
  ::kill(kind, SIGKILL);
  int status = 0;
  ::waitpid(kind, &status, 0);
  const std::string danach = testhilfe::datei_lesen(ziel);
  EXPECT_TRUE(danach == "%PDF letzter Bau" || danach == gross) << danach.size();
  EXPECT_EQ(kern::temporaere_reste_entfernen(ordner.pfad()), fs::exists(temporaer) ? 1u : 0u);
  EXPECT_FALSE(fs::exists(temporaer));
  EXPECT_EQ(testhilfe::datei_lesen(ordner / "kdp" / ".fremd.tmp"), "bleibt");
  EXPECT_EQ(testhilfe::datei_lesen(ziel).size(), danach.size());
}

// A write that fails half way (the file size limit of a nearly full disk) keeps the last build's
// file whole and names the output.
TEST(Ausgabedatei, FehlschlagLaesstDieAlteDatei) {
  testhilfe::TempOrdner ordner;
  const fs::path ziel = ordner / "buch-ebook.epub";
  ASSERT_TRUE(satz::ausgabe_schreiben(ziel, "alt"));
  rlimit vorher{};
  ::getrlimit(RLIMIT_FSIZE, &vorher);
  const auto signal_vorher = std::signal(SIGXFSZ, SIG_IGN);
  rlimit klein = vorher;
  klein.rlim_cur = 1 << 20;
  ::setrlimit(RLIMIT_FSIZE, &klein);
  const auto falsch = satz::ausgabe_schreiben(ziel, std::string(2 << 20, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &vorher);
  std::signal(SIGXFSZ, signal_vorher);
  ASSERT_FALSE(falsch);
  EXPECT_TRUE(falsch.error().starts_with(ziel.string() + ": ")) << falsch.error();
  EXPECT_EQ(testhilfe::datei_lesen(ziel), "alt");
  EXPECT_FALSE(fs::exists(kern::temporaere_datei(ziel)));
}

// Only names of the atomic write's own count as its leftovers.
TEST(Ausgabedatei, NurEigeneTemporaereNamen) {
  for (const char* name : {".a.pdf.tmp.zandorel", ".b1-ebook.epub.tmp.zandorel.Ab12cD", ".datei.tmp.zandorel"})
    EXPECT_TRUE(kern::ist_temporaere_datei(name)) << name;
  for (const char* name : {"a.pdf.tmp.zandorel", ".tmp.zandorel", ".a.tmp", ".a.tmp.zandorel.x", ".a.tmp.zandorel.Ab12c-",
                           ".a.tmp.zandorelX", "a.pdf"})
    EXPECT_FALSE(kern::ist_temporaere_datei(name)) << name;
}

}  // namespace
