/*
 * Turns chapter Markdown into Typst source by running Pandoc as a child process. pandoc_umwandeln
 * first swaps Mermaid fences for images, then writes the header file, feeds the text to Pandoc as
 * its input and repairs the rules in what comes back. The SVGs of the diagrams travel beside the
 * source in the same result, under the paths the source names. The folder and header it needs are
 * found beforehand with pandoc_ordner and pdf_kopf_finden. Failures come back as message texts.
 */
#include "satz/buchbau/vorschau/pandoc.hpp"

#include <cerrno>
#include <fmt/format.h>
#include <vector>

#include "kern/io/datei.hpp"
#include "kern/io/fehler.hpp"
#include "kern/io/privatordner.hpp"
#include "kern/io/prozess.hpp"
#include "kern/text/unicode.hpp"
#include "satz/buchbau/pdf/mermaid_typst.hpp"
#include "satz/mermaid/mermaid.hpp"
#include "satz/werkzeug.hpp"

namespace satz {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kopfname = "pdf-header.typ";

// Numbers the lines of every code block, as the build scripts' header does.
constexpr std::string_view zeilenregel =
    "\n#show raw.where(block: true): it => {\n"
    "  show raw.line: l => box(width: 1.8em, align(right, text(fill: luma(140), str(l.number)))) + h(0.8em) + "
    "l.body\n"
    "  it\n"
    "}\n";

// Switching off the citations extension keeps "@name" in a chapter as plain text. With -s Pandoc
// writes a whole document from its template, including the horizontalRule that trennlinie_ersetzen
// leaves in the text.
std::vector<std::string> pandoc_argumente(const fs::path& kopf_typ) {
  return {"-f",  "markdown-citations",    "-s",  "-t",
          "typst", "--wrap=none",          fmt::format("--include-in-header={}", kopf_typ.string()),
          "-V",  "papersize=iso-b5",      "-V",  "mainfont=Libertinus Serif",
          "-V",  "fontsize=10.5pt",       "-V",  "codefont=DejaVu Sans Mono",
          "--highlight-style=pygments"};
}

// Joins the lines with blanks so that an error fits in one message line. "a\nb\n" gives "a b":
// after the second line the start equals the text's length and the loop ends, so no blank trails.
// Empty lines count towards the four.
std::string erste_vier_zeilen(std::string_view text) {
  std::string aus;
  std::size_t anfang = 0;
  for (int i = 0; i < 4 && anfang < text.size(); ++i) {
    std::size_t ende = text.find('\n', anfang);
    if (ende == std::string_view::npos) ende = text.size();
    if (i > 0) aus += ' ';
    aus.append(text.substr(anfang, ende - anfang));
    anfang = ende + 1;
  }
  return aus;
}

std::expected<fs::path, std::string> kopf_schreiben(const fs::path& kopf) {
  auto ordner = kern::privater_cacheordner("vorschau");
  if (!ordner) return std::unexpected(ordner.error());
  // A header that cannot be read counts as empty; the line-number rule is still written and the
  // conversion goes on.
  std::string inhalt = kern::datei_lesen(kopf).value_or("");
  // The rule starts with a line break, so it stays apart from a header whose last line has none.
  inhalt += zeilenregel;
  const fs::path kopf_typ = *ordner / "kopf.typ";
  if (auto geschrieben = kern::privat_schreiben(kopf_typ, inhalt); !geschrieben) {
    return std::unexpected(geschrieben.error());
  }
  return kopf_typ;
}

// Reports only that Pandoc could not be found or started. A timeout or a failing exit still
// returns a run, which the caller must check.
std::expected<kern::Lauf, std::string> pandoc_starten(std::string eingabe, const fs::path& ordner,
                                                      const fs::path& kopf_typ, std::chrono::nanoseconds zeitlimit) {
  const auto programm = werkzeug_pfad(pandoc_finden());
  if (!programm) return std::unexpected(fmt::format("Pandoc nicht startbar: {}", kern::systemfehler_text(ENOENT)));
  kern::Befehl befehl{.programm = *programm, .argumente = pandoc_argumente(kopf_typ), .ordner = ordner,
                      .eingabe = std::move(eingabe)};
  auto lauf = kern::ausfuehren(befehl, zeitlimit);
  if (!lauf) return std::unexpected(fmt::format("Pandoc nicht startbar: {}", lauf.error()));
  return lauf;
}

}  // namespace

// The result is a folder in every case and says nothing about whether a header exists;
// pdf_kopf_finden answers that.
fs::path pandoc_ordner(const fs::path& band) {
  if (kern::ist_datei(band / kopfname)) return band;
  if (kern::ist_datei(band / "tessamund" / kopfname)) return band / "tessamund";
  return band;
}

// For a folder chosen by pandoc_ordner the first candidate already matches if there is a header at
// all; the second serves callers that pass the volume folder itself.
std::optional<fs::path> pdf_kopf_finden(const fs::path& ordner) {
  for (const fs::path& kandidat : {ordner / kopfname, ordner / "tessamund" / kopfname}) {
    if (kern::ist_datei(kandidat)) return kandidat;
  }
  return std::nullopt;
}

std::string trennlinie_ersetzen(std::string_view typst) {
  constexpr std::string_view konstrukt = "if \"divider\" in std { divider } else { horizontalRule }";
  std::string aus;
  aus.reserve(typst.size());
  std::size_t stelle = 0;
  // The search goes on behind each match, so replaced text is not scanned again. Only this exact
  // wording is found; the same choice with other spacing passes through unchanged.
  for (std::size_t treffer; (treffer = typst.find(konstrukt, stelle)) != std::string_view::npos;) {
    aus.append(typst.substr(stelle, treffer - stelle));
    aus += "horizontalRule";
    stelle = treffer + konstrukt.size();
  }
  aus.append(typst.substr(stelle));
  return aus;
}

// The files are filled while the text is rewritten, so text and files belong together and must be
// passed on together.
std::string mermaid_fuer_pandoc(std::string_view markdown, Vorschaudateien& dateien) {
  return mermaid_zaeune_ersetzen(markdown, [&](const std::string& quelle, const std::string& unterschrift) {
    auto svg = mermaid_svg(quelle, false);
    if (!svg) return std::optional<std::string>();
    std::string pfad = "mermaid/" + mermaid_dateiname(quelle);
    // The name is made from the diagram's source, so two identical fences share one entry.
    dateien.insert_or_assign(pfad, Bytes((*svg)->begin(), (*svg)->end()));
    // The line breaks set the image apart as a paragraph of its own, which Pandoc needs to turn it
    // into a figure with its caption.
    return std::optional<std::string>(fmt::format("\n![{}]({})\n\n", unterschrift, pfad));
  });
}

std::expected<Pandocquelle, std::string> pandoc_umwandeln(std::string_view markdown, const fs::path& ordner,
                                                         const fs::path& kopf, std::chrono::nanoseconds zeitlimit) {
  Pandocquelle ergebnis;
  std::string eingabe = mermaid_fuer_pandoc(markdown, ergebnis.dateien);
  auto kopf_typ = kopf_schreiben(kopf);
  if (!kopf_typ) return std::unexpected(kopf_typ.error());
  auto lauf = pandoc_starten(std::move(eingabe), ordner, *kopf_typ, zeitlimit);
  if (!lauf) return std::unexpected(lauf.error());
  // The timeout is tested before the exit status, because a run that was ended is no success
  // either and would otherwise be reported with whatever it had written to its error output. The
  // seconds are cut off, not rounded: a limit of 1500 ms reads as 1 s.
  if (lauf->zeitueberschreitung) {
    const auto sekunden = std::chrono::duration_cast<std::chrono::seconds>(zeitlimit).count();
    return std::unexpected(fmt::format("Pandoc-Fehler: keine Antwort nach {} s", sekunden));
  }
  if (!lauf->erfolg()) {
    return std::unexpected(fmt::format("Pandoc-Fehler: {}", erste_vier_zeilen(kern::utf8_bereinigen(lauf->fehler))));
  }
  // The output is cleaned to valid UTF-8 first, so the replacement and the Typst compiler work on
  // sound text.
  ergebnis.typst = trennlinie_ersetzen(kern::utf8_bereinigen(lauf->ausgabe));
  return ergebnis;
}

}  // namespace satz
