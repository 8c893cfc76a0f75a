/*
 * Loads, changes and saves the style of a volume, and turns its typed values into numbers and
 * colours. Field names reach the members of Format through one table of member pointers, which the
 * JSON reader, the JSON writer and the setters share. Loading is strict about the file's shape,
 * and one bad format drops the whole style, while a value's meaning is not checked until
 * farbe_parsen or zahl_lesen reads it.
 */
#include "satz/buchbau/mod/satzstil.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "kern/io/atomar.hpp"
#include "kern/io/datei.hpp"
#include "kern/io/fehler.hpp"
#include "kern/io/json.hpp"
#include "kern/text/unicode.hpp"

namespace satz {

namespace {

using Feld = std::string Format::*;

// Must keep the order of `format_felder`: the same index picks the name there and the member here.
// A swapped pair would read and write the wrong field without any error.
constexpr std::array<Feld, 16> feldzeiger = {
    &Format::schrift,      &Format::groesse,    &Format::textfarbe, &Format::fett,
    &Format::kursiv,       &Format::fuellung,   &Format::rand,      &Format::rand_staerke,
    &Format::rand_seite,   &Format::innen,      &Format::ecken,     &Format::kopf,
    &Format::kopf_fuellung, &Format::kopf_farbe, &Format::zeilennummern, &Format::breite};

std::optional<Feld> feld_zu(std::string_view name) {
  for (std::size_t i = 0; i < format_felder.size(); ++i) {
    if (format_felder[i] == name) return feldzeiger[i];
  }
  return std::nullopt;
}

bool ist_feldname(std::string_view name) { return feld_zu(name).has_value(); }

bool alles_leer(const Format& f) {
  return std::ranges::all_of(feldzeiger, [&](Feld feld) { return (f.*feld).empty(); });
}

// The reader refuses "formate" named twice and a field named twice within one format; an
// element key named twice inside "formate" is allowed and the later object counts (the JSON
// library keeps the last value of a repeated key).
class Doppelpruefung {
 public:
  // The parser calls this for each event. It answers true throughout, so nothing is dropped from
  // the result; a repeat is just noted for the check after parsing.
  bool operator()(int, kern::Json::parse_event_t ereignis, kern::Json& wert) {
    using E = kern::Json::parse_event_t;
    switch (ereignis) {
      case E::object_start:
        rahmen_.push_back(Rahmen{rolle_fuer_kind(), {}, {}});
        break;
      case E::array_start:
        rahmen_.push_back(Rahmen{Rolle::Sonstiges, {}, {}});
        break;
      case E::object_end:
      case E::array_end:
        rahmen_.pop_back();
        break;
      case E::key:
        schluessel(wert.get<std::string>());
        break;
      default:
        break;
    }
    return true;
  }

  bool doppelt() const { return doppelt_; }

 private:
  enum class Rolle { Wurzel, Formate, Format, Sonstiges };
  struct Rahmen {
    Rolle rolle;
    std::set<std::string, std::less<>> schluessel;
    std::string letzter;
  };

  // A new object's role follows from its parent and the key read last there. In {"formate": {"h1":
  // {"fett": "1"}}} the objects are Wurzel, Formate and Format; anything inside an array is
  // Sonstiges.
  Rolle rolle_fuer_kind() const {
    if (rahmen_.empty()) return Rolle::Wurzel;
    const Rahmen& eltern = rahmen_.back();
    if (eltern.rolle == Rolle::Wurzel && eltern.letzter == "formate") return Rolle::Formate;
    if (eltern.rolle == Rolle::Formate) return Rolle::Format;
    return Rolle::Sonstiges;
  }

  void schluessel(std::string name) {
    Rahmen& r = rahmen_.back();
    bool zaehlt = (r.rolle == Rolle::Wurzel && name == "formate") || (r.rolle == Rolle::Format && ist_feldname(name));
    // Only the names that count enter the set, so unknown fields may repeat.
    if (zaehlt && !r.schluessel.insert(name).second) doppelt_ = true;
    r.letzter = std::move(name);
  }

  std::vector<Rahmen> rahmen_;
  bool doppelt_ = false;
};

std::optional<Format> format_aus_json(const kern::Json& objekt) {
  if (!objekt.is_object()) return std::nullopt;
  Format f;
  for (const auto& [name, wert] : objekt.items()) {
    auto feld = feld_zu(name);
    // An unknown field is skipped whatever its type, but a known one that is not a string refuses
    // the format.
    if (!feld) continue;
    if (!wert.is_string()) return std::nullopt;
    f.**feld = wert.get<std::string>();
  }
  return f;
}

std::optional<Satzstil> stil_aus_text(std::string_view text) {
  while (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  Doppelpruefung pruefung;
  kern::Json wurzel;
  try {
    // The parser takes its callback by value; std::ref keeps it writing to this `pruefung`, whose
    // result is read below.
    wurzel = kern::Json::parse(text.begin(), text.end(), std::ref(pruefung));
  } catch (const kern::Json::exception&) {
    return std::nullopt;
  }
  if (pruefung.doppelt() || !wurzel.is_object()) return std::nullopt;
  Satzstil stil;
  auto formate = wurzel.find("formate");
  // A file without "formate" is a valid empty style; one where it is not an object is malformed.
  if (formate == wurzel.end()) return stil;
  if (!formate->is_object()) return std::nullopt;
  for (const auto& [element, objekt] : formate->items()) {
    auto format = format_aus_json(objekt);
    if (!format) return std::nullopt;
    stil.formate[element] = std::move(*format);
  }
  return stil;
}

}  // namespace

std::filesystem::path satzstil_pfad(const std::filesystem::path& ordner) {
  return ordner / ".zandorel" / "satzstil.json";
}

Satzstil satzstil_laden(const std::filesystem::path& ordner) {
  auto inhalt = kern::datei_lesen(satzstil_pfad(ordner));
  if (!inhalt || !kern::ist_gueltiges_utf8(*inhalt)) return {};
  return stil_aus_text(*inhalt).value_or(Satzstil{});
}

std::string satzstil_text(const Satzstil& stil) {
  kern::Json formate = kern::Json::object();
  for (const auto& [element, format] : stil.formate) {
    // An element with one field set is written with all sixteen, the unset ones as empty strings.
    if (alles_leer(format)) continue;
    kern::Json objekt = kern::Json::object();
    for (std::size_t i = 0; i < format_felder.size(); ++i) objekt[std::string(format_felder[i])] = format.*feldzeiger[i];
    formate[element] = std::move(objekt);
  }
  kern::Json wurzel = kern::Json::object();
  wurzel["formate"] = std::move(formate);
  // Two blanks of indent, with non-ASCII text left as it is. Invalid UTF-8 in a value becomes the
  // replacement character, where the default handler would throw.
  return wurzel.dump(2, ' ', false, kern::Json::error_handler_t::replace);
}

std::expected<void, std::string> satzstil_speichern(const Satzstil& stil, const std::filesystem::path& ordner) {
  std::error_code fehler;
  // A folder that exists already is no error here.
  std::filesystem::create_directories(ordner / ".zandorel", fehler);
  if (fehler) return std::unexpected(kern::systemfehler_text(fehler));
  return kern::atomar_schreiben(satzstil_pfad(ordner), satzstil_text(stil));
}

Format stil_format(const Satzstil& stil, std::string_view element) {
  auto eintrag = stil.formate.find(element);
  return eintrag == stil.formate.end() ? Format{} : eintrag->second;
}

void stil_setzen(Satzstil& stil, std::string_view element, std::string_view feld, std::string_view wert) {
  auto eintrag = stil.formate.find(element);
  // The element is entered even when `feld` is unknown; it then stays empty and is left out on
  // saving.
  if (eintrag == stil.formate.end()) eintrag = stil.formate.emplace(std::string(element), Format{}).first;
  format_setzen(eintrag->second, feld, wert);
}

std::string format_wert(const Format& format, std::string_view feld) {
  // An unknown field reads as empty, just like one that is not set.
  auto zeiger = feld_zu(feld);
  return zeiger ? format.**zeiger : std::string{};
}

void format_setzen(Format& format, std::string_view feld, std::string_view wert) {
  if (auto zeiger = feld_zu(feld)) format.**zeiger = std::string(wert);
}

std::optional<Farbe> farbe_parsen(std::string_view text) {
  text = kern::trimmen(text);
  while (text.starts_with('#')) text.remove_prefix(1);
  std::string ziffern;
  if (text.size() == 3) {
    // Each digit is doubled: "f80" becomes "ff8800".
    for (char c : text) ziffern.append(2, c);
  } else if (text.size() == 6) {
    ziffern = text;
  } else {
    return std::nullopt;
  }
  std::uint32_t wert = 0;
  auto [ende, fehler] = std::from_chars(ziffern.data(), ziffern.data() + ziffern.size(), wert, 16);
  // A byte that is no hex digit stops the reading early, so "12345g" is refused.
  if (fehler != std::errc{} || ende != ziffern.data() + ziffern.size()) return std::nullopt;
  // The casts keep the low eight bits: ff8800 shifted by 8 is ff88, which leaves 88 for green.
  return Farbe{static_cast<std::uint8_t>(wert >> 16), static_cast<std::uint8_t>(wert >> 8),
               static_cast<std::uint8_t>(wert)};
}

std::optional<float> zahl_lesen(std::string_view eingabe) {
  std::string text(kern::trimmen(eingabe));
  // "10,5 pt" goes to "10.5 pt", then "10.5 " and, after the second trim, "10.5".
  std::ranges::replace(text, ',', '.');
  std::string_view rest = text;
  while (rest.ends_with("pt")) rest.remove_suffix(2);
  rest = kern::trimmen(rest);
  // from_chars accepts no plus sign, so one is dropped by hand; a second sign, as in "+-3", is
  // refused.
  if (rest.starts_with('+')) {
    rest.remove_prefix(1);
    if (rest.starts_with('-') || rest.starts_with('+')) return std::nullopt;
  }
  if (rest.empty()) return std::nullopt;
  float wert = 0;
  auto [ende, fehler] = std::from_chars(rest.data(), rest.data() + rest.size(), wert, std::chars_format::general);
  if (fehler != std::errc{} || ende != rest.data() + rest.size()) return std::nullopt;
  // Written as a negated range so that NaN, which from_chars can read from "nan", fails as well.
  if (!(wert >= 0.0f && wert < 500.0f)) return std::nullopt;
  return wert;
}

std::uint8_t grauwert(const Farbe& farbe) {
  // For ff8800 the sum is 76.245 + 79.832 + 0, about 156.08, which rounds to 156.
  float grau = 0.299f * float(farbe.rot) + 0.587f * float(farbe.gruen);
  grau = grau + 0.114f * float(farbe.blau);
  return static_cast<std::uint8_t>(std::clamp(std::round(grau), 0.0f, 255.0f));
}

std::optional<std::string> farbe_lesen(std::string_view text, bool farbig) {
  auto farbe = farbe_parsen(text);
  if (!farbe) return std::nullopt;
  // Two digits for each channel keep the leading zero, so 5 is written "05".
  if (farbig) return fmt::format("rgb(\"#{:02x}{:02x}{:02x}\")", farbe->rot, farbe->gruen, farbe->blau);
  return fmt::format("luma({})", grauwert(*farbe));
}

}  // namespace satz
