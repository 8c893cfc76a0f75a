/*
 * Resolves the stored path of a cover image, reads its bytes or the size in its header, and works
 * out per portal which cover sizes are needed and how well an image fills them. The size list and
 * the verdicts take their millimetres from the same helper, so both rest on one geometry. Each
 * portal yields two entries, print before e-book, in the order the portals come in. No state is
 * kept between calls.
 */
#include "kern/cover/bild.hpp"

#include <cmath>
#include <fmt/format.h>

#include "kern/cover/vips_bild.hpp"
#include "kern/io/datei.hpp"
#include "kern/text/dezimal.hpp"
#include "kern/text/unicode.hpp"

namespace kern {

namespace fs = std::filesystem;

namespace {

// A POSIX path library takes "D:/alt/cover.jpg" for a relative path, so the drive form is told by
// its colon.
bool ist_laufwerkspfad(std::string_view pfad) { return pfad.size() >= 2 && pfad[1] == ':'; }

// The first of the file name in the volume folder, its .zandorel and its bilder folder.
std::optional<std::string> im_band_suchen(const std::string& name, const fs::path& ordner) {
  for (const fs::path& kandidat : {ordner / name, ordner / ".zandorel" / name, ordner / "bilder" / name})
    if (ist_datei(kandidat)) return kandidat.string();
  return std::nullopt;
}

std::string dateiname_von(const std::string& pfad) {
  auto schnitt = pfad.rfind('/');
  return schnitt == std::string::npos ? pfad : pfad.substr(schnitt + 1);
}

std::string schraegstriche(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

// All in millimetres; the widths and the height include the bleed, the spine does not.
struct Masse {
  float ruecken, gesamt_breite, vorder_breite, hoehe;
};

// The front alone has bleed on its outer edge only. For 148 × 210 mm, 3 mm bleed and 200 pages of
// 0.06 mm: spine 12, whole width 2 · 148 + 12 + 6 = 314, front 151, height 216.
Masse masse(const Portal& p, std::uint32_t seiten) {
  const float w = p.druck_format_mm.first, h = p.druck_format_mm.second, b = p.beschnitt_mm;
  const float e = p.ruecken_mm_pro_seite * static_cast<float>(seiten);
  return {e, 2 * w + e + 2 * b, w + b, h + 2 * b};
}

std::string druck_bezeichnung(const Portal& p, bool nur_vorderseite) {
  return nur_vorderseite ? fmt::format("Vorderseite {} (Druck)", p.name) : fmt::format("Gesamtumschlag {}", p.name);
}

// The casts keep bytes from 0x80 up from being sign-extended over the other half. The caller makes
// sure that i + 1 lies inside the data.
std::uint16_t be16(const std::string& d, std::size_t i) {
  return static_cast<std::uint16_t>((static_cast<unsigned char>(d[i]) << 8) | static_cast<unsigned char>(d[i + 1]));
}

std::uint32_t be32(const std::string& d, std::size_t i) {
  return (std::uint32_t(be16(d, i)) << 16) | be16(d, i + 2);
}

// Steps from segment to segment, starting behind the two-byte start marker, until a frame header
// turns up. The bound i + 9 < n covers the furthest read, at i + 8.
std::optional<std::pair<std::uint32_t, std::uint32_t>> jpeg_groesse(const std::string& d) {
  const std::size_t n = d.size();
  std::size_t i = 2;
  while (i + 9 < n) {
    if (static_cast<unsigned char>(d[i]) != 0xFF) {
      i += 1;
      continue;
    }
    const unsigned char m = static_cast<unsigned char>(d[i + 1]);
    // A marker may be preceded by several 0xFF fill bytes; moving on by one finds the last of
    // them.
    if (m == 0xFF) {
      i += 1;
    } else if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
      // The frame header stores the height before the width. C4, C8 and CC lie in the same range
      // but open no frame, hence their exclusion above.
      return std::pair<std::uint32_t, std::uint32_t>{be16(d, i + 7), be16(d, i + 5)};
    } else {
      // A segment's length counts its own two bytes but not the marker: FF E0 00 10 moves on by 2
      // + 16 = 18.
      i += 2 + be16(d, i + 2);
    }
  }
  return std::nullopt;
}

}  // namespace

// A relative path is joined to the volume folder without a look at the disk. An absolute path
// whose file is gone, or a drive path, is searched by file name alone: "D:/alt/cover.jpg" looks
// for "cover.jpg". If that fails too, the stored text comes back unchanged, so the user's entry is
// not lost.
std::string coverbild_finden(const std::string& bild, const fs::path& band_ordner) {
  const std::string_view geschnitten = trimmen(bild);
  if (geschnitten.empty()) return {};
  const std::string pfad = schraegstriche(geschnitten);
  if (pfad.starts_with('/') && ist_datei(pfad)) return bild;
  if (!pfad.starts_with('/') && !ist_laufwerkspfad(pfad)) return (band_ordner / pfad).string();
  const std::string name = dateiname_von(pfad);
  if (name.empty()) return bild;
  return im_band_suchen(name, band_ordner).value_or(bild);
}

std::optional<std::string> coverbild_lesen(const fs::path& pfad) {
  // A cover image of more than 256 MiB is no image the typesetter could use either.
  auto bytes = datei_lesen(pfad, 256u << 20);
  if (!bytes || !bild_oeffnen(*bytes)) return std::nullopt;
  return std::move(*bytes);
}

std::optional<std::pair<std::uint32_t, std::uint32_t>> bildgroesse_lesen(const fs::path& pfad) {
  auto daten = datei_anfang_lesen(pfad, 4u << 20);
  if (!daten) return std::nullopt;
  const std::string& d = *daten;
  // Eight signature bytes and the length and type of the first chunk put the width at 16 and the
  // height at 20.
  if (d.size() >= 25 && d.starts_with("\x89PNG")) return std::pair{be32(d, 16), be32(d, 20)};
  if (d.size() >= 12 && d.starts_with("\xFF\xD8")) return jpeg_groesse(d);
  return std::nullopt;
}

std::uint32_t pixel_bei_300dpi(float mm) {
  const float px = std::round(mm / 25.4f * 300.0f);
  // Written as a negation so that NaN ends here as well as zero and negative values; converting it
  // to an integer would be undefined.
  if (!(px > 0)) return 0;
  // As a float this literal is 2^32, so whatever passes below it fits the cast.
  if (px >= 4294967295.0f) return 4294967295u;
  return static_cast<std::uint32_t>(px);
}

std::vector<Umschlagmass> umschlag_masse_text(const std::vector<Portal>& portale, std::uint32_t seiten, bool nur_vorderseite) {
  std::vector<Umschlagmass> zeilen;
  for (const Portal& p : portale) {
    const Masse m = masse(p, seiten);
    if (nur_vorderseite) {
      zeilen.push_back({druck_bezeichnung(p, true),
                        fmt::format("{} × {} mm mit Beschnitt bei 300 dpi", dezimal(m.vorder_breite, 1), dezimal(m.hoehe, 1)),
                        pixel_bei_300dpi(m.vorder_breite), pixel_bei_300dpi(m.hoehe)});
    } else {
      zeilen.push_back({druck_bezeichnung(p, false),
                        fmt::format("{} × {} mm (Rückseite, Rücken {} mm, Vorderseite, Beschnitt) bei 300 dpi",
                                    dezimal(m.gesamt_breite, 1), dezimal(m.hoehe, 1), dezimal(m.ruecken, 1)),
                        pixel_bei_300dpi(m.gesamt_breite), pixel_bei_300dpi(m.hoehe)});
    }
    // The e-book cover depends neither on the page count nor on the front-only choice, so this row
    // is the same in both modes.
    const auto [eb, eh] = p.cover_ebook_px;
    const float verhaeltnis = static_cast<float>(eh) / static_cast<float>(eb);
    zeilen.push_back({fmt::format("E-Book-Cover {}", p.name),
                      fmt::format("{} × {} px, Seitenverhältnis {}:1 (Höhe:Breite)", eb, eh, dezimal(verhaeltnis, 2)), eb, eh});
  }
  return zeilen;
}

std::vector<Aufloesungsurteil> aufloesung_urteil(std::uint32_t breite, std::uint32_t hoehe, const std::vector<Portal>& portale,
                                                 std::uint32_t seiten, bool nur_vorderseite) {
  const float B = static_cast<float>(breite), T = static_cast<float>(hoehe);
  std::vector<Aufloesungsurteil> zeilen;
  for (const Portal& p : portale) {
    const Masse m = masse(p, seiten);
    // The weaker axis decides, as the image has to fill both: 1800 × 2500 px on 151 × 216 mm give
    // 303 and 294 dpi, so 294 counts.
    const float laenge = nur_vorderseite ? m.vorder_breite : m.gesamt_breite;
    // fmin and fmax pass over a value that is no number, as the verdicts ask.
    const float dpi = std::fmin(B / (laenge / 25.4f), T / (m.hoehe / 25.4f));
    Aufloesungsurteil druck{druck_bezeichnung(p, nur_vorderseite), {}, Aufloesungsstufe::ZuKlein};
    std::string urteil;
    // Whole pixels can fall just short of 300: 151 mm round to 1783 px, which is 299.9 dpi, and
    // still pass here.
    if (dpi >= 299.0f) {
      druck.bewertung = Aufloesungsstufe::Ausreichend;
      urteil = "ausreichend";
    } else if (dpi >= 200.0f) {
      druck.bewertung = Aufloesungsstufe::Hochskaliert;
      urteil = "wird etwas hochskaliert, der Druck kann weicher wirken";
    } else {
      urteil = "zu klein, das Bild würde sichtbar unscharf";
    }
    druck.angabe = fmt::format("{} dpi effektiv – {}", dezimal(dpi, 0), urteil);
    zeilen.push_back(std::move(druck));

    // On a whole cover only the front's share of the image is left for the e-book: 151 of 314 mm
    // make 3709 px into about 1784.
    const float sichtbar = nur_vorderseite ? B : m.vorder_breite * B / m.gesamt_breite;
    const float faktor = std::fmax(static_cast<float>(p.cover_ebook_px.first) / sichtbar,
                                           static_cast<float>(p.cover_ebook_px.second) / T);
    Aufloesungsurteil ebook{fmt::format("E-Book-Cover {}", p.name), {}, Aufloesungsstufe::ZuKlein};
    if (faktor <= 1.0f) {
      ebook.bewertung = Aufloesungsstufe::Ausreichend;
      ebook.angabe = "ausreichend";
    } else if (faktor <= 1.5f) {
      ebook.bewertung = Aufloesungsstufe::Hochskaliert;
      ebook.angabe = fmt::format("wird {}-fach vergrößert", dezimal(faktor, 1));
    } else {
      ebook.angabe = fmt::format("müsste {}-fach vergrößert werden, zu unscharf", dezimal(faktor, 1));
    }
    zeilen.push_back(std::move(ebook));
  }
  return zeilen;
}

}  // namespace kern
