// Saves interrupted on purpose: a process killed in the middle of saving, a disk that is full.
#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include "gemeinsam/temp_ordner.hpp"
#include "kern/io/datei.hpp"
#include "kern/io/json.hpp"
#include "kern/speicher/laden.hpp"
#include "kern/speicher/sichern.hpp"
#include "kern/speicher/versionen.hpp"

using namespace kern;
namespace fs = std::filesystem;
using namespace std::chrono_literals;
namespace th = testhilfe;
using testhilfe::datei_schreiben;

namespace {

// Version n of part k: its number twice and a length that changes with it, so that a
// truncated or mixed file never passes for a whole one.
std::string fassung(int teil, long n) {
  return fmt::format("# Teil {}\n\n## Kapitel {}\n\nStand {}\n{}\nEnde {}\n", teil, teil, n,
                     std::string(static_cast<std::size_t>(2000 + n % 3000), 'a' + static_cast<char>(n % 26)), n);
}

// The number of a whole version, or -1.
long fassung_von(int teil, std::string_view text) {
  const std::size_t pos = text.find("Stand ");
  if (pos == std::string_view::npos) return -1;
  const long n = std::strtol(std::string(text.substr(pos + 6, 12)).c_str(), nullptr, 10);
  return text == fassung(teil, n) ? n : -1;
}

// Tells the parent through the pipe once the book is loaded, so that every kill falls into
// the saving.
[[noreturn]] void speichern_ohne_ende(const fs::path& ordner, int bereit) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  auto buch = buch_laden(ordner);
  if (!buch) ::_exit(2);
  const char zeichen = 'b';
  if (::write(bereit, &zeichen, 1) != 1) ::_exit(4);
  long n = std::max(fassung_von(1, th::datei_lesen(ordner / "teil-1.md")), fassung_von(2, th::datei_lesen(ordner / "teil-2.md")));
  for (bool manuell = false;; manuell = !manuell) {
    ++n;
    for (int k = 0; k < 2; ++k) {
      Teil& teil = buch->teile[static_cast<std::size_t>(k)];
      teil.vorspann.clear();
      teil.kapitel.resize(1);
      teil.kapitel[0].text = fassung(k + 1, n);
    }
    const std::vector<std::string> ids{"teil-1", "teil-2"};
    const bool gut = manuell ? teile_sichern(*buch, ids).has_value() : teile_autospeichern(*buch, ids, 0s).has_value();
    if (!gut) ::_exit(3);
  }
}

void versionen_pruefen(const fs::path& ordner) {
  const auto buch = buch_laden(ordner);
  ASSERT_TRUE(buch) << buch.error();
  ASSERT_EQ(buch->teile.size(), 2u);  // no temporary file is taken for a part
  for (int k = 1; k <= 2; ++k) {
    const Teil& teil = buch->teile[static_cast<std::size_t>(k - 1)];
    EXPECT_EQ(teil.datei, fmt::format("teil-{}.md", k));
    for (const Stand& stand : staende_eines_teils(*buch, teil)) {
      const auto text = kern::datei_lesen(stand.pfad);
      ASSERT_TRUE(text) << stand.pfad;
      EXPECT_GE(fassung_von(k, *text), 0) << stand.pfad;
    }
    const fs::path index = ordner / ".zandorel" / "backups" / fmt::format("teil-{}", k) / "index.json";
    if (fs::exists(index)) {
      EXPECT_TRUE(json_streng_lesen(th::datei_lesen(index))) << index;
    }
  }
}

}  // namespace

// A SIGKILL, unlike a power cut, keeps what reached the page cache, so the flushes only cost
// time here: the loop runs in memory where there is a memory file system.
class Speicherordner {
 public:
  Speicherordner() {
    const fs::path basis = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string muster = (basis / "zandorel-test-XXXXXX").string();
    pfad_ = ::mkdtemp(muster.data());
  }
  ~Speicherordner() {
    std::error_code ec;
    fs::remove_all(pfad_, ec);
  }
  const fs::path& pfad() const { return pfad_; }
  fs::path operator/(std::string_view name) const { return pfad_ / name; }

 private:
  fs::path pfad_;
};

TEST(Beschaedigung, AbgebrocheneSpeicherungenLassenGanzeDateien) {
  Speicherordner ordner;
  datei_schreiben(ordner / "reihenfolge.txt", "teil-1.md\nteil-2.md\n");
  datei_schreiben(ordner / "teil-1.md", fassung(1, 0));
  datei_schreiben(ordner / "teil-2.md", fassung(2, 0));
  std::mt19937 zufall(4711);
  std::uniform_int_distribution<int> warten(0, 3000);
  long zuletzt[2] = {0, 0};
  for (int runde = 0; runde < 200; ++runde) {
    int rohr[2];
    ASSERT_EQ(::pipe(rohr), 0);
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) speichern_ohne_ende(ordner.pfad(), rohr[1]);
    char zeichen = 0;
    ASSERT_EQ(::read(rohr[0], &zeichen, 1), 1) << "save loop did not start";
    ::close(rohr[0]);
    ::close(rohr[1]);
    ::usleep(static_cast<useconds_t>(warten(zufall)));
    ::kill(kind, SIGKILL);
    int status = 0;
    ::waitpid(kind, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "save loop ended by itself: " << WEXITSTATUS(status);
    for (int k = 0; k < 2; ++k) {
      const long n = fassung_von(k + 1, th::datei_lesen(ordner / fmt::format("teil-{}.md", k + 1)));
      ASSERT_GE(n, zuletzt[k]) << "round " << runde << ", part " << k + 1;
      zuletzt[k] = n;
    }
  }
  EXPECT_GT(zuletzt[0], 0) << "no save finished before a kill";
  versionen_pruefen(ordner.pfad());
}

namespace {

// A folder on a tiny file system of its own where mounting works (as root), else the same
// folder with a limit on the size of files this process may write.
class VollePlatte {
 public:
  explicit VollePlatte(const fs::path& ordner) : ordner_(ordner) {
    fs::create_directories(ordner_);
    eingehaengt_ = ::mount("tmpfs", ordner_.c_str(), "tmpfs", 0, "size=96k") == 0;
  }
  ~VollePlatte() {
    if (eingehaengt_) ::umount2(ordner_.c_str(), MNT_DETACH);
  }
  bool eingehaengt() const { return eingehaengt_; }

 private:
  fs::path ordner_;
  bool eingehaengt_ = false;
};

class Dateigrenze {
 public:
  explicit Dateigrenze(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &alt_);
    alt_signal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit neu = alt_;
    neu.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &neu);
  }
  ~Dateigrenze() {
    ::setrlimit(RLIMIT_FSIZE, &alt_);
    std::signal(SIGXFSZ, alt_signal_);
  }

 private:
  rlimit alt_{};
  void (*alt_signal_)(int) = nullptr;
};

}  // namespace

TEST(Beschaedigung, VollePlatteLaesstAlteDateiStehen) {
  testhilfe::TempOrdner basis;
  const fs::path ordner = basis / "band";
  VollePlatte platte(ordner);
  const std::string alt = fassung(1, 1);
  datei_schreiben(ordner / "teil-1.md", alt);
  auto buch = buch_laden(ordner);
  ASSERT_TRUE(buch) << buch.error();
  buch->teile[0].vorspann.clear();
  buch->teile[0].kapitel.resize(1);
  buch->teile[0].kapitel[0].text = std::string(200 * 1024, 'n');
  std::expected<std::vector<std::pair<std::string, std::uint32_t>>, std::string> manuell;
  std::expected<std::vector<std::string>, std::string> automatisch;
  {
    std::optional<Dateigrenze> grenze;
    if (!platte.eingehaengt()) grenze.emplace(64 * 1024);
    manuell = teile_sichern(*buch, {"teil-1"});
    automatisch = teile_autospeichern(*buch, {"teil-1"}, 0s);
  }
  ASSERT_FALSE(manuell);
  EXPECT_TRUE(manuell.error().starts_with("teil-1.md: ")) << manuell.error();
  ASSERT_FALSE(automatisch);
  EXPECT_EQ(th::datei_lesen(ordner / "teil-1.md"), alt);
  for (const Stand& stand : staende_eines_teils(*buch, buch->teile[0])) EXPECT_EQ(th::datei_lesen(stand.pfad), alt);
}

// A part whose id is not its file's stem (teil-1.md on the third line of the order file, id
// "teil-3", beside a real teil-3.typ): a save that fails on a full disk names the file, leaves no
// numbered copy of the old text behind, and the next save that goes through keeps exactly one;
// the autosave's snapshot is named by the file too.
TEST(Beschaedigung, FehlgeschlagenesSpeichernNenntDieDateiUndLaesstKeineKopie) {
  testhilfe::TempOrdner basis;
  const fs::path ordner = basis / "band";
  VollePlatte platte(ordner);
  const std::string alt = "## Eins\n\nalt\n";
  datei_schreiben(ordner / "reihenfolge.txt", "a.md\nteil-3.typ\nteil-1.md\n");
  datei_schreiben(ordner / "a.md", "## A\n");
  datei_schreiben(ordner / "teil-3.typ", "== Drei\n");
  datei_schreiben(ordner / "teil-1.md", alt);
  auto buch = buch_laden(ordner);
  ASSERT_TRUE(buch) << buch.error();
  ASSERT_EQ(buch->teile[2].datei, "teil-1.md");
  ASSERT_EQ(buch->teile[2].id, "teil-3");
  buch->teile[2].kapitel[0].text = "## Eins\n\n" + std::string(200 * 1024, 'n') + "\n";
  {
    std::optional<Dateigrenze> grenze;
    if (!platte.eingehaengt()) grenze.emplace(64 * 1024);
    for (int versuch = 0; versuch < 3; ++versuch) {
      const auto manuell = teile_sichern(*buch, {"teil-3"});
      ASSERT_FALSE(manuell);
      EXPECT_TRUE(manuell.error().starts_with("teil-1.md: ")) << manuell.error();
      const auto automatisch = teile_autospeichern(*buch, {"teil-3"}, 0s);
      ASSERT_FALSE(automatisch);
      EXPECT_TRUE(automatisch.error().starts_with("teil-1.md: ")) << automatisch.error();
    }
  }
  EXPECT_EQ(th::datei_lesen(ordner / "teil-1.md"), alt);
  EXPECT_TRUE(staende_eines_teils(*buch, buch->teile[2]).empty());

  buch->teile[2].kapitel[0].text = "## Eins\n\nneu\n";
  const auto gut = teile_sichern(*buch, {"teil-3"});
  ASSERT_TRUE(gut) << gut.error();
  const auto staende = staende_eines_teils(*buch, buch->teile[2]);
  ASSERT_EQ(staende.size(), 1u);
  EXPECT_EQ(staende[0].pfad.filename(), "teil-1-0001.md");
  EXPECT_EQ(th::datei_lesen(staende[0].pfad), alt);

  buch->teile[2].kapitel[0].text = "## Eins\n\nneuer\n";
  ASSERT_TRUE(teile_autospeichern(*buch, {"teil-3"}, 0s));
  std::vector<std::string> snapshots;
  for (const Stand& stand : staende_eines_teils(*buch, buch->teile[2]))
    if (stand.ist_snapshot) snapshots.push_back(stand.pfad.filename().string());
  ASSERT_EQ(snapshots.size(), 1u);
  EXPECT_TRUE(snapshots[0].ends_with("-teil-1.md")) << snapshots[0];
}
