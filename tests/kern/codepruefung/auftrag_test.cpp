/*
 * Runs the background check of code listings and looks at what comes back: one finding per
 * listing, delivered through a shared sender, and a closing call. Dart listings go to a callback
 * the test supplies, which reports through the same sender. A last test covers writing a check
 * file where a symbolic link already stands.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <sys/stat.h>

#include "gemeinsam/temp_ordner.hpp"
#include "kern/codepruefung/auftrag.hpp"
#include "kern/codepruefung/pruefordner.hpp"

using namespace kern;

namespace {

// The sender holds a pointer to this object, so the collector must outlive the job. The lock lets
// findings arrive from several threads.
struct Sammler {
  std::mutex sperre;
  std::vector<CodeBefund> befunde;
  CodeSender sender() {
    return [this](const CodeBefund& b) {
      std::lock_guard lock(sperre);
      befunde.push_back(b);
    };
  }
};

}  // namespace

TEST(Codeauftrag, JedesListingGenauEinmalDannFertig) {
  testhilfe::TempOrdner cache;
  const std::string alt = std::getenv("XDG_CACHE_HOME") ? std::getenv("XDG_CACHE_HOME") : "";
  ::setenv("XDG_CACHE_HOME", cache.pfad().c_str(), 1);
  std::vector<Codeblock> bloecke;
  for (int i = 0; i < 9; ++i) bloecke.push_back({"k", "K", "bash", "bash", "echo " + std::to_string(i) + "\n", std::size_t(i + 1)});
  // Positions are indexes into bloecke: bash takes 0 to 8, this one is 9 and the broken sh listing
  // is 10.
  bloecke.push_back({"k", "K", "dart", "dart", "void main() {}\n", 20});
  bloecke.push_back({"k", "K", "sh", "sh", "if\n", 30});
  Sammler sammler;
  std::vector<std::size_t> dart_positionen;
  bool fertig = false;
  codepruefung_hintergrund(
      bloecke, "2024", sammler.sender(), [&] { fertig = true; },
      [&](const auto& liste, const std::filesystem::path&, const CodeSender& senden) {
        for (const auto& [p, _] : liste) {
          dart_positionen.push_back(p);
          senden({p, CodeErgebnis::nicht_geprueft("dart")});
        }
      });
  // Read without waiting, so the closing call must have run before codepruefung_hintergrund
  // returned.
  EXPECT_TRUE(fertig);
  ASSERT_EQ(sammler.befunde.size(), bloecke.size());
  // Counting by position catches what the size alone would miss, such as one listing reported
  // twice and another not at all.
  std::vector<int> gesehen(bloecke.size());
  for (const auto& b : sammler.befunde) ++gesehen[b.position];
  EXPECT_EQ(gesehen, std::vector<int>(bloecke.size(), 1));
  EXPECT_EQ(dart_positionen, std::vector<std::size_t>{9});
  for (const auto& b : sammler.befunde) {
    if (b.position == 10) {
      EXPECT_EQ(b.ergebnis.status, CodeStatus::Syntaxfehler);
    }
  }

  struct stat st;
  ASSERT_EQ(::stat((cache / "zandorel/code").c_str(), &st), 0);
  // The mask drops the file type bits and leaves the permissions: the owner alone may enter the
  // folder.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ::setenv("XDG_CACHE_HOME", alt.c_str(), 1);
}

TEST(Codeauftrag, OhneListingsNurDieSchlussmeldung) {
  Sammler sammler;
  // A counter instead of a flag, so that a second closing call would show.
  int fertig = 0;
  codepruefung_hintergrund({}, "2024", sammler.sender(), [&] { ++fertig; }, nullptr);
  EXPECT_EQ(fertig, 1);
  EXPECT_TRUE(sammler.befunde.empty());
}

TEST(Pruefdatei, FolgtKeinemLink) {
  testhilfe::TempOrdner ordner;
  testhilfe::datei_schreiben(ordner / "ziel", "bleibt");
  std::filesystem::create_symlink(ordner / "ziel", ordner / "bsp.rs");
  EXPECT_FALSE(pruefdatei_schreiben(ordner / "bsp.rs", "x"));
  EXPECT_EQ(testhilfe::datei_lesen(ordner / "ziel"), "bleibt");
}
