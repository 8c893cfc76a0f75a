/*
 * Tests the text-only steps around checking Dart listings, without starting an analyser. A listing
 * is wrapped into several candidate files, with imports taken from itself or its chapter; the
 * analyser's machine output is read back into diagnoses per file. Identifiers gathered from all
 * listings then help to tell a typing mistake from a name whose definition simply stands
 * elsewhere.
 */
#include <gtest/gtest.h>

#include "kern/dartpruefung/analyse.hpp"
#include "kern/dartpruefung/dateien.hpp"
#include "kern/dartpruefung/paket.hpp"

using namespace kern;

namespace {

// The chapter name matters for imports, which are collected per chapter under this key.
Codeblock dart(std::string code, std::string kapitel = "k1", std::string info = "dart") {
  return {kapitel, "K", "dart", info, std::move(code), 1};
}

// The last member is false because these are not syntax errors; the reader below sets it for
// SYNTACTIC_ERROR.
Diagnose fehler(std::string code, std::string meldung, std::size_t zeile = 3) { return {code, meldung, zeile, false}; }

}  // namespace

TEST(DartAnalyse, MaschinenformatLesen) {
  // Fields are severity, type, code, path, line, column, length and message. Only errors are kept,
  // keyed by the bare file name. Once the message begins, further bars belong to it, and escaped
  // bars and backslashes are restored. "+4" reads as 4, an unreadable line number as 0, a final
  // carriage return is dropped, and a line with too few fields is skipped.
  const auto dateien = dart_analyse_lesen(
      "INFO|HINT|UNUSED_IMPORT|/p/lib/b00000_0.dart|1|1|5|Unused\n"
      "ERROR|COMPILE_TIME_ERROR|UNDEFINED_IDENTIFIER|/p/lib/b00000_0.dart|+4|3|6|Undefined name 'a\\|b' | rest\\\\x\n"
      "ERROR|SYNTACTIC_ERROR|EXPECTED_TOKEN|/p/lib/b00000_1.dart|x|1|1|Expected ';'\r\n"
      "ERROR|kurz|zeile\n");
  ASSERT_EQ(dateien.size(), 2u);
  EXPECT_EQ(dateien.at("b00000_0.dart"), (std::vector<Diagnose>{{"undefined_identifier", "Undefined name 'a|b' | rest\\x", 4, false}}));
  EXPECT_EQ(dateien.at("b00000_1.dart"), (std::vector<Diagnose>{{"expected_token", "Expected ';'", 0, true}}));
}

TEST(DartAnalyse, KontextUndTippfehler) {
  // The second listing uses "Auto" from the first, misspells "zaehler" and calls an unknown "abc",
  // which gives the cases below one example each.
  const std::vector<Codeblock> bloecke = {dart("class Auto {}\nvar zaehler = 0;\nzaehler++;\n"), dart("Auto();\nzaehlr++;\nabc;\n"),
                                          dart("class spieler {}\nSpieler();\nmath.sqrtt(2);\n")};
  const Haeufigkeit h = bezeichner_haeufigkeit(bloecke);
  const DartKontext k{h, bezeichner_sammeln(bloecke[1].code)};
  EXPECT_TRUE(fehlender_kontext(k, fehler("undefined_identifier", "Undefined name 'Auto'.")));
  const Diagnose tippfehler = fehler("undefined_identifier", "Undefined name 'zaehlr'.");
  // "zaehlr" is one letter away from the known "zaehler", so it counts as a mistake in the listing
  // and not as missing context. "abc" has no such neighbour.
  EXPECT_FALSE(fehlender_kontext(k, tippfehler));
  EXPECT_EQ(tippfehler_vorschlag(k, tippfehler), "zaehler");
  EXPECT_TRUE(fehlender_kontext(k, fehler("undefined_identifier", "Undefined name 'abc'.")));
  const DartKontext k3{h, bezeichner_sammeln(bloecke[2].code)};
  // A name that differs from a known one only in case brings no suggestion, and neither does a
  // dotted name.
  EXPECT_FALSE(tippfehler_vorschlag(k3, fehler("undefined_class", "Undefined class 'Spieler'.")));
  EXPECT_EQ(tippfehler_vorschlag(k3, fehler("undefined_method", "The method 'math.sqrtt' isn't defined.")), std::nullopt);
  EXPECT_FALSE(fehlender_kontext(k, fehler("invalid_assignment", "x")));

  const std::vector<Diagnose> datei = {fehler("undefined_identifier", "Undefined name 'abc'.", 3),
                                       fehler("non_constant_map_value", "m", 5), fehler("invalid_assignment", "x", 3)};
  EXPECT_TRUE(erklaert(k, datei, datei[1]));
  EXPECT_TRUE(erklaert(k, datei, datei[2]));
  EXPECT_FALSE(erklaert(k, {datei[1]}, datei[1]));
  EXPECT_EQ(editierabstand(U"zaehlr", U"zaehler", 1), 1u);
  // The distance is 2, already above the limit of 1 passed in.
  EXPECT_EQ(editierabstand(U"abc", U"abcde", 1), 2u);
  // "1a" is dropped as a whole and does not leave an "a" behind; letters beyond ASCII count.
  EXPECT_EQ(bezeichner_sammeln("a1 1a $x _y ä"), (std::set<std::string>{"$x", "_y", "a1", "ä"}));
}

TEST(DartPaket, ImportzeilenUndWuensche) {
  EXPECT_EQ(dart_import_lesen("  import 'package:provider/provider.dart';"), ImportArt(ImportPaket{"provider"}));
  EXPECT_EQ(dart_import_lesen("export \"dart:async\";"), ImportArt(ImportDart{}));
  EXPECT_EQ(dart_import_lesen("import 'Package:x/y.dart';"), ImportArt(ImportAndere{}));
  EXPECT_FALSE(dart_import_lesen("importx 'a';"));
  EXPECT_FALSE(dart_import_lesen("import a;"));
  // "flutter" is not requested as an ordinary package, and a package name with a capital letter is
  // left out.
  EXPECT_EQ(gewuenschte_pakete({dart("import 'package:provider/p.dart';\nimport 'package:flutter/material.dart';\n"
                                     "import 'package:Gross/x.dart';\n")}),
            (Paketmenge{"provider"}));
  EXPECT_EQ(pubspec_text({"provider"}, false),
            "name: zandorel_beispiele\npublish_to: none\nenvironment:\n  sdk: \">=3.0.0 <4.0.0\"\ndependencies:\n  provider: any\n");
}

TEST(DartDateien, EinbettungenUndImporte) {
  // The result is either a set of files or a finished verdict, hence std::get on a variant. The
  // listing is tried in three forms: as it stands, inside an async function and inside an abstract
  // class. The library line must not end up inside the function.
  const auto ergebnis = dart_dateien_schreiben(dart("library x;\nprint(1);\nprint(2);\n"), 7, false, {}, nullptr);
  const auto& d = std::get<DartDateien>(ergebnis);
  ASSERT_EQ(d.dateien.size(), 3u);
  EXPECT_EQ(d.dateien[0].first, "b00007_0.dart");
  EXPECT_EQ(d.dateien[1].second,
            "// ignore_for_file: type=lint\nimport 'dart:async';\nimport 'dart:convert';\nimport 'dart:math';\n"
            "dynamic _zandorelBeispiel() async {\nprint(1);\nprint(2);\n}\n");
  // The offset is the number of lines put in front: the ignore comment and three imports make 4,
  // and the class head makes 5.
  EXPECT_EQ(d.varianten[0].versatz, 4u);
  EXPECT_EQ(d.varianten[2].versatz, 5u);
  EXPECT_NE(d.dateien[2].second.find("abstract class _ZandorelBeispiel {\n"), std::string::npos);

  const std::vector<Codeblock> kapitel = {dart("import 'package:provider/p.dart';\nimport 'dart:io';\n"), dart("x();\n")};
  const auto importe = kapitel_importe(kapitel, false, {"provider"});
  // The second listing has no imports of its own, so it gets those of its chapter in place of the
  // three standard ones. The dart: import comes first although the chapter names it second.
  const auto mit = dart_dateien_schreiben(kapitel[1], 1, false, {"provider"}, &importe.at("k1"));
  EXPECT_TRUE(std::get<DartDateien>(mit).dateien[0].second.starts_with(
      "// ignore_for_file: type=lint\nimport 'dart:io';\nimport 'package:provider/p.dart';\nx();"));

  using E = CodeErgebnis;
  // These listings cannot be analysed, so the verdict with its reason is returned at once and no
  // files are made.
  EXPECT_EQ(std::get<E>(dart_dateien_schreiben(dart("import 'package:flutter/material.dart';\n"), 0, false, {}, nullptr)),
            E::nicht_geprueft("braucht Flutter (nur Dart gefunden)"));
  EXPECT_EQ(std::get<E>(dart_dateien_schreiben(dart("import 'helfer.dart';\n"), 0, false, {}, nullptr)),
            E::nicht_geprueft("importiert andere Dateien des Projekts"));
  EXPECT_EQ(std::get<E>(dart_dateien_schreiben(dart("import 'package:http/http.dart';\n"), 0, false, {}, nullptr)),
            E::nicht_geprueft("braucht das Paket „http“"));
}
