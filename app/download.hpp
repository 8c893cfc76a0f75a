#pragma once
// Fetching a large file: into "<ziel>.teil" next to the target, resumed with a ranged request,
// checked for size and SHA-256 digest, and only then renamed into place.
#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// One progress report: a text and, where known, the share done from 0 to 1.
struct Fortschritt {
  std::string text;
  std::optional<float> anteil;
  bool operator==(const Fortschritt&) const = default;
};

using FortschrittMelden = std::function<void(const Fortschritt&)>;

// A transfer slower than `mindestrate` bytes per second for `hoechstens_langsam` is given up,
// so that a stalled server does not keep the worker waiting for good.
struct Downloadgrenzen {
  std::chrono::seconds verbindung{15};
  long mindestrate = 1;
  std::chrono::seconds hoechstens_langsam{60};
};

// Below 1,000,000,000 bytes whole megabytes ("1000 MB"), from there gigabytes with one decimal
// ("1.0 GB"), decimal units.
std::string groesse_text(std::uint64_t bytes);

// The partial file of a target: ".teil" appended to the whole file name.
std::filesystem::path teildatei(const std::filesystem::path& ziel);

std::expected<void, std::string> herunterladen(const std::string& adresse, const std::filesystem::path& ziel,
                                               std::uint64_t groesse, std::string_view sha256,
                                               const std::string& bezeichnung, const FortschrittMelden& melden,
                                               const Downloadgrenzen& grenzen = {});

}  // namespace app
