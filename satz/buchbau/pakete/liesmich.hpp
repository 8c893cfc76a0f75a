#pragma once
// The German guides of the publisher folders: what to upload at each portal and which values
// to enter there. Numbers carry a decimal comma.
#include <cstdint>
#include <string>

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

std::string liesmich_webpublishing(const Paketwerte& w);
std::string liesmich_kdp(const Paketwerte& w);
std::string liesmich_tolino(const Paketwerte& w);

}  // namespace satz
