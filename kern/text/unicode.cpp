#include "kern/text/unicode.hpp"

#include <bit>
#include <cstdint>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace kern {

void zeichen_anhaengen(std::string& ziel, char32_t c) {
  char puffer[4];
  std::int32_t laenge = 0;
  UBool fehler = false;
  U8_APPEND(reinterpret_cast<std::uint8_t*>(puffer), laenge, 4, static_cast<UChar32>(c), fehler);
  if (!fehler) ziel.append(puffer, static_cast<std::size_t>(laenge));
}

bool ist_leerraum_icu(char32_t c) { return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_WHITE_SPACE); }

bool ist_alphabetisch_icu(char32_t c) { return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC); }

bool ist_numerisch_icu(char32_t c) {
  return u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

bool ist_grossbuchstabe(char32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z';
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_UPPERCASE);
}

bool ist_gueltiges_utf8(std::string_view text) {
  // Whole part files pass through here at every load, so runs of ASCII are skipped sixteen
  // (or eight) bytes at a time; other sequences go through the decoder.
  const auto* b = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
#ifdef __SSE2__
    if (n - i >= 16) {
      const int hoch = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i)));
      if (hoch == 0) {
        i += 16;
        continue;
      }
      i += static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(hoch)));
    }
#else
    if (n - i >= 8) {
      std::uint64_t acht;
      std::memcpy(&acht, b + i, 8);
      const std::uint64_t hoch = acht & 0x8080808080808080ull;
      if (hoch == 0) {
        i += 8;
        continue;
      }
      if constexpr (std::endian::native == std::endian::little) i += static_cast<std::size_t>(std::countr_zero(hoch)) / 8;
    }
#endif
    if (b[i] < 0x80) {
      ++i;
      continue;
    }
    const Zeichen z = zeichen_lesen(text, i);
    if (utf8::ungueltig(z)) return false;
    i += z.laenge;
  }
  return true;
}

std::string utf8_bereinigen(std::string_view text) {
  std::string aus;
  aus.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    Zeichen z = zeichen_lesen(text, i);
    if (utf8::ungueltig(z)) zeichen_anhaengen(aus, utf8::ERSATZ);
    else aus.append(text.substr(i, z.laenge));
    i += z.laenge;
  }
  return aus;
}

std::size_t zeichen_zaehlen(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); ++n) i += zeichen_lesen(text, i).laenge;
  return n;
}

namespace {
std::string nach_utf8(const icu::UnicodeString& s) {
  std::string ziel;
  s.toUTF8String(ziel);
  return ziel;
}
icu::UnicodeString von_utf8(std::string_view text) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}
}  // namespace

std::string klein(std::string_view text) {
  // Only U+0130 has a lower-case mapping of more than one character, and only the capital
  // sigma depends on its neighbours; for every other character the simple mapping is the full
  // one, so ICU's full mapping of the whole text is needed only for those two (and for
  // invalid bytes, which ICU replaces).
  std::string ziel;
  ziel.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      std::size_t ende = i + 1;
      while (ende < text.size() && static_cast<unsigned char>(text[ende]) < 0x80) ++ende;
      const std::size_t von = ziel.size();
      ziel.append(text.substr(i, ende - i));
      for (std::size_t k = von; k < ziel.size(); ++k)
        if (ziel[k] >= 'A' && ziel[k] <= 'Z') ziel[k] = static_cast<char>(ziel[k] + ('a' - 'A'));
      i = ende;
      continue;
    }
    const Zeichen z = zeichen_lesen(text, i);
    if (z.wert == 0x130 || z.wert == 0x3A3 || utf8::ungueltig(z)) return klein_voll(text);
    zeichen_anhaengen(ziel, static_cast<char32_t>(u_tolower(static_cast<UChar32>(z.wert))));
    i += z.laenge;
  }
  return ziel;
}

std::string klein_voll(std::string_view text) {
  auto s = von_utf8(text);
  s.toLower(icu::Locale::getRoot());
  return nach_utf8(s);
}

std::string gross(std::string_view text) {
  auto s = von_utf8(text);
  s.toUpper(icu::Locale::getRoot());
  return nach_utf8(s);
}

std::string_view links_trimmen(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    Zeichen z = zeichen_lesen(text, i);
    if (!ist_leerraum(z.wert)) break;
    i += z.laenge;
  }
  return text.substr(i);
}

std::string_view rechts_trimmen(std::string_view text) {
  // Walking backward finds the same end as walking forward: the lead byte of a white-space
  // character is never taken into a character before it.
  std::size_t ende = text.size();
  while (ende > 0) {
    Zeichen z = zeichen_davor(text, ende);
    if (!ist_leerraum(z.wert)) break;
    ende -= z.laenge;
  }
  return text.substr(0, ende);
}

std::string_view trimmen(std::string_view text) { return rechts_trimmen(links_trimmen(text)); }

namespace {

#ifdef __SSE2__
// The blank bytes of sixteen as a bit mask; right for the ASCII ones, the others are masked off.
unsigned ascii_leerraum(__m128i block) {
  const __m128i leer = _mm_cmpeq_epi8(block, _mm_set1_epi8(' '));
  const __m128i ab_tab = _mm_sub_epi8(block, _mm_set1_epi8(0x09));
  const __m128i steuer = _mm_and_si128(_mm_cmpgt_epi8(ab_tab, _mm_set1_epi8(-1)), _mm_cmplt_epi8(ab_tab, _mm_set1_epi8(5)));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(leer, steuer)));
}
#endif

}  // namespace

std::size_t woerter_zaehlen(std::string_view text) {
  // Every version of a chapter is counted when the timeline opens, so runs of ASCII are taken
  // sixteen bytes at a time: a word starts at each non-blank byte behind a blank one. Other
  // characters go through the decoder and White_Space, exactly as woerter_durchlaufen reads them.
  const auto* b = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t woerter = 0, i = 0;
  bool im_wort = false;
  while (i < n) {
#ifdef __SSE2__
    if (n - i >= 16) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
      const unsigned hoch = static_cast<unsigned>(_mm_movemask_epi8(block));
      const unsigned ascii = hoch == 0 ? 16 : static_cast<unsigned>(std::countr_zero(hoch));
      if (ascii > 0) {
        const unsigned maske = (1u << ascii) - 1;
        const unsigned wort = ~ascii_leerraum(block) & maske;
        const unsigned davor_wort = (wort << 1) | (im_wort ? 1u : 0u);
        woerter += static_cast<std::size_t>(std::popcount(wort & ~davor_wort));
        im_wort = (wort >> (ascii - 1)) & 1u;
        i += ascii;
        continue;
      }
    }
#endif
    const Zeichen z = zeichen_lesen(text, i);
    const bool leer = ist_leerraum(z.wert);
    if (!leer && !im_wort) ++woerter;
    im_wort = !leer;
    i += z.laenge;
  }
  return woerter;
}

}  // namespace kern
