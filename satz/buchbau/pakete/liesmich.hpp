#pragma once
// The German guides of the publisher folders: what to upload at each portal and which values
// to enter there. Numbers carry a decimal comma.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "satz/buchbau/pakete/druckportal.hpp"
#include "satz/buchbau/profil.hpp"

namespace satz {

// What the guides state, computed from the profile, the print portals and the page count, never
// read from the written files.
struct Paketwerte {
  std::string titelzeile;  // "{titel} – {untertitel}"
  std::string webseiten;   // the sites in bold code marks, or "eure Webseite"
  std::string kurzname;
  float seite_breite_mm = 0, seite_hoehe_mm = 0;
  Raender raender_mm;
  std::uint32_t seiten = 0;
  Druckportale portale;
  bool devicegray = false;  // the book blocks beside the guides are the PDF/X copy of the greyscale print
  float kdp_ruecken_mm = 0, kdp_breite_mm = 0, kdp_hoehe_mm = 0;
  float tolino_ruecken_mm = 0, tolino_breite_mm = 0, tolino_hoehe_mm = 0;
};

Paketwerte paketwerte(const Profil& profil, const Band& band, std::uint32_t seiten, const Druckportale& portale);

// A file of a folder that the build could not make, and why.
struct Fehlende {
  std::string datei;
  std::string grund;
};
using Fehlliste = std::vector<Fehlende>;

// A guide lists only the files of its folder that exist: each one of `fehlt` is named at the end
// with its reason instead.
std::string liesmich_webpublishing(const Paketwerte& w, const Fehlliste& fehlt);
std::string liesmich_kdp(const Paketwerte& w, const Fehlliste& fehlt);
std::string liesmich_tolino(const Paketwerte& w, const Fehlliste& fehlt);

// The KDP or the Tolino guide with its colour-space line for the PDF/X copy of the greyscale
// print (the book block is DeviceGray then); everything else of it stays.
std::string liesmich_devicegray(std::string_view liesmich, bool kdp);

}  // namespace satz
