/*
 * Runs one installation from start to end and reports through a single sender. System packages go
 * through pkexec; the other tools are downloaded, unpacked in a temporary folder, checked for
 * their required file and renamed into the data folder. Between the steps an empty optional means
 * success and a string is the error text for the closing message. The order matters: an existing
 * installation is touched only by the last step, so an earlier failure leaves it as it was.
 */
#include "app/installer/installieren.hpp"

#include <fcntl.h>
#include <fmt/format.h>

#include <cerrno>
#include <chrono>
#include <fstream>

#include "app/installer/entpacken.hpp"
#include "app/installer/systempakete.hpp"
#include "kern/io/benutzerordner.hpp"
#include "kern/io/datei.hpp"
#include "kern/io/fehler.hpp"
#include "kern/io/prozess.hpp"

namespace app {

namespace fs = std::filesystem;

namespace {

// Archive name, address and inner folder follow from these constants, but size and SHA-256 in the
// table entries below do not. They describe one exact file and have to change together with the
// version.
constexpr const char* PANDOC_VERSION = "3.14";
constexpr const char* LANGUAGETOOL_VERSION = "6.6";

// Meant for Java and Ghostscript only: any target other than Java installs Ghostscript.
std::optional<std::string> systempaket_installieren(const FortschrittMelden& melden, Installationsziel ziel) {
  const auto verwaltung = paketverwaltung_waehlen();
  if (!verwaltung) {
    return "Keine bekannte Paketverwaltung gefunden (apt, dnf, zypper, pacman). Bitte nach der Anleitung installieren (ⓘ).";
  }
  // programm_im_pfad also says no to an unset or non-UTF-8 PATH, so the search for the full path
  // runs only after that test.
  const auto pkexec = programm_im_pfad("pkexec") ? kern::programm_suchen("pkexec", kern::suchpfad()) : std::nullopt;
  if (!pkexec) {
    return "„pkexec“ fehlt, die Zandorel kann nicht nach dem Administrator-Passwort fragen. Bitte nach der Anleitung "
           "installieren (ⓘ).";
  }
  const bool java = ziel == Installationsziel::Java;
  melden({fmt::format("{} wird installiert – bitte das Administrator-Passwort eingeben …", java ? "Java" : "Ghostscript"),
          std::nullopt});
  // Ghostscript has the same package name for all four managers; only Java's differs.
  std::string paket = "ghostscript";
  if (java) {
    switch (*verwaltung) {
      case Paketverwaltung::Apt: paket = "default-jre-headless"; break;
      case Paketverwaltung::Dnf: paket = "java-latest-openjdk-headless"; break;
      case Paketverwaltung::Zypper: paket = "java-21-openjdk-headless"; break;
      case Paketverwaltung::Pacman: paket = "jre-openjdk-headless"; break;
    }
  }
  // There is no time limit, because the run includes the time the user takes to type the password.
  const auto lauf = kern::ausfuehren({.programm = *pkexec, .argumente = paket_argumente(*verwaltung, paket)},
                                     std::chrono::nanoseconds::max());
  if (!lauf) return fmt::format("Installation nicht startbar: {}", lauf.error());
  return paketlauf_bewerten(*lauf);
}

// Best effort: errors are dropped, and a folder that does not exist is not an error to begin with.
void ordner_entfernen(const fs::path& ordner) {
  std::error_code fehler;
  fs::remove_all(ordner, fehler);
}

std::optional<std::string> entpacken(const Paketdownload& paket, const fs::path& archiv, const fs::path& ordner,
                                     const FortschrittMelden& melden) {
  // The unpacker called below takes over this descriptor and closes it on success and failure
  // alike, so it must not be closed here.
  const int datei = ::open(archiv.c_str(), O_RDONLY | O_CLOEXEC);
  if (datei < 0) return kern::systemfehler_text(errno);
  const auto ergebnis =
      paket.zip ? zip_entpacken(datei, ordner,
                                [&](std::size_t i, std::size_t anzahl) {
                                  // With 400 entries, index 100 reports 0.25. The tar route has no
                                  // such callback.
                                  melden({"LanguageTool wird entpackt …",
                                          static_cast<float>(i) / static_cast<float>(anzahl)});
                                })
                : tar_gz_entpacken(datei, ordner);
  if (!ergebnis) return ergebnis.error();
  return std::nullopt;
}

// The old installation is moved aside, not removed, until the new one stands in its place:
// a failed rename puts it back, so the user is never left with neither.
std::optional<std::string> einsetzen(const fs::path& neu, const fs::path& ende) {
  // += extends the name itself, so "pandoc" becomes its neighbour "pandoc.alt" in the same folder,
  // where a plain rename is enough.
  fs::path alt = ende;
  alt += ".alt";
  // A leftover from an interrupted run would make the rename below fail, since a folder cannot
  // replace one that is not empty.
  ordner_entfernen(alt);
  std::error_code fehler;
  // symlink_status looks at a link itself, so even a link that points nowhere counts as present
  // and is moved aside.
  const bool vorher = fs::exists(fs::symlink_status(ende, fehler));
  if (vorher) {
    fs::rename(ende, alt, fehler);
    if (fehler) return fmt::format("Installation nicht abschließbar: {}", kern::systemfehler_text(fehler));
  }
  fs::rename(neu, ende, fehler);
  if (fehler) {
    std::error_code zurueck;
    if (vorher) fs::rename(alt, ende, zurueck);
    return fmt::format("Installation nicht abschließbar: {}", kern::systemfehler_text(fehler));
  }
  ordner_entfernen(alt);
  return std::nullopt;
}

std::optional<std::string> auspacken_und_einsetzen(const Paketdownload& paket, const fs::path& archiv,
                                                   const fs::path& daten, const fs::path& ordner,
                                                   const FortschrittMelden& melden) {
  // Files left by an interrupted run would mix with the new ones and could even satisfy the check
  // for the required file.
  ordner_entfernen(ordner);
  std::error_code fehler;
  fs::create_directories(ordner, fehler);
  if (fehler) return kern::systemfehler_text(fehler);
  if (auto f = entpacken(paket, archiv, ordner, melden)) return f;
  const fs::path inneres = ordner / paket.innerer_ordner;
  // Unpacking without an error does not prove that the content is right, as skipped entries raise
  // none. This check comes before anything installed is replaced.
  if (!kern::ist_datei(inneres / paket.pflichtdatei)) return paket.fehlt_text;
  if (paket.zusatzdatei) std::ofstream(inneres / paket.zusatzdatei->first, std::ios::binary | std::ios::trunc) << paket.zusatzdatei->second;
  // Only the inner folder moves into place; download_installieren removes the outer one.
  return einsetzen(inneres, daten / paket.endordner);
}

}  // namespace

Paketdownload pandoc_download() {
  const std::string archiv = fmt::format("pandoc-{}-linux-{}.tar.gz", PANDOC_VERSION, "amd64");
  return {.adresse = fmt::format("https://github.com/jgm/pandoc/releases/download/{}/{}", PANDOC_VERSION, archiv),
          .archiv = archiv,
          .groesse = 36'635'549,
          .sha256 = "c5f4720cdefb3f7bdc5d07202ef579feef0d1370773c873804dd8fdaa8c4f1b8",
          .bezeichnung = "Pandoc wird geladen",
          .zip = false,
          .entpackordner = "entpackt.neu",
          .innerer_ordner = fmt::format("pandoc-{}", PANDOC_VERSION),
          .pflichtdatei = "bin/pandoc",
          .fehlt_text = "Das Paket enthält keine Datei „bin/pandoc“.",
          .endordner = "pandoc",
          .installiert_text = "Pandoc wird installiert …",
          .zusatzdatei = std::nullopt};
}

// installiert_text stays empty because the ZIP route announces the unpacking itself through its
// progress reports.
Paketdownload languagetool_download() {
  const std::string archiv = fmt::format("LanguageTool-{}.zip", LANGUAGETOOL_VERSION);
  return {.adresse = fmt::format("https://languagetool.org/download/{}", archiv),
          .archiv = archiv,
          .groesse = 251'998'221,
          .sha256 = "53600506b399bb5ffe1e4c8dec794fd378212f14aaf38ccef9b6f89314d11631",
          .bezeichnung = "LanguageTool wird geladen",
          .zip = true,
          .entpackordner = "languagetool.neu",
          .innerer_ordner = fmt::format("LanguageTool-{}", LANGUAGETOOL_VERSION),
          .pflichtdatei = "languagetool-server.jar",
          .fehlt_text = "Das Paket enthält kein languagetool-server.jar.",
          .endordner = "languagetool",
          .installiert_text = {},
          .zusatzdatei = std::nullopt};
}

std::optional<std::string> download_installieren(const Paketdownload& paket, const fs::path& daten,
                                                 const FortschrittMelden& melden, const Downloadgrenzen& grenzen) {
  const fs::path archiv = daten / "download" / paket.archiv;
  if (auto geladen = herunterladen(paket.adresse, archiv, paket.groesse, paket.sha256, paket.bezeichnung, melden, grenzen);
      !geladen) {
    return geladen.error();
  }
  if (!paket.installiert_text.empty()) melden({paket.installiert_text, std::nullopt});
  const fs::path ordner = daten / paket.entpackordner;
  auto fehler = auspacken_und_einsetzen(paket, archiv, daten, ordner, melden);
  // The unpacking folder goes whatever the outcome, the archive only after success.
  ordner_entfernen(ordner);
  if (!fehler) {
    std::error_code ec;
    fs::remove(archiv, ec);
  }
  return fehler;
}

void installieren(const InstallerSender& senden, Installationsziel ziel, const Installationsquellen& quellen) {
  // melden holds senden by reference, so it must not be kept beyond this call.
  const FortschrittMelden melden = [&](const Fortschritt& f) { senden(f); };
  std::optional<std::string> fehler;
  if (ziel == Installationsziel::Java || ziel == Installationsziel::Ghostscript) {
    fehler = systempaket_installieren(melden, ziel);
  } else if (const auto daten = kern::daten_ordner(); !daten) {
    fehler = "Kein Benutzerordner gefunden (HOME ist nicht gesetzt)";
  } else {
    // Java and Ghostscript were handled by the first branch, so whatever is not Pandoc here is
    // LanguageTool.
    fehler = download_installieren(ziel == Installationsziel::Pandoc ? quellen.pandoc : quellen.languagetool, *daten, melden);
  }
  // The branches store their error instead of returning, so each of them ends in this one closing
  // message.
  senden(LanguagetoolInstalliert{ziel, std::move(fehler)});
}

}  // namespace app
