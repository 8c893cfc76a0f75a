/*
 * Converts the statistics record to JSON and back and keeps it in the volume's folder. Reading is
 * layered: the file text is parsed strictly, then the two maps, their entries and the single
 * numbers are checked, and the first error found ends the whole reading. statistik_aus_json hands
 * that error to its caller, while statistik_laden replaces it with an empty record.
 */
#include "kern/statistik/datei.hpp"

#include <limits>

#include "kern/io/atomar.hpp"
#include "kern/io/datei.hpp"

namespace kern {

namespace fs = std::filesystem;

namespace {

using Fehler = std::unexpected<std::string>;

// Reads a required member as an unsigned number no greater than hoechstens; the error text names
// the member, so callers pass it on unchanged.
std::expected<std::uint64_t, std::string> zahl(const Json& objekt, const char* name, std::uint64_t hoechstens) {
  auto eintrag = objekt.find(name);
  if (eintrag == objekt.end()) return Fehler(std::string("Es fehlt „") + name + "“");
  // The type is tested first, so the value is only fetched from an unsigned integer; negative
  // numbers, fractions and strings are refused.
  if (!eintrag->is_number_unsigned() || eintrag->get<std::uint64_t>() > hoechstens)
    return Fehler(std::string("„") + name + "“ ist keine passende ganze Zahl");
  return eintrag->get<std::uint64_t>();
}

std::expected<Tag, std::string> tag_lesen(const Json& wert) {
  constexpr auto max64 = std::numeric_limits<std::uint64_t>::max();
  if (!wert.is_object()) return Fehler("Ein Tag ist kein Objekt");
  auto hinzu = zahl(wert, "hinzu", max64);
  auto entfernt = zahl(wert, "entfernt", max64);
  auto sekunden = zahl(wert, "sekunden", max64);
  auto sitzungen = zahl(wert, "sitzungen", std::numeric_limits<std::uint32_t>::max());
  // All four are read before any is tested; if several are faulty, the first in this order
  // supplies the message.
  for (const auto* teil : {&hinzu, &entfernt, &sekunden, &sitzungen})
    if (!*teil) return Fehler(teil->error());
  // The cast loses nothing, because zahl was given the 32-bit maximum as the limit for sitzungen.
  return Tag{*hinzu, *entfernt, *sekunden, static_cast<std::uint32_t>(*sitzungen)};
}

std::expected<KapitelZeit, std::string> kapitel_lesen(const Json& wert) {
  constexpr auto max64 = std::numeric_limits<std::uint64_t>::max();
  if (!wert.is_object()) return Fehler("Ein Kapiteleintrag ist kein Objekt");
  auto sekunden = zahl(wert, "sekunden", max64);
  auto hinzu = zahl(wert, "hinzu", max64);
  auto entfernt = zahl(wert, "entfernt", max64);
  for (const auto* teil : {&sekunden, &hinzu, &entfernt})
    if (!*teil) return Fehler(teil->error());
  return KapitelZeit{*sekunden, *hinzu, *entfernt};
}

// Reads an object of named entries with the given reader for the values. One faulty entry rejects
// the whole map, so no partly read record gets out; the keys are taken as they are, without a
// check of their form.
template <typename Wert, typename Leser>
std::expected<std::map<std::string, Wert>, std::string> abbildung_lesen(const Json& objekt, Leser&& leser) {
  if (!objekt.is_object()) return Fehler("Keine Zuordnung");
  std::map<std::string, Wert> abbildung;
  for (const auto& [schluessel, wert] : objekt.items()) {
    auto gelesen = leser(wert);
    if (!gelesen) return Fehler(gelesen.error());
    abbildung.emplace(schluessel, *gelesen);
  }
  return abbildung;
}

}  // namespace

// The member names must match those that tag_lesen and kapitel_lesen ask for, since these refuse
// an entry in which one is missing.
Json statistik_als_json(const Statistik& statistik) {
  Json tage = Json::object();
  for (const auto& [schluessel, tag] : statistik.tage)
    tage[schluessel] = {{"hinzu", tag.hinzu}, {"entfernt", tag.entfernt}, {"sekunden", tag.sekunden}, {"sitzungen", tag.sitzungen}};
  Json kapitel = Json::object();
  for (const auto& [schluessel, zeit] : statistik.kapitel)
    kapitel[schluessel] = {{"sekunden", zeit.sekunden}, {"hinzu", zeit.hinzu}, {"entfernt", zeit.entfernt}};
  // Both members are written even when their maps are empty, so a new record still has the "tage"
  // that reading requires.
  Json wurzel = Json::object();
  wurzel["tage"] = std::move(tage);
  wurzel["kapitel"] = std::move(kapitel);
  return wurzel;
}

std::expected<Statistik, std::string> statistik_aus_json(const Json& wert) {
  if (!wert.is_object()) return Fehler("Die Statistik ist kein Objekt");
  if (!wert.contains("tage")) return Fehler("Es fehlt „tage“");
  auto tage = abbildung_lesen<Tag>(wert.at("tage"), tag_lesen);
  if (!tage) return Fehler(tage.error());
  Statistik statistik{std::move(*tage), {}};
  // Unlike "tage", this member may be absent, which leaves the chapter map empty; if present, it
  // must be valid.
  if (wert.contains("kapitel")) {
    auto kapitel = abbildung_lesen<KapitelZeit>(wert.at("kapitel"), kapitel_lesen);
    if (!kapitel) return Fehler(kapitel.error());
    statistik.kapitel = std::move(*kapitel);
  }
  return statistik;
}

Statistik statistik_laden(const fs::path& bandordner) {
  auto inhalt = datei_lesen(bandordner / ".zandorel" / "statistik.json");
  if (!inhalt) return {};
  auto wert = json_streng_lesen(*inhalt);
  if (!wert) return {};
  auto statistik = statistik_aus_json(*wert);
  return statistik ? std::move(*statistik) : Statistik{};
}

std::expected<void, std::string> statistik_speichern(const Statistik& statistik, const fs::path& bandordner) {
  const fs::path ordner = bandordner / ".zandorel";
  // The temporary file lies in the same folder as its target, so the rename stays within one file
  // system.
  return atomar_schreiben(ordner / "statistik.json", json_schreiben(statistik_als_json(statistik)), ordner / ".statistik.tmp");
}

}  // namespace kern
