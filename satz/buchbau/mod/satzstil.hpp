#pragma once
// The typesetting style of a volume: per element the values the author set over the book
// template's defaults, kept in ".zandorel/satzstil.json". Values are stored exactly as typed;
// the readers below decide when the template is filled whether a value reads.
#include <array>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace satz {

// The style of one element; an empty text means "not set".
struct Format {
  std::string schrift = {};
  std::string groesse = {};
  std::string textfarbe = {};
  std::string fett = {};
  std::string kursiv = {};
  std::string fuellung = {};
  std::string rand = {};
  std::string rand_staerke = {};
  std::string rand_seite = {};
  std::string innen = {};
  std::string ecken = {};
  std::string kopf = {};
  std::string kopf_fuellung = {};
  std::string kopf_farbe = {};
  std::string zeilennummern = {};
  std::string breite = {};
  bool operator==(const Format&) const = default;
};

// The sixteen field names, in the order of the record and of the file.
inline constexpr std::array<std::string_view, 16> format_felder = {
    "schrift", "groesse", "textfarbe", "fett",          "kursiv",       "fuellung",     "rand",          "rand_staerke",
    "rand_seite", "innen", "ecken",    "kopf",          "kopf_fuellung", "kopf_farbe", "zeilennummern", "breite"};

// Element key to format, ordered byte-wise by key. The empty map is the template's base look.
struct Satzstil {
  std::map<std::string, Format, std::less<>> formate;
  bool operator==(const Satzstil&) const = default;
};

// The style file of a volume folder.
std::filesystem::path satzstil_pfad(const std::filesystem::path& ordner);

// Never fails: a missing, unreadable or malformed file gives the empty style.
Satzstil satzstil_laden(const std::filesystem::path& ordner);
// Writes the style (elements with every field empty left out); the error is the text of the
// failed step.
std::expected<void, std::string> satzstil_speichern(const Satzstil& stil, const std::filesystem::path& ordner);
// The file text that satzstil_speichern writes.
std::string satzstil_text(const Satzstil& stil);

Format stil_format(const Satzstil& stil, std::string_view element);
void stil_setzen(Satzstil& stil, std::string_view element, std::string_view feld, std::string_view wert);
std::string format_wert(const Format& format, std::string_view feld);
void format_setzen(Format& format, std::string_view feld, std::string_view wert);

struct Farbe {
  std::uint8_t rot = 0;
  std::uint8_t gruen = 0;
  std::uint8_t blau = 0;
  bool operator==(const Farbe&) const = default;
};

// "#rrggbb" or "#rgb" (any number of leading "#", surrounding white space ignored).
std::optional<Farbe> farbe_parsen(std::string_view text);
// A size in points: decimal comma allowed, trailing "pt" dropped; 0 <= value < 500.
std::optional<float> zahl_lesen(std::string_view text);
// The colour as a Typst expression: rgb("#rrggbb") for the colour print, luma(grey) for the
// greyscale print.
std::optional<std::string> farbe_lesen(std::string_view text, bool farbig);
// The grey value of a colour for the greyscale print (weights 0.299, 0.587, 0.114).
std::uint8_t grauwert(const Farbe& farbe);

}  // namespace satz
