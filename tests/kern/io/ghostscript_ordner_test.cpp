/*
 * Sets the Ghostscript folder from raw text and reads it back, one case after another through the
 * same stored setting.
 */
#include "kern/io/ghostscript_ordner.hpp"

#include <gtest/gtest.h>

namespace {

TEST(GhostscriptOrdner, BlankUndAnfuehrungszeichenFallenWeg) {
  struct Fall {
    const char* eingabe;
    // White space outside the quotes goes, blanks inside them stay.
    const char* gespeichert;
  } faelle[] = {{"  \"C:\\Program Files\\gs\\bin\"  ", "C:\\Program Files\\gs\\bin"},
                {"\" /opt/gs \"", " /opt/gs "},
                {"/usr/bin\n", "/usr/bin"},
                {"\"\"", ""},
                {"", ""}};
  for (const Fall& f : faelle) {
    kern::gs_ordner_setzen(f.eingabe);
    EXPECT_EQ(kern::gs_ordner(), f.gespeichert) << f.eingabe;
  }
}

}  // namespace
