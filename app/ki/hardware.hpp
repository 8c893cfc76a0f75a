#pragma once
// What the hardware probe found: main memory and the graphics card the AI server could use.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace app {

struct Grafikkarte {
  std::string name;
  float speicher_gb = 0;  // video memory, 1 GB = 1024³ bytes
  bool operator==(const Grafikkarte&) const = default;
};

struct Hardware {
  std::optional<Grafikkarte> grafikkarte;
  std::optional<std::string> grafik_hinweis;
  float arbeitsspeicher_gb = 0;
  bool gemeinsamer_speicher = false;  // main memory shared with the graphics processor
  bool operator==(const Hardware&) const = default;
};

// Main memory from /proc/meminfo, NVIDIA cards through nvidia-smi, AMD cards from the kernel's
// view of them; nothing when main memory cannot be read. Blocks while nvidia-smi runs.
std::optional<Hardware> hardware_erkennen();

// The file's text trimmed at both ends; nothing when it is missing, unreadable or not UTF-8.
std::optional<std::string> datei_text_lesen(const std::filesystem::path& ordner, std::string_view name);

// The cards of nvidia-smi's CSV output, the one with the most memory (the later on a tie).
std::optional<Grafikkarte> nvidia_auswerten(std::string_view ausgabe);

// The size of main memory of a /proc/meminfo text, in GB.
std::optional<float> arbeitsspeicher_lesen(std::string_view meminfo);

}  // namespace app
