/*
 * Holds the fixed tables of offered models and server packages and compares them with what lies in
 * the data folder. The folder is asked for anew in each lookup, so nothing about the disk is
 * cached here. ki_installation_pruefen gathers these lookups into the KiInstallation it is given.
 */
#include "app/ki/modelle.hpp"

#include <system_error>

#include "kern/io/benutzerordner.hpp"
#include "kern/io/datei.hpp"
#include "kern/text/unicode.hpp"

namespace app {

namespace fs = std::filesystem;

// The digests are left empty until they are taken from the published files: a download whose
// digest is not known is refused rather than run unchecked.
const std::vector<KiModell>& ki_modelle() {
  static const std::vector<KiModell> modelle{
      {"mistral-nemo", "Mistral Nemo (12B)", "bartowski/Mistral-Nemo-Instruct-2407-GGUF",
       "Mistral-Nemo-Instruct-2407-Q4_K_M.gguf", "", "Apache-2.0", "schnell, solides Deutsch – Standard", 7'477'208'192},
      {"mistral-small", "Mistral Small 3.2 (24B)", "unsloth/Mistral-Small-3.2-24B-Instruct-2506-GGUF",
       "Mistral-Small-3.2-24B-Instruct-2506-Q4_K_M.gguf", "", "Apache-2.0", "deutlich bessere Stilfeinheiten",
       14'333'922'848},
      {"qwen-27b", "Qwen 3.8 (27B)", "unsloth/Qwen3.8-27B-GGUF", "Qwen3.8-27B-UD-Q4_K_M.gguf", "", "Apache-2.0",
       "stärkstes Modell der Liste, braucht viel Speicher", 16'564'259'744},
  };
  return modelle;
}

const std::vector<KiPaket>& ki_pakete() {
  static const std::vector<KiPaket> pakete{
      {"llama-b13361-bin-ubuntu-vulkan-x64.tar.gz", "", 28'895'798, true},
      {"llama-b13361-bin-ubuntu-x64.tar.gz", "", 24'399'106, false},
      {"llama-b13361-bin-ubuntu-vulkan-arm64.tar.gz", "", 24'343'991, true},
      {"llama-b13361-bin-ubuntu-arm64.tar.gz", "", 19'857'970, false},
  };
  return pakete;
}

// Returns a copy, so a caller can keep or change it without touching the shared table. The id must
// match exactly, upper and lower case included.
std::optional<KiModell> modell_finden(std::string_view id) {
  for (const auto& m : ki_modelle()) {
    if (m.id == id) return m;
  }
  return std::nullopt;
}

std::string_view variante_text(bool vulkan) { return vulkan ? "Vulkan (Grafikkarte)" : "CPU"; }

std::optional<fs::path> modell_pfad(std::string_view datei) {
  const auto daten = kern::daten_ordner();
  if (!daten) return std::nullopt;
  return *daten / "modelle" / datei;
}

std::optional<fs::path> ki_server_pfad() {
  const auto daten = kern::daten_ordner();
  if (!daten) return std::nullopt;
  fs::path pfad = *daten / "llama" / "llama-server";
  if (!kern::ist_datei(pfad)) return std::nullopt;
  return pfad;
}

// The error_code overload of file_size reports a missing file without throwing; that failure and a
// missing data folder both count as absent. For "mistral-nemo" only a length of exactly 7477208192
// bytes passes, and the contents are not read.
bool modell_vorhanden(const KiModell& modell) {
  const auto pfad = modell_pfad(modell.datei);
  if (!pfad) return false;
  std::error_code fehler;
  const auto groesse = fs::file_size(*pfad, fehler);
  return !fehler && groesse == modell.groesse;
}

// Overwrites only the fields that describe the disk; a running download, the last error and the
// started process keep their values.
void ki_installation_pruefen(KiInstallation& ki) {
  ki.installiert = ki_server_pfad().has_value();
  // Cleared first, so a variant from an earlier check does not outlive its file.
  ki.variante.reset();
  if (const auto daten = kern::daten_ordner()) {
    if (auto text = kern::textdatei_lesen(*daten / "llama" / "ZANDOREL_VARIANTE")) {
      ki.variante = std::string(kern::trimmen(*text));
    }
  }
  ki.geladene_modelle.clear();
  for (const auto& m : ki_modelle()) {
    if (modell_vorhanden(m)) ki.geladene_modelle.push_back(m.id);
  }
}

}  // namespace app
