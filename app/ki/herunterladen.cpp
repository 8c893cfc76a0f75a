/*
 * Sets up the local AI server: einrichten looks up the model, installs the llama.cpp program if it
 * is missing and then loads the model file, while progress goes out through a callback. The steps
 * return an empty optional on success and an error text otherwise, so the first failure ends the
 * run. ki_herunterladen wraps this and sends the outcome as the closing message. Which program
 * package is taken depends on the processor and on whether Vulkan is usable.
 */
#include "app/ki/herunterladen.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>

#include "app/installer/installieren.hpp"
#include "kern/io/benutzerordner.hpp"

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr const char* KEIN_ORDNER = "Kein Benutzerordner gefunden (HOME ist nicht gesetzt)";

// Names with these three beginnings do not count, so a machine with nothing but
// "lvp_icd.x86_64.json" is treated as having no Vulkan driver.
bool treiber_zaehlt(const fs::path& datei) {
  const std::string name = datei.filename().string();
  if (!name.ends_with(".json")) return false;
  return !name.starts_with("lvp") && !name.starts_with("gfxstream") && !name.starts_with("virtio");
}

bool treiber_da(const std::vector<fs::path>& ordner) {
  for (const auto& o : ordner) {
    // A fresh error code for every folder: one that is missing or unreadable is passed over and
    // the next is tried.
    std::error_code fehler;
    for (fs::directory_iterator it(o, fehler), ende; !fehler && it != ende; it.increment(fehler)) {
      if (treiber_zaehlt(it->path())) return true;
    }
  }
  return false;
}

// A digest that is not known cannot be checked, so nothing is fetched that would run unchecked.
std::optional<std::string> pruefsumme_fehlt(std::string_view sha256, std::string_view datei) {
  if (!sha256.empty()) return std::nullopt;
  return fmt::format("Für „{}“ ist keine Prüfsumme hinterlegt; der Download unterbleibt.", datei);
}

std::optional<std::string> server_installieren(const KiQuellen& quellen, const FortschrittMelden& melden) {
  const auto daten = kern::daten_ordner();
  if (!daten) return KEIN_ORDNER;
  const bool vulkan = vulkan_nutzbar();
  const auto paket = paket_waehlen(quellen.pakete, vulkan);
  if (!paket) return "Kein passendes Paket gefunden.";
  if (auto f = pruefsumme_fehlt(paket->sha256, paket->datei)) return f;
  // KI_RELEASE goes into both the address and the inner folder's name. The size and digest come
  // from the package entry, so the entries must belong to that same release.
  const Paketdownload download{
      .adresse = fmt::format("{}/ggml-org/llama.cpp/releases/download/{}/{}", quellen.programm_server, KI_RELEASE,
                             paket->datei),
      .archiv = paket->datei,
      .groesse = paket->groesse,
      .sha256 = paket->sha256,
      .bezeichnung = "KI-Programm wird geladen",
      .zip = false,
      .entpackordner = "llama.neu",
      .innerer_ordner = fmt::format("llama-{}", KI_RELEASE),
      .pflichtdatei = "llama-server",
      .fehlt_text = "Das Paket enthält kein „llama-server“.",
      .endordner = "llama",
      .installiert_text = "KI-Programm wird installiert …",
      .zusatzdatei = std::pair<std::string, std::string>("ZANDOREL_VARIANTE", variante_text(paket->vulkan))};
  return download_installieren(download, *daten, melden, quellen.grenzen);
}

std::optional<std::string> modell_laden(const KiModell& modell, const KiQuellen& quellen,
                                        const FortschrittMelden& melden) {
  // Comes first, so a model already there needs neither a digest nor a download.
  if (modell_vorhanden(modell)) return std::nullopt;
  const auto ziel = modell_pfad(modell.datei);
  if (!ziel) return KEIN_ORDNER;
  if (auto f = pruefsumme_fehlt(modell.sha256, modell.datei)) return f;
  auto geladen = herunterladen(fmt::format("{}/{}/resolve/main/{}", quellen.modell_server, modell.repo, modell.datei),
                               *ziel, modell.groesse, modell.sha256, fmt::format("{} wird geladen", modell.name), melden,
                               quellen.grenzen);
  if (!geladen) return geladen.error();
  return std::nullopt;
}

std::optional<std::string> einrichten(bool nur_modell, const std::string& id, const KiQuellen& quellen,
                                      const FortschrittMelden& melden) {
  const auto modell = std::ranges::find(quellen.modelle, id, &KiModell::id);
  // An unknown id is refused before anything is fetched, including the program.
  if (modell == quellen.modelle.end()) return "Unbekanntes Modell";
  // A program that is already found is not installed again; if installing fails, the model is not
  // fetched.
  if (!nur_modell && !ki_server_pfad()) {
    if (auto f = server_installieren(quellen, melden)) return f;
  }
  return modell_laden(*modell, quellen, melden);
}

}  // namespace

// Needs both halves: the loader library in one of the first folders and a driver that counts in
// one of the second.
bool vulkan_nutzbar(const std::vector<fs::path>& loader_ordner, const std::vector<fs::path>& treiber_ordner) {
  const bool loader = std::ranges::any_of(loader_ordner, [](const fs::path& o) {
    std::error_code fehler;
    // With the error code, a folder that cannot be read counts as lacking the library and does not
    // throw.
    return fs::exists(o / "libvulkan.so.1", fehler);
  });
  return loader && treiber_da(treiber_ordner);
}

bool vulkan_nutzbar() {
  return vulkan_nutzbar({"/usr/lib/x86_64-linux-gnu", "/usr/lib/aarch64-linux-gnu", "/usr/lib64", "/usr/lib",
                         "/lib/x86_64-linux-gnu"},
                        {"/usr/share/vulkan/icd.d", "/etc/vulkan/icd.d", "/usr/local/share/vulkan/icd.d"});
}

// The processor is fixed when the program is built, Vulkan is decided at run time. The first entry
// that matches both wins; there is no fallback to the other Vulkan setting.
std::optional<KiPaket> paket_waehlen(const std::vector<KiPaket>& pakete, bool vulkan) {
#if defined(__aarch64__)
  constexpr bool arm = true;
#else
  constexpr bool arm = false;
#endif
  for (const auto& p : pakete) {
    if (p.vulkan == vulkan && p.arm64() == arm) return p;
  }
  return std::nullopt;
}

void ki_herunterladen(bool nur_modell, const std::string& modell, const KiDownloadSender& senden,
                      const KiQuellen& quellen) {
  // Holds senden by reference, which is enough because the work is done before this function
  // returns.
  const FortschrittMelden melden = [&](const Fortschritt& f) { senden(f); };
  // einrichten runs while the message is being built, so the progress it reports goes out before
  // the end message.
  senden(KiDownloadEnde{nur_modell, modell, einrichten(nur_modell, modell, quellen, melden)});
}

}  // namespace app
