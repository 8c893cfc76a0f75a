#include "kern/io/ordner.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "gemeinsam/temp_ordner.hpp"

using namespace kern;
namespace fs = std::filesystem;
using testhilfe::datei_schreiben;

// The listing must say of each file what the path-wise look-ups say: regular files and links
// to them, with their sizes and change times; folders, dangling links and FIFOs stay out.
TEST(Ordnerdateien, GleichtDenEinzelnenAbfragen) {
  testhilfe::TempOrdner ordner;
  datei_schreiben(ordner / "a.md", "abc");
  datei_schreiben(ordner / "leer.md", "");
  datei_schreiben(ordner / "unter" / "tief.md", "x");
  fs::create_symlink(ordner / "a.md", ordner / "verweis.md");
  fs::create_symlink(ordner / "fehlt.md", ordner / "haengend.md");
  ASSERT_EQ(::mkfifo((ordner / "rohr.md").c_str(), 0600), 0);
  fs::last_write_time(ordner / "leer.md", fs::last_write_time(ordner / "a.md") - std::chrono::hours(30));

  std::vector<Ordnerdatei> dateien = ordnerdateien(ordner.pfad());
  std::ranges::sort(dateien, {}, &Ordnerdatei::name);
  std::vector<Ordnerdatei> erwartet;
  for (const char* name : {"a.md", "leer.md", "verweis.md"})
    erwartet.push_back(Ordnerdatei{name, fs::file_size(ordner / name), aus_dateizeit(fs::last_write_time(ordner / name))});
  EXPECT_EQ(dateien, erwartet);
  EXPECT_TRUE(ordnerdateien(ordner / "fehlt").empty());
  EXPECT_TRUE(ordnerdateien(ordner / "a.md").empty());
}
