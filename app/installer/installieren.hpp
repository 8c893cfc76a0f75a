#pragma once
// Installing the outside tools the workbench needs: Java and Ghostscript as system packages,
// Pandoc and LanguageTool as verified downloads unpacked into the data folder.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "app/download.hpp"

namespace app {

enum class Installationsziel { Pandoc, Languagetool, Ghostscript, Java };

// The end of every run: the tool and, on failure, the error text.
struct LanguagetoolInstalliert {
  Installationsziel ziel;
  std::optional<std::string> fehler;
  bool operator==(const LanguagetoolInstalliert&) const = default;
};

// What a run sends: any number of progress reports, then exactly one end.
using InstallerMeldung = std::variant<Fortschritt, LanguagetoolInstalliert>;
// Sending never fails the run: a message nobody receives is dropped by the sender.
using InstallerSender = std::function<void(InstallerMeldung)>;

// One downloadable tool of the installer's table.
struct Paketdownload {
  std::string adresse;
  std::string archiv;  // the file name in "download"
  std::uint64_t groesse;
  std::string sha256;
  std::string bezeichnung;  // "Pandoc wird geladen"
  bool zip;
  std::string entpackordner;  // the temporary folder in the data folder
  std::string innerer_ordner;  // the archive's top folder
  std::string pflichtdatei;  // must be a regular file below it
  std::string fehlt_text;
  std::string endordner;
  std::string installiert_text;  // reported once the download is done; empty: nothing
  // Written into the unpacked folder before it is put in place (name, content); a write error
  // is ignored.
  std::optional<std::pair<std::string, std::string>> zusatzdatei;
};

Paketdownload pandoc_download();
Paketdownload languagetool_download();

// Where the two downloads come from and what they must be: the fixed table. Address, size and
// digest travel together, so whoever points a download elsewhere (a test's local server) names
// the file it expects there as well.
struct Installationsquellen {
  Paketdownload pandoc = pandoc_download();
  Paketdownload languagetool = languagetool_download();
};

void installieren(const InstallerSender& senden, Installationsziel ziel, const Installationsquellen& quellen = {});

// The download half of `installieren` for one table entry; the error text, or nothing.
std::optional<std::string> download_installieren(const Paketdownload& paket, const std::filesystem::path& daten,
                                                 const FortschrittMelden& melden, const Downloadgrenzen& grenzen = {});

}  // namespace app
