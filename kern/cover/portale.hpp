#pragma once
// The publishing portals a volume is prepared for, and two print rules for its listings,
// in .zandorel/portale.json. Settings of the author's project: nothing is fetched from a portal.
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kern {

struct Portal {
  std::string name;
  std::string beschreibung;
  std::pair<std::uint32_t, std::uint32_t> cover_ebook_px;
  std::pair<float, float> druck_format_mm;
  float ruecken_mm_pro_seite = 0;
  float beschnitt_mm = 0;
  std::uint32_t seiten_min = 0;
  std::uint32_t seiten_max = 0;
  std::string quelle;
  std::string stand;
  bool operator==(const Portal&) const = default;
};

struct Portalregeln {
  std::uint64_t code_zeilenlaenge = 70;
  std::string edition = "2024";
  std::vector<Portal> portale;
  bool operator==(const Portalregeln&) const = default;
};

// The rules in force, and why the file was refused where the author should hear of it.
struct GeladenePortalregeln {
  Portalregeln regeln;
  std::optional<std::string> meldung;
};

Portalregeln portalregeln_vorgabe();
// Any fault of the file (missing, not UTF-8, a member missing or mistyped) gives the whole default.
// So does a portal with a size from which no cover can be made (zero, negative, not finite), and
// that one is named in the message.
GeladenePortalregeln portalregeln_laden(const std::filesystem::path& band_ordner);
std::expected<void, std::string> portalregeln_speichern(const Portalregeln& regeln, const std::filesystem::path& band_ordner);

std::string portalregeln_json(const Portalregeln& regeln);

// A book is printed at the trim size its pages are typeset at: every portal takes it over, and
// keeps only its paper thickness and bleed.
void buchformat_einsetzen(Portalregeln& regeln, std::pair<float, float> format_mm);

// The first portal whose name holds the word, ASCII case ignored ("tolino" finds "Tolino Media").
const Portal* portal_finden(const Portalregeln& regeln, std::string_view wort);

}  // namespace kern
