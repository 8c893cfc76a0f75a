#pragma once
// Frames between the client and the service: a 4-byte big-endian header length, the header as
// UTF-8 JSON, then the attachments back to back; the header's "anhaenge" lists their lengths.
#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace typst_dienst {

using Json = nlohmann::ordered_json;
using Bytes = std::vector<std::uint8_t>;

struct Rahmen {
  Json kopf;
  std::vector<Bytes> anhaenge;
};

inline constexpr std::size_t HOECHSTER_KOPF = 64u << 20;
inline constexpr std::size_t HOECHSTER_ANHANG = 1u << 30;

// The header gets "anhaenge" with the attachments' lengths.
std::string rahmen_kodieren(Json kopf, std::span<const std::span<const std::uint8_t>> anhaenge);

// Collects the bytes of a stream and cuts whole frames out of them.
class RahmenLeser {
 public:
  void hinzufuegen(std::string_view stueck);
  // A whole frame, nothing while one is incomplete, or an error for a damaged stream.
  std::expected<std::optional<Rahmen>, std::string> naechster();

 private:
  std::string puffer_;
  std::size_t anfang_ = 0;
};

}  // namespace typst_dienst
