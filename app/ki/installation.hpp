#pragma once
// What the workbench knows of its own AI server: whether the program and which models are in the
// data folder, a download in progress, the last error and the server it started.
#include <optional>
#include <string>
#include <vector>

#include "kern/io/kindprozess.hpp"

namespace app {

struct KiDownloadAnfrage {
  bool nur_modell = false;  // the server program is there already; only the model is fetched
  std::string modell;
  bool operator==(const KiDownloadAnfrage&) const = default;
};

// The started server and the key it was given; dropping it ends the process.
struct KiProzess {
  std::string modell;  // the id it serves
  std::string schluessel;
  kern::Kindprozess prozess;
};

struct KiInstallation {
  bool installiert = false;
  std::optional<std::string> variante;
  std::vector<std::string> geladene_modelle;
  std::optional<KiDownloadAnfrage> laufender_download;
  std::string fortschritt;
  std::optional<float> anteil;
  std::optional<std::string> ki_fehler;
  std::optional<KiProzess> ki_prozess;
  bool start_versucht = false;  // blocks the automatic start
};

}  // namespace app
