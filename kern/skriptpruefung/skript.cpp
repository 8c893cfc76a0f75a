/*
 * Checks a shell listing by handing it to a real shell in parse-only mode and turning the outcome
 * into a CodeErgebnis. skript_pruefen drives it: it picks the shell from a fixed table, strips
 * prompts, writes the script to a temporary file, runs the parser and, for bash and sh, ShellCheck
 * as well. Raw output goes through skript_meldung, which hides the file's path and shortens the
 * text, before its wording decides the kind of error. The version functions walk the same table to
 * list what is installed.
 */
#include "kern/skriptpruefung/skript.hpp"

#include <array>
#include <cstdlib>
#include <fmt/format.h>

#include "kern/codepruefung/pruefordner.hpp"
#include "kern/text/unicode.hpp"
#include "kern/text/zeilen.hpp"

namespace kern {

namespace fs = std::filesystem;

namespace {

// One row per shell: the programs to look for in order of preference, the name for messages, and
// the extension of the script file.
struct Shell {
  ShellArt art;
  std::vector<const char*> programme;
  const char* name;
  const char* endung;
  const char* dialekt;  // ShellCheck's, or nullptr
};

// Parses the file without running it, prints each error as "Zeile N: message" and exits with 1 if
// there was one. The path comes from an environment variable, so no quoting of it is needed inside
// this command text.
const char* const powershell_parser =
    "$e=$null;$t=$null;[void][System.Management.Automation.Language.Parser]::ParseFile($env:ZANDOREL_SKRIPT,[ref]$t,[ref]$e);"
    "if($e -and $e.Count){$e|ForEach-Object{'Zeile '+$_.Extent.StartLineNumber+': '+$_.Message};exit 1}";

const std::array<Shell, 5>& shells() {
  // shell() uses the enum value as the index, so the rows must stand in the order of ShellArt; a
  // new kind needs its row at the same place.
  static const std::array<Shell, 5> tabelle = {{
      {ShellArt::Bash, {"bash"}, "Bash", "sh", "bash"},
      {ShellArt::Sh, {"sh"}, "sh", "sh", "sh"},
      {ShellArt::Zsh, {"zsh"}, "Zsh", "sh", nullptr},
      {ShellArt::Fish, {"fish"}, "Fish", "sh", nullptr},
      {ShellArt::PowerShell, {"pwsh", "powershell"}, "PowerShell", "ps1", nullptr},
  }};
  return tabelle;
}

const Shell& shell(ShellArt art) { return shells()[static_cast<std::size_t>(art)]; }

std::optional<fs::path> shell_finden(const Shell& s) {
  // The first program found wins, so "pwsh" is preferred to "powershell".
  for (const char* programm : s.programme)
    if (auto pfad = programm_finden(programm)) return pfad;
  return std::nullopt;
}

// Each argument list must keep the shell from executing the file. PowerShell's names no file, as
// its path travels in the environment.
std::vector<std::string> syntax_argumente(ShellArt art, const fs::path& datei) {
  switch (art) {
    case ShellArt::Fish: return {"--no-execute", datei.string()};
    case ShellArt::PowerShell: return {"-NoProfile", "-NonInteractive", "-Command", powershell_parser};
    default: return {"-n", datei.string()};
  }
}

// The command of a prompt line, or none when the line is no prompt line.
std::optional<std::string_view> befehl_der_zeile(std::string_view zeile, ShellArt art) {
  const std::string_view kurz = links_trimmen(zeile);
  if (art == ShellArt::PowerShell) {
    if (kurz.starts_with("PS> ")) return kurz.substr(4);
    if (kurz.starts_with("PS ")) {
      // The folder in the prompt is skipped up to the first "> ": in "PS C:\> dir" it stands at 6,
      // so the command starts at 8 and is "dir".
      const auto pfeil = kurz.find("> ");
      if (pfeil != std::string_view::npos) return kurz.substr(pfeil + 2);
    }
    return std::nullopt;
  }
  // The space belongs to the prompt: "$HOME/x" is an ordinary script line, not a command after a
  // prompt.
  if (kurz.starts_with("$ ")) return kurz.substr(2);
  return std::nullopt;
}

// Each shell words an unfinished script its own way; the same listing gets the same verdict under
// every shell. dash says "end of file unexpected", zsh "unmatched" for an open quote and
// "parse error near `\n'" where the script ends inside a construct.
bool ist_syntaxfehler(std::string_view meldung) {
  // Lower-cased once, so the phrases below must be written in lower case to match.
  const std::string klein_text = klein(meldung);
  for (std::string_view w : {"unexpected end of file", "unexpected eof", "missing end", "missing closing", "missing terminator",
                             "unterminated", "looking for matching", "end of file unexpected", "unmatched",
                             "parse error near `\\n'"})
    if (klein_text.find(w) != std::string::npos) return true;
  return false;
}

// Where the script file's path appears in a shell's words: as it is, and as fish writes it, with
// "~" before it or in place of the home folder.
std::vector<std::string> pfad_schreibweisen(const fs::path& skript) {
  const std::string pfad = skript.string();
  // The order matters: the forms are replaced one after another, and the bare path is contained in
  // this one. Were it replaced first, a stray "~" would stay before the replacement.
  std::vector<std::string> formen{"~" + pfad};
  if (const char* heim = std::getenv("HOME"); heim && *heim) {
    const std::string h = fs::path(heim).lexically_normal().string();
    // The closing slash keeps a home of "/home/an" from matching a script under "/home/anna".
    const std::string ordner = h.ends_with('/') ? h : h + "/";
    if (pfad.starts_with(ordner)) formen.push_back("~/" + pfad.substr(ordner.size()));
  }
  formen.push_back(pfad);
  return formen;
}

// Fractions of a second are cut off, so a limit of 1500 ms is reported as 1 s.
std::string sekunden_text(std::chrono::nanoseconds dauer) {
  return fmt::format("Zeitüberschreitung nach {} s", std::chrono::duration_cast<std::chrono::seconds>(dauer).count());
}

}  // namespace

std::optional<fs::path> programm_finden(std::string_view name) { return programm_suchen(name, suchpfad()); }

// Exactly one of three outcomes is filled in: a start error, a timeout (whatever was printed is
// dropped), or a finished run, where success means exit status 0. Standard error is put first
// because skript_meldung keeps only the beginning.
Programmlauf programm_ausfuehren(const Befehl& befehl, std::chrono::nanoseconds zeitlimit) {
  auto lauf = ausfuehren(befehl, zeitlimit, std::chrono::milliseconds(10));
  if (!lauf) return {lauf.error(), false, false, {}};
  if (lauf->zeitueberschreitung) return {std::nullopt, true, false, {}};
  return {std::nullopt, false, lauf->status == 0, utf8_bereinigen(lauf->fehler + lauf->ausgabe)};
}

// Replaces each spelling of the script's path by "Beispiel" and goes on 8 characters later, the
// length of that word, so a replacement is never searched again. An empty path skips this step.
std::string skript_meldung(std::string_view ausgabe, const fs::path& skript) {
  std::string text(ausgabe);
  if (!skript.empty())
    for (const std::string& pfad : pfad_schreibweisen(skript))
      for (std::size_t stelle = 0; (stelle = text.find(pfad, stelle)) != std::string::npos; stelle += 8)
        text.replace(stelle, pfad.size(), "Beispiel");
  std::string aus;
  // Counts the non-blank lines taken, six at most; blank ones use up none of the allowance. The
  // count is still 0 at the first line, so no line break precedes it.
  int genommen = 0;
  for (std::string_view zeile : zeilen_teilen(text)) {
    if (trimmen(zeile).empty()) continue;
    if (genommen == 6) break;
    if (genommen++) aus += '\n';
    aus += zeile;
  }
  return text_normalisieren(aus, 600);
}

// A first pass classifies the lines, a second strips the prompts. Without a prompt the code is
// returned unchanged; with one, any other non-blank line makes it a mixture and gives none.
std::optional<std::string> skript_text(std::string_view code, ShellArt art) {
  const auto zeilen = zeilen_teilen(code);
  bool prompt = false, anderes = false;
  for (std::string_view z : zeilen) {
    if (befehl_der_zeile(z, art)) prompt = true;
    else if (!trimmen(z).empty()) anderes = true;
  }
  if (!prompt) return std::string(code);
  if (anderes) return std::nullopt;
  std::string text;
  // Blank lines are kept, so line numbers in the shell's messages still fit the listing: "$ ls",
  // "", "$ pwd" becomes "ls", "", "pwd".
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    if (i) text += '\n';
    if (auto befehl = befehl_der_zeile(zeilen[i], art)) text += *befehl;
    else text += zeilen[i];
  }
  return text;
}

// Everything that prevents a check (ignored block, unknown or absent shell, mixed output,
// unwritable file, failed start, timeout) gives "nicht geprueft" with a reason, never a failure of
// the listing.
CodeErgebnis skript_pruefen(const Codeblock& block, const fs::path& ordner, std::chrono::nanoseconds zeitlimit) {
  if (ist_ignoriert(block)) return CodeErgebnis::nicht_geprueft("als „ignore“ markiert");
  const bool scheitern = soll_scheitern(block);
  const auto art = shell_art(block.sprache);
  if (!art) return CodeErgebnis::nicht_geprueft("keine bekannte Shell");
  const Shell& s = shell(*art);
  const auto programm = shell_finden(s);
  if (!programm) return CodeErgebnis::nicht_geprueft(fmt::format("{} nicht gefunden (nicht installiert)", s.name));
  const auto text = skript_text(block.code, *art);
  if (!text) return CodeErgebnis::nicht_geprueft("mischt Befehle und Ausgabe");

  const fs::path datei = ordner / fmt::format("skript-{}.{}", pruefdatei_stamm(block.zeile), s.endung);
  if (auto geschrieben = pruefdatei_schreiben(datei, *text + "\n"); !geschrieben)
    return CodeErgebnis::nicht_geprueft(fmt::format("Datei nicht schreibbar: {}", geschrieben.error()));
  Befehl syntax{*programm, syntax_argumente(*art, datei)};
  // powershell_parser reads the path from this variable; without it there would be no file to
  // parse.
  if (*art == ShellArt::PowerShell) syntax.umgebung.emplace_back("ZANDOREL_SKRIPT", datei.string());
  const Programmlauf lauf = programm_ausfuehren(syntax, zeitlimit);

  // Set only when the run allows no verdict. It is held back instead of returned at once, so that
  // the script file is deleted on these paths too.
  std::optional<CodeErgebnis> ergebnis;
  bool bestanden = false;
  std::string meldung;
  if (lauf.startfehler) {
    ergebnis = CodeErgebnis::nicht_geprueft(fmt::format("{} nicht startbar: {}", s.name, *lauf.startfehler));
  } else if (lauf.zeitueberschreitung) {
    ergebnis = CodeErgebnis::nicht_geprueft(sekunden_text(zeitlimit));
  } else {
    bestanden = lauf.erfolg;
    meldung = skript_meldung(lauf.ausgabe, datei);
    // ShellCheck is asked only after the shell itself accepted the script and only for a dialect
    // it is given here; if it is not installed, the shell's verdict stands.
    const auto shellcheck = bestanden && s.dialekt ? programm_finden("shellcheck") : std::nullopt;
    if (shellcheck) {
      const Programmlauf pruefung =
          programm_ausfuehren({*shellcheck, {"-S", "error", "-s", s.dialekt, "-f", "gcc", datei.string()}}, zeitlimit);
      // Only a completed run that failed and said something overturns the shell's verdict. A
      // ShellCheck that cannot start, runs out of time or fails silently changes nothing.
      if (!pruefung.startfehler && !pruefung.zeitueberschreitung && !pruefung.erfolg && !trimmen(pruefung.ausgabe).empty()) {
        bestanden = false;
        meldung = skript_meldung(pruefung.ausgabe, datei);
      }
    }
  }
  // The file is needed up to here, as ShellCheck reads it too. A failed deletion does not affect
  // the result.
  std::error_code ec;
  fs::remove(datei, ec);
  if (ergebnis) return *ergebnis;
  if (bestanden)
    return scheitern ? CodeErgebnis::fehler("Sollte nicht durchgehen (compile_fail), die Syntax ist aber in Ordnung")
                     : CodeErgebnis::bestanden();
  // For a listing meant to fail, any rejection counts as a pass, whether it came from the shell or
  // from ShellCheck.
  if (scheitern) return CodeErgebnis::bestanden();
  // Wording that points to an unfinished script gives a syntax error, other messages a plain
  // error.
  return ist_syntaxfehler(meldung) ? CodeErgebnis::syntaxfehler(std::move(meldung)) : CodeErgebnis::fehler(std::move(meldung));
}

// Takes the first word of standard output that starts with a digit and contains a dot. In "version
// 5.2.15(1)-release" the bracket ends the word, which leaves "5.2.15". None if the program does
// not start, times out or prints no such word.
std::optional<std::string> programm_version(const fs::path& programm) {
  auto lauf = ausfuehren({programm, {"--version"}}, std::chrono::seconds(30));
  if (!lauf || lauf->zeitueberschreitung) return std::nullopt;
  const std::string text = utf8_bereinigen(lauf->ausgabe);
  std::size_t anfang = 0;
  auto trenner = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '(' || c == ','; };
  while (anfang < text.size()) {
    while (anfang < text.size() && trenner(text[anfang])) ++anfang;
    std::size_t ende = anfang;
    while (ende < text.size() && !trenner(text[ende])) ++ende;
    const std::string_view wort(text.data() + anfang, ende - anfang);
    if (!wort.empty() && wort[0] >= '0' && wort[0] <= '9' && wort.find('.') != std::string_view::npos) {
      // Cuts off what follows the last digit, so "5.9." becomes "5.9". The word starts with a
      // digit, so one is always found.
      const auto letzte = wort.find_last_of("0123456789");
      return std::string(wort.substr(0, letzte + 1));
    }
    anfang = ende;
  }
  return std::nullopt;
}

// Shells not found are left out; one whose version cannot be read is listed by name alone.
std::vector<std::string> shell_versionen() {
  std::vector<std::string> liste;
  for (const Shell& s : shells()) {
    const auto programm = shell_finden(s);
    if (!programm) continue;
    const auto version = programm_version(*programm);
    liste.push_back(version ? fmt::format("{} {}", s.name, *version) : std::string(s.name));
  }
  if (const auto shellcheck = programm_finden("shellcheck")) {
    const auto version = programm_version(*shellcheck);
    liste.push_back(version ? fmt::format("ShellCheck {}", *version) : std::string("ShellCheck"));
  }
  return liste;
}

}  // namespace kern
