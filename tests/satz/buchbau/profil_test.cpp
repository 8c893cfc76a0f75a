// The series profile: strict reading, the lookup one level up, and the volume of a folder.
#include "satz/buchbau/profil.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <chrono>
#include <csignal>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "gemeinsam/temp_ordner.hpp"

namespace {

using testhilfe::datei_schreiben;
using testhilfe::TempOrdner;

// The base that most tests change by replacing exact pieces of text, so rewording a line here can
// break them. It covers whole and decimal measures, the largest 32-bit number 4294967295, a
// subtitle that looks like a number, and the unknown keys `unbekannt` and `fremd`, which must not
// cause an error.
const std::string BEISPIEL = R"(titel: Programmieren lernen
autor: Erika Muster
sprache: de
verlag: Musterverlag
format_mm: [170, 240.5]
raender_mm: {innen: 22, aussen: 18, oben: 20, unten: 22.5}
quellen: [titelei.md, teil-1.md, teil-2.md]
rubriken:
  - {titel: Aufgabe, art: aufgabe}
  - {titel: Klartext, art: klartext}
ausgabe: build
webseiten: [https://example.org]
zeilennummern: true
unbekannt: {tief: [1, 2, {x: 3}]}
baende:
  - nummer: 1
    ordner: band-1
    untertitel: Grundlagen
    uuid: urn:uuid:1
    kurzname: grundlagen
    fremd: egal
  - nummer: 4294967295
    ordner: band-2
    untertitel: 2024
    uuid: urn:uuid:2
    kurzname: praxis
    umschlag: {band_ruecken: Band 2, merkmale: [a, b]}
reihe:
  ruecken_titel: Programmieren
)";

// Replaces the first match and no later one: `ordner: band-1` changes the first volume. If `alt`
// is not found, the expectation fails and `replace` then throws std::out_of_range, so an outdated
// case cannot pass unnoticed.
std::string ersetzt(std::string text, const std::string& alt, const std::string& neu) {
  auto stelle = text.find(alt);
  EXPECT_NE(stelle, std::string::npos) << alt;
  return text.replace(stelle, alt.size(), neu);
}

// Writes the text over the folder's buchbau.yaml before loading it, so one temporary folder can
// serve a whole series of cases.
std::expected<satz::Profil, std::string> lesen(const TempOrdner& ordner, const std::string& text) {
  datei_schreiben(ordner / "buchbau.yaml", text);
  return satz::profil_laden(ordner.pfad());
}

TEST(Profil, BeispielWirdGanzGelesen) {
  TempOrdner ordner;
  auto profil = lesen(ordner, BEISPIEL);
  ASSERT_TRUE(profil) << profil.error();
  EXPECT_EQ(profil->titel, "Programmieren lernen");
  // The measures 170, 240.5 and 22.5 are exact in binary floating point, so comparing them for
  // equality is sound here.
  EXPECT_EQ(profil->format_mm, (std::array<float, 2>{170.0f, 240.5f}));
  EXPECT_EQ(profil->raender_mm.unten, 22.5f);
  EXPECT_EQ(profil->quellen.size(), 3u);
  ASSERT_EQ(profil->rubriken.size(), 2u);
  EXPECT_EQ(profil->rubriken[1].art, "klartext");
  EXPECT_TRUE(profil->zeilennummern);
  ASSERT_EQ(profil->baende.size(), 2u);
  EXPECT_EQ(profil->baende[1].nummer, 4294967295u);
  // The YAML value is an unquoted 2024; a text field takes it as the string it was written as.
  EXPECT_EQ(profil->baende[1].untertitel, "2024");
  EXPECT_EQ(profil->baende[1].umschlag.band_ruecken, "Band 2");
  EXPECT_EQ(profil->baende[1].umschlag.merkmale, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(profil->reihe.ruecken_titel, "Programmieren");
}

TEST(Profil, VorgabenUndLeereWerte) {
  TempOrdner ordner;
  // Just the fields without a default are filled in. `quellen:` and `rubriken:` stand there
  // without a value and must read as empty lists, and `reihe:` as a section with default values.
  std::string text = "titel: T\nautor: A\nverlag: V\nformat_mm: [1, 2]\nraender_mm: {innen: 1, aussen: 2, oben: 3, "
                     "unten: 4}\nquellen:\nrubriken:\nbaende:\n  - {nummer: 1, ordner: b, untertitel: u, uuid: x, "
                     "kurzname: k}\nreihe:\n";
  auto profil = lesen(ordner, text);
  ASSERT_TRUE(profil) << profil.error();
  EXPECT_EQ(profil->sprache, "de");
  EXPECT_EQ(profil->ausgabe, "build");
  EXPECT_TRUE(profil->webseiten.empty());
  EXPECT_TRUE(profil->quellen.empty());
  EXPECT_TRUE(profil->rubriken.empty());
  EXPECT_FALSE(profil->zeilennummern);
  EXPECT_EQ(profil->reihe.titel, "");
  EXPECT_EQ(profil->baende[0].umschlag.band_ruecken, "");

  // A missing key and an empty one differ: without `sprache` the default "de" applies, while
  // `sprache:` with nothing after it gives the empty string.
  auto leer = lesen(ordner, text + "sprache:\n");
  ASSERT_TRUE(leer) << leer.error();
  EXPECT_EQ(leer->sprache, "");
}

TEST(Profil, AnkerUndVerweise) {
  TempOrdner ordner;
  // The anchor sits on a whole section and is used again under the unknown key `noch`, so an alias
  // in a part that is not needed must not disturb reading either.
  auto text = ersetzt(BEISPIEL, "raender_mm: {innen: 22, aussen: 18, oben: 20, unten: 22.5}",
                      "raender_mm: &r {innen: 22, aussen: 18, oben: 20, unten: 22.5}\nnoch: *r");
  // YAML wants an anchor before its alias. This works because `autor` comes before `verlag` in the
  // example.
  text = ersetzt(text, "autor: Erika Muster", "autor: &a Erika Muster");
  text = ersetzt(text, "verlag: Musterverlag", "verlag: *a");
  auto profil = lesen(ordner, text);
  ASSERT_TRUE(profil) << profil.error();
  EXPECT_EQ(profil->verlag, "Erika Muster");
}

// Each case: what is changed in the example, and the text the message must contain.
TEST(Profil, FehlerMitIhrenTexten) {
  struct Fall {
    std::string alt, neu, erwartet;
  };
  // With both `titel` and `autor` gone, the message names `titel`. An empty `raender_mm:` counts
  // as a section without fields, so the complaint is the missing `innen`, and an empty
  // `format_mm:` counts as a list of 0 numbers. 4294967296 is one more than a 32-bit unsigned
  // number can hold, and `yes` is not taken as a truth value.
  const Fall faelle[] = {
      {"titel: Programmieren lernen\nautor: Erika Muster\n", "", "Das Feld `titel` fehlt"},
      {"autor: Erika Muster\n", "", "Das Feld `autor` fehlt"},
      {"raender_mm: {innen: 22, aussen: 18, oben: 20, unten: 22.5}", "raender_mm:", "Das Feld `innen` fehlt"},
      {"sprache: de", "sprache: de\nsprache: en", "Das Feld `sprache` steht doppelt"},
      {"format_mm: [170, 240.5]", "format_mm: [170]", "1 Zahlen, erwartet sind zwei (Breite und Höhe)"},
      {"format_mm: [170, 240.5]", "format_mm: [1, 2, 3]", "3 Zahlen, erwartet sind zwei (Breite und Höhe)"},
      {"format_mm: [170, 240.5]", "format_mm:", "0 Zahlen, erwartet sind zwei (Breite und Höhe)"},
      {"format_mm: [170, 240.5]", "format_mm: [170, breit]", "Hier steht der Text „breit“, erwartet ist eine Zahl"},
      {"nummer: 4294967295", "nummer: 4294967296", "Die Zahl `4294967296` ist ungültig, erwartet ist eine ganze Zahl von 0 bis 4294967295"},
      {"nummer: 1", "nummer: -1", "Die Zahl `-1` ist ungültig"},
      {"zeilennummern: true", "zeilennummern: yes", "Hier steht der Text „yes“, erwartet ist true oder false"},
      {"reihe:\n  ruecken_titel: Programmieren\n", "reihe: [1]\n", "Hier steht eine Liste, erwartet ist ein Abschnitt `Reihe`"},
      {"  - {titel: Aufgabe, art: aufgabe}", "  - Aufgabe", "erwartet ist ein Abschnitt `Rubrik`"},
      {"    kurzname: grundlagen\n", "", "Das Feld `kurzname` fehlt"},
  };
  TempOrdner ordner;
  for (const auto& fall : faelle) {
    auto profil = lesen(ordner, ersetzt(BEISPIEL, fall.alt, fall.neu));
    ASSERT_FALSE(profil) << fall.erwartet;
    // The message must open with the path of the file; the expected text may stand anywhere after
    // it.
    EXPECT_TRUE(profil.error().starts_with((ordner / "buchbau.yaml").string() + ": ")) << profil.error();
    EXPECT_NE(profil.error().find(fall.erwartet), std::string::npos) << profil.error();
  }
}

TEST(Profil, LeereDateiZweiDokumenteKeinUtf8UndKaputtesYaml) {
  TempOrdner ordner;
  const std::pair<std::string, std::string> faelle[] = {
      {"", "Die Datei enthält kein YAML-Dokument"},
      {BEISPIEL + "---\n" + BEISPIEL, "Die Datei enthält mehr als ein YAML-Dokument"},
      {"titel: \xff\xfe\n", "Die Datei ist kein UTF-8"},
      {"titel: [offen\n", "Kein gültiges YAML (Zeile 2, Spalte 1)"},
  };
  for (const auto& [text, meldung] : faelle) {
    const auto profil = lesen(ordner, text);
    ASSERT_FALSE(profil) << meldung;
    // Here the whole message is compared, so nothing may follow the expected text.
    EXPECT_EQ(profil.error(), fmt::format("{}: {}", (ordner / "buchbau.yaml").string(), meldung));
  }
}

// yaml-cpp 0.7 reads endless empty documents from the single byte ",". The profile is read in
// a child process here, so that a reader that never stops fails the test after five seconds
// instead of eating the machine's memory.
TEST(Profil, EinKommaEndetMitFehler) {
  TempOrdner ordner;
  datei_schreiben(ordner / "buchbau.yaml", ",");
  const pid_t kind = fork();
  ASSERT_GE(kind, 0);
  // The child reports through its exit code: 0 if loading failed as expected, 1 if the profile was
  // accepted. `_exit` skips destructors and exit handlers, so the child does not delete the
  // temporary folder that the parent still needs.
  if (kind == 0) _exit(satz::profil_laden(ordner.pfad()) ? 1 : 0);
  int status = 0;
  const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // With WNOHANG, `waitpid` returns 0 while the child is running. Once it has ended, the call
  // collects it and fills in `status`, which stops the loop.
  while (waitpid(kind, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < frist)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // If the loop has already collected the child, this call returns -1 and `status` keeps its
  // value. A result of 0 means the child is still running after the deadline.
  if (waitpid(kind, &status, WNOHANG) == 0) {
    kill(kind, SIGKILL);
    // Waits for the killed child so that it does not stay behind as a zombie process.
    waitpid(kind, &status, 0);
    FAIL() << "buchbau.yaml mit einem Komma wird nach 5 s noch gelesen";
  }
  // A child ended by a signal, for example after a crash, fails here too, because WIFEXITED is
  // then false.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The parent reads the same file itself only after the child has finished, because the error
  // text cannot be seen through an exit code.
  const auto profil = satz::profil_laden(ordner.pfad());
  ASSERT_FALSE(profil);
  EXPECT_TRUE(profil.error().starts_with((ordner / "buchbau.yaml").string() + ": ")) << profil.error();
}

TEST(Profil, OrdnerStattDateiUndKaputterLink) {
  TempOrdner ordner;
  // This creates a directory that bears the name buchbau.yaml. The search must not take it for a
  // profile, and loading it directly must give an error with its path.
  std::filesystem::create_directories(ordner / "ordner" / "buchbau.yaml");
  EXPECT_FALSE(satz::hat_buchbau_yaml(ordner / "ordner"));
  EXPECT_FALSE(satz::buchbau_finden(ordner / "ordner"));
  auto profil = satz::profil_laden(ordner / "ordner");
  ASSERT_FALSE(profil);
  EXPECT_TRUE(profil.error().starts_with((ordner / "ordner" / "buchbau.yaml").string() + ": ")) << profil.error();

  std::filesystem::create_directories(ordner / "link");
  // The link's target does not exist, so the name is present in the folder but there is no file
  // behind it.
  std::filesystem::create_symlink(ordner / "gibt-es-nicht.yaml", ordner / "link" / "buchbau.yaml");
  EXPECT_FALSE(satz::hat_buchbau_yaml(ordner / "link"));
}

TEST(Profil, SucheImOrdnerUndEineEbeneDarueber) {
  TempOrdner ordner;
  datei_schreiben(ordner / "buchbau.yaml", BEISPIEL);
  std::filesystem::create_directories(ordner / "band-1" / "tief");

  // The result pairs the folder in which the profile was found with the profile itself. From
  // band-1 that is the parent folder; `tief` lies two levels below the profile and finds nothing.
  auto oben = satz::buchbau_finden(ordner / "band-1");
  ASSERT_TRUE(oben);
  EXPECT_EQ(oben->first, ordner.pfad());
  EXPECT_FALSE(satz::buchbau_finden(ordner / "band-1" / "tief"));

  // The entry `.` is resolved against the folder of the profile, so the volume is band-1 itself.
  // This nearer profile now wins over the one above.
  datei_schreiben(ordner / "band-1" / "buchbau.yaml", ersetzt(BEISPIEL, "ordner: band-1", "ordner: ."));
  auto eigen = satz::buchbau_finden(ordner / "band-1");
  ASSERT_TRUE(eigen);
  EXPECT_EQ(eigen->first, ordner / "band-1");
  auto* band = satz::band_zum_ordner(eigen->second, eigen->first, ordner / "band-1");
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(band->nummer, 1u);

  // A broken file in the volume folder hides the valid one above.
  datei_schreiben(ordner / "band-1" / "buchbau.yaml", "titel: [");
  EXPECT_FALSE(satz::buchbau_finden(ordner / "band-1"));
}

TEST(Profil, BandZumOrdnerUeberKanonischePfade) {
  TempOrdner ordner;
  // Spelled this way, the second volume's folder is the same as the first one's once the path is
  // resolved; comparing the strings would not show it.
  auto text = ersetzt(BEISPIEL, "ordner: band-2", "ordner: ./band-1/../band-1");
  datei_schreiben(ordner / "buchbau.yaml", text);
  std::filesystem::create_directories(ordner / "band-1");
  std::filesystem::create_directory_symlink(ordner / "band-1", ordner / "verweis");
  auto profil = satz::profil_laden(ordner.pfad());
  ASSERT_TRUE(profil) << profil.error();

  // Two entries resolve to the same folder: the first wins, also through a link.
  auto* band = satz::band_zum_ordner(*profil, ordner.pfad(), ordner / "verweis");
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(band->nummer, 1u);

  // Neither side resolves: no match.
  auto fehlend = ersetzt(BEISPIEL, "ordner: band-1", "ordner: fehlt");
  datei_schreiben(ordner / "buchbau.yaml", fehlend);
  auto zweites = satz::profil_laden(ordner.pfad());
  ASSERT_TRUE(zweites);
  EXPECT_EQ(satz::band_zum_ordner(*zweites, ordner.pfad(), ordner / "fehlt"), nullptr);

  // An absolute entry stands on its own, so the unrelated base folder `/anderswo` must make no
  // difference.
  auto absolut = ersetzt(BEISPIEL, "ordner: band-1", "ordner: " + (ordner / "band-1").string());
  datei_schreiben(ordner / "buchbau.yaml", absolut);
  auto drittes = satz::profil_laden(ordner.pfad());
  ASSERT_TRUE(drittes);
  EXPECT_NE(satz::band_zum_ordner(*drittes, "/anderswo", ordner / "band-1"), nullptr);
}

}  // namespace
