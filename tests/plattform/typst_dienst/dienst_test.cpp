// The service as its callers meet it: several at once, crashed, hung, or not installed.
#include "plattform/typst_dienst/dienst.hpp"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <future>
#include <sstream>
#include <thread>

#include <fmt/format.h>

#include "gemeinsam/temp_ordner.hpp"
#include "plattform/typst_dienst/kompilieren.hpp"

namespace {

using namespace std::chrono_literals;
using typst_dienst::Bahn;
using typst_dienst::Dienst;

// Sets the text alone; the other fields keep their defaults.
typst_dienst::Kompilierauftrag auftrag(std::string text) {
  typst_dienst::Kompilierauftrag a;
  a.text = std::move(text);
  return a;
}

// Long enough to be caught in the middle: a few hundred pages.
std::string langer_text() {
  std::string text = "#set page(width: 120mm, height: 180mm)\n";
  for (int i = 1; i <= 300; ++i) text += fmt::format("= Kapitel {}\n#lorem(300)\n#pagebreak()\n", i);
  return text;
}

// The CPU time the process has used so far, in clock ticks (user and system).
long rechenzeit_ticks(pid_t kennung) {
  const std::string stat = testhilfe::datei_lesen(fmt::format("/proc/{}/stat", kennung));
  // The process name stands in parentheses and may itself hold spaces or a closing one, so fields
  // are counted from the last parenthesis. Skipping two characters lands on the state.
  const auto klammer = stat.rfind(')');
  if (klammer == std::string::npos) return -1;
  std::istringstream felder(stat.substr(klammer + 2));
  std::string feld;
  long utime = 0, stime = 0;
  // After the name: state is field 3; utime and stime are fields 14 and 15.
  for (int nummer = 3; nummer <= 15 && felder >> feld; ++nummer) {
    if (nummer == 14) utime = std::stol(feld);
    if (nummer == 15) stime = std::stol(feld);
  }
  return utime + stime;
}

// Waits until the process has worked for a while since `vorher`: then a compile is under way,
// however long a loaded machine took to hand it the request.
void warten_bis_es_rechnet(pid_t kennung, long vorher) {
  // Twenty ticks are 0.2 s of computing at the usual 100 ticks per second. The wait gives up after
  // about 20 s without reporting it, so the caller's own checks have to catch that.
  for (int i = 0; i < 2000 && rechenzeit_ticks(kennung) - vorher < 20; ++i) std::this_thread::sleep_for(10ms);
}

// Waits until the killed process is gone: all its threads ended, a zombie left to reap.
void warten_bis_tot(pid_t kennung) {
  // A process has one entry here per thread, and they can outlast the kill signal for a moment.
  auto aufgaben = std::filesystem::path(fmt::format("/proc/{}/task", kennung));
  for (int i = 0; i < 300; ++i) {
    std::error_code fehler;
    auto eintraege = std::distance(std::filesystem::directory_iterator(aufgaben, fehler), {});
    std::string stat = testhilfe::datei_lesen(fmt::format("/proc/{}/stat", kennung));
    auto klammer = stat.rfind(')');
    // Done when the process has vanished from /proc, or when at most one thread is left and the
    // state is Z. Otherwise it tries again, for about 3 s in all.
    if (fehler || klammer == std::string::npos || (eintraege <= 1 && stat.compare(klammer + 2, 1, "Z") == 0)) return;
    std::this_thread::sleep_for(10ms);
  }
}

// The service's own scripts, as an installation puts them into its folder.
void skripte_kopieren(const std::filesystem::path& ziel) {
  const auto quelle = std::filesystem::path(ZANDOREL_QUELLORDNER) / "plattform" / "typst_dienst";
  // Only the scripts are copied, not node_modules; the test for missing packages depends on that.
  for (const auto& eintrag : std::filesystem::directory_iterator(quelle))
    if (eintrag.path().extension() == ".mjs") std::filesystem::copy_file(eintrag.path(), ziel / eintrag.path().filename());
}

// Compiles a tiny document and tells whether a PDF came back. There are two levels of failure: no
// result at all means the service failed and its message is reported, while erfolg tells whether
// the text compiled. More than 4 bytes means more than the bare "%PDF" mark.
bool gelingt(Dienst& dienst, Bahn bahn) {
  auto ergebnis = typst_dienst::kompilieren(dienst, bahn, auftrag("Hallo"));
  if (!ergebnis) ADD_FAILURE() << ergebnis.error();
  return ergebnis && ergebnis->erfolg && ergebnis->pdf.size() > 4;
}

TEST(Dienst, VorschauWartetNichtAufDenBuchsatz) {
  Dienst dienst;
  // Both lanes run once beforehand, so that starting their processes does not count in the times
  // compared below.
  ASSERT_TRUE(gelingt(dienst, Bahn::Buch));
  ASSERT_TRUE(gelingt(dienst, Bahn::Vorschau));
  auto start = std::chrono::steady_clock::now();
  // Runs the long book in a second thread and takes its time from the same start as the preview,
  // so the two durations can be compared directly.
  auto buch = std::async(std::launch::async, [&] {
    auto ergebnis = typst_dienst::kompilieren(dienst, Bahn::Buch, auftrag(langer_text()));
    return std::pair(ergebnis && ergebnis->erfolg, std::chrono::steady_clock::now() - start);
  });
  // Gives the book a head start, so that the preview is asked for while the book is being set.
  std::this_thread::sleep_for(50ms);
  ASSERT_TRUE(gelingt(dienst, Bahn::Vorschau));
  auto vorschau = std::chrono::steady_clock::now() - start;
  auto [buch_ok, buch_dauer] = buch.get();
  EXPECT_TRUE(buch_ok);
  // If the preview had to queue behind the book, it would finish after it and this would fail.
  EXPECT_LT(vorschau, buch_dauer);
}

TEST(Dienst, GetoeteterProzessWirdNeuGestartet) {
  Dienst dienst;
  ASSERT_TRUE(gelingt(dienst, Bahn::Buch));
  auto erste = dienst.prozesskennung(Bahn::Buch);
  ASSERT_TRUE(erste);

  // Killed between two requests: the next call starts a new process and succeeds.
  ::kill(*erste, SIGKILL);
  // The signal takes effect a little later; without the wait the next request could still meet the
  // dying process.
  warten_bis_tot(*erste);
  EXPECT_TRUE(gelingt(dienst, Bahn::Buch));
  auto zweite = dienst.prozesskennung(Bahn::Buch);
  ASSERT_TRUE(zweite);
  EXPECT_NE(*zweite, *erste);

  // Killed in the middle of a compile: that caller gets a German error, the next succeeds.
  const long vorher = rechenzeit_ticks(*zweite);
  auto lauf = std::async(std::launch::async, [&] { return typst_dienst::kompilieren(dienst, Bahn::Buch, auftrag(langer_text())); });
  warten_bis_es_rechnet(*zweite, vorher);
  ::kill(*zweite, SIGKILL);
  // The waiting caller must get its answer from the crash itself: an error naming signal 9, which
  // is SIGKILL.
  auto ergebnis = lauf.get();
  ASSERT_FALSE(ergebnis);
  EXPECT_TRUE(ergebnis.error().starts_with("Der Satzdienst ist abgestürzt (Signal 9")) << ergebnis.error();
  EXPECT_TRUE(gelingt(dienst, Bahn::Buch));
}

TEST(Dienst, HaengenderProzessWirdBeendet) {
  auto einstellungen = typst_dienst::standard_einstellungen();
  // Short enough for a quick test, and the error text below repeats this value as "1 s".
  einstellungen.zeitlimit = 1s;
  Dienst dienst(einstellungen);
  // The process has to exist before it can be stopped. SIGSTOP then freezes it without ending it,
  // so it looks alive but gives no answer.
  ASSERT_TRUE(gelingt(dienst, Bahn::Vorschau));
  auto kennung = dienst.prozesskennung(Bahn::Vorschau);
  ASSERT_TRUE(kennung);
  ::kill(*kennung, SIGSTOP);
  auto start = std::chrono::steady_clock::now();
  auto ergebnis = typst_dienst::kompilieren(dienst, Bahn::Vorschau, auftrag("Hallo"));
  // One second for the limit and two to spare for ending the process.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
  ASSERT_FALSE(ergebnis);
  EXPECT_EQ(ergebnis.error(),
            "Der Satzdienst hat nach 1 s nicht geantwortet und wurde beendet; er wird beim nächsten Aufruf neu "
            "gestartet.");
  // The next request gets a working process again, though the last one was frozen.
  EXPECT_TRUE(gelingt(dienst, Bahn::Vorschau));
}

TEST(Dienst, FehlendesNodeSagtWieManEsInstalliert) {
  auto einstellungen = typst_dienst::standard_einstellungen();
  einstellungen.node = "/gibt/es/nicht/node";
  Dienst dienst(einstellungen);
  auto ergebnis = typst_dienst::kompilieren(dienst, Bahn::Probe, auftrag("Hallo"));
  ASSERT_FALSE(ergebnis);
  EXPECT_TRUE(ergebnis.error().starts_with("Node.js wurde nicht gefunden")) << ergebnis.error();
  EXPECT_NE(ergebnis.error().find("sudo apt-get install nodejs npm"), std::string::npos);
}

TEST(Dienst, FehlendePaketeSagenWieManSieInstalliert) {
  testhilfe::TempOrdner ordner;
  // The folder now has the scripts but no packages, which is the first of the two faults tested
  // here.
  skripte_kopieren(ordner.pfad());
  auto einstellungen = typst_dienst::standard_einstellungen();
  einstellungen.ordner = ordner.pfad();
  Dienst dienst(einstellungen);

  auto ohne = typst_dienst::kompilieren(dienst, Bahn::Probe, auftrag("Hallo"));
  ASSERT_FALSE(ohne);
  EXPECT_EQ(ohne.error(), fmt::format("Die npm-Pakete des Satzdienstes fehlen in {}: Bitte dort „npm ci“ ausführen "
                                      "oder „tools/setup“ starten.",
                                      ordner.pfad().string()));

  // A damaged installation: the service itself reports that its engine cannot be loaded.
  testhilfe::datei_schreiben(ordner / "node_modules/@myriaddreamin/typst-ts-node-compiler/package.json",
                             "{\"name\": \"@myriaddreamin/typst-ts-node-compiler\", \"main\": \"fehlt.js\"}");
  // Goes through the same service object as before. The package folder exists now, but its entry
  // file does not, so the fault shows only on loading.
  auto kaputt = typst_dienst::kompilieren(dienst, Bahn::Probe, auftrag("Hallo"));
  ASSERT_FALSE(kaputt);
  EXPECT_TRUE(kaputt.error().starts_with("Die npm-Pakete des Satzdienstes fehlen in")) << kaputt.error();
  EXPECT_NE(kaputt.error().find("„npm ci“"), std::string::npos) << kaputt.error();
}

// Found beside the program or through the override, wherever the program was started from,
// and in the share folder of an install prefix, where it then really runs.
TEST(Dienst, OrtNebenDemProgrammImPrefixOderVorgegeben) {
  testhilfe::TempOrdner tmp;
  const auto quelle = std::filesystem::path(ZANDOREL_QUELLORDNER) / "plattform" / "typst_dienst";
  const auto daneben = tmp / "bau/typst_dienst";
  const auto installiert = tmp / "prefix/share/zandorel/typst_dienst";
  for (const auto& ordner : {daneben, installiert}) {
    std::filesystem::create_directories(ordner);
    skripte_kopieren(ordner);
  }
  // Only the installed copy gets the packages, as a link to the real ones, because it is the one
  // that has to compile at the end.
  std::filesystem::create_directory_symlink(quelle / "node_modules", installiert / "node_modules");

  // The program's path is enough for the search; no program file exists there. In bau the folder
  // lies beside it, while from prefix/bin the search goes over to prefix/share/zandorel.
  EXPECT_EQ(typst_dienst::dienst_suchen(tmp / "bau/zandorel", nullptr).ordner, daneben);
  EXPECT_EQ(typst_dienst::dienst_suchen(tmp / "prefix/bin/zandorel", nullptr).ordner, installiert);
  // A given folder wins, even though the installed one would be found as well.
  EXPECT_EQ(typst_dienst::dienst_suchen(tmp / "prefix/bin/zandorel", daneben.c_str()).ordner, daneben);
  EXPECT_EQ(typst_dienst::dienst_suchen(tmp / "prefix/bin/zandorel", "").ordner, installiert);

  auto einstellungen = typst_dienst::standard_einstellungen();
  einstellungen.ordner = installiert;
  Dienst dienst(einstellungen);
  EXPECT_TRUE(gelingt(dienst, Bahn::Probe));

  const auto vorher = std::filesystem::current_path();
  std::filesystem::current_path(tmp.pfad());
  const auto fuer_uns = typst_dienst::standard_einstellungen().ordner;
  // The working directory belongs to the whole process, so it is put back before the check and
  // later tests see the old one.
  std::filesystem::current_path(vorher);
  EXPECT_EQ(fuer_uns, std::filesystem::path(ZANDOREL_BAUORDNER) / "tests" / "typst_dienst");
}

TEST(Dienst, FehlenderDienstNenntDieGesuchtenOrdner) {
  testhilfe::TempOrdner tmp;
  auto einstellungen = typst_dienst::standard_einstellungen();
  // Neither place exists under the fresh folder, so the search returns the places it tried, and
  // the error message lists them in that order.
  const auto ort = typst_dienst::dienst_suchen(tmp / "prefix/bin/zandorel", nullptr);
  einstellungen.ordner = ort.ordner;
  einstellungen.gesucht = ort.gesucht;
  Dienst dienst(einstellungen);
  auto ergebnis = typst_dienst::kompilieren(dienst, Bahn::Probe, auftrag("Hallo"));
  ASSERT_FALSE(ergebnis);
  EXPECT_EQ(ergebnis.error(),
            fmt::format("Der Satzdienst fehlt: In „{}“, „{}“ liegt kein dienst.mjs. Sein Ordner „typst_dienst“ gehört "
                        "neben das Programm, oder ZANDOREL_SATZDIENST nennt ihn.",
                        (tmp / "prefix/bin/typst_dienst").string(), (tmp / "prefix/share/zandorel/typst_dienst").string()));
  // With a folder given, that one alone is searched: when it does not exist, the result is empty
  // and the usual places are not tried.
  const auto vorgegeben = typst_dienst::dienst_suchen(tmp / "prefix/bin/zandorel", "/gibt/es/nicht");
  EXPECT_TRUE(vorgegeben.ordner.empty());
  EXPECT_EQ(vorgegeben.gesucht, std::vector<std::filesystem::path>{"/gibt/es/nicht"});
}

TEST(Dienst, UnbekannteAnfrageIstEinFehlerOhneNeustart) {
  Dienst dienst;
  auto antwort = dienst.anfragen(Bahn::Probe, typst_dienst::Json{{"art", "zaubern"}});
  ASSERT_FALSE(antwort);
  EXPECT_EQ(antwort.error(), "Der Satzdienst meldet: Unbekannte Anfrage „zaubern“");
  // Read after the error and compared again after a good request: the same number shows that one
  // process answered both.
  auto kennung = dienst.prozesskennung(Bahn::Probe);
  EXPECT_TRUE(gelingt(dienst, Bahn::Probe));
  EXPECT_EQ(dienst.prozesskennung(Bahn::Probe), kennung);
}

}  // namespace
