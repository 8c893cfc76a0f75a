// Which folders are book projects and volumes, and how volume names sort.
#include <gtest/gtest.h>

#include "app/shell/baende.hpp"
#include "gemeinsam/temp_ordner.hpp"

namespace {

namespace fs = std::filesystem;

TEST(Buchprojekt, NurKleineEndungenOderReihenfolge) {
  testhilfe::TempOrdner tmp;
  struct Fall {
    const char* datei;
    bool projekt;
  } faelle[] = {{"a.md", true}, {"a.typ", true}, {"reihenfolge.txt", true}, {"A.MD", false},
                {".md", false}, {"a.markdown", false}, {"unter/a.md", false}};
  for (const Fall& f : faelle) {
    // The distance from the start of the array is the case's index, so the seven cases get the
    // folders "0" to "6" and no file of one can decide the answer for another.
    const fs::path ordner = tmp / std::to_string(&f - faelle);
    testhilfe::datei_schreiben(ordner / f.datei, "x");
    EXPECT_EQ(app::ist_buchprojekt(ordner), f.projekt) << f.datei;
  }
  EXPECT_FALSE(app::ist_buchprojekt(tmp / "fehlt"));
}

TEST(Ordnungsschluessel, ZahlenSortierenNachWert) {
  EXPECT_LT(app::ordnungs_schluessel("Band 2"), app::ordnungs_schluessel("Band 10"));
  // The place of the digits within the name does not count, only the remaining text and the
  // number.
  EXPECT_EQ(app::ordnungs_schluessel("Band 1a"), app::ordnungs_schluessel("Band a1"));
  // The number does not fit into 32 bits; the key then holds 0 instead of a wrapped value.
  EXPECT_EQ(app::ordnungs_schluessel("Band 99999999999").second, 0u);
  EXPECT_EQ(app::ordnungs_schluessel("BAND").first, "band");
}

}  // namespace
