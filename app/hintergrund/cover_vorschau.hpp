#pragma once
// The pixel previews of the cover designer and the export of every portal's cover files. Both
// run as one-shot jobs on copies of what they need and never touch the application state.
#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kern/cover/daten.hpp"
#include "kern/cover/portale.hpp"
#include "satz/buchbau/umschlag.hpp"

namespace app {

// Premultiplied RGBA rows, top to bottom; the buffer is shared by job, message and state.
struct Vorschaubild {
  std::uint32_t breite_px = 0;
  std::uint32_t hoehe_px = 0;
  std::shared_ptr<const std::vector<std::uint8_t>> rgba;
};

struct Vorschauauftrag {
  kern::CoverDaten daten;
  std::optional<kern::Portal> portal;
  std::optional<std::filesystem::path> ordner;
  std::optional<std::string> isbn;
  std::uint32_t seiten = 0;
  bool gesamt = false;
};

struct Exportauftrag {
  kern::CoverDaten daten;
  std::vector<kern::Portal> portale;
  std::filesystem::path ordner;
  std::optional<std::string> isbn;
  std::uint32_t seiten = 0;
};

struct Vorschauergebnis {
  Vorschaubild bild;
  std::optional<satz::Umschlagsatz> satz;  // only for the whole print cover
  bool aus_cover_png = false;               // the front shows the volume's finished cover.png
};

inline constexpr std::uint32_t vorderseite_px = 520;
inline constexpr std::uint32_t gesamtumschlag_px = 1100;

// Renders with the system's fonts, loaded afresh on every call.
std::expected<Vorschaubild, std::string> svg_rendern(std::string_view svg, std::uint32_t pixel_breite);

std::expected<satz::Umschlagsatz, std::string> umschlag_vorschau_vorbereiten(
    const kern::CoverDaten& daten, const kern::Portal& portal, std::uint32_t seiten,
    const std::optional<std::filesystem::path>& ordner, const std::optional<std::string>& isbn, bool exportieren,
    std::uint32_t pixel_breite);

std::expected<Vorschauergebnis, std::string> umschlag_vorschau_rendern(const Vorschauauftrag& auftrag);

// Four files per portal in .zandorel/cover: e-book PNG and PDF, print PNG and PDF.
std::expected<std::vector<std::filesystem::path>, std::string> cover_dateien_exportieren(const Exportauftrag& auftrag);

// The designer's front cover as the build prints it when the volume has no cover.png: drawn at
// 1600 × 2560 pixels and encoded as PNG; nothing when drawing fails.
std::optional<std::vector<std::uint8_t>> vorderseite_png(const kern::CoverDaten& daten, const kern::Portal* portal,
                                                         std::uint32_t seiten);

// The grey image of premultiplied RGBA pixels, in 16 levels when asked; alpha kept.
std::vector<std::uint8_t> graustufen(const std::vector<std::uint8_t>& rgba, bool stufen16);

}  // namespace app
