#pragma once
// What the hardware probe found: main memory and the graphics card the AI server could use.
#include <optional>
#include <string>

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

}  // namespace app
