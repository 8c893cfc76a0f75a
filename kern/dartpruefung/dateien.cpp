/*
 * Wraps one Dart listing into three complete source files and records for each how many lines
 * precede the listing's own code. Import lines are separated from the body first, because Dart
 * allows them only at the top of a file, not inside the function or class placed around the body.
 * A listing that needs something the sample package cannot offer ends with a verdict instead of
 * files. kapitel_importe supplies the imports for listings that show none themselves.
 */
#include "kern/dartpruefung/dateien.hpp"

#include <fmt/format.h>
#include <set>

#include "kern/text/unicode.hpp"
#include "kern/text/zeilen.hpp"

namespace kern {

namespace {

// Imports of other project files are not usable: the sample package holds no such files.
bool verwendbar(const ImportArt& art, bool mit_flutter, const Paketmenge& verfuegbar) {
  if (std::holds_alternative<ImportDart>(art)) return true;
  const auto* paket = std::get_if<ImportPaket>(&art);
  if (!paket) return false;
  return verfuegbar.contains(paket->name) || (mit_flutter && ist_flutter_paket(paket->name));
}

std::string verbinden(const std::vector<std::string>& teile) {
  std::string text;
  for (std::size_t i = 0; i < teile.size(); ++i) {
    if (i) text += '\n';
    text += teile[i];
  }
  return text;
}

}  // namespace

// Collects the usable imports of each chapter. The set in between drops duplicates and sorts the
// lines, so the result does not depend on the order of the listings; a chapter without usable
// imports gets no entry.
std::map<std::string, std::vector<std::string>> kapitel_importe(const std::vector<Codeblock>& bloecke, bool mit_flutter,
                                                                const Paketmenge& verfuegbar) {
  std::map<std::string, std::set<std::string>> mengen;
  for (const Codeblock& b : bloecke)
    for (std::string_view zeile : zeilen_teilen(b.code)) {
      const auto art = dart_import_lesen(zeile);
      if (art && verwendbar(*art, mit_flutter, verfuegbar)) mengen[b.kapitel].emplace(trimmen(zeile));
    }
  std::map<std::string, std::vector<std::string>> karte;
  for (auto& [kapitel, menge] : mengen) karte[kapitel] = {menge.begin(), menge.end()};
  return karte;
}

// nummer has to differ between the listings of one pass, as it alone tells their file names apart.
// kapitel_zeilen may be null when the chapter has no imports.
std::variant<DartDateien, CodeErgebnis> dart_dateien_schreiben(const Codeblock& block, std::size_t nummer, bool mit_flutter,
                                                               const Paketmenge& verfuegbar,
                                                               const std::vector<std::string>* kapitel_zeilen) {
  std::vector<std::string> importe, koerper;
  for (std::string_view zeile : zeilen_teilen(block.code)) {
    if (const auto art = dart_import_lesen(zeile)) {
      if (const auto* paket = std::get_if<ImportPaket>(&*art)) {
        // The first import that cannot be met decides the verdict; analysing the listing would
        // only report the names that import should have brought.
        if (ist_flutter_paket(paket->name) && !mit_flutter) return CodeErgebnis::nicht_geprueft("braucht Flutter (nur Dart gefunden)");
        if (!ist_flutter_paket(paket->name) && !verfuegbar.contains(paket->name))
          return CodeErgebnis::nicht_geprueft(fmt::format("braucht das Paket „{}“", paket->name));
      } else if (std::holds_alternative<ImportAndere>(*art)) {
        return CodeErgebnis::nicht_geprueft("importiert andere Dateien des Projekts");
      }
      importe.emplace_back(trimmen(zeile));
      continue;
    }
    const std::string_view kurz = links_trimmen(zeile);
    // These directives are valid only at the top of a file and would be syntax errors inside the
    // function or class; a part line would also name a file the package lacks.
    if (kurz.starts_with("library ") || kurz.starts_with("part ")) continue;
    koerper.emplace_back(zeile);
  }
  // The listing's own imports win. Only without them do the chapter's lines step in, and only
  // without those the common libraries below.
  if (importe.empty() && kapitel_zeilen && !kapitel_zeilen->empty()) importe = *kapitel_zeilen;
  if (importe.empty()) {
    importe = {"import 'dart:async';", "import 'dart:convert';", "import 'dart:math';"};
    if (mit_flutter) {
      importe.push_back("import 'package:flutter/material.dart';");
      importe.push_back("import 'package:flutter/services.dart';");
    }
  }
  const std::string kopf = fmt::format("// ignore_for_file: type=lint\n{}\n", verbinden(importe));
  const std::size_t H = 1 + importe.size();
  const std::string rumpf = verbinden(koerper);
  // With Flutter the class derives from State, so that members such as setState and context can
  // resolve in a listing that shows only methods of a widget's state.
  const char* klasse = mit_flutter ? "abstract class _ZandorelBeispiel extends State<StatefulWidget> {"
                                   : "abstract class _ZandorelBeispiel {";
  const std::vector<std::pair<std::string, std::size_t>> inhalte = {
      {fmt::format("{}{}\n", kopf, rumpf), H},
      {fmt::format("{}dynamic _zandorelBeispiel() async {{\n{}\n}}\n", kopf, rumpf), H + 1},
      {fmt::format("{}{}\n{}\n}}\n", kopf, klasse, rumpf), H + 1},
  };
  DartDateien dateien;
  for (std::size_t v = 0; v < inhalte.size(); ++v) {
    // Listing 12 gives b00012_0.dart to b00012_2.dart. The name is copied into the file list first
    // and moved only afterwards.
    std::string name = fmt::format("b{:05}_{}.dart", nummer, v);
    dateien.dateien.emplace_back(name, inhalte[v].first);
    dateien.varianten.push_back({std::move(name), inhalte[v].second});
  }
  return dateien;
}

}  // namespace kern
