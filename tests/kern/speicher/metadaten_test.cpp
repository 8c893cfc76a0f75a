/*
 * Checks how the data of a volume moves between BandMetadaten and YAML, and how saving treats a
 * file that authors also edit by hand. metadaten_vorgabe supplies defaults, metadaten_laden
 * replaces them with the first complete data file, and metadaten_speichern changes band.yaml in
 * place after keeping a copy of the old one. The tests save through a Buch that holds only folder
 * and data, then read back into a second Buch titled "Vorgabe", so a load that found nothing would
 * show. Unusual layouts come from stored fuzz inputs.
 */
#include "kern/speicher/metadaten.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include <fmt/format.h>

#include "gemeinsam/rechenzeit.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "kern/io/yaml.hpp"
#include "kern/speicher/metadaten_einfuegen.hpp"

using namespace kern;
namespace fs = std::filesystem;
using testhilfe::datei_lesen;
using testhilfe::datei_schreiben;

namespace {

// The smallest accepted file: the five required keys without isbn_print. The year stands unquoted,
// yet has to come back as the text 2026.
constexpr const char* gueltig = "titel: T\nuntertitel: U\nband_bezeichnung: B\nautor: A\njahr: 2026\n";

// Differs from what gueltig holds only in title and ISBN, so daten("T") is the expected result of
// reading gueltig.
BandMetadaten daten(std::string titel, std::optional<std::string> isbn = std::nullopt) {
  return BandMetadaten{std::move(titel), "U", "B", "A", "2026", std::move(isbn)};
}

// A missing folder sets ec and ends the loop at once, so an empty list also means that no copy was
// ever made. The order of the entries is not defined; tests use the size, or an element when there
// is just one.
std::vector<fs::path> kopien(const fs::path& band) {
  std::vector<fs::path> liste;
  std::error_code ec;
  for (fs::directory_iterator it(band / ".zandorel/snapshots/metadaten", ec), ende; !ec && it != ende; it.increment(ec))
    liste.push_back(it->path());
  return liste;
}

Buch buch_in(const fs::path& ordner, BandMetadaten metadaten) {
  Buch buch;
  buch.ordner = ordner;
  buch.metadaten = std::move(metadaten);
  return buch;
}

}  // namespace

TEST(MetadatenYaml, Lesen) {
  auto gelesen = metadaten_aus_yaml(std::string(gueltig) + "isbn_print: 978-3-00-000000-0\nfremd: {a: [1, 2]}\n");
  ASSERT_TRUE(gelesen);
  EXPECT_EQ(*gelesen, daten("T", "978-3-00-000000-0"));
  // The order of the keys does not matter, and an ISBN of null reads the same as a missing key.
  EXPECT_EQ(metadaten_aus_yaml("jahr: 2026\nautor: A\nband_bezeichnung: B\nuntertitel: U\ntitel: T\nisbn_print: null\n"),
            daten("T"));
  EXPECT_EQ(metadaten_aus_yaml(gueltig), daten("T"));
  // A key without a value counts as present and gives an empty text, while a missing key, as in
  // the first case below, rejects the file.
  EXPECT_EQ(metadaten_aus_yaml("titel:\nuntertitel: U\nband_bezeichnung: B\nautor: A\njahr: 2026\n"), daten(""));

  // Each case breaks one rule: a required key missing, a key given twice, a list where a text
  // belongs, no mapping at the top, or YAML that does not parse.
  for (const std::string& kaputt : {
           std::string("untertitel: U\nband_bezeichnung: B\nautor: A\njahr: 2026\n"),
           std::string("titel: T\nuntertitel: U\nband_bezeichnung: B\nautor: A\n"),
           std::string(gueltig) + "titel: noch einmal\n",
           std::string(gueltig) + "isbn_print: [1]\n",
           std::string("titel: [T]\nuntertitel: U\nband_bezeichnung: B\nautor: A\njahr: 2026\n"),
           std::string(""),
           std::string("- titel\n"),
           std::string("titel: 'offen\n"),
       })
    EXPECT_FALSE(metadaten_aus_yaml(kaputt)) << kaputt;
}

TEST(MetadatenYaml, SchreibenInFesterReihenfolge) {
  // The year is quoted so that other YAML readers keep it as text instead of a number, and a
  // missing ISBN is written as null rather than left out.
  EXPECT_EQ(metadaten_als_yaml(daten("Rust, Go und C")),
            "titel: Rust, Go und C\nuntertitel: U\nband_bezeichnung: B\nautor: A\njahr: '2026'\nisbn_print: null\n");
}

TEST(MetadatenYaml, JederTextKommtUnveraendertZurueck) {
  // Written bare, many of these would turn into a number, a truth value, null, a comment or YAML
  // syntax, or lose spaces and line breaks at the ends. The plain words and harmless colons show
  // that ordinary text passes too.
  const std::string texte[] = {
      "einfach",      "2026",          "3.14",        ".5",         "1e5",         "0x1F",      "1_000",
      "-7",           "+1",            "12:30",       "null",       "Null",        "~",         "",
      "yes",          "No",            "on",          "true",       "y",           ".inf",      ".NaN",
      "a: b",         "a:b",           "Titel:",      "#kein",      "x #y",        "x#y",       "- x",
      "-x",           "? x",           "'q'",         "\"d\"",      "it's",        "[x]",       "{x}",
      "&a",           "*a",            "!tag",        "|",          ">",           "%x",        "@x",
      "`x`",          " führend",      "folgend ",    "\tTab",      "a\tb",        "Über Ärger", "mehr\nzeilig",
      "ende\n",       "ende\n\n",      "\n",          "\n\nx",      "  eingerückt\nzweite", "a\n  b\n",
      "x\r\ny",       "steuer\x01",    "\xc2\x85",    "a\\b",       "Kapitel 1: Los", "1. Auflage",
  };
  for (const std::string& text : texte) {
    const std::string yaml = yaml_eintrag("wert", text);
    const auto knoten = yaml_lesen(yaml);
    ASSERT_TRUE(knoten) << yaml;
    // A bare null or ~ would come back as a null node, not a scalar, so this catches missing
    // quotes that the text comparison alone would not explain.
    ASSERT_TRUE((*knoten)["wert"].IsScalar()) << yaml;
    EXPECT_EQ((*knoten)["wert"].Scalar(), text) << yaml;
  }
  EXPECT_EQ(yaml_eintrag("jahr", "2026"), "jahr: '2026'\n");
  EXPECT_EQ(yaml_eintrag("titel", "Mein Buch"), "titel: Mein Buch\n");
  // In |2- the 2 states the indentation, and the minus drops the final line break, because the
  // value does not end in one.
  EXPECT_EQ(yaml_eintrag("text", "a\nb"), "text: |2-\n  a\n  b\n");
}

// A value of tens of thousands of digits (a damaged or hostile band.yaml) is written back whole.
TEST(MetadatenYaml, LangeZiffernfolgeKommtZurueck) {
  const auto gelesen = metadaten_aus_yaml(datei_lesen(ZANDOREL_TESTDATEN "/fuzz/band_yaml-1.bin"));
  ASSERT_TRUE(gelesen && gelesen->isbn_print);
  // Makes sure the stored input still holds the long value; with a short one the test would prove
  // little.
  ASSERT_GT(gelesen->isbn_print->size(), 40000u);
  // The two made-up values look like numbers over their whole length: digits closed by an
  // underscore, and a signed decimal with an exponent.
  for (const std::string& wert : {*gelesen->isbn_print, std::string(60000, '7') + "_", "-" + std::string(60000, '1') + ".5e3"}) {
    BandMetadaten mit_wert = *gelesen;
    mit_wert.isbn_print = wert;
    const auto zurueck = metadaten_aus_yaml(metadaten_als_yaml(mit_wert));
    ASSERT_TRUE(zurueck && zurueck->isbn_print);
    EXPECT_EQ(*zurueck->isbn_print, wert);
  }
}

TEST(Metadaten, VorgabeAusDemOrdner) {
  testhilfe::TempOrdner wurzel;
  const fs::path band = wurzel / "band-2";
  fs::create_directories(band);
  BandMetadaten vorgabe = metadaten_vorgabe(band);
  EXPECT_EQ(vorgabe.band_bezeichnung, "band-2");
  EXPECT_EQ(vorgabe.jahr, "2026");
  EXPECT_FALSE(vorgabe.isbn_print);
  EXPECT_FALSE(vorgabe.titel.empty() || vorgabe.untertitel.empty() || vorgabe.autor.empty());
  // A path ending in a slash has an empty file name and one ending in /. has a dot, so the name
  // must not be taken from the raw path.
  EXPECT_EQ(metadaten_vorgabe(wurzel / "band-2/").band_bezeichnung, "band-2");
  EXPECT_EQ(metadaten_vorgabe(wurzel / "band-2/.").band_bezeichnung, "band-2");

  fs::create_directories(wurzel / "Flutter-Reihe/band-1");
  EXPECT_NE(metadaten_vorgabe(wurzel / "Flutter-Reihe/band-1").titel, vorgabe.titel);
  fs::create_directories(wurzel / "flutter/band-1");
  // The default title depends on the name of the parent folder, and the match is case-sensitive:
  // Flutter-Reihe changes it, flutter does not.
  EXPECT_EQ(metadaten_vorgabe(wurzel / "flutter/band-1").titel, vorgabe.titel);
  EXPECT_EQ(metadaten_vorgabe(wurzel / "\xff").band_bezeichnung, "Band 1");
}

TEST(Metadaten, VorgabeAusPreisempfehlung) {
  testhilfe::TempOrdner band;
  const BandMetadaten ohne = metadaten_vorgabe(band.pfad());
  datei_schreiben(band / "preisempfehlung.md", "Projekt: **Mein Buch: Ein Untertitel**\r\n");
  BandMetadaten mit = metadaten_vorgabe(band.pfad());
  EXPECT_EQ(mit.titel, "Mein Buch");
  EXPECT_EQ(mit.untertitel, "Ein Untertitel");

  // Later lines replace only what they carry: the first sets the title Erst and the subtitle U,
  // the last replaces the title and, having no second colon, leaves U in place.
  datei_schreiben(band / "preisempfehlung.md", "# Preis\nProjekt: Erst: U\n Projekt: eingerückt\nProjekt: Nur ein Titel\n");
  mit = metadaten_vorgabe(band.pfad());
  EXPECT_EQ(mit.titel, "Nur ein Titel");
  EXPECT_EQ(mit.untertitel, "U");

  // Invalid UTF-8 makes the whole file count for nothing, so the result equals the defaults taken
  // before it existed.
  datei_schreiben(band / "preisempfehlung.md", "Projekt: \xff\n");
  EXPECT_EQ(metadaten_vorgabe(band.pfad()), ohne);
}

TEST(Metadaten, LadenNimmtDieErsteBrauchbareDatei) {
  testhilfe::TempOrdner band;
  Buch buch = buch_in(band.pfad(), daten("Vorgabe"));
  // With no data file present, the values already in the Buch stay as they are.
  metadaten_laden(buch);
  EXPECT_EQ(buch.metadaten.titel, "Vorgabe");

  datei_schreiben(band / ".zandorel/metadaten.yaml", "titel: Alt\nuntertitel: U\nband_bezeichnung: B\nautor: A\njahr: 2026\n");
  metadaten_laden(buch);
  EXPECT_EQ(buch.metadaten.titel, "Alt");

  datei_schreiben(band / "band.yaml", gueltig);
  metadaten_laden(buch);
  EXPECT_EQ(buch.metadaten.titel, "T");

  // Now band.yaml parses but lacks four required keys. It is passed over as a whole, with no title
  // taken from it, and the older file in .zandorel is used.
  datei_schreiben(band / "band.yaml", "titel: ohne Rest\n");
  buch.metadaten = daten("Vorgabe");
  metadaten_laden(buch);
  EXPECT_EQ(buch.metadaten.titel, "Alt");
}

TEST(Metadaten, SpeichernSchreibtBandYamlUndSichertDieAlteFassung) {
  testhilfe::TempOrdner band;
  datei_schreiben(band / ".zandorel/metadaten.yaml", gueltig);
  Buch buch = buch_in(band.pfad(), daten("Neu"));
  auto ziel = metadaten_speichern(buch);
  ASSERT_TRUE(ziel) << ziel.error();
  EXPECT_EQ(*ziel, band / "band.yaml");
  // band.yaml did not exist before this save, so there was nothing to copy; the file in .zandorel
  // does not count as its old version.
  EXPECT_TRUE(kopien(band.pfad()).empty());
  EXPECT_EQ(datei_lesen(band / "band.yaml"), metadaten_als_yaml(daten("Neu")));
  EXPECT_NE(datei_lesen(band / "band.yaml").find("isbn_print: null\n"), std::string::npos);

  buch.metadaten.titel = "Neuer";
  ASSERT_TRUE(metadaten_speichern(buch));
  buch.metadaten.titel = "Am neuesten";
  ASSERT_TRUE(metadaten_speichern(buch));
  const auto liste = kopien(band.pfad());
  // Three saves make two copies, one for each existing band.yaml that was replaced. They follow
  // each other quickly, so their names must not collide.
  ASSERT_EQ(liste.size(), 2u);
  for (const fs::path& kopie : liste) EXPECT_TRUE(kopie.filename().string().ends_with("-metadaten.yaml")) << kopie;
  Buch gelesen = buch_in(band.pfad(), daten("Vorgabe"));
  metadaten_laden(gelesen);
  EXPECT_EQ(gelesen.metadaten, buch.metadaten);
}

// The ISBN field saves on every keystroke: the author's comments, a key of their own and the
// order of the file stay, only isbn_print changes, and the run of keys keeps one copy, the
// file before its first key.
TEST(Metadaten, IsbnTippenLaesstDenRestDerDateiStehen) {
  testhilfe::TempOrdner band;
  const std::string vorher =
      "# Daten des Bandes\ntitel: T   # Arbeitstitel\nverlag:\n  name: Eigenverlag\n  ort: Köln\nuntertitel: U\n\n"
      "band_bezeichnung: B\nautor: A\njahr: '2026'\nisbn_print: null\n# Ende\n";
  // Builds the expected file. 17 is the length of "isbn_print: null" with its line break, and
  // yaml_eintrag brings its own line break and any quotes.
  const auto mit_isbn = [&](std::string_view isbn) {
    std::string text = vorher;
    return text.replace(text.find("isbn_print: null\n"), 17, yaml_eintrag("isbn_print", isbn));
  };
  datei_schreiben(band / "band.yaml", vorher);
  Buch buch = buch_in(band.pfad(), daten("Vorgabe"));
  metadaten_laden(buch);
  ASSERT_EQ(buch.metadaten, daten("T"));
  Kopie kopie = Kopie::anlegen;
  // The repeated 978 is a save without a change. Only the first call asks for a copy; later ones
  // pass schon_angelegt, which keeps the copy from holding a half-typed number.
  for (const char* isbn : {"9", "97", "978", "978"}) {
    buch.metadaten.isbn_print = isbn;
    ASSERT_TRUE(metadaten_speichern(buch, kopie));
    kopie = Kopie::schon_angelegt;
  }
  EXPECT_EQ(datei_lesen(band / "band.yaml"), mit_isbn("978"));
  const auto liste = kopien(band.pfad());
  ASSERT_EQ(liste.size(), 1u);
  EXPECT_EQ(datei_lesen(liste[0]), vorher);
}

namespace {

// A fuzz input: the old band.yaml, then after a line "@@@@" the number of the field that
// changes (in file order) and its new value; without it the save changes nothing. The number is
// one byte, followed by the value and a line break that belongs to it; or one digit and "=",
// the value up to the final line break, and the old file without the break before "@@@@".
struct Eingabe {
  std::string yaml;
  BandMetadaten neu;
};

Eingabe eingabe_lesen(const std::string& name) {
  const std::string inhalt = datei_lesen(fs::path(ZANDOREL_TESTDATEN "/fuzz") / name);
  const std::size_t trenner = inhalt.find("\n@@@@\n");
  // trenner points at the line break before the marks, so the field number sits 6 characters on
  // and the value or the = sign 7. The size is compared first, which keeps both reads inside the
  // text.
  const bool ziffer = trenner != std::string::npos && inhalt.size() > trenner + 7 && inhalt[trenner + 7] == '=' &&
                      inhalt[trenner + 6] >= '0' && inhalt[trenner + 6] <= '5';
  // The extra 1 keeps the line break before the marks as part of the old file in the byte form;
  // the digit form leaves it out.
  Eingabe e{inhalt.substr(0, trenner == std::string::npos ? inhalt.size() : trenner + (ziffer ? 0 : 1)), {}};
  const auto alt = metadaten_aus_yaml(e.yaml);
  // ASSERT_TRUE needs a function returning void, so a failure is only recorded here and empty data
  // stands in for the rest of the function.
  EXPECT_TRUE(alt) << name;
  e.neu = alt.value_or(BandMetadaten{});
  if (trenner == std::string::npos) return e;
  // The digit 3 gives 51 - 48 = 3, the author. The cast keeps a byte above 127 from becoming
  // negative.
  const std::size_t feld = static_cast<unsigned char>(inhalt[trenner + 6]) - (ziffer ? '0' : 0);
  std::string wert = inhalt.substr(trenner + (ziffer ? 8 : 7));
  if (ziffer && wert.ends_with('\n')) wert.pop_back();
  std::string* texte[] = {&e.neu.titel, &e.neu.untertitel, &e.neu.band_bezeichnung, &e.neu.autor, &e.neu.jahr};
  // The pointers above stand in field order, 0 to 4; a number from 5 upwards means the ISBN.
  if (feld < 5) *texte[feld] = std::move(wert);
  else e.neu.isbn_print = std::move(wert);
  return e;
}

}  // namespace

// Legal layouts of band.yaml: a save with no change leaves each as it is; a change goes in
// place, keeping every line and comment the workbench does not own, or the file stays as it
// is with a German message.
TEST(Metadaten, LayoutsBleibenErhalten) {
  struct Fall {
    const char* datei;
    bool gelingt;
    std::vector<std::string> bleibt;
    // Text that must be gone after the change; rows that have none leave it out.
    std::vector<std::string> fehlt = {};
  };
  const Fall faelle[] = {
      {"band_speichern-1.bin", true, {"# Kommentar\n", "autor: &a A\n", "jahr: *a\n", "verlag: X\n"}},
      {"band_speichern-2.bin", true, {"---\n# c\n", "verlag: X\nisbn_print: 978-3-16-148410-0\n...\n"}},
      {"band_speichern-3.bin", true, {"{titel: T, "}},
      {"band_speichern-4.bin", true, {"# Reihe 3, Band 1\n", "verlag: X\n"}, {"isbn_print"}},
      {"band_speichern-5.bin", true, {"# c\n", "titel: Neu\n", "verlag: X\n"}, {": T\n", "? titel"}},
      {"band_speichern-6.bin", true, {"isbn_print: 978-3-16-148410-1 # vorlaeufig\n"}},
      {"band_rewrite-1.bin", true, {"isbn_print: 978-3-16-148410-1 # vorlaeufig\n"}},
      {"band_rewrite-2.bin", true, {"jahr: '2025-03-01'\n", "isbn_print: null\n"}},
      {"band_rewrite-3.bin", true, {"titel: '='\n", "jahr: 2024\n"}},
      {"band_rewrite-5.bin", true, {"titel: Neu\n", "untertitel: U\n"}, {" # #"}},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.datei);
    const Eingabe e = eingabe_lesen(fall.datei);
    testhilfe::TempOrdner band;
    datei_schreiben(band / "band.yaml", e.yaml);
    const auto unveraendert = metadaten_aus_yaml(e.yaml);
    // First a save without a change: the file must stay identical and no copy may appear. This
    // runs before the real change, while the snapshot folder is still missing.
    ASSERT_TRUE(metadaten_speichern(buch_in(band.pfad(), *unveraendert)));
    EXPECT_EQ(datei_lesen(band / "band.yaml"), e.yaml);
    EXPECT_TRUE(kopien(band.pfad()).empty());

    auto ziel = metadaten_speichern(buch_in(band.pfad(), e.neu));
    // All ten rows expect success. Layouts that refuse a change are covered by
    // NichtAnOrtUndStelleBleibtDieDatei.
    ASSERT_EQ(ziel.has_value(), fall.gelingt) << (ziel ? ziel->string() : ziel.error());
    const std::string geschrieben = datei_lesen(band / "band.yaml");
    for (const std::string& teil : fall.bleibt) EXPECT_NE(geschrieben.find(teil), std::string::npos) << geschrieben;
    for (const std::string& teil : fall.fehlt) EXPECT_EQ(geschrieben.find(teil), std::string::npos) << geschrieben;
    Buch gelesen = buch_in(band.pfad(), daten("Vorgabe"));
    metadaten_laden(gelesen);
    // Finding the expected lines is not enough: the file must also give back exactly the new data,
    // or a misplaced edit could go unnoticed.
    EXPECT_EQ(gelesen.metadaten, e.neu) << geschrieben;
    EXPECT_TRUE(yaml_lesen(geschrieben)) << geschrieben;
  }
}

// Values that YAML would read as a date or refuse are written quoted, in a new file and in place.
TEST(Metadaten, WerteMitEigenemTypWerdenGequotet) {
  for (const char* wert : {"2025-03-01", "=", "<<", "2025-03-01 10:00:00"}) {
    SCOPED_TRACE(wert);
    BandMetadaten neu = daten(wert);
    neu.jahr = wert;
    const std::string gequotet = fmt::format("'{}'\n", wert);
    const std::string neue_datei = metadaten_als_yaml(neu);
    EXPECT_NE(neue_datei.find("titel: " + gequotet), std::string::npos) << neue_datei;
    EXPECT_NE(neue_datei.find("jahr: " + gequotet), std::string::npos) << neue_datei;
    // Works on the text alone, without a folder, and has to quote just as metadaten_als_yaml does
    // for a new file.
    const auto eingefuegt = metadaten_einfuegen(gueltig, neu);
    ASSERT_TRUE(eingefuegt) << eingefuegt.error();
    EXPECT_NE(eingefuegt->find("titel: " + gequotet), std::string::npos) << *eingefuegt;
    EXPECT_NE(eingefuegt->find("jahr: " + gequotet), std::string::npos) << *eingefuegt;
    EXPECT_EQ(metadaten_aus_yaml(*eingefuegt), neu);
  }
}

// Changing a title that holds many " #" (fuzz input band_rewrite-5) reads the old line twice,
// however many there are: four times the marks take about four times as long.
TEST(Metadaten, KommentarsucheWaechstLinear) {
  // The n marks stand inside the quotes and belong to the title; only the # after the closing
  // quote starts the comment that has to survive.
  const auto alt = [](std::size_t n) {
    std::string titel = "x";
    for (std::size_t i = 0; i < n; ++i) titel += " #";
    return fmt::format("titel: \"{}\" # Notiz\nuntertitel: U\nband_bezeichnung: B\nautor: A\njahr: 2026\n", titel);
  };
  const auto aendern = [](const std::string& text) {
    const auto neu = metadaten_einfuegen(text, daten("Neu"));
    ASSERT_TRUE(neu) << neu.error();
    EXPECT_TRUE(neu->starts_with("titel: Neu # Notiz\n")) << neu->substr(0, 80);
  };
  // For four times the input, linear work gives a factor near 4 and quadratic work one near 16;
  // the limit of 8 lies between them and leaves room for uneven timing.
  EXPECT_LT(testhilfe::wachstum(1000, alt, aendern), 8.0);
}

// Where the layout does not take a change in place (a flow mapping, an anchor an alias still
// points to), the file stays byte for byte, no copy is made, and the message says so.
TEST(Metadaten, NichtAnOrtUndStelleBleibtDieDatei) {
  struct Fall {
    const char* datei;
    // A lambda without captures converts to this pointer. It takes the data by value, so each row
    // changes its own copy.
    BandMetadaten (*aendern)(BandMetadaten);
    const char* schluessel;
  };
  // In the first file the year is an alias of the author (autor: &a A, jahr: *a). A new author
  // would change the year with it or leave the alias without its anchor.
  const Fall faelle[] = {
      {"band_speichern-1.bin", [](BandMetadaten d) { d.autor = "B"; return d; }, "autor"},
      {"band_speichern-3.bin", [](BandMetadaten d) { d.titel = "Neu"; return d; }, "titel"},
      {"band_speichern-3.bin", [](BandMetadaten d) { d.isbn_print = "978-3"; return d; }, "isbn_print"},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.schluessel);
    const Eingabe e = eingabe_lesen(fall.datei);
    testhilfe::TempOrdner band;
    datei_schreiben(band / "band.yaml", e.yaml);
    auto ziel = metadaten_speichern(buch_in(band.pfad(), fall.aendern(e.neu)));
    ASSERT_FALSE(ziel);
    EXPECT_EQ(ziel.error(), fmt::format("{}: „{}“ lässt sich in der Schreibweise dieser Datei nicht an Ort und Stelle "
                                        "ändern; die Datei bleibt, wie sie ist. Bitte den Wert dort von Hand eintragen.",
                                        (band / "band.yaml").string(), fall.schluessel));
    EXPECT_EQ(datei_lesen(band / "band.yaml"), e.yaml);
    // Refusal has to come before the copy, or each failed attempt would leave one behind.
    EXPECT_TRUE(kopien(band.pfad()).empty());
  }
}

// Other layouts of a data file: each reads back as the new data and keeps what the workbench
// does not own.
TEST(Metadaten, SchreibenInEineVorhandeneDatei) {
  struct Fall {
    const char* name;
    std::string vorher;
    BandMetadaten neu;
    std::vector<std::string> bleibt;
  };
  BandMetadaten mehrzeilig = daten("T");
  // Two lines with a line break at the end cannot stand as a plain one-line value, so the old
  // block has to be replaced by a longer one.
  mehrzeilig.untertitel = "Zeile eins\nZeile zwei\n";
  // The CRLF row expects untouched lines to keep their line endings. In the second row the last
  // line has no line break, so one must be added before isbn_print, or the key would run into the
  // year. The last row fixes the exact text, since key order must follow the file.
  const Fall faelle[] = {
      {"CRLF", "titel: T\r\n# Notiz\r\nuntertitel: U\r\nband_bezeichnung: B\r\nautor: A\r\njahr: 2026\r\n",
       daten("Neu", "978-3"), {"# Notiz\r\n", "untertitel: U\r\n"}},
      {"ohne Zeilenende und ohne ISBN", "verlag: X\ntitel: T\nuntertitel: U\nband_bezeichnung: B\nautor: A\njahr: 2026",
       daten("T", "978-3"), {"verlag: X\n", "jahr: 2026\n"}},
      {"Block wird mehrzeilig", "titel: T\nuntertitel: |\n  alt\n\n# zwischen\nband_bezeichnung: B\nautor: A\njahr: 2026\nzusatz: [1, 2]\n",
       mehrzeilig, {"# zwischen\n", "zusatz: [1, 2]\n"}},
      {"Reihenfolge der Datei", "jahr: 2026\nautor: A\ntitel: T\nband_bezeichnung: B\nuntertitel: U\n", daten("Anders"),
       {"jahr: 2026\nautor: A\ntitel: Anders\nband_bezeichnung: B\nuntertitel: U\n"}},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    testhilfe::TempOrdner band;
    datei_schreiben(band / "band.yaml", fall.vorher);
    ASSERT_TRUE(metadaten_speichern(buch_in(band.pfad(), fall.neu)));
    const std::string geschrieben = datei_lesen(band / "band.yaml");
    for (const std::string& teil : fall.bleibt) EXPECT_NE(geschrieben.find(teil), std::string::npos) << geschrieben;
    Buch gelesen = buch_in(band.pfad(), daten("Vorgabe"));
    metadaten_laden(gelesen);
    EXPECT_EQ(gelesen.metadaten, fall.neu) << geschrieben;
  }
}

TEST(Metadaten, FremdeBandYamlBleibtUnberuehrt) {
  testhilfe::TempOrdner band;
  // This band.yaml parses but has none of the required keys, so it belongs to something else.
  // Saving goes to .zandorel/metadaten.yaml instead, and loading passes over the foreign file and
  // finds the data there.
  datei_schreiben(band / "band.yaml", "reihe: andere Daten\n");
  Buch buch = buch_in(band.pfad(), daten("Neu", "978-3-16-148410-0"));
  auto ziel = metadaten_speichern(buch);
  ASSERT_TRUE(ziel) << ziel.error();
  EXPECT_EQ(*ziel, band / ".zandorel/metadaten.yaml");
  EXPECT_EQ(datei_lesen(band / "band.yaml"), "reihe: andere Daten\n");
  Buch gelesen = buch_in(band.pfad(), daten("Vorgabe"));
  metadaten_laden(gelesen);
  EXPECT_EQ(gelesen.metadaten, daten("Neu", "978-3-16-148410-0"));
}

TEST(Metadaten, FehlgeschlageneKopieSchreibtNichts) {
  testhilfe::TempOrdner band;
  datei_schreiben(band / "band.yaml", gueltig);
  // A plain file stands where the snapshot folder would go, so the copy cannot be made. The copy
  // comes before the write, which is why band.yaml still has its old content.
  datei_schreiben(band / ".zandorel/snapshots", "kein Ordner");
  Buch buch = buch_in(band.pfad(), daten("Neu"));
  auto ziel = metadaten_speichern(buch);
  ASSERT_FALSE(ziel);
  EXPECT_EQ(ziel.error(), "Ist kein Verzeichnis");
  EXPECT_EQ(datei_lesen(band / "band.yaml"), gueltig);
}

// The copies of the book data are never pruned: the oldest one stays however many follow.
TEST(MetadatenSpeichern, AeltesteKopieBleibt) {
  testhilfe::TempOrdner tmp;
  const fs::path band = tmp / "band";
  testhilfe::datei_schreiben(band / "band.yaml", gueltig);
  // The names run from 20000000 to 20000204 and sort before the copy this save adds, which makes
  // 206. The file for i = 0 is the oldest and would be the first to go if old copies were pruned.
  for (int i = 0; i < 205; ++i)
    testhilfe::datei_schreiben(band / fmt::format(".zandorel/snapshots/metadaten/2000{:04d}-000000-metadaten.yaml", i), gueltig);
  ASSERT_TRUE(metadaten_speichern(buch_in(band, daten("Neu"))));
  EXPECT_EQ(kopien(band).size(), 206u);
  EXPECT_TRUE(fs::exists(band / ".zandorel/snapshots/metadaten/20000000-000000-metadaten.yaml"));
}
