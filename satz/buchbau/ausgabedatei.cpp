#include "satz/buchbau/ausgabedatei.hpp"

#include <fmt/format.h>

#include "kern/io/atomar.hpp"

namespace satz {

std::expected<void, std::string> ausgabe_schreiben(const std::filesystem::path& pfad, std::string_view bytes) {
  if (auto geschrieben = kern::atomar_schreiben(pfad, bytes); !geschrieben)
    return std::unexpected(fmt::format("{}: {}", pfad.string(), geschrieben.error()));
  return {};
}

}  // namespace satz
