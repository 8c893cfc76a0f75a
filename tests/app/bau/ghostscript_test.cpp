#include "app/bau/ghostscript.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "gemeinsam/pruefwerkzeuge.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "gemeinsam/umgebung.hpp"
#include "kern/io/ghostscript_ordner.hpp"
#include "kern/io/prozess.hpp"
#include "kern/io/reste.hpp"

namespace fs = std::filesystem;

namespace {

class GhostscriptTest : public ::testing::Test {
 protected:
  void TearDown() override { kern::gs_ordner_setzen(""); }

  // A real PDF, made by Ghostscript from a page of PostScript.
  fs::path pdf_machen() {
    const fs::path ps = ordner / "seite.ps";
    testhilfe::datei_schreiben(ps, "%!PS\n/Helvetica findfont 20 scalefont setfont 72 720 moveto (Kapitel 1) show showpage\n");
    const fs::path pdf = ordner / "buch-print-sw.pdf";
    // Looked up on the PATH and not through the configured folder, so this stays the real program
    // even after falsches_gs was called.
    const auto gs = kern::programm_suchen("gs", kern::suchpfad());
    EXPECT_TRUE(gs);
    // With -dBATCH and -dNOPAUSE Ghostscript neither waits between pages nor stays at its prompt
    // after the file; without them the run could hang until the limit.
    const auto lauf = kern::ausfuehren(
        {.programm = *gs, .argumente = {"-q", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pdfwrite", "-sOutputFile=" + pdf.string(), ps.string()}},
        std::chrono::seconds(60));
    EXPECT_TRUE(lauf && lauf->erfolg());
    return pdf;
  }

  // A stand-in Ghostscript in a configured folder: it records its arguments, writes `inhalt`
  // to the output file (none when empty) and prints `meldung`.
  void falsches_gs(const std::string& inhalt, const std::string& meldung) {
    const fs::path gs = ordner / "gs-ersatz/bin/gs";
    // The record is appended to, so argumente.txt gathers the arguments of several runs. The
    // output path is what remains of -sOutputFile=... once the prefix is cut off. The script's
    // last command is the echo, so it ends with success even if nothing was written.
    testhilfe::datei_schreiben(gs, "#!/bin/sh\n"
                                   "for a in \"$@\"; do\n"
                                   "  printf '%s\\n' \"$a\" >> '" + (ordner / "argumente.txt").string() + "'\n"
                                   "  case \"$a\" in -sOutputFile=*) out=\"${a#-sOutputFile=}\";; esac\n"
                                   "done\n"
                                   + (inhalt.empty() ? std::string() : "cp '" + (ordner / "attrappe.pdf").string() + "' \"$out\"\n") +
                                   "echo '" + meldung + "'\n");
    // The script is started as a program, so it needs the execute bit.
    fs::permissions(gs, fs::perms::owner_all);
    if (!inhalt.empty()) testhilfe::datei_schreiben(ordner / "attrappe.pdf", inhalt);
    kern::gs_ordner_setzen(" \"" + (ordner / "gs-ersatz").string() + "\" ");
  }

  // A real PDF that carries the PDF/X key, as a stand-in's output.
  std::string pdfx_attrappe() { return testhilfe::datei_lesen(pdf_machen()) + "\n% GTS_PDFXVersion\n"; }

  // The folder's name ends in the number of the converting process. The temporary folder is asked
  // for anew on each call, so after a change of TMPDIR this follows to the new place.
  fs::path definitionsdatei() const { return fs::temp_directory_path() / ("zandorel-pdfx-" + std::to_string(::getpid())) / "pdfx-def.ps"; }

  testhilfe::TempOrdner ordner;
  testhilfe::Umgebung umgebung;
};

TEST_F(GhostscriptTest, RealGhostscriptWritesPdfxWithTitleAndPercentInName) {
  const fs::path eingabe = pdf_machen();
  // Ghostscript takes %d in an output name for the page number. The file must still appear under
  // exactly this name.
  const fs::path ausgabe = ordner / "buch%d-print-sw-pdfx.pdf";
  const auto ergebnis = app::graustufen_pdfx(eingabe, ausgabe, "Über (Band 2)");
  ASSERT_TRUE(ergebnis) << ergebnis.error();
  ASSERT_TRUE(fs::is_regular_file(ausgabe));
  EXPECT_NE(testhilfe::datei_lesen(ausgabe).find("GTS_PDFXVersion"), std::string::npos);
  // The definition file is still there after the conversion, which is what lets the tests read it.
  const std::string definition = testhilfe::datei_lesen(definitionsdatei());
  // "Über  Band 2 " in UTF-16BE: the brackets became blanks, the umlaut stayed.
  EXPECT_NE(definition.find("/Title <FEFF00DC0062006500720020002000420061006E0064002000320020>"), std::string::npos);
  EXPECT_NE(definition.find("/OutputCondition (Offset printing, uncoated paper, black and white)"), std::string::npos);
  EXPECT_NE(definition.find("druckprofil-grau.icc) def"), std::string::npos);
}

// What a print shop's preflight reads from the file: a PDF/X-3 output intent that names its
// condition in the words of the embedded profile, and that profile a grey printer profile.
TEST_F(GhostscriptTest, OutputIntentCarriesAGreyPrinterProfile) {
  const fs::path ausgabe = ordner / "buch-print-sw-pdfx.pdf";
  const auto ergebnis = app::graustufen_pdfx(pdf_machen(), ausgabe, "Titel");
  ASSERT_TRUE(ergebnis) << ergebnis.error();
  const fs::path qdf = ordner / "qdf.pdf";
  // The PDF is rewritten with its streams uncompressed and without object streams, so that the
  // searches below can find the keys as plain text.
  testhilfe::ausgabe_von("qpdf", {"--qdf", "--object-streams=disable", ausgabe.string(), qdf.string()});
  const std::string text = testhilfe::datei_lesen(qdf);
  EXPECT_NE(text.find("/GTS_PDFXVersion (PDF/X-3:2002)"), std::string::npos);
  EXPECT_NE(text.find("/OutputConditionIdentifier (Custom)"), std::string::npos);
  EXPECT_NE(text.find("/OutputCondition (Offset printing, uncoated paper, black and white)"), std::string::npos);
  EXPECT_NE(text.find("/Info (Offset printing, uncoated paper, black and white)"), std::string::npos);
  std::smatch treffer;
  // The output intent names its profile by object number: "/DestOutputProfile 12 0 R" yields 12,
  // and qpdf is then asked for that object's unpacked data.
  ASSERT_TRUE(std::regex_search(text, treffer, std::regex("/DestOutputProfile (\\d+) 0 R")));
  const std::string icc =
      testhilfe::ausgabe_von("qpdf", {"--show-object=" + treffer[1].str(), "--filtered-stream-data", qdf.string()});
  // An ICC header is 128 bytes long. The checks below read inside it: the major version at byte 8,
  // the device class at 12 and the colour space at 16.
  ASSERT_GE(icc.size(), 128u);
  EXPECT_EQ(icc[8], 2);                  // ICC version 2, as PDF/X-3 reads it
  EXPECT_EQ(icc.substr(12, 4), "prtr");  // an output device
  EXPECT_EQ(icc.substr(16, 4), "GRAY");
  EXPECT_NE(icc.find("Offset printing, uncoated paper, black and white"), std::string::npos);
}

TEST_F(GhostscriptTest, UnreadableInputFailsAndLeavesNoOutput) {
  const fs::path eingabe = ordner / "kaputt.pdf";
  // Begins like a PDF but holds no objects, so the failure comes from Ghostscript reading it and
  // not from a missing file.
  testhilfe::datei_schreiben(eingabe, "%PDF-1.7\nkein PDF\n");
  const fs::path ausgabe = ordner / "aus.pdf";
  // An older file lies at the target; after the failure it must be gone, so that it cannot be
  // taken for the new result.
  testhilfe::datei_schreiben(ausgabe, "alt");
  const auto ergebnis = app::graustufen_pdfx(eingabe, ausgabe, "Titel");
  ASSERT_FALSE(ergebnis);
  EXPECT_TRUE(ergebnis.error().starts_with("Ghostscript-Fehler: ")) << ergebnis.error();
  EXPECT_FALSE(fs::exists(ausgabe));
}

TEST_F(GhostscriptTest, ConfiguredFolderDecidesAlone) {
  const fs::path leer = ordner / "leer";
  fs::create_directories(leer);
  kern::gs_ordner_setzen(leer.string());
  EXPECT_FALSE(app::ghostscript_finden());  // even though gs is on PATH

  // The setting may also name the program file itself. An empty file is enough for the search.
  const fs::path datei = ordner / "mein-gs";
  testhilfe::datei_schreiben(datei, "");
  kern::gs_ordner_setzen(datei.string());
  EXPECT_EQ(app::ghostscript_finden(), datei.string());

  // The program may also lie below a version folder inside the configured one.
  const fs::path versioniert = ordner / "gs" / "10.02" / "bin" / "gs";
  testhilfe::datei_schreiben(versioniert, "");
  kern::gs_ordner_setzen((ordner / "gs").string());
  EXPECT_EQ(app::ghostscript_finden(), versioniert.string());

  // A setting of blanks counts as none, and the search returns to the bare name.
  kern::gs_ordner_setzen("  ");
  EXPECT_EQ(app::ghostscript_finden(), "gs");
}

TEST_F(GhostscriptTest, RevertingToPlainPdfIsAFailure) {
  // The output carries the PDF/X key and the script ends with success, so the message alone must
  // cause the failure.
  falsches_gs("%PDF GTS_PDFXVersion", "GPL Ghostscript: reverting to normal PDF output");
  const fs::path ausgabe = ordner / "aus.pdf";
  const auto ergebnis = app::graustufen_pdfx(pdf_machen(), ausgabe, "Titel");
  ASSERT_FALSE(ergebnis);
  EXPECT_EQ(ergebnis.error(), "Ghostscript konnte kein PDF/X erzeugen: GPL Ghostscript: reverting to normal PDF output\n");
  EXPECT_FALSE(fs::exists(ausgabe));
}

TEST_F(GhostscriptTest, ResultWithoutPdfxKeyIsAFailure) {
  // The reverse case: success and no telling message, but the key is absent from the file.
  falsches_gs("%PDF-1.7", "");
  const fs::path ausgabe = ordner / "aus.pdf";
  const auto ergebnis = app::graustufen_pdfx(pdf_machen(), ausgabe, "Titel");
  ASSERT_FALSE(ergebnis);
  EXPECT_EQ(ergebnis.error(), "In der Ausgabe fehlt die PDF/X-Kennung");
  EXPECT_FALSE(fs::exists(ausgabe));
}

// The last build's PDF/X lies where the new one goes; a Ghostscript that ends well and writes
// nothing must not let it pass.
TEST_F(GhostscriptTest, SuccessWithoutOutputDoesNotPassTheOldFile) {
  const fs::path ausgabe = ordner / "buch-print-sw-pdfx.pdf";
  falsches_gs(pdfx_attrappe(), "");
  // Puts a valid result at the target first; without it the second run would have no old file to
  // pass off as new.
  ASSERT_TRUE(app::graustufen_pdfx(pdf_machen(), ausgabe, "Titel"));
  falsches_gs("", "");
  EXPECT_FALSE(app::graustufen_pdfx(pdf_machen(), ausgabe, "Titel"));
  EXPECT_FALSE(fs::exists(ausgabe));
}

// Ghostscript writes under a temporary name: the program killed while it writes leaves the last
// build's PDF/X whole, and the next start removes what the killed run left, its conversion
// folder too, and nothing else.
TEST_F(GhostscriptTest, KilledWhileWritingKeepsTheLastBuildsFile) {
  const fs::path ausgabe = ordner / "buch-print-sw-pdfx.pdf";
  falsches_gs(pdfx_attrappe(), "");
  // Made once before the fork, so the child spends its time only on the conversion and the input
  // can be checked at the end.
  const fs::path eingabe = pdf_machen();
  ASSERT_TRUE(app::graustufen_pdfx(eingabe, ausgabe, "Titel"));
  const std::string gut = testhilfe::datei_lesen(ausgabe);
  // A stand-in that writes the start of a PDF and then takes its time.
  testhilfe::datei_schreiben(ordner / "gs-ersatz/bin/gs",
                             "#!/bin/sh\n"
                             "for a in \"$@\"; do case \"$a\" in -sOutputFile=*) out=\"${a#-sOutputFile=}\";; esac; done\n"
                             "printf '%%PDF-1.7 halb' > \"$out\"\n"
                             "exec sleep 3\n");
  fs::permissions(ordner / "gs-ersatz/bin/gs", fs::perms::owner_all);
  // The conversion runs in a child process, so it can be killed in the middle without ending the
  // test.
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    (void)app::graustufen_pdfx(eingabe, ausgabe, "Titel");
    ::_exit(0);
  }
  // The unfinished file lies beside the target, hidden by a leading dot and with its own ending.
  const fs::path temporaer = ordner / ".buch-print-sw-pdfx.pdf.tmp.zandorel";
  for (int i = 0; i < 1000 && testhilfe::datei_lesen(temporaer).empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ::kill(kind, SIGKILL);
  // SIGKILL leaves the child no chance to tidy up. Waiting for it makes sure that its process is
  // gone before its remains are looked at and removed.
  int status = 0;
  ::waitpid(kind, &status, 0);
  EXPECT_EQ(testhilfe::datei_lesen(ausgabe), gut);
  // The script's printf turns "%%" into "%", hence the single sign here.
  EXPECT_EQ(testhilfe::datei_lesen(temporaer), "%PDF-1.7 halb");
  // Built from the child's number, because the conversion ran there; definitionsdatei() would give
  // this process's folder.
  const fs::path verlassen = fs::temp_directory_path() / ("zandorel-pdfx-" + std::to_string(kind));
  EXPECT_TRUE(fs::is_directory(verlassen));

  EXPECT_EQ(kern::temporaere_reste_entfernen(ordner.pfad()), 1u);
  app::pdfx_reste_entfernen();
  EXPECT_FALSE(fs::exists(temporaer));
  EXPECT_FALSE(fs::exists(verlassen));
  // This folder stems from the first conversion and belongs to the test process, which is still
  // running, so the cleanup has to spare it.
  EXPECT_TRUE(fs::exists(definitionsdatei()));
  EXPECT_EQ(testhilfe::datei_lesen(ausgabe), gut);
  EXPECT_TRUE(fs::exists(eingabe));
}

TEST_F(GhostscriptTest, HangingGhostscriptIsEndedAtItsTimeLimit) {
  // Holds the program's own limit at ten minutes or more; the run below passes 1 s in its place.
  EXPECT_GE(app::PDFX_ZEITLIMIT, std::chrono::minutes(10));
  // Called for the configured folder and the execute bit. Only the script's text is replaced
  // afterwards, and the bit has to outlast that.
  falsches_gs("", "");
  testhilfe::datei_schreiben(ordner / "gs-ersatz/bin/gs", "#!/bin/sh\nsleep 60\n");
  const auto anfang = std::chrono::steady_clock::now();
  const auto ergebnis = app::graustufen_pdfx(pdf_machen(), ordner / "aus.pdf", "Titel", std::chrono::seconds(1));
  // Far below the script's 60 s, so the run was ended and not waited out. The rest is room for
  // pdf_machen, which falls into the measured time.
  EXPECT_LT(std::chrono::steady_clock::now() - anfang, std::chrono::seconds(20));
  ASSERT_FALSE(ergebnis);
  EXPECT_EQ(ergebnis.error(), "Ghostscript war nach 1 s nicht fertig und wurde beendet");
}

// The printer profile lies in the conversion's own folder; a bracket in that folder's path is
// escaped inside the definition's PostScript string.
TEST_F(GhostscriptTest, PrinterProfileLiesInTheConversionFolderAndIsEscapedInItsString) {
  const fs::path tmp = ordner / "tmp (eigen)";
  fs::create_directories(tmp);
  falsches_gs(pdfx_attrappe(), "");
  // Must be set before the conversion, and definitionsdatei() below then looks in the same folder.
  umgebung.setzen("TMPDIR", tmp.string());
  ASSERT_TRUE(app::graustufen_pdfx(pdf_machen(), ordner / "aus.pdf", "Titel"));
  const fs::path profil = definitionsdatei().parent_path() / "druckprofil-grau.icc";
  EXPECT_TRUE(fs::is_regular_file(profil));
  EXPECT_NE(testhilfe::datei_lesen(ordner / "argumente.txt").find("--permit-file-read=" + profil.string() + "\n"),
            std::string::npos);
  // The same path as profil, but with a backslash before each of the two brackets.
  const std::string eingesetzt = (ordner / "tmp \\(eigen\\)" / definitionsdatei().parent_path().filename() / "druckprofil-grau.icc").string();
  EXPECT_NE(testhilfe::datei_lesen(definitionsdatei()).find("/ICCProfile (" + eingesetzt + ") def"), std::string::npos);
}

}  // namespace
