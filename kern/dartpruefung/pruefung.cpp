/*
 * Runs the Dart listings through one analysis and sends one verdict for each position. Listings
 * that cannot be analysed are answered along the way; the others are written to lib in several
 * variants and remembered until the single dart analyze run is over. Its diagnoses are then
 * assigned back to the listings by file name. dart_block_ergebnis judges a listing by the variant
 * that fits best, since only one way of embedding it is expected to make sense.
 */
#include "kern/dartpruefung/pruefung.hpp"

#include <algorithm>
#include <fmt/format.h>

#include "kern/codepruefung/pruefordner.hpp"
#include "kern/dartpruefung/zeitlimit.hpp"

namespace kern {

namespace fs = std::filesystem;

namespace {

void allen_senden(const std::vector<std::pair<std::size_t, Codeblock>>& liste, const CodeSender& senden, const std::string& text) {
  for (const auto& [p, _] : liste) senden({p, CodeErgebnis::nicht_geprueft(text)});
}

// Removes the regular files and links of lib; a link is removed itself, never what it names.
void lib_leeren(const fs::path& lib) {
  // Files of an earlier pass would otherwise be analysed again, and their diagnoses could be
  // credited to a new listing with the same file name. Errors are ignored here.
  std::error_code ec;
  for (fs::directory_iterator it(lib, ec), ende; !ec && it != ende; it.increment(ec)) {
    std::error_code art;
    // is_directory follows links, so a link to a folder needs the second test to be removed as
    // well.
    if (!it->is_directory(art) || it->is_symlink(art)) fs::remove(it->path(), art);
  }
}

// A listing whose files are written and whose verdict waits for the analysis. block points into
// the caller's list, which must stay unchanged until then.
struct Gemerkt {
  std::size_t position;
  const Codeblock* block;
  std::vector<Variante> varianten;
};

bool hat_syntax(const std::vector<Diagnose>& liste) {
  return std::any_of(liste.begin(), liste.end(), [](const Diagnose& d) { return d.syntax; });
}

}  // namespace

std::string dart_meldung_zeile(const DartKontext& k, std::size_t versatz, const Diagnose& d) {
  const auto vorschlag = tippfehler_vorschlag(k, d);
  const std::string hinweis = vorschlag ? fmt::format(" Tippfehler? Gemeint ist vielleicht „{}“.", *vorschlag) : std::string();
  return fmt::format("Zeile {}: {}{} [{}]", d.zeile > versatz ? d.zeile - versatz : 0, d.meldung, hinweis, d.fehlercode);
}

// varianten must not be empty. One variant without errors is enough for a listing to count as
// compiling; a listing meant to fail passes only if each variant has errors.
CodeErgebnis dart_block_ergebnis(const Codeblock& block, const std::vector<Variante>& varianten,
                                 const std::map<std::string, std::vector<Diagnose>>& diagnosen, const Haeufigkeit& haeufigkeit) {
  const bool scheitern = soll_scheitern(block);
  static const std::vector<Diagnose> keine;
  std::vector<const std::vector<Diagnose>*> listen;
  for (const Variante& v : varianten) {
    // The map holds entries only for files with errors, so a missing entry means that none were
    // reported.
    const auto it = diagnosen.find(v.datei);
    listen.push_back(it == diagnosen.end() ? &keine : &it->second);
  }
  if (std::any_of(listen.begin(), listen.end(), [](const auto* l) { return l->empty(); }))
    return scheitern ? CodeErgebnis::fehler("Sollte nicht kompilieren (compile_fail), ist aber fehlerfrei") : CodeErgebnis::bestanden();
  if (scheitern) return CodeErgebnis::bestanden();

  // A variant without syntax errors beats one with them; among equals fewer diagnoses win, and a
  // tie keeps the earlier variant. With three syntax errors, two name errors and one syntax error,
  // the second variant is chosen although the third has fewer diagnoses.
  std::size_t wahl = 0;
  for (std::size_t i = 1; i < listen.size(); ++i) {
    const bool besser_art = !hat_syntax(*listen[i]) && hat_syntax(*listen[wahl]);
    const bool gleiche_art = hat_syntax(*listen[i]) == hat_syntax(*listen[wahl]);
    if (besser_art || (gleiche_art && listen[i]->size() < listen[wahl]->size())) wahl = i;
  }
  const std::vector<Diagnose>& gewaehlt = *listen[wahl];
  const DartKontext kontext{haeufigkeit, bezeichner_sammeln(block.code)};
  std::vector<const Diagnose*> ordnung;
  for (const Diagnose& d : gewaehlt) ordnung.push_back(&d);
  // Brings the errors that missing context does not explain to the front, so that the three lines
  // shown begin with them; within both groups the analyser's order stays.
  std::stable_partition(ordnung.begin(), ordnung.end(), [&](const Diagnose* d) { return !erklaert(kontext, gewaehlt, *d); });

  std::string text;
  for (std::size_t i = 0; i < ordnung.size() && i < 3; ++i) {
    if (i) text += '\n';
    text += dart_meldung_zeile(kontext, varianten[wahl].versatz, *ordnung[i]);
  }
  // Five diagnoses give three lines and a note about 2 more.
  if (ordnung.size() > 3) text = fmt::format("{}\n… und {} weitere", text, ordnung.size() - 3);
  if (hat_syntax(gewaehlt)) return CodeErgebnis::syntaxfehler(std::move(text));
  const bool unerklaert = std::any_of(gewaehlt.begin(), gewaehlt.end(), [&](const Diagnose& d) { return !erklaert(kontext, gewaehlt, d); });
  // Only an error that missing context does not explain makes the listing wrong. If all are
  // explained, it gets the same kind of verdict as one with syntax errors.
  return unerklaert ? CodeErgebnis::fehler(std::move(text)) : CodeErgebnis::syntaxfehler(std::move(text));
}

// Calls senden exactly once per entry of liste, though not in list order: early verdicts come
// first, those of the analysis last.
void dart_bloecke_pruefen(const std::vector<std::pair<std::size_t, Codeblock>>& liste, const fs::path& ordner,
                          const CodeSender& senden) {
  if (liste.empty()) return;
  const auto sdk = dart_sdk_finden();
  if (!sdk) return allen_senden(liste, senden, "Dart/Flutter nicht gefunden (flutter bzw. dart im PATH oder FLUTTER_ROOT)");
  const fs::path paket = ordner / "dart-projekt";
  std::vector<Codeblock> bloecke;
  for (const auto& [_, b] : liste) bloecke.push_back(b);
  const auto verfuegbar = dart_paket_anlegen(*sdk, paket, gewuenschte_pakete(bloecke));
  if (!verfuegbar) return allen_senden(liste, senden, verfuegbar.error());
  // Has to happen before the first listing is written, or it would remove the new files.
  lib_leeren(paket / "lib");

  const bool mit_flutter = sdk->flutter.has_value();
  const auto importe = kapitel_importe(bloecke, mit_flutter, *verfuegbar);
  std::vector<Gemerkt> gemerkt;
  for (std::size_t n = 0; n < liste.size(); ++n) {
    // Binds by reference, so the address of block kept below points into liste and not to a copy
    // that ends with the loop step.
    const auto& [position, block] = liste[n];
    if (ist_ignoriert(block)) {
      senden({position, CodeErgebnis::nicht_geprueft("als „ignore“ markiert")});
      continue;
    }
    const auto it = importe.find(block.kapitel);
    // The index n names the files, as it is unique within the pass.
    auto dateien = dart_dateien_schreiben(block, n, mit_flutter, *verfuegbar, it == importe.end() ? nullptr : &it->second);
    if (auto* ergebnis = std::get_if<CodeErgebnis>(&dateien)) {
      senden({position, *ergebnis});
      continue;
    }
    auto& d = std::get<DartDateien>(dateien);
    std::optional<std::string> fehler;
    for (const auto& [name, inhalt] : d.dateien) {
      if (auto r = pruefdatei_schreiben(paket / "lib" / name, inhalt); !r) {
        fehler = r.error();
        break;
      }
    }
    if (fehler) senden({position, CodeErgebnis::nicht_geprueft(fmt::format("Datei nicht schreibbar: {}", *fehler))});
    else gemerkt.push_back({position, &block, std::move(d.varianten)});
  }
  if (gemerkt.empty()) return;

  // One run for all files, because starting the analyser is slow. Its exit status is not
  // consulted: dart analyze also exits with a failure status when it merely finds errors.
  auto lauf = befehl_mit_zeitlimit({sdk->dart, {"analyze", "--format=machine", "lib"}, paket}, std::chrono::seconds(900));
  if (!lauf) {
    for (const Gemerkt& g : gemerkt) senden({g.position, CodeErgebnis::nicht_geprueft(fmt::format("dart analyze: {}", lauf.error()))});
    return;
  }
  const auto diagnosen = dart_analyse_lesen(lauf->text);
  // Counts over all listings, including the ignored and unchecked ones, since a name they contain
  // is still known to the book.
  const auto haeufigkeit = bezeichner_haeufigkeit(bloecke);
  for (const Gemerkt& g : gemerkt) senden({g.position, dart_block_ergebnis(*g.block, g.varianten, diagnosen, haeufigkeit)});
}

}  // namespace kern
