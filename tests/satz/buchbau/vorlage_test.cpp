// The book template: its shape, the value of every slot over the style's edge cases, the fonts
// against injected font sets, and the filled template compiling in the real engine.
#include "satz/buchbau/pdf/vorlage.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <regex>

#include "gemeinsam/temp_ordner.hpp"
#include "kern/io/prozess.hpp"
#include "plattform/typst_dienst/kompilieren.hpp"
#include "satz/buchbau/hervorhebung/thema.hpp"
#include "satz/buchbau/md/bloecke.hpp"
#include "satz/buchbau/pdf/schriften.hpp"
#include "satz/buchbau/pdf/stilwerte.hpp"
#include "satz/buchbau/pdf/typst_bloecke.hpp"
#include "satz/buchbau/pdf/vorlage_text.hpp"
#include "satz/mermaid/diagrammname.hpp"
#include "satz/mermaid/platzhalter.hpp"

namespace {

using namespace satz;

// Returns a fresh profile by value, so a test can change its copy without affecting others. Fields
// not set here keep the defaults of `Profil`.
Profil profil() {
  Profil p;
  p.titel = "Rust für Autoren";
  p.autor = "Ada Beispiel";
  p.format_mm = {170, 240};
  p.raender_mm = {22, 18, 20, 22};
  return p;
}

// Applies the triples of element, field and value in the order given, through the same text-based
// setter for each. An empty list leaves the default style, which the "leer" rows of the table rely
// on.
Satzstil stil(std::initializer_list<std::tuple<const char*, const char*, const char*>> felder) {
  Satzstil s;
  for (const auto& [element, feld, wert] : felder) stil_setzen(s, element, feld, wert);
  return s;
}

TEST(Buchvorlage, HasItsLinesAndSlots) {
  const std::string vorlage(buchvorlage());
  // The line count is fixed on purpose: an edit that adds or removes a template line must change
  // this number and the sum in `TitleLanguageAndOnePass`, which starts from the same 252.
  EXPECT_EQ(std::ranges::count(vorlage, '\n'), 252);
  EXPECT_TRUE(vorlage.ends_with("\n"));
  std::map<std::string, int> slots;
  const std::regex slot("@@([A-Z0-9_]+)@@");
  for (auto it = std::sregex_iterator(vorlage.begin(), vorlage.end(), slot); it != std::sregex_iterator(); ++it) {
    // A name's first hit creates its counter at zero, so the map ends up with one entry per
    // distinct slot and its number of uses.
    ++slots[(*it)[1]];
  }
  EXPECT_EQ(slots.size(), 72u);
  int vorkommen = 0;
  for (const auto& [name, n] : slots) {
    vorkommen += n;
    // Most slots stand once. Two stand three times and the ten listed below twice, which with 72
    // names gives 60 + 20 + 6 = 86, the total checked at the end. A slot added to the template
    // changes several of these numbers together.
    int erwartet = name == "CB_INNEN" || name == "CB_ECKEN" ? 3 : 1;
    for (const char* zweimal : {"R_GRUND", "R_RAND", "R_SCHRIFT", "R_STAERKE", "R_ECKEN", "UNTERSCHRIFT", "Z_INNEN", "HOEHE",
                                "OBEN", "UNTEN"})
      if (name == zweimal) erwartet = 2;
    EXPECT_EQ(n, erwartet) << name;
  }
  EXPECT_EQ(vorkommen, 86);
  // The filler must supply as many values as the template has slots. Only the counts are compared
  // here, not the names.
  EXPECT_EQ(slotwerte(profil(), false, "", {}).size(), 72u);
}

// One row of the table: a style, the colour mode, and the single slot whose value is checked.
// `name` only labels a failure.
struct Fall {
  const char* name;
  bool grau;
  Satzstil stil;
  const char* slot;
  std::string wert;
};

TEST(Buchvorlage, SlotValuesOverTheStyleEdgeCases) {
  // `rand` stays a bare Typst name in this value, so the boxes take their border colour from the
  // place where it is used. The quotation's border, by contrast, has its colour written out.
  const std::string links3 = "(left: 3pt + rand)";
  // The rows fix how odd input is treated. Figure widths are percentages: 80 gives 0.8, 5 is
  // raised to 0.1 and 250 cut to 1, but 600 and a word fall back to 0.92. Text sizes accept a
  // decimal comma and a unit, so "11,25pt" works, while negative, NaN and 500 give the default
  // 10.5pt. Side names and "nein" ignore case, and " RUNDUM " its spaces too; the English "no"
  // doesn't switch bold off. A font name with quotes must stay inside its Typst string.
  std::vector<Fall> faelle = {
      {"leer", false, {}, "T_GROESSE", "10.5pt"},
      {"leer", false, {}, "CB_GROESSE", "8.8pt"},
      {"leer", false, {}, "C_GROESSE", "9pt"},
      {"leer", false, {}, "TB_GROESSE", "9.5pt"},
      {"leer", false, {}, "CB_INNEN", "7.5pt"},
      {"leer", false, {}, "C_ECKEN", "2.25pt"},
      {"leer", false, {}, "Z_ECKEN", "0pt"},
      {"leer", false, {}, "A_BREITE", "0.92"},
      {"leer", false, {}, "R_GRUND", "auto"},
      {"leer", false, {}, "CB_KOPF", "true"},
      {"leer", false, {}, "T_SCHRIFT", "serif"},
      {"leer", false, {}, "K_RAND", links3},
      {"leer", false, {}, "C_TEXT", "raw(code)"},
      {"leer", false, {}, "Z_TEXT", "font: serif, style: \"normal\""},
      {"leer", false, {}, "LINK", "rgb(\"#0000EE\")"},
      {"leer", false, {}, "AKZENT1", "rgb(\"#1E3A8A\")"},
      {"leer", false, {}, "ZEILENNUMMERN", "false"},
      {"grau", true, {}, "H1_LINIE", "(bottom: 1.5pt + luma(0))"},
      {"grau", true, {}, "Z_RAND", "(left: 3pt + luma(0))"},
      {"grau", true, {}, "LINK", "luma(30)"},
      {"grau", true, {}, "RUBRIKEN", "(:)"},
      {"grau", true, {}, "GRAU", "true"},
      {"grau", true, {}, "CB_GRUND", "luma(246)"},
      {"grau", true, {}, "Z_GRUND", "luma(250)"},
      {"grau", true, {}, "KOPFGRUND", "luma(224)"},
      {"grau", true, {}, "NOTIZRAND", "luma(204)"},
      {"h1 ohne Rand", false, stil({{"h1", "rand_staerke", "0"}}), "H1_LINIE", "none"},
      {"rundum ohne Stärke", false, stil({{"zitat", "rand_staerke", "0"}, {"zitat", "rand_seite", "rundum"}}), "Z_RAND", "none"},
      {"ohne Stärke", false, stil({{"zitat", "rand_staerke", "0"}}), "Z_RAND", "none"},
      {"RUNDUM", false, stil({{"zitat", "rand_seite", " RUNDUM "}}), "Z_RAND", "3pt + rgb(\"#1E3A8A\")"},
      {"keine", false, stil({{"zitat", "rand_seite", "keine"}}), "Z_RAND", "none"},
      {"rechts", false, stil({{"zitat", "rand_seite", "rechts"}}), "Z_RAND", "(left: 3pt + rgb(\"#1E3A8A\"))"},
      {"breite 80", false, stil({{"abbildung", "breite", "80"}}), "A_BREITE", "0.8"},
      {"breite 250", false, stil({{"abbildung", "breite", "250"}}), "A_BREITE", "1"},
      {"breite 5", false, stil({{"abbildung", "breite", "5"}}), "A_BREITE", "0.1"},
      {"breite 600", false, stil({{"abbildung", "breite", "600"}}), "A_BREITE", "0.92"},
      {"breite Wort", false, stil({{"abbildung", "breite", "breit"}}), "A_BREITE", "0.92"},
      {"Größe negativ", false, stil({{"text", "groesse", "-3"}}), "T_GROESSE", "10.5pt"},
      {"Größe NaN", false, stil({{"text", "groesse", "nan"}}), "T_GROESSE", "10.5pt"},
      {"Größe 500", false, stil({{"text", "groesse", "500"}}), "T_GROESSE", "10.5pt"},
      {"Größe Komma", false, stil({{"text", "groesse", "11,25pt"}}), "T_GROESSE", "11.25pt"},
      {"Größe klein", false, stil({{"text", "groesse", "0.00001"}}), "T_GROESSE", "0.00001pt"},
      {"Schriften", false, stil({{"text", "schrift", "A,, B"}}), "T_SCHRIFT", "((\"A\", \"B\",) + serif)"},
      {"nur Komma", false, stil({{"text", "schrift", " , "}}), "T_SCHRIFT", "serif"},
      {"feindliche Schrift", false, stil({{"code", "schrift", "X\") + panic(\"y"}}), "C_SCHRIFT",
       "((\"X\\\") + panic(\\\"y\",) + mono)"},
      {"fett NEIN", false, stil({{"h2", "fett", "NEIN"}}), "H2",
       "(inhalt, farbe: rgb(\"#0F766E\")) => text(font: sans, size: 15pt, fill: farbe, weight: \"regular\", style: "
       "\"normal\", hyphenate: false, inhalt)"},
      {"fett no", false, stil({{"h2", "fett", "no"}}), "H2",
       "(inhalt, farbe: rgb(\"#0F766E\")) => text(font: sans, size: 15pt, fill: farbe, weight: \"bold\", style: "
       "\"normal\", hyphenate: false, inhalt)"},
      {"Code nur Grund", false, stil({{"code", "fuellung", "#eeeeee"}}), "C_RAND", "none"},
      {"Code Grund und Rand", false, stil({{"code", "fuellung", "#eeeeee"}, {"code", "rand", "#123456"}}), "C_RAND",
       "0.75pt + rgb(\"#123456\")"},
      {"Code ohne beides", false, {}, "C_RAND", "0.75pt + rgb(\"#CBD5E1\")"},
      {"Code Schrift", true, stil({{"code", "textfarbe", "#ff0000"}}), "C_TEXT", "text(fill: luma(76), raw(code))"},
      {"Zeilennummern", false, stil({{"codeblock", "zeilennummern", "ja"}}), "ZEILENNUMMERN", "true"},
      {"Kopf aus", false, stil({{"codeblock", "kopf", "Nein"}}), "CB_KOPF", "false"},
      {"Rubrik grau", true, stil({{"rubrik", "fuellung", "#ffffff"}}), "R_GRUND", "luma(255)"},
      {"Zitat", false, stil({{"zitat", "groesse", "9"}, {"zitat", "textfarbe", "#000000"}, {"zitat", "kursiv", "ja"}}),
       "Z_TEXT", "font: serif, size: 9pt, fill: rgb(\"#000000\"), style: \"italic\""},
      {"Kästen rundum", false, stil({{"kaesten", "rand_seite", "rundum"}, {"kaesten", "rand_staerke", "1.5"}}), "K_RAND",
       "1.5pt + rand"},
  };
  for (const Fall& f : faelle) {
    auto werte = slotwerte(profil(), f.grau, "", f.stil);
    // `at` throws for an unknown slot, so a misspelt slot name in a row fails the test instead of
    // comparing with an empty value.
    EXPECT_EQ(werte.at(f.slot), f.wert) << f.name << " " << f.slot;
  }
  auto kaesten = slotwerte(profil(), true, "", {}).at("KAESTEN");
  // The value spans several lines, so only the first and the last box are pinned. It must end
  // without a line break.
  EXPECT_EQ(kaesten.substr(0, kaesten.find('\n')), "  info: (\"Info\", luma(245), luma(59)),");
  EXPECT_TRUE(kaesten.ends_with("  beispiel: (\"Beispiel\", luma(245), luma(81)),"));
}

TEST(Buchvorlage, TitleLanguageAndOnePass) {
  Profil p = profil();
  // Title and author each contain the other's slot. Filling by repeated replacement would expand
  // them; a single pass over the template leaves them as literal text. The quotes in the title
  // test the escaping as well.
  p.titel = "Titel @@AUTOR@@ \"#x\"";
  p.autor = "@@TITEL@@";
  auto text = vorlage_fuellen(p, false, "", {});
  // With an empty volume name, the title still ends in the separating dash.
  EXPECT_NE(text.find("#set document(title: \"Titel @@AUTOR@@ \\\"#x\\\" – \", author: \"@@TITEL@@\")"),
            std::string::npos);
  // Multi-line slot values add 13 line breaks to the template's own 252, giving 265.
  EXPECT_EQ(std::ranges::count(text, '\n'), 252 + 7 + 6);  // the rubric dictionary and the box lines
  // The code is trimmed and its case normalised, and `_` counts like `-`. A script subtag is
  // dropped but the region kept, so "zh-Hant-TW" gives language "zh" and region "TW". Empty or
  // malformed input falls back to "de", which also keeps quotes and calls out of the Typst source.
  for (auto [sprache, wert] : std::vector<std::pair<const char*, const char*>>{{"de", "\"de\""},
                                                                              {"de-DE", "\"de\", region: \"DE\""},
                                                                              {" en_us ", "\"en\", region: \"US\""},
                                                                              {"zh-Hant-TW", "\"zh\", region: \"TW\""},
                                                                              {"\") + panic(\"", "\"de\""},
                                                                              {"", "\"de\""},
                                                                              {"DEU", "\"deu\""}}) {
    EXPECT_EQ(sprache_typst(sprache), wert) << sprache;
  }
}

TEST(Buchvorlage, PaletteInGrey) {
  // The expected greys follow the weights 0.299, 0.587 and 0.114 for red, green and blue, rounded.
  // #1E3A8A is 30, 58, 138, so 8.97 + 34.05 + 15.73 = 58.75, which becomes 59. A doubled `#` is
  // tolerated, and unreadable digits give black.
  std::vector<std::pair<const char*, int>> faelle = {{"#1E3A8A", 59}, {"#0F766E", 86}, {"#F8FAFC", 250},
                                                     {"#CBD5E1", 211}, {"##ffffff", 255}, {"#zz", 0},
                                                     {"#B91C1C", 75}, {"#F5F3FF", 245}};
  for (auto [hex, grau] : faelle) EXPECT_EQ(typst_farbe(hex, true), fmt::format("luma({})", grau)) << hex;
  EXPECT_EQ(typst_farbe("#1E3A8A", false), "rgb(\"#1E3A8A\")");
  // A float must print in its short form: widened to double, 8.8f would show stray digits, and a
  // whole number drops its decimal point.
  EXPECT_EQ(zahl_text(8.8f), "8.8");
  EXPECT_EQ(zahl_text(3.0f), "3");
}

TEST(Schriften, AgainstInjectedFontSets) {
  std::vector<std::string_view> serifen(std::begin(serifen_kandidaten), std::end(serifen_kandidaten));
  // The injected names are lower case, but the result carries the candidate's own spelling.
  EXPECT_EQ(vorhandene_schriften(serifen, {"libertinus serif", "dejavu sans"}),
            std::vector<std::string>{"Libertinus Serif"});
  // Both families are present, and Noto comes first although it is named second here: preference
  // comes from the candidate list, not from the font set.
  EXPECT_EQ(vorhandene_schriften(serifen, {"libertinus serif", "noto serif"}),
            (std::vector<std::string>{"Noto Serif", "Libertinus Serif"}));
  // With no font known at all, the candidates are returned unfiltered rather than as an empty
  // list.
  EXPECT_EQ(vorhandene_schriften(serifen, {}).size(), 4u);
  EXPECT_TRUE(vorhandene_schriften(std::span<const std::string_view>{}, {"a"}).empty());
  std::vector<std::string> warnungen = {"unknown font family: noto serif", "unknown font family: Liberation Mono",
                                        "something else"};
  // Only messages with the unknown-family prefix count. The names are lowered, so "Liberation
  // Mono" matches the lower-case form used for font sets.
  EXPECT_EQ(fehlende_schriften(warnungen), (Schriftbestand{"liberation mono", "noto serif"}));
}

TEST(Schriften, TheEngineOffersTheBuiltInOnes) {
  // Twenty characters reach exactly to the comma after the first family, so this pins which one is
  // preferred without fixing the rest of the list.
  EXPECT_EQ(schriftliste_typst(mono_kandidaten).substr(0, 20), "(\"DejaVu Sans Mono\",");
  // No font set is passed, so these calls depend on the fonts the engine really offers.
  auto serifen = vorhandene_schriften(serifen_kandidaten);
  EXPECT_NE(std::ranges::find(serifen, "Libertinus Serif"), serifen.end());
  auto sans = vorhandene_schriften(sans_kandidaten);
  EXPECT_NE(std::ranges::find(sans, "Fira Sans"), sans.end());
}

// Separates two kinds of failure. If the service gives no result, the expectation fails here and
// an empty `Kompilat` comes back so that the caller can continue. Errors in the Typst source
// arrive inside a returned result, and callers must check `erfolg` themselves. The file map is
// passed on by pointer and must live until the call ends.
typst_dienst::Kompilat setzen(std::string text, const std::map<std::string, typst_dienst::Bytes>& dateien) {
  typst_dienst::Kompilierauftrag auftrag;
  auftrag.text = std::move(text);
  auftrag.dateien = &dateien;
  auto ergebnis = typst_dienst::kompilieren(typst_dienst::dienst(), typst_dienst::Bahn::Probe, auftrag);
  EXPECT_TRUE(ergebnis) << (ergebnis ? "" : ergebnis.error());
  return ergebnis ? *ergebnis : typst_dienst::Kompilat{};
}

std::string fehler(const typst_dienst::Kompilat& k) {
  std::string text;
  for (const auto& f : k.fehler) text += fmt::format("{} (Zeile {})\n", f.nachricht, f.zeile.value_or(0));
  return text;
}

typst_dienst::Bytes bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Only families the engine knows go into the lists, so a page set with them warns of none.
TEST(Schriften, TheFilledListsWarnOfNoUnknownFamily) {
  std::string text;
  for (auto liste : {std::span<const std::string_view>(serifen_kandidaten), std::span<const std::string_view>(sans_kandidaten),
                     std::span<const std::string_view>(mono_kandidaten)})
    text += fmt::format("#text(font: {})[Aa]\n", schriftliste_typst(liste));
  const auto k = setzen(text, {});
  // Warnings are only worth judging after a successful run, hence the hard stop.
  ASSERT_TRUE(k.erfolg) << fehler(k);
  for (const auto& w : k.warnungen) EXPECT_FALSE(w.nachricht.starts_with("unknown font family")) << w.nachricht;
}

// The sample chapter with its figure and two diagrams as placeholders, in both variants, with a
// hostile profile and style, and the call forms of Typst chapters' boxes.
TEST(Buchvorlage, SampleChapterCompilesInBothVariants) {
  // `ZANDOREL_TESTDATEN` must expand to a string literal, because it is joined to the path at
  // compile time.
  std::string kapitel = testhilfe::datei_lesen(ZANDOREL_TESTDATEN "/satz/beispielkapitel.md");
  auto bloecke = md_bloecke(kapitel, "s1_", std::vector<Rubrik>{{"Bughunter", "bughunter"}}).bloecke;
  Profil p = profil();
  // Unescaped, this title would close its Typst string and call `panic`, which would end the
  // compilation. A successful run therefore also proves the escaping. The final backslash would
  // otherwise swallow the closing quote.
  p.titel = "\") #panic(\"t\") \\";
  p.sprache = "de-DE";
  p.zeilennummern = true;
  // Each entry is a value a user could type but the template can't use as it stands: a missing
  // font with quotes, an unreadable colour, an enormous heading size. None may break the
  // compilation.
  Satzstil s = stil({{"text", "schrift", "Gibt \"es\" nicht"}, {"info", "fuellung", "#zzz"}, {"h1", "groesse", "1e9"},
                     {"zitat", "rand_seite", "rundum"}, {"kaesten", "rand_staerke", "0"}});
  std::string svg = diagramm_platzhalter("Test");
  std::string png = testhilfe::datei_lesen(ZANDOREL_TESTDATEN "/satz/bilder/punkt.png");
  ASSERT_FALSE(png.empty());
  for (bool grau : {false, true}) {
    // The theme function takes a flag for colour, the opposite of `grau`, hence the negation.
    std::map<std::string, typst_dienst::Bytes> dateien = {{"tessamund.tmTheme", bytes(hervorhebung_thema(!grau))},
                                                         {"bilder/vec-speicher.png", bytes(png)}};
    for (const auto& b : bloecke) {
      if (const auto* d = std::get_if<block::Diagramm>(&b)) {
        // The name is derived from the diagram's source text, with `-grau` added in the grey run.
        // It has to match the path the typeset source asks for, or the image is not found.
        dateien[fmt::format("mermaid/{}{}.svg", diagramm_name(d->quelle), grau ? "-grau" : "")] = bytes(svg);
      }
    }
    // The template goes first, since Typst knows a name only after its definition. The calls
    // behind the chapter cover a box with body only, with title and body, with an unknown kind and
    // no title, and with an empty kind and no body.
    std::string quelle = vorlage_fuellen(p, grau, "Band \"1\"", s) + "\n" + bloecke_typst(bloecke, 38) +
                         "#kasten(\"info\")[nur Inhalt]\n#kasten(\"tipp\", [Titel], [Inhalt])\n"
                         "#kasten(\"eigene-art\", none, [Inhalt])\n#kasten(\"\")\n#notizseite()\n";
    auto k = setzen(quelle, dateien);
    EXPECT_TRUE(k.erfolg) << fehler(k);
    EXPECT_GE(k.seiten, 3u) << grau;
    testhilfe::TempOrdner ordner;
    // pdfinfo reads a file, so the PDF is written to a temporary folder that lasts for this pass
    // of the loop.
    testhilfe::datei_schreiben(ordner / "buch.pdf", std::string(k.pdf.begin(), k.pdf.end()));
    auto info = kern::ausfuehren({"/usr/bin/pdfinfo", {(ordner / "buch.pdf").string()}}, std::chrono::seconds(30));
    ASSERT_TRUE(info && info->erfolg());
    // The metadata must show the title as typed, without the escapes needed in the source,
    // followed by the dash and the volume name.
    EXPECT_NE(info->ausgabe.find("Title:           \") #panic(\"t\") \\ – Band \"1\"\n"), std::string::npos) << info->ausgabe;
    EXPECT_NE(info->ausgabe.find("Author:          Ada Beispiel\n"), std::string::npos) << info->ausgabe;
    for (const auto& w : k.warnungen) {
      // The style asks for a font that doesn't exist, so a warning about it is expected. It is
      // matched in lower case, the form in which the engine reports family names.
      if (w.nachricht.find("gibt") != std::string::npos) continue;
      EXPECT_EQ(w.nachricht.find("unknown"), std::string::npos) << w.nachricht;
    }
  }
}

}  // namespace
