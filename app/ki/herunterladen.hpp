#pragma once
// Setting up the workbench's own AI server: the server program (once) and a language model,
// downloaded, checked and installed into the data folder on the download job's thread.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/download.hpp"
#include "app/ki/modelle.hpp"

namespace app {

struct KiDownloadEnde {
  bool nur_modell = false;
  std::string modell;
  std::optional<std::string> fehler;
  bool operator==(const KiDownloadEnde&) const = default;
};

// Any number of progress reports, then exactly one end.
using KiDownloadMeldung = std::variant<Fortschritt, KiDownloadEnde>;
using KiDownloadSender = std::function<void(KiDownloadMeldung)>;

// Where the files come from and what they must be.
struct KiQuellen {
  std::string programm_server = "https://github.com";
  std::string modell_server = "https://huggingface.co";
  std::vector<KiModell> modelle = ki_modelle();
  std::vector<KiPaket> pakete = ki_pakete();
  Downloadgrenzen grenzen = {};
};

// The Vulkan loader in one of the loader folders and a graphics driver manifest in one of the
// driver folders that is not a software or virtual one ("lvp…", "gfxstream…", "virtio…").
bool vulkan_nutzbar(const std::vector<std::filesystem::path>& loader_ordner,
                    const std::vector<std::filesystem::path>& treiber_ordner);
bool vulkan_nutzbar();

// The package for this processor with the given variant, or nothing.
std::optional<KiPaket> paket_waehlen(const std::vector<KiPaket>& pakete, bool vulkan);

// The server phase runs only when `nur_modell` is false and no server is installed; an
// installed model is not fetched again.
void ki_herunterladen(bool nur_modell, const std::string& modell, const KiDownloadSender& senden,
                      const KiQuellen& quellen = {});

}  // namespace app
