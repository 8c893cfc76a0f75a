/*
 * Checks the structure of a PNG and measures the canvas of a GIF from the raw bytes, without
 * building an image. A PNG passes through two stages: the first splits it into chunks, tests them
 * and returns the header, the second takes that header, inflates the image data through a fixed
 * buffer and counts the rows. The chunk walk skips the signature without comparing it, which is
 * left to ist_png. Chunks are views into the caller's bytes and copy nothing. The first fault
 * found ends the check and comes back as German text.
 */
#include "kern/cover/bildpruefung.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include <fmt/format.h>
#include <zlib.h>

namespace kern {

namespace {

constexpr std::string_view png_signatur = "\x89PNG\r\n\x1a\n";
constexpr std::string_view beschaedigt = "Die PNG-Datei ist beschädigt: ";

// Going through unsigned char keeps 0xFF at 255 where plain char is signed; the readers below
// build on this and leave the bounds to their callers.
std::uint32_t byte(std::string_view b, std::size_t pos) { return static_cast<unsigned char>(b[pos]); }

std::uint32_t gross_endian(std::string_view b, std::size_t pos) {
  return byte(b, pos) << 24 | byte(b, pos + 1) << 16 | byte(b, pos + 2) << 8 | byte(b, pos + 3);
}

std::uint32_t klein_endian16(std::string_view b, std::size_t pos) { return byte(b, pos) | byte(b, pos + 1) << 8; }

std::unexpected<std::string> kaputt(std::string_view grund) {
  return std::unexpected(fmt::format("{}{}", beschaedigt, grund));
}

// Both views point into the file, with daten directly behind typ; the checksum test relies on that
// adjacency.
struct Block {
  std::string_view typ;
  std::string_view daten;
};

// Every chunk up to IEND; none when the file ends before it.
std::optional<std::vector<Block>> bloecke(std::string_view b) {
  constexpr std::size_t rahmen = 12;  // length, type and checksum around a chunk's data
  std::vector<Block> liste;
  for (std::size_t pos = png_signatur.size(); pos + rahmen <= b.size();) {
    const std::size_t laenge = gross_endian(b, pos);
    // The length comes from the file, so it is compared with what is left instead of being added
    // to pos; the loop condition keeps the subtraction from wrapping. A 13-byte header at 8 leads
    // to the next chunk at 8 + 12 + 13 = 33.
    if (laenge > b.size() - pos - rahmen) return std::nullopt;
    liste.push_back({b.substr(pos + 4, 4), b.substr(pos + 8, laenge)});
    if (liste.back().typ == "IEND") return liste;
    pos += rahmen + laenge;
  }
  return std::nullopt;
}

// The checksum covers type and data but not the length, and is stored right behind the data. The
// block must be a view into b, since its place is found by pointer difference: a header chunk with
// its type at 12 has its sum at 12 + 4 + 13 = 29.
bool pruefsumme_stimmt(std::string_view b, const Block& block) {
  const auto* anfang = reinterpret_cast<const Bytef*>(block.typ.data());
  const uLong summe = crc32(0, anfang, static_cast<uInt>(4 + block.daten.size()));
  return summe == gross_endian(b, static_cast<std::size_t>(block.typ.data() - b.data()) + 4 + block.daten.size());
}

// Samples per pixel, and at the same time the test of whether colour type and depth may go
// together. Type 3 has one, the palette index.
std::optional<unsigned> kanaele(std::uint8_t farbtyp, std::uint8_t tiefe) {
  auto erlaubt = [tiefe](std::initializer_list<int> tiefen) {
    return std::ranges::find(tiefen, tiefe) != tiefen.end();
  };
  switch (farbtyp) {
    case 0: return erlaubt({1, 2, 4, 8, 16}) ? std::optional(1u) : std::nullopt;
    case 2: return erlaubt({8, 16}) ? std::optional(3u) : std::nullopt;
    case 3: return erlaubt({1, 2, 4, 8}) ? std::optional(1u) : std::nullopt;
    case 4: return erlaubt({8, 16}) ? std::optional(2u) : std::nullopt;
    case 6: return erlaubt({8, 16}) ? std::optional(4u) : std::nullopt;
    default: return std::nullopt;
  }
}

struct Durchgang {
  std::uint64_t zeilenbytes = 0;  // without the filter byte
  std::uint64_t zeilen = 0;
};

// The rows of the image data: one pass, or the seven of the interlaced order.
std::vector<Durchgang> durchgaenge(const Pngkopf& k) {
  // Needs a header that has passed the checks, as the channel count is dereferenced untested. 64
  // bits hold the largest row, under 2^31 pixels of 64 bits.
  const std::uint64_t bits = std::uint64_t{*kanaele(k.farbtyp, k.bittiefe)} * k.bittiefe;
  // A pass takes each dx-th column from x0 on, rounded up: width 10 with x0 = 4 and dx = 8 gives
  // 1, width 4 gives 0. Row bytes round up too, so 10 pixels of 1 bit take 2.
  auto durchgang = [&](std::uint64_t x0, std::uint64_t y0, std::uint64_t dx, std::uint64_t dy) {
    const std::uint64_t breite = k.breite > x0 ? (k.breite - x0 + dx - 1) / dx : 0;
    const std::uint64_t hoehe = k.hoehe > y0 ? (k.hoehe - y0 + dy - 1) / dy : 0;
    // A pass without columns has no rows in the file either, not even filter bytes, so its height
    // is dropped.
    return breite == 0 ? Durchgang{} : Durchgang{(breite * bits + 7) / 8, hoehe};
  };
  if (!k.zeilensprung) return {durchgang(0, 0, 1, 1)};
  // The data holds the passes one after the other, so this order is part of the format.
  return {durchgang(0, 0, 8, 8), durchgang(4, 0, 8, 8), durchgang(0, 4, 4, 8), durchgang(2, 0, 4, 4),
          durchgang(0, 2, 2, 4), durchgang(1, 0, 2, 2), durchgang(0, 1, 1, 2)};
}

// Walks the inflated bytes row by row: each row starts with its filter byte.
class Zeilenleser {
 public:
  explicit Zeilenleser(std::vector<Durchgang> d) : durchgaenge_(std::move(d)) {}

  // The position survives between calls, so a row may be split anywhere between two pieces. False
  // means a filter type above 4 or bytes left over behind the last row.
  bool lesen(std::string_view stueck) {
    while (!stueck.empty()) {
      if (rest_ == 0) {
        // A loop, since several passes in a row can be empty: a 1 × 1 interlaced image has one row
        // in the first pass and none in the other six.
        while (durchgang_ < durchgaenge_.size() && zeile_ == durchgaenge_[durchgang_].zeilen) {
          ++durchgang_;
          zeile_ = 0;
        }
        if (durchgang_ == durchgaenge_.size() || byte(stueck, 0) > 4) return false;
        stueck.remove_prefix(1);
        rest_ = durchgaenge_[durchgang_].zeilenbytes;
        ++zeile_;
      }
      const std::size_t schritt = static_cast<std::size_t>(std::min<std::uint64_t>(rest_, stueck.size()));
      stueck.remove_prefix(schritt);
      rest_ -= schritt;
    }
    return true;
  }

  // A row counts from its filter byte on, so an unfinished one shows only in rest_. Later passes
  // are compared with zero because lesen moves past empty ones only when another byte arrives.
  bool fertig() const {
    if (rest_ != 0) return false;
    for (std::size_t d = durchgang_; d < durchgaenge_.size(); ++d)
      if ((d == durchgang_ ? zeile_ : 0) != durchgaenge_[d].zeilen) return false;
    return true;
  }

 private:
  std::vector<Durchgang> durchgaenge_;
  std::size_t durchgang_ = 0;
  // Rows begun in the current pass.
  std::uint64_t zeile_ = 0;
  // Bytes still to come in the current row; at zero the next byte is a filter byte.
  std::uint64_t rest_ = 0;
};

// Spelled out because isalpha follows the locale and is undefined for negative char values.
bool buchstabe(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A chunk whose name opens with a capital is critical: a reader that does not know it cannot
// read the image.
bool kritisch(std::string_view typ) { return typ[0] >= 'A' && typ[0] <= 'Z'; }

bool bekannt_kritisch(std::string_view typ) { return typ == "IHDR" || typ == "PLTE" || typ == "IDAT" || typ == "IEND"; }

std::optional<std::string> name_pruefen(std::string_view typ) {
  if (std::ranges::all_of(typ, buchstabe)) return std::nullopt;
  // Only printable ASCII is quoted, so that raw bytes from a damaged file stay out of the message.
  const bool druckbar = std::ranges::all_of(typ, [](char c) { return c > ' ' && c < 0x7f; });
  return fmt::format("Der Blockname {}ist ungültig: Ein Blockname besteht aus vier Buchstaben.",
                     druckbar ? fmt::format("„{}“ ", typ) : std::string());
}

// The palette: a colour image of type 3 needs one, a grey image has none; at most one, before
// the image data, of whole colours (three bytes each), no more than 256 and, for type 3, no
// more than its bit depth can number.
std::optional<std::string> palette_pruefen(const std::vector<Block>& liste, const Pngkopf& k) {
  const Block* palette = nullptr;
  bool bilddaten = false;
  for (const Block& block : liste) {
    bilddaten = bilddaten || block.typ == "IDAT";
    if (block.typ != "PLTE") continue;
    // Tested before the position, so a second palette behind the image data is reported as a
    // duplicate.
    if (palette) return "Die Farbpalette steht doppelt.";
    if (bilddaten) return "Die Farbpalette steht hinter den Bilddaten.";
    palette = &block;
  }
  if (!palette) return k.farbtyp == 3 ? std::optional<std::string>("Die Farbpalette fehlt.") : std::nullopt;
  // Types 2 and 6 get past this point: a true-colour image may carry a palette though it does not
  // need one.
  if (k.farbtyp == 0 || k.farbtyp == 4) return "Ein Graustufenbild hat keine Farbpalette.";
  const std::size_t laenge = palette->daten.size();
  if (laenge == 0 || laenge % 3 != 0 || laenge > 3 * 256)
    return fmt::format("Die Farbpalette ist ungültig: {} Bytes sind nicht 1 bis 256 Farben zu je 3 Bytes.", laenge);
  // At depth 2 an index reaches 4 colours, so 12 bytes pass and 15 bytes, 5 colours, do not.
  if (k.farbtyp == 3 && laenge / 3 > (std::size_t{1} << k.bittiefe))
    return fmt::format("Die Farbpalette hat {} Farben, die Bittiefe {} fasst nur {}.", laenge / 3, k.bittiefe,
                       std::size_t{1} << k.bittiefe);
  return std::nullopt;
}

// What the format asks of the critical chunks beyond the header: none it does not know, one
// header, an empty end, a palette where one belongs.
std::optional<std::string> kritische_bloecke_pruefen(const std::vector<Block>& liste, const Pngkopf& k) {
  for (const Block& block : liste) {
    if (kritisch(block.typ) && !bekannt_kritisch(block.typ))
      return fmt::format("Der Block {} ist unbekannt, wird aber zum Lesen des Bildes gebraucht.", block.typ);
    // Compared by address, as a repeated header can have the same content as the first.
    if (block.typ == "IHDR" && &block != &liste.front()) return "Der Bildkopf steht doppelt.";
  }
  // bloecke returns a list only once it has met IEND, so the last entry exists and is that chunk.
  if (!liste.back().daten.empty()) return "Der Schlussblock IEND ist nicht leer.";
  return palette_pruefen(liste, k);
}

}  // namespace

bool ist_png(std::string_view bytes) { return bytes.starts_with(png_signatur); }

// The image library's GIF reader takes any version after "GIF" ("GIF88a" too).
bool ist_gif(std::string_view bytes) { return bytes.starts_with("GIF"); }

std::expected<Pngkopf, std::string> png_bloecke_pruefen(std::string_view b) {
  auto liste = bloecke(b);
  if (!liste) return std::unexpected("Die PNG-Datei ist unvollständig.");
  for (const Block& block : *liste) {
    // Names come first, so the messages further down quote letters only; the checksum follows
    // before any content is interpreted.
    if (auto name = name_pruefen(block.typ)) return kaputt(*name);
    if (!pruefsumme_stimmt(b, block))
      return kaputt(fmt::format("Die Prüfsumme des Blocks {} stimmt nicht.", block.typ));
  }
  const Block& kopf = liste->front();
  // The length is tested here because the reads below go up to byte 12. The list is not empty, as
  // it holds at least IEND.
  if (kopf.typ != "IHDR" || kopf.daten.size() != 13) return kaputt("Der Bildkopf fehlt.");
  Pngkopf k{gross_endian(kopf.daten, 0), gross_endian(kopf.daten, 4), static_cast<std::uint8_t>(kopf.daten[8]),
            static_cast<std::uint8_t>(kopf.daten[9]), kopf.daten[12] == 1};
  // The format limits both sides to 2^31 - 1. Bytes 10 and 11 name the compression and filter
  // methods, for which only 0 is defined; byte 12 is 0 or 1 for interlacing.
  const bool gueltig = k.breite > 0 && k.hoehe > 0 && k.breite <= 0x7FFFFFFF && k.hoehe <= 0x7FFFFFFF &&
                       kanaele(k.farbtyp, k.bittiefe) && kopf.daten[10] == 0 && kopf.daten[11] == 0 &&
                       byte(kopf.daten, 12) <= 1;
  if (!gueltig) return kaputt("Der Bildkopf ist ungültig.");
  // The image data is one run of IDAT chunks.
  auto idat = [](const Block& x) { return x.typ == "IDAT"; };
  auto erster = std::ranges::find_if(*liste, idat);
  // The first chunk after the run; an IDAT from there on means that another chunk, such as a text,
  // splits the data.
  auto danach = std::find_if_not(erster, liste->end(), idat);
  if (erster == liste->end() || std::any_of(danach, liste->end(), idat))
    return kaputt("Die Bilddaten fehlen oder sind zerteilt.");
  if (auto fehler = kritische_bloecke_pruefen(*liste, k)) return kaputt(*fehler);
  return k;
}

std::expected<void, std::string> png_bilddaten_pruefen(std::string_view b, const Pngkopf& kopf) {
  auto liste = bloecke(b);
  if (!liste) return std::unexpected("Die PNG-Datei ist unvollständig.");
  // zlib reads the allocator fields and next_in in inflateInit; zeros choose its own allocator.
  z_stream strom{};
  if (inflateInit(&strom) != Z_OK) return kaputt("Die Bilddaten lassen sich nicht entpacken.");
  Zeilenleser zeilen(durchgaenge(kopf));
  std::array<char, 1 << 16> puffer{};
  int stand = Z_OK;
  bool passt = true;
  for (const Block& block : *liste) {
    if (block.typ != "IDAT") continue;
    // zlib declares its input pointer without const but does not write through it. The stream
    // itself goes on across chunks, so only the input is replaced here.
    strom.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(block.daten.data()));
    strom.avail_in = static_cast<uInt>(block.daten.size());
    // A full output buffer can mean that more output is waiting although the input is used up,
    // hence the second condition.
    while (passt && stand == Z_OK && (strom.avail_in > 0 || strom.avail_out == 0)) {
      strom.next_out = reinterpret_cast<Bytef*>(puffer.data());
      strom.avail_out = puffer.size();
      stand = inflate(&strom, Z_NO_FLUSH);
      // This code says only that no progress was possible, as with an empty chunk; the next chunk
      // may bring more input.
      if (stand == Z_BUF_ERROR) stand = Z_OK;
      passt = zeilen.lesen(std::string_view(puffer.data(), puffer.size() - strom.avail_out));
    }
    if (stand != Z_OK || !passt) break;
  }
  // inflate returns the same error code for a wrong checksum and for broken data; only its message
  // tells them apart.
  const bool pruefsumme = strom.msg != nullptr && std::string_view(strom.msg) == "incorrect data check";
  inflateEnd(&strom);
  if (pruefsumme) return kaputt("Die Prüfsumme der Bilddaten stimmt nicht.");
  if (stand != Z_STREAM_END && stand != Z_OK) return kaputt("Die Bilddaten lassen sich nicht entpacken.");
  if (stand != Z_STREAM_END) return kaputt("Die Bilddaten enden vor dem Bild.");
  // A stream can end properly and still hold too few rows, which fertig notices, or too many,
  // which lesen notices.
  if (!passt || !zeilen.fertig()) return kaputt("Die Bilddaten passen nicht zur Bildgröße.");
  return {};
}

std::optional<Leinwand> gif_leinwand(std::string_view b) {
  constexpr std::size_t kopf = 13;  // signature, logical screen and its flags
  if (!ist_gif(b) || b.size() < kopf) return std::nullopt;
  Leinwand l{klein_endian16(b, 6), klein_endian16(b, 8)};
  // Bit 7 says that a table follows, the low three bits its size: 7 stands for 256 colours, 3 << 8
  // = 768 bytes.
  auto farbtabelle = [](std::uint32_t flags) -> std::size_t { return flags & 0x80 ? 3u << ((flags & 7) + 1) : 0; };
  // Data sub-blocks: a length byte each, up to the empty one; the end of the file when cut short.
  auto unterbloecke = [&b](std::size_t pos) {
    while (pos < b.size() && b[pos] != 0) pos += 1 + byte(b, pos);
    // Steps over the empty block. In a file cut short the result lies beyond the end, which stops
    // the outer loop.
    return pos + 1;
  };
  std::size_t pos = kopf + farbtabelle(byte(b, 10));
  while (pos < b.size()) {
    const std::uint32_t art = byte(b, pos);
    if (art == 0x21) {
      // Skips the introducer and the label; the rest of an extension is made of sub-blocks.
      pos = unterbloecke(pos + 2);
    } else if (art == 0x2C && pos + 10 <= b.size()) {
      // A frame at 10 that is 100 wide needs 110. Both parts have 16 bits, so the sum cannot
      // overflow.
      l.breite = std::max(l.breite, klein_endian16(b, pos + 1) + klein_endian16(b, pos + 5));
      l.hoehe = std::max(l.hoehe, klein_endian16(b, pos + 3) + klein_endian16(b, pos + 7));
      // Behind the 10-byte descriptor come the frame's own colour table, if any, and one byte with
      // the code size, then the pixel data.
      pos = unterbloecke(pos + 10 + farbtabelle(byte(b, pos + 9)) + 1);
    } else {
      // The trailer, an unknown byte or a frame descriptor cut short ends the walk; the size
      // gathered so far stands.
      break;
    }
  }
  return l;
}

}  // namespace kern
