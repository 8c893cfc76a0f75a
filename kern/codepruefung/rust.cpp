/*
 * Checks one Rust listing by having rustc compile it to metadata and turning the outcome into a
 * verdict. rust_pruefen first sorts out what cannot be checked, writes the completed source from
 * rust_quelltext, runs the compiler and removes the files. It then reads the exit status and error
 * output in a fixed order: tool trouble first, then success, compile_fail, missing crates and at
 * last real errors, which rustc_meldung shortens for display.
 */
#include "kern/codepruefung/rust.hpp"

#include <array>
#include <cstdlib>
#include <fmt/format.h>

#include "kern/codepruefung/pruefordner.hpp"
#include "kern/io/prozess.hpp"
#include "kern/text/unicode.hpp"
#include "kern/text/zeilen.hpp"

namespace kern {

namespace fs = std::filesystem;

namespace {

// Looks for rustc's wordings for an absent crate. A plain "unresolved import" is not enough, since
// it may be a mistake in the listing; the hint about a missing crate must be there too.
bool braucht_crates(std::string_view fehler) {
  return fehler.find("can't find crate") != std::string_view::npos ||
         fehler.find("use of unresolved module or unlinked crate") != std::string_view::npos ||
         fehler.find("use of undeclared crate or module") != std::string_view::npos ||
         (fehler.find("unresolved import `") != std::string_view::npos &&
          fehler.find("maybe a missing crate") != std::string_view::npos);
}

// Parser errors carry no code, so "error: expected one of ..." counts while "error[E0308]:
// mismatched types" fails the prefix test and stays an ordinary error.
bool ist_syntaxfehler(std::string_view meldung) {
  const std::string_view erste = meldung.substr(0, meldung.find('\n'));
  if (!erste.starts_with("error:")) return false;
  for (std::string_view w : {"unclosed delimiter", "unexpected closing delimiter", "expected", "unexpected token", "unterminated"})
    if (erste.find(w) != std::string_view::npos) return true;
  return false;
}

bool gueltige_edition(std::string_view edition) {
  return edition == "2015" || edition == "2018" || edition == "2021" || edition == "2024";
}

// rustc names the listing's file in everything it finds in it. An end without that name comes
// from a tool chain that never got to the listing: a rustup proxy without a tool chain, a rustc
// that does not know the edition, a crash at its start.
bool listing_gelesen(std::string_view fehler, const fs::path& quelle) {
  return fehler.find(quelle.filename().string()) != std::string_view::npos;
}

// Falls back to the exit status when rustc printed nothing but white space, so the verdict still
// has a text.
std::string werkzeugmeldung(const Lauf& lauf) {
  if (!trimmen(lauf.fehler).empty()) return rustc_meldung(lauf.fehler);
  if (lauf.status < 0) return "rustc wurde durch ein Signal beendet, ohne Meldung";
  return fmt::format("rustc endete mit Exit-Code {}, ohne Meldung", lauf.status);
}

std::string umgebung(const char* name) {
  const char* wert = std::getenv(name);
  return wert ? wert : "";
}

}  // namespace

// Completes a listing as rustdoc does: hidden lines lose their "# " mark, and code without "fn
// main" is wrapped in one.
std::string rust_quelltext(std::string_view code) {
  std::string text;
  bool erste = true;
  for (std::string_view zeile : zeilen_teilen(code)) {
    if (!erste) text += '\n';
    erste = false;
    const std::string_view kurz = links_trimmen(zeile);
    // The line break is already added, so a lone "#" leaves an empty line and the line count stays
    // the same.
    if (kurz == "#") continue;
    // "# use std::fs;" becomes "use std::fs;", while "#[derive(Debug)]" has no blank after the
    // sign and is kept whole.
    text += kurz.starts_with("# ") ? kurz.substr(2) : zeile;
  }
  if (text.find("fn main") != std::string::npos) return fmt::format("#![allow(unused)]\n{}\n", text);
  return fmt::format("#![allow(unused)]\nfn main() {{\n{}\n}}\n", text);
}

std::optional<fs::path> rustc_finden() {
  std::vector<fs::path> ordner = suchpfad();
  if (const std::string cargo = umgebung("CARGO_HOME"); !cargo.empty()) ordner.push_back(fs::path(cargo) / "bin");
  // USERPROFILE is consulted only when HOME is unset or empty.
  if (const std::string home = umgebung("HOME"); !home.empty()) ordner.push_back(fs::path(home) / ".cargo" / "bin");
  else if (const std::string profil = umgebung("USERPROFILE"); !profil.empty()) ordner.push_back(fs::path(profil) / ".cargo" / "bin");
  return programm_suchen("rustc", ordner);
}

std::optional<std::string> rustc_version() {
  auto rustc = rustc_finden();
  if (!rustc) return std::nullopt;
  auto lauf = ausfuehren({*rustc, {"--version"}}, std::chrono::seconds(30));
  if (!lauf || lauf->zeitueberschreitung) return std::nullopt;
  std::vector<std::string_view> woerter;
  woerter_durchlaufen(lauf->ausgabe, [&](std::string_view w) { woerter.push_back(w); });
  // The output begins with "rustc" and then the version, so fewer than two words hold no version.
  if (woerter.size() < 2) return std::nullopt;
  return std::string(woerter[1]);
}

std::string rustc_meldung(std::string_view fehlerausgabe) {
  const auto liste = zeilen_teilen(fehlerausgabe);
  std::vector<std::string_view> genommen;
  // Stays at the end of the list when no line begins with "error", which selects the fallback
  // below.
  std::size_t start = liste.size();
  for (std::size_t i = 0; i < liste.size(); ++i)
    if (liste[i].starts_with("error")) {
      start = i;
      break;
    }
  if (start < liste.size()) {
    // Takes the first error only: up to eight lines, ending at the first blank one.
    for (std::size_t i = start; i < liste.size() && genommen.size() < 8; ++i) {
      if (trimmen(liste[i]).empty()) break;
      genommen.push_back(liste[i]);
    }
  } else {
    // Without an error line, the first six lines have to do.
    for (std::size_t i = 0; i < liste.size() && i < 6; ++i) genommen.push_back(liste[i]);
  }
  std::string text;
  for (std::size_t i = 0; i < genommen.size(); ++i) {
    if (i) text += '\n';
    text += genommen[i];
  }
  return text_normalisieren(text, 700);
}

CodeErgebnis rust_pruefen(const Codeblock& block, std::string_view edition, const fs::path& ordner,
                          std::chrono::nanoseconds zeitlimit) {
  if (ist_ignoriert(block)) return CodeErgebnis::nicht_geprueft("als „ignore“ markiert");
  const bool scheitern = soll_scheitern(block);
  // The edition comes from a file of the book; only a real edition reaches rustc.
  if (!gueltige_edition(edition))
    return CodeErgebnis::nicht_geprueft(fmt::format("unbekannte Rust-Edition „{}“ in den Portalregeln", edition));
  // Source and metadata share this stem, which differs between threads, so workers checking in the
  // same folder keep apart.
  const std::string stamm = pruefdatei_stamm(block.zeile);
  const fs::path quelle = ordner / fmt::format("bsp-{}.rs", stamm);
  const fs::path metadaten = ordner / fmt::format("bsp-{}.rmeta", stamm);
  if (auto geschrieben = pruefdatei_schreiben(quelle, rust_quelltext(block.code)); !geschrieben)
    return CodeErgebnis::nicht_geprueft(fmt::format("Datei nicht schreibbar: {}", geschrieben.error()));
  // The error_code overloads do not throw, and a missing file is no error, so this also serves
  // when rustc wrote no metadata.
  auto aufraeumen = [&] {
    std::error_code ec;
    fs::remove(quelle, ec);
    fs::remove(metadaten, ec);
  };
  auto rustc = rustc_finden();
  if (!rustc) {
    aufraeumen();
    return CodeErgebnis::nicht_geprueft("rustc nicht gefunden (Rust über rustup installieren)");
  }
  // Metadata alone needs no code generation or linking, so the listing is checked but no program
  // is built or run.
  auto lauf = ausfuehren({*rustc,
                          {"--edition", std::string(edition), "--crate-type", "bin", "--emit=metadata", "--color", "never",
                           "-A", "warnings", "-o", metadaten.string(), quelle.string()}},
                         zeitlimit, std::chrono::milliseconds(15));
  aufraeumen();
  if (!lauf) return CodeErgebnis::nicht_geprueft(fmt::format("rustc nicht startbar: {}", lauf.error()));
  if (lauf->zeitueberschreitung)
    return CodeErgebnis::nicht_geprueft(
        fmt::format("Zeitüberschreitung nach {} s", std::chrono::duration_cast<std::chrono::seconds>(zeitlimit).count()));
  // This must come before the compile_fail test: otherwise a broken tool chain, which also ends
  // with a nonzero status, would count as the expected failure.
  if (lauf->status != 0 && !listing_gelesen(lauf->fehler, quelle)) return CodeErgebnis::nicht_geprueft(werkzeugmeldung(*lauf));
  if (lauf->status == 0)
    return scheitern ? CodeErgebnis::fehler("Sollte nicht kompilieren (compile_fail), kompiliert aber") : CodeErgebnis::bestanden();
  // For compile_fail, any error that names the listing's file counts as passed, a missing crate
  // included.
  if (scheitern) return CodeErgebnis::bestanden();
  if (braucht_crates(lauf->fehler)) return CodeErgebnis::nicht_geprueft("braucht externe Crates");
  std::string meldung = rustc_meldung(lauf->fehler);
  return ist_syntaxfehler(meldung) ? CodeErgebnis::syntaxfehler(std::move(meldung)) : CodeErgebnis::fehler(std::move(meldung));
}

}  // namespace kern
