// The one-line answers of outside programs and where Pandoc is found.
#include <gtest/gtest.h>

#include <chrono>

#include "gemeinsam/pandoc_attrappe.hpp"
#include "satz/werkzeug.hpp"

namespace {

using namespace satz;

TEST(Werkzeug, FirstLineOfOutputOrErrorOutput) {
  // Spaces on both sides and the carriage return are stripped, and the second line is ignored. The
  // cases below show that error output counts when standard output is empty, and that a failing
  // exit code discards even a printed line.
  EXPECT_EQ(werkzeug_ausfuehren("sh", {"-c", "printf '  eins  \\r\\nzwei\\n'"}), "eins");
  EXPECT_EQ(werkzeug_ausfuehren("sh", {"-c", "echo 'nur Fehler 2.1' >&2"}), "nur Fehler 2.1");
  EXPECT_EQ(werkzeug_ausfuehren("sh", {"-c", "echo x; exit 1"}), std::nullopt);
  EXPECT_EQ(werkzeug_ausfuehren("sh", {"-c", "echo"}), std::nullopt);
  EXPECT_EQ(werkzeug_ausfuehren("gibt-es-sicher-nicht-zandorel", {}), std::nullopt);
}

TEST(Werkzeug, HangingProgramCountsAsMissing) {
  const auto anfang = std::chrono::steady_clock::now();
  // The version is printed at once, yet the timeout still discards it. exec replaces the shell
  // with sleep, so the process that was started is itself the one that hangs.
  EXPECT_EQ(werkzeug_ausfuehren("sh", {"-c", "echo 1.0; exec sleep 60"}, std::chrono::milliseconds(300)), std::nullopt);
  EXPECT_LT(std::chrono::steady_clock::now() - anfang, std::chrono::seconds(10));
}

TEST(Werkzeug, PandocFromTheDataFolderAndItsVersion) {
  testhilfe::PandocAttrappe attrappe;
  EXPECT_EQ(pandoc_finden(), attrappe.programm().string());
  // The version is taken from the first line without the words before it.
  testhilfe::datei_schreiben(attrappe.programm(), "#!/bin/sh\necho 'pandoc pandoc 3.1.11'\necho zweite\n");
  EXPECT_EQ(pandoc_version(), "3.1.11");
}

TEST(Werkzeug, PandocRouteNeedsVersionThree) {
  EXPECT_TRUE(pandoc_erlaubt("3.1.11"));
  // The major version has to be compared as a number: as text, "10.0" would sort before "3".
  EXPECT_TRUE(pandoc_erlaubt("10.0"));
  EXPECT_FALSE(pandoc_erlaubt("2.17.1.1"));
  EXPECT_FALSE(pandoc_erlaubt("unbekannt"));
  EXPECT_FALSE(pandoc_erlaubt(std::nullopt));
}

TEST(Werkzeug, DebiansPandocIsTooOldForThePreview) {
  testhilfe::TempOrdner daten;
  testhilfe::Umgebung umgebung;
  umgebung.setzen("XDG_DATA_HOME", daten.pfad().string());
  // The data folder is empty, so the bare program name remains. The next check then depends on the
  // machine: an installed Pandoc of version 3 or later makes it fail.
  ASSERT_EQ(pandoc_finden(), "pandoc");
  EXPECT_FALSE(pandoc_erlaubt(pandoc_version()));
}

TEST(Werkzeug, RelativeDataHomeCountsAsUnset) {
  testhilfe::TempOrdner heim;
  testhilfe::Umgebung umgebung;
  umgebung.setzen("XDG_DATA_HOME", "relativ/daten");
  umgebung.setzen("HOME", heim.pfad().string());
  // The home folder is still empty here. Once the file exists, the next call must find it, so the
  // result may not be remembered between calls.
  EXPECT_EQ(pandoc_finden(), "pandoc");
  const auto programm = heim / ".local/share/zandorel/pandoc/bin/pandoc";
  testhilfe::datei_schreiben(programm, "#!/bin/sh\n");
  EXPECT_EQ(pandoc_finden(), programm.string());
}

}  // namespace
