#include "app/bau/pdfx_text.hpp"

// qpdf's shared pointers as the standard library's, without its old PointerHolder.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <fmt/format.h>

#include <set>
#include <stdexcept>
#include <utility>

#include "kern/io/atomar.hpp"

namespace app {

namespace {

// A text of two or more UTF-16 units that all read "XX00": no ligature is made of such
// characters, so these are the units of Latin letters with their bytes swapped.
bool vertauscht(std::string_view hex) {
  if (hex.size() < 8 || hex.size() % 4 != 0) return false;
  for (std::size_t i = 0; i < hex.size(); i += 4) {
    if (hex.substr(i + 2, 2) != "00" || hex.substr(i, 2) == "00") return false;
  }
  return true;
}

std::string ziel_angleichen(std::string hex) {
  for (char& c : hex) {
    if (c >= 'A' && c <= 'F') c = char(c - 'A' + 'a');
  }
  if (vertauscht(hex)) {
    for (std::size_t i = 0; i < hex.size(); i += 4) {
      std::swap(hex[i], hex[i + 2]);
      std::swap(hex[i + 1], hex[i + 3]);
    }
  }
  // A glyph that is drawn is never the invisible soft hyphen.
  if (hex == "00ad") hex = "002d";
  return hex;
}

// In a line of a bfchar section the first hex string is the code and the rest its text; in a
// bfrange section the first two are the codes.
std::string zeile_angleichen(std::string_view zeile, int codes) {
  std::string aus;
  int nummer = 0;
  std::size_t pos = 0;
  while (pos < zeile.size()) {
    const auto auf = zeile.find('<', pos);
    const auto zu = auf == std::string_view::npos ? auf : zeile.find('>', auf);
    if (zu == std::string_view::npos) break;
    aus += zeile.substr(pos, auf + 1 - pos);
    const std::string hex(zeile.substr(auf + 1, zu - auf - 1));
    aus += nummer++ < codes ? hex : ziel_angleichen(hex);
    aus += '>';
    pos = zu + 1;
  }
  aus += zeile.substr(std::min(pos, zeile.size()));
  return aus;
}

}  // namespace

std::string unicode_karte_angleichen(std::string_view karte) {
  std::string aus;
  int codes = 0;
  std::size_t pos = 0;
  while (pos < karte.size()) {
    auto ende = karte.find('\n', pos);
    ende = ende == std::string_view::npos ? karte.size() : ende + 1;
    const std::string_view zeile = karte.substr(pos, ende - pos);
    if (zeile.find("beginbfchar") != std::string_view::npos) {
      codes = 1;
      aus += zeile;
    } else if (zeile.find("beginbfrange") != std::string_view::npos) {
      codes = 2;
      aus += zeile;
    } else if (zeile.find("endbf") != std::string_view::npos) {
      codes = 0;
      aus += zeile;
    } else {
      aus += codes > 0 ? zeile_angleichen(zeile, codes) : std::string(zeile);
    }
    pos = ende;
  }
  return aus;
}

std::expected<void, std::string> pdfx_text_angleichen(const std::filesystem::path& pdf) {
  std::string bytes;
  try {
    QPDF dokument;
    dokument.processFile(pdf.c_str());
    std::set<QPDFObjGen> gesehen;
    for (auto& objekt : dokument.getAllObjects()) {
      if (!objekt.isDictionary() || !objekt.hasKey("/ToUnicode")) continue;
      auto karte = objekt.getKey("/ToUnicode");
      if (!karte.isStream() || !gesehen.insert(karte.getObjGen()).second) continue;
      const auto daten = karte.getStreamData(qpdf_dl_generalized);
      const std::string alt(reinterpret_cast<const char*>(daten->getBuffer()), daten->getSize());
      karte.replaceStreamData(unicode_karte_angleichen(alt), QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
    }
    QPDFWriter schreiber(dokument);
    schreiber.setOutputMemory();
    schreiber.write();
    const auto puffer = schreiber.getBufferSharedPointer();
    bytes.assign(reinterpret_cast<const char*>(puffer->getBuffer()), puffer->getSize());
  } catch (const std::exception& fehler) {
    return std::unexpected(fmt::format("Die Textebene des PDF/X ließ sich nicht berichtigen: {}", fehler.what()));
  }
  return kern::atomar_schreiben(pdf, bytes);
}

}  // namespace app
