#include "satz/buchbau/abbildung_fehlt.hpp"

#include <fmt/format.h>

namespace satz {

std::string abbildung_fehlt_grund(const std::string& bezug, Bildlage lage) {
  if (lage == Bildlage::Aussen)
    return fmt::format("Abbildung {} liegt außerhalb von Band- und Reihenordner und wird nicht gelesen.", bezug);
  return fmt::format("Abbildung nicht gefunden: {}", bezug);
}

std::string abbildung_fundstelle(std::string_view datei, std::size_t zeile, std::string_view hinweis) {
  if (datei.empty()) return std::string(hinweis);
  return fmt::format("{}, Zeile {}: {}", datei, zeile, hinweis);
}

}  // namespace satz
