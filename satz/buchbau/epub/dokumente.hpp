#pragma once
// The fixed documents of the EPUB container, line by line; no document ends with a line break.
// Every inserted text arrives escaped where it must be.
#include <string>
#include <string_view>

namespace satz {

std::string container_dokument();

std::string cover_seite(std::string_view bildname);

std::string abschnitt_seite(std::string_view titel, std::string_view body);

// The items of the table of contents, one "<li>" after the other.
std::string navigation_seite(std::string_view eintraege);

std::string ncx_punkt(std::size_t nummer, std::string_view titel, std::string_view ziel);
std::string ncx_dokument(std::string_view kennung, std::string_view buchtitel, std::string_view punkte);

struct Paketangaben {
  std::string kennung;
  std::string buchtitel;
  std::string autor;
  std::string sprache;
  std::string verlag;
  std::string geaendert;
  std::string cover_meta;    // empty without a cover
  std::string manifest;      // the items joined by line breaks
  std::string cover_spine;   // empty without a cover
  std::string weitere_spine; // the itemrefs from the second section on
  std::string cover_guide;   // empty without a cover
};

std::string paket_dokument(const Paketangaben& angaben);

}  // namespace satz
