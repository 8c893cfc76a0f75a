/*
 * Checks how a volume's list of build commands is read, from its file with bau_befehle_laden and
 * from plain text with bau_befehle_lesen. A good list keeps its order and may be empty; one faulty
 * entry discards the whole list, and so does a missing file.
 */
#include "app/bau/bau_befehl.hpp"

#include <gtest/gtest.h>

#include "gemeinsam/temp_ordner.hpp"

using namespace app;
namespace fs = std::filesystem;

TEST(BauBefehle, LiestDieListeInDateireihenfolge) {
  testhilfe::TempOrdner band;
  // The entries also show what is tolerated: an unknown key with a nested value, keys in another
  // order, and the same name twice.
  testhilfe::datei_schreiben(band / ".zandorel/bauen.json", R"([
    {"name": "Buch bauen", "programm": "bash", "args": ["build.sh"], "ordner": "/srv/band",
     "beschreibung": {"egal": [1, 2]}},
    {"ordner": "skripte", "args": [], "programm": "python3", "name": "Buch bauen"},
    {"name": "Hier", "programm": "make", "args": ["-j", "4"], "ordner": ""}
  ])");
  auto befehle = bau_befehle_laden(band.pfad());
  ASSERT_TRUE(befehle) << befehle.error();
  ASSERT_EQ(befehle->size(), 3u);
  EXPECT_EQ((*befehle)[0], (BauBefehl{"Buch bauen", "bash", {"build.sh"}, "/srv/band"}));
  // A relative folder lies inside the volume folder.
  EXPECT_EQ((*befehle)[1], (BauBefehl{"Buch bauen", "python3", {}, band.pfad() / "skripte"}));
  // Joining an empty folder leaves a path with a closing slash, which is not equal to band.pfad()
  // itself.
  EXPECT_EQ((*befehle)[2].ordner, band.pfad() / "");
  EXPECT_EQ((*befehle)[2].args, (std::vector<std::string>{"-j", "4"}));
}

TEST(BauBefehle, LeereListe) {
  auto befehle = bau_befehle_lesen(" [ ] \n", "/band");
  ASSERT_TRUE(befehle);
  EXPECT_TRUE(befehle->empty());
}

TEST(BauBefehle, JederFehlerVerwirftDieGanzeDatei) {
  const char* ganz = R"({"name": "a", "programm": "b", "args": [], "ordner": "/c"})";
  // The entry in ganz is valid, so the cases built on it fail only through what is added: text
  // after the list, a number as an entry, an entry without a folder. The others each break one
  // rule, such as a key given twice, null for a value, or "Name" with a capital, which does not
  // count as "name".
  const std::string faelle[] = {
      "",
      "{}",
      R"("bauen")",
      std::string("[") + ganz + "] x",
      std::string("[") + ganz + ", 3]",
      std::string("[") + ganz + R"(, {"name": "a", "programm": "b", "args": []}])",
      R"([{"name": "a", "name": "a", "programm": "b", "args": [], "ordner": "/c"}])",
      R"([{"name": null, "programm": "b", "args": [], "ordner": "/c"}])",
      R"([{"name": "a", "programm": "b", "args": null, "ordner": "/c"}])",
      R"([{"name": "a", "programm": "b", "args": "x", "ordner": "/c"}])",
      R"([{"name": "a", "programm": "b", "args": [1], "ordner": "/c"}])",
      R"([{"name": "a", "programm": ["b"], "args": [], "ordner": "/c"}])",
      R"([{"Name": "a", "programm": "b", "args": [], "ordner": "/c"}])",
  };
  for (const auto& text : faelle) EXPECT_FALSE(bau_befehle_lesen(text, "/band")) << text;
}

TEST(BauBefehle, FehlendeDateiIstEinFehler) {
  testhilfe::TempOrdner band;
  EXPECT_FALSE(bau_befehle_laden(band.pfad()));
}
