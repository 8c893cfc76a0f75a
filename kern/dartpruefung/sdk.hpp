#pragma once
// Finding the Dart and Flutter programs and the SDK's version; there is no setting for them.
#include <filesystem>
#include <optional>
#include <string>

namespace kern {

struct DartSdk {
  std::filesystem::path dart;
  std::optional<std::filesystem::path> flutter;  // only when found in the same folder as dart
  bool operator==(const DartSdk&) const = default;
};

struct DartVersion {
  std::optional<std::string> dart;
  std::optional<std::string> flutter;
  bool operator==(const DartVersion&) const = default;
};

std::optional<DartSdk> dart_sdk_finden();
DartVersion dart_version();

}  // namespace kern
