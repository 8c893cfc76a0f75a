#pragma once
// What an image file says of itself, read before the image library decodes it: the library's
// own verdict on a damaged PNG depends on which of its threads meets the damage first, and its
// header tells a GIF's logical screen, not the frames it paints.
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace kern {

bool ist_png(std::string_view bytes);
bool ist_gif(std::string_view bytes);

struct Pngkopf {
  std::uint32_t breite = 0;
  std::uint32_t hoehe = 0;
  std::uint8_t bittiefe = 0;
  std::uint8_t farbtyp = 0;
  bool zeilensprung = false;
};

// The chunks from the header up to IEND, each with its checksum and a name of four letters, a
// header the format allows, and the rules of the critical chunks: none the format does not
// know, one header, an empty IEND, a palette where the colour type needs one, before the image
// data, of whole colours. Fails with a German text: "Die PNG-Datei ist unvollständig." for a
// file cut short.
std::expected<Pngkopf, std::string> png_bloecke_pruefen(std::string_view bytes);

// The image data of a PNG whose chunks passed: one zlib stream with its checksum that gives
// exactly the rows the header announces, each with a filter the format knows. Inflates the
// whole stream, so the caller checks the image's size first.
std::expected<void, std::string> png_bilddaten_pruefen(std::string_view bytes, const Pngkopf& kopf);

struct Leinwand {
  std::uint32_t breite = 0;
  std::uint32_t hoehe = 0;
};

// The area a GIF's decoder paints on: its logical screen grown to hold every frame. None for
// bytes that are no GIF.
std::optional<Leinwand> gif_leinwand(std::string_view bytes);

}  // namespace kern
