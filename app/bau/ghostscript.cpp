#include "app/bau/ghostscript.hpp"

#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <signal.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "app/bau/grauprofil.hpp"
#include "app/bau/pdfx_text.hpp"
#include "kern/io/atomar.hpp"
#include "kern/io/datei.hpp"
#include "kern/io/fehler.hpp"
#include "kern/io/ghostscript_ordner.hpp"
#include "kern/io/prozess.hpp"
#include "kern/text/unicode.hpp"
#include "satz/werkzeug.hpp"

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr std::array<const char*, 3> ORDNER_NAMEN{"gswin64c.exe", "gswin32c.exe", "gs"};
constexpr std::array<const char*, 3> SUCH_NAMEN{"gs", "gswin64c", "gswin32c"};
constexpr std::array<const char*, 3> FESTE_WURZELN{"/usr/share/ghostscript", "/usr/local/share/ghostscript",
                                                   "/opt/homebrew/share/ghostscript"};
constexpr std::array<const char*, 2> VERSIONSORDNER{"/opt/homebrew/Cellar/ghostscript", "/usr/local/Cellar/ghostscript"};

std::string als_text(const fs::path& pfad) { return kern::utf8_bereinigen(pfad.string()); }

// The sub-folders of a folder in directory order; an unreadable folder has none.
std::vector<fs::path> unterordner(const fs::path& ordner) {
  std::vector<fs::path> ergebnis;
  std::error_code fehler;
  fs::directory_iterator it(ordner, fehler);
  for (; !fehler && it != fs::directory_iterator(); it.increment(fehler)) {
    std::error_code art;
    if (it->is_directory(art)) ergebnis.push_back(it->path());
  }
  return ergebnis;
}

std::optional<fs::path> heimordner() {
  for (const char* name : {"HOME", "USERPROFILE"}) {
    if (const char* wert = std::getenv(name); wert && *wert) return fs::path(wert);
  }
  return std::nullopt;
}

std::optional<std::string> im_ordner_finden(const fs::path& ordner) {
  if (kern::ist_datei(ordner)) return als_text(ordner);
  std::vector<fs::path> kandidaten{ordner / "bin", ordner};
  for (const auto& unter : unterordner(ordner)) kandidaten.push_back(unter / "bin");
  for (const auto& kandidat : kandidaten) {
    for (const char* name : ORDNER_NAMEN) {
      if (kern::ist_datei(kandidat / name)) return als_text(kandidat / name);
    }
  }
  return std::nullopt;
}

std::string ersetzen(std::string text, std::string_view alt, std::string_view neu) {
  for (auto pos = text.find(alt); pos != std::string::npos; pos = text.find(alt, pos + neu.size())) {
    text.replace(pos, alt.size(), neu);
  }
  return text;
}

std::string latin1_als_utf8(std::string_view bytes) {
  std::string text;
  for (const unsigned char b : bytes) kern::zeichen_anhaengen(text, b);
  return text;
}

// A PDF text string in UTF-16BE with its byte order mark, written in hex: the document
// information keeps every character of the title, umlauts included.
std::string pdf_hextext(std::string_view text) {
  std::string hex = "<FEFF";
  auto einheit = [&](unsigned wert) { hex += fmt::format("{:04X}", wert); };
  for (std::size_t pos = 0; pos < text.size();) {
    const auto z = kern::zeichen_lesen(text, pos);
    pos += z.laenge;
    if (z.wert >= 0x10000) {
      const unsigned v = z.wert - 0x10000;
      einheit(0xD800 + (v >> 10));
      einheit(0xDC00 + (v & 0x3FF));
    } else {
      einheit(z.wert);
    }
  }
  return hex + ">";
}

// Inside a PostScript string "(" , ")" and "\" need a backslash.
std::string postscript_escapen(std::string_view text) {
  std::string aus;
  for (const char c : text) {
    if (c == '(' || c == ')' || c == '\\') aus += '\\';
    aus += c;
  }
  return aus;
}

// Ghostscript reads "%" in the output name as a page-number pattern.
std::string ausgabe_escapen(std::string_view pfad) { return ersetzen(std::string(pfad), "%", "%%"); }

std::optional<fs::path> definition_suchen(const std::string& programm) {
  std::optional<fs::path> extra;
  const fs::path programm_pfad(programm);
  if (programm_pfad.has_parent_path() && programm_pfad.parent_path().has_parent_path()) {
    extra = programm_pfad.parent_path().parent_path();
  }
  std::vector<fs::path> wurzeln(FESTE_WURZELN.begin(), FESTE_WURZELN.end());
  for (const char* versionen : VERSIONSORDNER) {
    for (const auto& v : unterordner(versionen)) wurzeln.push_back(v / "share/ghostscript");
  }
  if (auto heim = heimordner()) wurzeln.push_back(*heim / ".local/gs/share/ghostscript");
  for (const auto& wurzel : wurzeln) {
    auto kandidaten = unterordner(wurzel);
    kandidaten.push_back(wurzel);
    if (extra) kandidaten.push_back(*extra);
    for (const auto& c : kandidaten) {
      if (kern::ist_datei(c / "lib/PDFX_def.ps")) return c / "lib/PDFX_def.ps";
    }
  }
  return std::nullopt;
}

constexpr std::string_view ORDNER_PRAEFIX = "zandorel-pdfx-";

// The conversion's own folder in the temporary folder: made by us, only for us, and not a link
// someone planted under the expected name.
std::expected<fs::path, std::string> privater_ordner() {
  std::error_code fehler;
  const fs::path basis = fs::temp_directory_path(fehler);
  if (fehler) return std::unexpected(kern::systemfehler_text(fehler));
  fs::create_directories(basis, fehler);
  if (fehler) return std::unexpected(kern::systemfehler_text(fehler));
  const fs::path ordner = basis / fmt::format("{}{}", ORDNER_PRAEFIX, ::getpid());
  if (::mkdir(ordner.c_str(), 0700) != 0 && errno != EEXIST) return std::unexpected(kern::systemfehler_text(errno));
  struct stat st{};
  if (::lstat(ordner.c_str(), &st) != 0) return std::unexpected(kern::systemfehler_text(errno));
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 0077) != 0) {
    return std::unexpected(fmt::format("Der Ordner {} gehört nicht der Zandorel allein", als_text(ordner)));
  }
  return ordner;
}

std::string titel_bereinigen(std::string titel) {
  std::replace_if(titel.begin(), titel.end(), [](char c) { return c == '\\' || c == '(' || c == ')'; }, ' ');
  return titel;
}

// Ghostscript's own grey profile describes a screen; a print shop's preflight wants the printer's.
std::expected<fs::path, std::string> druckprofil_ablegen(const fs::path& ordner) {
  auto bytes = grauprofil();
  if (!bytes) return std::unexpected(bytes.error());
  const fs::path pfad = ordner / "druckprofil-grau.icc";
  if (auto geschrieben = kern::atomar_schreiben(pfad, *bytes); !geschrieben) return std::unexpected(geschrieben.error());
  return pfad;
}

// The output intent names the condition the embedded profile describes, in its own words; no
// registered condition matches it, so its identifier is "Custom".
std::string definition_fuellen(std::string definition, const std::string& titel, const std::string& icc) {
  const std::string bedingung(GRAUDRUCK_BEDINGUNG);
  definition = ersetzen(std::move(definition), "/Title (Title)", "/Title " + pdf_hextext(titel_bereinigen(titel)));
  definition = ersetzen(std::move(definition), "/ICCProfile (ISO Coated sb.icc) def",
                        fmt::format("/ICCProfile ({}) def", postscript_escapen(icc)));
  definition = ersetzen(std::move(definition), "/OutputCondition (Commercial and specialty printing)",
                        "/OutputCondition (" + bedingung + ")");
  definition = ersetzen(std::move(definition), "/Info (none)", "/Info (" + bedingung + ")");
  return ersetzen(std::move(definition), "/OutputConditionIdentifier (CGATS TR001)", "/OutputConditionIdentifier (Custom)");
}

std::expected<void, std::string> pdfx_erzeugen(const fs::path& eingabe, const fs::path& ausgabe, const std::string& titel,
                                               std::chrono::seconds zeitlimit) {
  const auto programm = ghostscript_finden();
  if (!programm) return std::unexpected("Ghostscript (gs) nicht gefunden");
  const auto vorlagendatei = definition_suchen(*programm);
  if (!vorlagendatei) return std::unexpected("PDFX_def.ps von Ghostscript nicht gefunden");

  const auto ordner = privater_ordner();
  if (!ordner) return std::unexpected(ordner.error());
  const auto profil = druckprofil_ablegen(*ordner);
  if (!profil) return std::unexpected(profil.error());
  std::string icc = als_text(*profil);
  std::replace(icc.begin(), icc.end(), '\\', '/');
  const auto vorlage = kern::datei_lesen(*vorlagendatei);
  if (!vorlage) return std::unexpected(vorlage.error());
  const std::string definition = definition_fuellen(latin1_als_utf8(*vorlage), titel, icc);
  const fs::path definitionsdatei = *ordner / "pdfx-def.ps";
  if (auto geschrieben = kern::atomar_schreiben(definitionsdatei, definition); !geschrieben) {
    return std::unexpected(geschrieben.error());
  }

  // An absolute input path, so that a name beginning with "-" is never read as an option. The
  // print's links (table of contents, web addresses) are dropped: PDF/X allows no annotations
  // on the page, and Ghostscript would write a plain PDF instead.
  const fs::path quelle = fs::absolute(eingabe);
  kern::Befehl befehl{.programm = *programm,
                      .argumente = {"-dBATCH", "-dNOPAUSE", "-dQUIET", "--permit-file-read=" + icc, "-dPDFX", "-dPreserveAnnots=false",
                                    "-sColorConversionStrategy=Gray", "-sProcessColorModel=DeviceGray",
                                    "-sDEVICE=pdfwrite", "-dPDFSETTINGS=/prepress", "-dEmbedAllFonts=true",
                                    "-sOutputFile=" + ausgabe_escapen(ausgabe.string()), definitionsdatei.string(),
                                    quelle.string()}};
  if (befehl.programm.parent_path().empty()) {
    auto pfad = kern::programm_suchen(*programm, kern::suchpfad());
    if (!pfad) return std::unexpected(fmt::format("Ghostscript nicht startbar: {}", kern::systemfehler_text(ENOENT)));
    befehl.programm = *pfad;
  }
  const auto lauf = kern::ausfuehren(befehl, zeitlimit);
  if (!lauf) return std::unexpected(fmt::format("Ghostscript nicht startbar: {}", lauf.error()));
  if (lauf->zeitueberschreitung)
    return std::unexpected(fmt::format("Ghostscript war nach {} s nicht fertig und wurde beendet", zeitlimit.count()));
  const std::string text = kern::utf8_bereinigen(lauf->ausgabe + lauf->fehler);
  // A PDF it could not read still ends with status 0 and a page-less "PDF/X" file.
  if (lauf->status != 0 || text.find("No pages will be processed") != std::string::npos) {
    std::string_view ende = text;
    std::size_t zeichen = kern::zeichen_zaehlen(ende);
    while (zeichen > 500) {
      ende.remove_prefix(kern::zeichen_lesen(ende, 0).laenge);
      --zeichen;
    }
    return std::unexpected(fmt::format("Ghostscript-Fehler: {}", ende));
  }
  if (text.find("reverting to normal PDF") != std::string::npos) {
    std::size_t laenge = 0;
    for (int i = 0; i < 400 && laenge < text.size(); ++i) laenge += kern::zeichen_lesen(text, laenge).laenge;
    return std::unexpected(fmt::format("Ghostscript konnte kein PDF/X erzeugen: {}", text.substr(0, laenge)));
  }
  const auto ergebnis = kern::datei_lesen(ausgabe, std::uintmax_t(1) << 34);
  if (!ergebnis) return std::unexpected(ergebnis.error());
  if (ergebnis->find("GTS_PDFXVersion") == std::string::npos) return std::unexpected("In der Ausgabe fehlt die PDF/X-Kennung");
  return pdfx_text_angleichen(ausgabe);
}

// The process id in the name of a conversion folder, or nothing for any other name.
std::optional<pid_t> ordner_prozess(std::string_view name) {
  if (!name.starts_with(ORDNER_PRAEFIX)) return std::nullopt;
  const std::string_view ziffern = name.substr(ORDNER_PRAEFIX.size());
  if (ziffern.empty() || ziffern.size() > 9 || !std::ranges::all_of(ziffern, [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return static_cast<pid_t>(std::stol(std::string(ziffern)));
}

}  // namespace

void pdfx_reste_entfernen() {
  std::error_code fehler;
  const fs::path basis = fs::temp_directory_path(fehler);
  if (fehler) return;
  std::vector<fs::path> reste;
  for (fs::directory_iterator it(basis, fehler), ende; !fehler && it != ende; it.increment(fehler)) {
    const auto prozess = ordner_prozess(it->path().filename().string());
    if (!prozess || *prozess == ::getpid()) continue;
    // Only a folder of ours whose process is gone; a living one may be converting.
    struct stat st{};
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) continue;
    if (::kill(*prozess, 0) == 0 || errno != ESRCH) continue;
    reste.push_back(it->path());
  }
  for (const fs::path& rest : reste) fs::remove_all(rest, fehler);
}

std::optional<std::string> ghostscript_finden() {
  if (const std::string ordner = kern::gs_ordner(); !ordner.empty()) return im_ordner_finden(ordner);
  for (const char* name : SUCH_NAMEN) {
    if (satz::werkzeug_ausfuehren(name, {"--version"})) return std::string(name);
  }
  if (auto heim = heimordner(); heim && kern::ist_datei(*heim / ".local/gs/bin/gs")) return als_text(*heim / ".local/gs/bin/gs");
  return std::nullopt;
}

std::expected<void, std::string> graustufen_pdfx(const fs::path& eingabe, const fs::path& ausgabe, const std::string& titel,
                                                 std::chrono::seconds zeitlimit) {
  // Ghostscript writes under the temporary name beside the output, which becomes the output only
  // once it is checked: a build killed meanwhile leaves the last build's file whole. What a
  // killed run left there is gone first, so that a Ghostscript that ends well without writing
  // does not let it pass as new.
  const fs::path temporaer = kern::temporaere_datei(ausgabe);
  std::error_code alt;
  fs::remove(temporaer, alt);
  if (alt)
    return std::unexpected(fmt::format("Alte Ausgabe {} nicht löschbar: {}", als_text(temporaer), kern::systemfehler_text(alt)));
  auto ergebnis = pdfx_erzeugen(eingabe, temporaer, titel, zeitlimit);
  if (ergebnis && ::rename(temporaer.c_str(), ausgabe.c_str()) != 0)
    ergebnis = std::unexpected(fmt::format("{}: {}", als_text(ausgabe), kern::systemfehler_text(errno)));
  if (!ergebnis) {
    // A plain PDF or the last build's file under the PDF/X name would be taken for the real thing.
    std::error_code fehler;
    fs::remove(temporaer, fehler);
    fs::remove(ausgabe, fehler);
  }
  return ergebnis;
}

}  // namespace app
