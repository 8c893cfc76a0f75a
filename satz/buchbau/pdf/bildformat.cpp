/*
 * Decides whether the typesetter can read an image under a given name. The format the name
 * promises is compared with the one the content shows: if they agree, the bytes pass through
 * unchanged, and if both are raster formats, the image is written again in the promised one.
 * Images are decoded on the way even when nothing is converted, so damage is found before
 * typesetting.
 */
#include "satz/buchbau/pdf/bildformat.hpp"

#include "kern/cover/vips_bild.hpp"
#include "kern/text/unicode.hpp"
#include "plattform/typst_dienst/seitenbilder.hpp"
#include "satz/buchbau/pdf/bildkodierung.hpp"

namespace satz {

namespace {

// The length is compared first, so short input never reads past its end. The cast matters for
// bytes such as 0x89, which are negative where char is signed.
bool beginnt_mit(std::span<const std::uint8_t> bytes, std::string_view anfang) {
  return bytes.size() >= anfang.size() && std::equal(anfang.begin(), anfang.end(), bytes.begin(),
                                                     [](char a, std::uint8_t b) { return std::uint8_t(a) == b; });
}

bool ist_raster(Bildformat f) {
  return f == Bildformat::Png || f == Bildformat::Jpeg || f == Bildformat::Gif || f == Bildformat::Webp;
}

std::string_view als_text(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

Bildformat format_nach_name(std::string_view name) {
  auto punkt = name.rfind('.');
  auto schraeg = name.rfind('/');
  // A dot before the last slash belongs to a folder: in "bilder.v2/foto" the dot is at 6 and the
  // slash at 9, so there is no extension.
  if (punkt == std::string_view::npos || (schraeg != std::string_view::npos && punkt < schraeg)) return Bildformat::Unbekannt;
  std::string endung = kern::klein(name.substr(punkt + 1));
  if (endung == "png") return Bildformat::Png;
  if (endung == "jpg" || endung == "jpeg") return Bildformat::Jpeg;
  if (endung == "gif") return Bildformat::Gif;
  if (endung == "webp") return Bildformat::Webp;
  if (endung == "svg") return Bildformat::Svg;
  if (endung == "pdf") return Bildformat::Pdf;
  return Bildformat::Unbekannt;
}

Bildformat format_nach_inhalt(std::span<const std::uint8_t> bytes) {
  if (beginnt_mit(bytes, "\x89PNG\r\n\x1a\n")) return Bildformat::Png;
  if (beginnt_mit(bytes, "\xff\xd8\xff")) return Bildformat::Jpeg;
  if (beginnt_mit(bytes, "GIF87a") || beginnt_mit(bytes, "GIF89a")) return Bildformat::Gif;
  // RIFF is a container for other media too; the kind stands at bytes 8 to 11, after the four-byte
  // length.
  if (beginnt_mit(bytes, "RIFF") && bytes.size() >= 12 && als_text(bytes.subspan(8, 4)) == "WEBP") return Bildformat::Webp;
  if (beginnt_mit(bytes, "%PDF-")) return Bildformat::Pdf;
  // SVG has no fixed first bytes, as a declaration or comment may precede the root element, so the
  // tag is searched for within the first 4096 bytes.
  if (als_text(bytes.first(std::min<std::size_t>(bytes.size(), 4096))).find("<svg") != std::string_view::npos)
    return Bildformat::Svg;
  return Bildformat::Unbekannt;
}

std::expected<Bildbytes, std::string> fuer_satz_pruefen(std::span<const std::uint8_t> bytes, std::string_view name) {
  const Bildformat inhalt = format_nach_inhalt(bytes);
  Bildformat ziel = format_nach_name(name);
  // A name without a known extension takes the format of the content, so such a file is never
  // converted.
  if (ziel == Bildformat::Unbekannt) ziel = inhalt;
  if (ziel == Bildformat::Unbekannt) return std::unexpected("unbekanntes Bildformat");
  if (ziel == Bildformat::Pdf) {
    if (inhalt != Bildformat::Pdf) return std::unexpected("kein PDF");
    // A trial rendering stands in for decoding; a result without any page counts as failure too.
    if (auto seite = typst_dienst::seiten_rendern(bytes, 1, 0.05f); !seite || seite->empty()) {
      return std::unexpected("Das PDF ließ sich nicht öffnen.");
    }
    return Bildbytes(bytes.begin(), bytes.end());
  }
  if (ziel == Bildformat::Svg) {
    if (inhalt != Bildformat::Svg || !kern::ist_gueltiges_utf8(als_text(bytes))) return std::unexpected("kein SVG");
  }
  auto bild = bild_dekodieren(bytes);
  if (!bild) return std::unexpected(bild.error());
  // Returning the original bytes avoids a second lossy compression of a JPEG that already fits.
  if (ziel == inhalt) return Bildbytes(bytes.begin(), bytes.end());
  // Only raster can become raster: PNG content named "bild.gif" is converted, while SVG content
  // named "bild.png" is refused.
  if (!ist_raster(inhalt) || !ist_raster(ziel)) return std::unexpected("Inhalt und Dateiname passen nicht zusammen");
  return bild_kodieren(bild->get(), ziel);
}

}  // namespace satz
