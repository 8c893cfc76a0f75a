/*
 * Reads an archive in two independent ways. One walks the raw bytes: from the end record to the
 * central directory, and from each central entry to its local header, collecting methods, times
 * and extra-field lengths. The other lets libzip unpack the entries into a map.
 */
#pragma once
// The entries of a ZIP file as they stand in its bytes (central directory and local headers),
// and their contents through libzip, for checks from outside the writer.
#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "gemeinsam/temp_ordner.hpp"

namespace testhilfe {

struct ZipEintrag {
  std::string name;
  std::uint16_t methode = 0;  // 0 stored, 8 deflated
  std::uint16_t zeit = 0, datum = 0;
  std::uint16_t zusatz_zentral = 0, zusatz_lokal = 0;
};

// Little-endian, so the highest byte is taken first: the bytes 14 00 give 0x0014, which is 20.
inline std::uint32_t le(const std::string& b, std::size_t pos, int bytes) {
  std::uint32_t wert = 0;
  for (int i = bytes - 1; i >= 0; --i) wert = (wert << 8) | static_cast<unsigned char>(b[pos + i]);
  return wert;
}

inline std::vector<ZipEintrag> zip_eintraege(const std::filesystem::path& pfad) {
  std::string b = datei_lesen(pfad);
  std::vector<ZipEintrag> eintraege;
  // The end record stands behind all entries, so the search runs from the back. Without one the
  // result is empty.
  std::size_t ende = b.rfind(std::string("PK\x05\x06", 4));
  if (ende == std::string::npos) return eintraege;
  std::size_t anzahl = le(b, ende + 10, 2);
  std::size_t pos = le(b, ende + 16, 4);
  for (std::size_t i = 0; i < anzahl; ++i) {
    ZipEintrag e;
    e.methode = static_cast<std::uint16_t>(le(b, pos + 10, 2));
    e.zeit = static_cast<std::uint16_t>(le(b, pos + 12, 2));
    e.datum = static_cast<std::uint16_t>(le(b, pos + 14, 2));
    std::size_t namenlaenge = le(b, pos + 28, 2);
    e.zusatz_zentral = static_cast<std::uint16_t>(le(b, pos + 30, 2));
    std::size_t kommentar = le(b, pos + 32, 2);
    std::size_t lokal = le(b, pos + 42, 4);
    // The local header keeps an extra-field length of its own, which may differ from the central
    // one.
    e.zusatz_lokal = static_cast<std::uint16_t>(le(b, lokal + 28, 2));
    e.name = b.substr(pos + 46, namenlaenge);
    eintraege.push_back(e);
    // 46 fixed bytes, then three variable parts: a 5-byte name with no extra field or comment
    // moves pos by 51.
    pos += 46 + namenlaenge + e.zusatz_zentral + kommentar;
  }
  return eintraege;
}

// Every entry's content by name.
inline std::map<std::string, std::string> zip_inhalte(const std::filesystem::path& pfad) {
  std::map<std::string, std::string> inhalte;
  int fehler = 0;
  zip_t* archiv = zip_open(pfad.c_str(), ZIP_RDONLY, &fehler);
  if (archiv == nullptr) return inhalte;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archiv, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(archiv, static_cast<zip_uint64_t>(i), 0, &st);
    std::string inhalt(st.size, '\0');
    zip_file_t* datei = zip_fopen_index(archiv, static_cast<zip_uint64_t>(i), 0);
    zip_fread(datei, inhalt.data(), st.size);
    zip_fclose(datei);
    // Of two entries with the same name, the later one's content stays.
    inhalte[st.name] = std::move(inhalt);
  }
  zip_close(archiv);
  return inhalte;
}

}  // namespace testhilfe
