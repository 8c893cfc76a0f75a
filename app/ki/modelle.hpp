#pragma once
// The offered language models and server packages of the workbench's own AI server, their
// places in the data folder and the check of what is installed there.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ki/installation.hpp"

namespace app {

struct KiModell {
  std::string id;  // the key in settings and messages, and the server's alias
  std::string name;
  std::string repo;  // owner/name on the model-hosting server
  std::string datei;
  std::string sha256;
  std::string lizenz;
  std::string beschreibung;
  std::uint64_t groesse = 0;  // exact, in bytes
  bool operator==(const KiModell&) const = default;
};

struct KiPaket {
  std::string datei;
  std::string sha256;
  std::uint64_t groesse = 0;
  bool vulkan = false;  // computes on the graphics card
  bool arm64() const { return datei.find("arm64") != std::string::npos; }
};

// "mistral-nemo", "mistral-small", "qwen-27b", in this order.
const std::vector<KiModell>& ki_modelle();
const std::vector<KiPaket>& ki_pakete();

// The release every package belongs to; its archives hold one folder "llama-<tag>".
inline constexpr std::string_view KI_RELEASE = "b13361";

std::optional<KiModell> modell_finden(std::string_view id);

// "CPU" or "Vulkan (Grafikkarte)".
std::string_view variante_text(bool vulkan);

// Places in the data folder; nothing when there is none.
std::optional<std::filesystem::path> modell_pfad(std::string_view datei);
// Only when "llama/llama-server" is a regular file.
std::optional<std::filesystem::path> ki_server_pfad();

// The file is there with exactly the table's size; a partial one counts as absent.
bool modell_vorhanden(const KiModell& modell);

// Whether the server program is there, its variant, and the models found, in table order.
void ki_installation_pruefen(KiInstallation& ki);

}  // namespace app
