#include "kern/markdown/code.hpp"

#include "kern/text/unicode.hpp"

namespace kern {

std::optional<Codezaun> codezaun_erkennen(std::string_view zeile) {
  std::size_t i = 0;
  while (i < zeile.size() && zeile[i] == ' ') ++i;
  if (i > 3 || i == zeile.size()) return std::nullopt;
  const char zeichen = zeile[i];
  if (zeichen != '`' && zeichen != '~') return std::nullopt;
  std::size_t ende = i;
  while (ende < zeile.size() && zeile[ende] == zeichen) ++ende;
  if (ende - i < 3) return std::nullopt;
  return Codezaun{zeichen, ende - i, zeile.substr(ende)};
}

namespace {

struct OffenerZaun {
  char zeichen;
  std::size_t laenge;
};

bool schliesst(const Codezaun& zaun, const OffenerZaun& offen) {
  return zaun.zeichen == offen.zeichen && zaun.laenge >= offen.laenge && trimmen(zaun.rest).empty();
}

// Splits at "\n"; the "\n" belongs to no line, a "\r" before it (or at the very end) is dropped.
template <typename F>
void zeilen_durchlaufen(std::string_view text, F&& f) {
  std::size_t anfang = 0;
  while (anfang < text.size()) {
    std::size_t ende = text.find('\n', anfang);
    const bool letzte = ende == std::string_view::npos;
    if (letzte) ende = text.size();
    std::string_view zeile = text.substr(anfang, ende - anfang);
    if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
    f(zeile, anfang);
    if (letzte) break;
    anfang = ende + 1;
  }
}

}  // namespace

std::vector<Textzeile> zeilen_codestatus(std::string_view text) {
  std::vector<Textzeile> zeilen;
  zeilen.reserve(text.size() / 32 + 1);
  std::optional<OffenerZaun> offen;
  zeilen_durchlaufen(text, [&](std::string_view zeile, std::size_t position) {
    const auto zaun = codezaun_erkennen(zeile);
    bool im_code = offen.has_value();
    if (zaun && !offen) {
      const bool info_mit_backtick = zaun->zeichen == '`' && zaun->rest.find('`') != std::string_view::npos;
      if (!info_mit_backtick) {
        offen = OffenerZaun{zaun->zeichen, zaun->laenge};
        im_code = true;
      }
    } else if (zaun && schliesst(*zaun, *offen)) {
      offen.reset();
    }
    zeilen.push_back(Textzeile{zeile, position, im_code});
  });
  return zeilen;
}

namespace {

std::string sprache_aus_info(std::string_view info) {
  std::size_t i = 0;
  while (i < info.size()) {
    const Zeichen z = zeichen_lesen(info, i);
    if (ist_leerraum(z.wert) || z.wert == ',' || z.wert == '{') break;
    i += z.laenge;
  }
  std::string_view wort = info.substr(0, i);
  while (!wort.empty() && wort.front() == '.') wort.remove_prefix(1);
  while (!wort.empty() && wort.back() == '.') wort.remove_suffix(1);
  return std::string(wort);
}

}  // namespace

std::vector<Zaunblock> codebloecke(std::string_view text) {
  std::vector<Zaunblock> bloecke;
  std::optional<Zaunblock> block;
  OffenerZaun offen{};
  std::size_t index = 0;
  for (const Textzeile& zeile : zeilen_codestatus(text)) {
    const auto zaun = codezaun_erkennen(zeile.text);
    if (!block) {
      if (zaun && zeile.im_code) {
        const std::string_view info = trimmen(zaun->rest);
        block = Zaunblock{sprache_aus_info(info), std::string(info), {}, index};
        offen = OffenerZaun{zaun->zeichen, zaun->laenge};
      }
    } else if (zaun && schliesst(*zaun, offen)) {
      bloecke.push_back(std::move(*block));
      block.reset();
    } else {
      block->code.append(zeile.text);
      block->code.push_back('\n');
    }
    ++index;
  }
  return bloecke;
}

}  // namespace kern
