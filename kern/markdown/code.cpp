/*
 * Finds fenced code by reading a text line by line. codezaun_erkennen judges a single line by
 * itself, and Zaunstand adds the memory of which fence is open; the functions over whole texts
 * feed it their lines in order, since skipping one could leave the state wrong for all that
 * follow.
 */
#include "kern/markdown/code.hpp"

#include <algorithm>

#include "kern/text/unicode.hpp"

namespace kern {

std::optional<Codezaun> codezaun_erkennen(std::string_view zeile) {
  std::size_t i = 0;
  while (i < zeile.size() && zeile[i] == ' ') ++i;
  // Four blanks are too many for a fence, and a blank line has no character to look at.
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

// A run of four closes a fence of three but not the reverse, and "```rust" closes nothing because
// of its info text.
bool schliesst(const Codezaun& zaun, const OffenerZaun& offen) {
  return zaun.zeichen == offen.zeichen && zaun.laenge >= offen.laenge && trimmen(zaun.rest).empty();
}

// Most lines are prose: only a line whose first non-blank is a backtick or a tilde can be a fence.
bool kann_zaun_sein(std::string_view zeile) {
  const std::size_t i = zeile.find_first_not_of(' ');
  return i != std::string_view::npos && i <= 3 && (zeile[i] == '`' || zeile[i] == '~');
}

}  // namespace

bool Zaunstand::im_code(std::string_view zeile) {
  // Kept from before the line is read, as a closing line still counts as code although it clears
  // the state.
  const bool offen = zeichen_ != 0;
  if (!kann_zaun_sein(zeile)) return offen;
  const auto zaun = codezaun_erkennen(zeile);
  if (!zaun) return offen;
  if (!offen) {
    // A line such as "```a```" is inline code, so it leaves the state untouched.
    if (zaun->zeichen == '`' && zaun->rest.find('`') != std::string_view::npos) return false;
    zeichen_ = zaun->zeichen;
    laenge_ = zaun->laenge;
    return true;
  }
  // Only the character is cleared; laenge_ means nothing while it is 0.
  if (schliesst(*zaun, OffenerZaun{zeichen_, laenge_})) zeichen_ = 0;
  return true;
}

std::optional<std::string> Zaunstand::schliessender_zaun() const {
  if (zeichen_ == 0) return std::nullopt;
  return std::string(laenge_, zeichen_);
}

std::optional<std::size_t> codespanne_ende(std::string_view text, std::size_t stelle) {
  // In "`a`" the span from 0 ends at 3; a doubled backtick or one at the end opens none.
  if (stelle + 1 >= text.size() || text[stelle + 1] == '`') return std::nullopt;
  const std::size_t zu = text.find('`', stelle + 1);
  if (zu == std::string_view::npos) return std::nullopt;
  return zu + 1;
}

std::vector<Textzeile> zeilen_codestatus(std::string_view text) {
  std::vector<Textzeile> zeilen;
  // A guess of 32 bytes a line; it only saves reallocations.
  zeilen.reserve(text.size() / 32 + 1);
  zeilen_mit_codestatus(text, [&](const Textzeile& zeile) { zeilen.push_back(zeile); });
  return zeilen;
}

namespace {

std::string sprache_aus_info(std::string_view info) {
  std::size_t i = 0;
  while (i < info.size()) {
    const Zeichen z = zeichen_lesen(info, i);
    // "rust,ignore" gives "rust", and an info text starting with '{' gives an empty language.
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
      // im_code is needed as well, because codezaun_erkennen also accepts backtick lines that
      // Zaunstand refuses as openers.
      if (zaun && zeile.im_code) {
        const std::string_view info = trimmen(zaun->rest);
        block = Zaunblock{sprache_aus_info(info), std::string(info), {}, index};
        offen = OffenerZaun{zaun->zeichen, zaun->laenge};
      }
    } else if (zaun && schliesst(*zaun, offen)) {
      bloecke.push_back(std::move(*block));
      // Moving from the optional leaves it engaged, so it must be reset or the next line would
      // join the finished block.
      block.reset();
    } else {
      block->code.append(zeile.text);
      block->code.push_back('\n');
    }
    ++index;
  }
  return bloecke;
}

std::optional<std::string> schliessender_codezaun(std::string_view text) {
  Zaunstand stand;
  for (std::size_t anfang = 0; anfang < text.size();) {
    // npos is larger than any size, so a last line without "\n" ends at the end of the text.
    const std::size_t ende = std::min(text.find('\n', anfang), text.size());
    std::string_view zeile = text.substr(anfang, ende - anfang);
    if (zeile.ends_with('\r')) zeile.remove_suffix(1);
    stand.im_code(zeile);
    anfang = ende + 1;
  }
  return stand.schliessender_zaun();
}

std::optional<std::size_t> offener_codezaun(std::string_view text) {
  Zaunstand stand;
  std::optional<std::size_t> anfang;
  std::size_t zeile = 0;
  zeilen_mit_codestatus(text, [&](const Textzeile& z) {
    // A second state beside the one inside zeilen_mit_codestatus: im_code is true for closing
    // lines too and cannot show where a block starts or ends.
    const bool war_offen = stand.offen();
    stand.im_code(z.text);
    if (!war_offen && stand.offen()) anfang = zeile;
    if (!stand.offen()) anfang.reset();
    ++zeile;
  });
  return anfang;
}

}  // namespace kern
