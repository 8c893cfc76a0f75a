#include "app/installer/systempakete.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <variant>

#include "app/installer/installieren.hpp"
#include "gemeinsam/temp_ordner.hpp"

namespace fs = std::filesystem;

namespace {

// PATH is set to folders of the test's own and restored afterwards.
class SystempaketeTest : public ::testing::Test {
 protected:
  // An unset PATH is remembered as an empty string, because a std::string must not be built from a
  // null pointer.
  void SetUp() override { alter_pfad = std::getenv("PATH") ? std::getenv("PATH") : ""; }
  void TearDown() override { ::setenv("PATH", alter_pfad.c_str(), 1); }

  // The execute bit is what makes the file count as a program. Empty content is enough where the
  // file is looked up but not run.
  fs::path programm(const std::string& ordner_name, const std::string& name, const std::string& inhalt = "") {
    const fs::path pfad = ordner / ordner_name / name;
    testhilfe::datei_schreiben(pfad, inhalt);
    fs::permissions(pfad, fs::perms::owner_all);
    return pfad;
  }
  void pfad_setzen(const std::string& wert) { ::setenv("PATH", wert.c_str(), 1); }

  std::string alter_pfad;
  testhilfe::TempOrdner ordner;
};

TEST_F(SystempaketeTest, ProgramOnPathFollowsLinksButNotFolders) {
  // The target has another name, so pkexec can be found only through the link.
  const fs::path echt = programm("echt", "pkexec-echt");
  fs::create_directories(ordner / "a");
  fs::create_symlink(echt, ordner / "a" / "pkexec");
  fs::create_directories(ordner / "b" / "ordner-pkexec" / "pkexec");
  // Two empty entries and a folder that holds a directory named pkexec come before the link; the
  // search has to pass over them instead of stopping at the first name that matches.
  pfad_setzen("::" + (ordner / "b/ordner-pkexec").string() + ":" + (ordner / "a").string());
  EXPECT_TRUE(app::programm_im_pfad("pkexec"));
  pfad_setzen((ordner / "b/ordner-pkexec").string());
  EXPECT_FALSE(app::programm_im_pfad("pkexec"));
  ::unsetenv("PATH");
  // Without PATH the answer is a plain no.
  EXPECT_FALSE(app::programm_im_pfad("pkexec"));
}

TEST_F(SystempaketeTest, PackageManagerOrder) {
  programm("eins", "zypper");
  programm("zwei", "dnf");
  pfad_setzen((ordner / "eins").string() + ":" + (ordner / "zwei").string());
  // zypper's folder comes first on PATH and dnf still wins: the rank of the manager decides, not
  // the place of its folder. apt-get, added in the last folder, then beats both.
  EXPECT_EQ(app::paketverwaltung_waehlen(), app::Paketverwaltung::Dnf);
  programm("drei", "apt-get");
  pfad_setzen((ordner / "eins").string() + ":" + (ordner / "zwei").string() + ":" + (ordner / "drei").string());
  EXPECT_EQ(app::paketverwaltung_waehlen(), app::Paketverwaltung::Apt);
  // This folder is never created, so no manager is found.
  pfad_setzen((ordner / "leer").string());
  EXPECT_EQ(app::paketverwaltung_waehlen(), std::nullopt);
}

TEST(PaketArgumente, CommandLinesPerManager) {
  using V = app::Paketverwaltung;
  EXPECT_EQ(app::paket_argumente(V::Pacman, "jre-openjdk-headless"),
            (std::vector<std::string>{"pacman", "-S", "--noconfirm", "--needed", "jre-openjdk-headless"}));
  // apt needs a variable and two commands, hence one script for sh. The semicolons let the install
  // run even when the update before it fails.
  EXPECT_EQ(app::paket_argumente(V::Apt, "ghostscript"),
            (std::vector<std::string>{"sh", "-c",
                                      "export DEBIAN_FRONTEND=noninteractive; apt-get update -qq; apt-get install -y ghostscript"}));
  EXPECT_EQ(app::paket_argumente(V::Dnf, "ghostscript"), (std::vector<std::string>{"dnf", "install", "-y", "ghostscript"}));
  EXPECT_EQ(app::paket_argumente(V::Zypper, "java-21-openjdk-headless"),
            (std::vector<std::string>{"zypper", "--non-interactive", "install", "java-21-openjdk-headless"}));
}

TEST(PaketlaufBewerten, ExitStatusAndLastLines) {
  // One finished run and the message expected for it; no text means success.
  struct Fall {
    int status;
    std::string ausgabe, fehler;
    std::optional<std::string> text;
  };
  // Statuses 126 and 127 mean a cancelled password prompt. Otherwise the lines of the error output
  // come before those of the normal output, blank ones are dropped and the last three are joined:
  // a, b, c, d gives "b c d". Status -1 takes the same path as other failures.
  const Fall faelle[] = {
      {0, "alles gut\n", "", std::nullopt},
      {126, "", "", "Abgebrochen: Es wurde kein Administrator-Passwort eingegeben."},
      {127, "", "", "Abgebrochen: Es wurde kein Administrator-Passwort eingegeben."},
      {100, "drei\n", "eins\n  \nzwei\n\n", "Die Installation ist fehlgeschlagen: eins zwei drei"},
      {1, "a\nb\n \nc\n\nd\n", "", "Die Installation ist fehlgeschlagen: b c d"},
      {1, "", "", "Die Installation ist fehlgeschlagen: "},
      {-1, "", "Getötet\n", "Die Installation ist fehlgeschlagen: Getötet"},
  };
  for (const auto& f : faelle) {
    kern::Lauf lauf;
    lauf.status = f.status;
    lauf.ausgabe = f.ausgabe;
    lauf.fehler = f.fehler;
    EXPECT_EQ(app::paketlauf_bewerten(lauf), f.text) << f.status << " " << f.ausgabe;
  }
}

// A stand-in pkexec on PATH: it records its arguments and ends with the given status.
TEST_F(SystempaketeTest, JavaOnPacmanRunsPkexecWithTheTableArguments) {
  programm("bin", "pacman");
  const fs::path protokoll = ordner / "argumente.txt";
  // Writes one argument per line, so the file shows where each one ends. The script names /bin/sh
  // in full and needs just shell commands, as PATH holds nothing but the test's folder.
  programm("bin", "pkexec", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + protokoll.string() + "'; done\n");
  pfad_setzen((ordner / "bin").string());
  std::vector<app::InstallerMeldung> meldungen;
  app::installieren([&](app::InstallerMeldung m) { meldungen.push_back(std::move(m)); }, app::Installationsziel::Java);
  ASSERT_EQ(meldungen.size(), 2u);
  // std::get throws if the message is of another kind, so the order of progress first and result
  // last is checked as well.
  EXPECT_EQ(std::get<app::Fortschritt>(meldungen[0]).text,
            "Java wird installiert – bitte das Administrator-Passwort eingeben …");
  EXPECT_EQ(std::get<app::LanguagetoolInstalliert>(meldungen[1]),
            (app::LanguagetoolInstalliert{app::Installationsziel::Java, std::nullopt}));
  EXPECT_EQ(testhilfe::datei_lesen(protokoll), "pacman\n-S\n--noconfirm\n--needed\njre-openjdk-headless\n");
}

TEST_F(SystempaketeTest, DismissedPasswordDialogAndMissingPkexec) {
  programm("bin", "apt-get");
  pfad_setzen((ordner / "bin").string());
  std::vector<app::InstallerMeldung> meldungen;
  auto senden = [&](app::InstallerMeldung m) { meldungen.push_back(std::move(m)); };
  app::installieren(senden, app::Installationsziel::Ghostscript);
  // The missing pkexec is noticed before any progress is sent, so the result is the sole message.
  // With pkexec present, progress comes first and there are two.
  ASSERT_EQ(meldungen.size(), 1u);
  EXPECT_EQ(std::get<app::LanguagetoolInstalliert>(meldungen[0]).fehler,
            "„pkexec“ fehlt, die Zandorel kann nicht nach dem Administrator-Passwort fragen. Bitte nach der Anleitung "
            "installieren (ⓘ).");
  programm("bin", "pkexec", "#!/bin/sh\nexit 126\n");
  meldungen.clear();
  app::installieren(senden, app::Installationsziel::Ghostscript);
  ASSERT_EQ(meldungen.size(), 2u);
  EXPECT_EQ(std::get<app::LanguagetoolInstalliert>(meldungen[1]).fehler,
            "Abgebrochen: Es wurde kein Administrator-Passwort eingegeben.");
}

TEST_F(SystempaketeTest, DownloadsNeedADataFolder) {
  const char* home = std::getenv("HOME");
  // The values are copied, since the pointers from getenv may no longer hold after unsetenv. Later
  // the pointer home serves just to tell whether the variable was set.
  const std::string alter_home = home ? home : "";
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const std::optional<std::string> alter_xdg = xdg ? std::optional<std::string>(xdg) : std::nullopt;
  ::unsetenv("HOME");
  ::unsetenv("XDG_DATA_HOME");
  std::vector<app::InstallerMeldung> meldungen;
  app::installieren([&](app::InstallerMeldung m) { meldungen.push_back(std::move(m)); }, app::Installationsziel::Pandoc);
  // Restored before the first ASSERT, which would leave the function early and keep the variables
  // unset for later tests.
  if (home) ::setenv("HOME", alter_home.c_str(), 1);
  if (alter_xdg) ::setenv("XDG_DATA_HOME", alter_xdg->c_str(), 1);
  ASSERT_EQ(meldungen.size(), 1u);
  EXPECT_EQ(std::get<app::LanguagetoolInstalliert>(meldungen[0]),
            (app::LanguagetoolInstalliert{app::Installationsziel::Pandoc, "Kein Benutzerordner gefunden (HOME ist nicht gesetzt)"}));
}

}  // namespace
