/*
 * Turns the JSON of a build list into commands in three layers: loading the file, checking the
 * array, checking one object. An error text from a lower layer travels up unchanged except in the
 * array layer, which puts the element's position in front. No partial list is ever returned.
 */
#include "app/bau/bau_befehl.hpp"

#include <fmt/format.h>

#include "kern/io/datei.hpp"

namespace app {
namespace {

using kern::Json;

// The caller has already made sure that `objekt` is an object. A missing key and a wrong type get
// different messages; an empty text is accepted.
std::expected<std::string, std::string> text_lesen(const Json& objekt, const char* schluessel) {
  auto it = objekt.find(schluessel);
  if (it == objekt.end()) return std::unexpected(fmt::format("„{}“ fehlt", schluessel));
  if (!it->is_string()) return std::unexpected(fmt::format("„{}“ ist kein Text", schluessel));
  return it->get<std::string>();
}

std::expected<std::vector<std::string>, std::string> liste_lesen(const Json& objekt, const char* schluessel) {
  auto it = objekt.find(schluessel);
  if (it == objekt.end()) return std::unexpected(fmt::format("„{}“ fehlt", schluessel));
  if (!it->is_array()) return std::unexpected(fmt::format("„{}“ ist keine Liste", schluessel));
  std::vector<std::string> liste;
  for (const auto& element : *it) {
    // A single element of another type, such as the number 3, rejects the whole list instead of
    // being converted. An empty array is valid and means no arguments.
    if (!element.is_string()) return std::unexpected(fmt::format("„{}“ enthält etwas anderes als Text", schluessel));
    liste.push_back(element.get<std::string>());
  }
  return liste;
}

}  // namespace

std::expected<BauBefehl, std::string> baubefehl_lesen(const Json& element) {
  if (!element.is_object()) return std::unexpected("Ein Bau-Befehl ist kein JSON-Objekt");
  // The keys are checked in a fixed order and the first problem is returned, so an element lacking
  // both "name" and "args" reports only "name".
  auto name = text_lesen(element, "name");
  if (!name) return std::unexpected(name.error());
  auto programm = text_lesen(element, "programm");
  if (!programm) return std::unexpected(programm.error());
  auto args = liste_lesen(element, "args");
  if (!args) return std::unexpected(args.error());
  auto ordner = text_lesen(element, "ordner");
  if (!ordner) return std::unexpected(ordner.error());
  return BauBefehl{std::move(*name), std::move(*programm), std::move(*args), std::filesystem::path(*ordner)};
}

std::expected<std::vector<BauBefehl>, std::string> bau_befehle_lesen(std::string_view text,
                                                                     const std::filesystem::path& band_ordner) {
  auto wert = kern::json_streng_lesen(text);
  if (!wert) return std::unexpected(wert.error());
  if (!wert->is_array()) return std::unexpected("Die Bau-Befehle sind keine JSON-Liste");
  std::vector<BauBefehl> befehle;
  for (std::size_t i = 0; i < wert->size(); ++i) {
    auto befehl = baubefehl_lesen((*wert)[i]);
    // Positions count from 1 for the reader: a first element without a name gives "Bau-Befehl 1:
    // „name“ fehlt".
    if (!befehl) return std::unexpected(fmt::format("Bau-Befehl {}: {}", i + 1, befehl.error()));
    // With the volume in /b, "skripte" becomes /b/skripte, while an absolute folder stays as
    // written. Whether the folder exists is not checked here.
    if (befehl->ordner.is_relative()) befehl->ordner = band_ordner / befehl->ordner;
    befehle.push_back(std::move(*befehl));
  }
  return befehle;
}

std::expected<std::vector<BauBefehl>, std::string> bau_befehle_laden(const std::filesystem::path& band_ordner) {
  auto text = kern::datei_lesen(band_ordner / ".zandorel" / "bauen.json", std::uintmax_t(16) << 20);
  if (!text) return std::unexpected(text.error());
  // The volume folder is passed along because relative folders are resolved during parsing.
  return bau_befehle_lesen(*text, band_ordner);
}

// Arguments are joined as they are, without quoting: "bash" with "build.sh" and "--nur" gives
// "bash build.sh --nur".
std::string befehlszeile(const BauBefehl& befehl) {
  std::string zeile = befehl.programm + " ";
  for (std::size_t i = 0; i < befehl.args.size(); ++i) {
    if (i > 0) zeile += ' ';
    zeile += befehl.args[i];
  }
  return zeile;
}

}  // namespace app
