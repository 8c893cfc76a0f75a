/*
 * Searches books for a pattern and replaces matches, in one loaded book or across several volumes.
 * A search text is built once into a Suchmuster, which then runs over chapter after chapter; for a
 * search, each Fund becomes a Treffer with previews, byte offsets and the text found.
 * kapitel_ersetzen later applies such a Treffer after checking that the chapter still holds that
 * text there, while band_ersetzen searches afresh. These two change only the book in memory;
 * alle_baende_ersetzen also loads and saves. Errors travel back as strings.
 */
#include "kern/suche/suche.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "kern/speicher/laden.hpp"
#include "kern/speicher/sichern.hpp"
#include "kern/text/unicode.hpp"
#include "kern/text/zeilen.hpp"

namespace kern::suche {

namespace {

// Counts characters rather than bytes, so the cut never falls inside a multi-byte character.
std::string vorschau(std::string_view zeile) {
  zeile = trimmen(zeile);
  std::size_t ende = 0;
  for (std::size_t n = 0; ende < zeile.size() && n < vorschau_zeichen; ++n) ende += zeichen_lesen(zeile, ende).laenge;
  return std::string(zeile.substr(0, ende));
}

// Counts a chapter's lines up to each match as its matches come, left to right, so that a pass
// over a chapter reads its text once however many matches it holds.
class Zeilenzaehler {
 public:
  explicit Zeilenzaehler(std::string_view text) : text_(text) {}
  // Positions must not decrease between calls, or the unsigned difference wraps. Only the stretch
  // since the last call is read: in "a\nb\nc", position 2 gives 1 and position 4 then gives 2.
  std::size_t zeile_bei(std::size_t pos) {
    zeile_ += zeilenumbrueche(text_.substr(gezaehlt_, pos - gezaehlt_));
    gezaehlt_ = pos;
    return zeile_;
  }

 private:
  std::string_view text_;
  std::size_t gezaehlt_ = 0;
  std::size_t zeile_ = 0;
};

Treffer treffer_bilden(const Kapitel& kapitel, const Fund& fund, std::size_t zeile_nr) {
  const std::string_view text = kapitel.text;
  // Starts one byte before the match, so that a match beginning on a line break belongs to the
  // line this break ends. In "ab\ncd" a match at 3 finds the break at 2, giving line start 3 and
  // column 0.
  const std::size_t vorher = text.rfind('\n', fund.start == 0 ? 0 : fund.start - 1);
  // A match at 0 is settled separately, because the break found there could be the match itself.
  const std::size_t anfang = fund.start == 0 || vorher == std::string_view::npos ? 0 : vorher + 1;
  const std::size_t ende = std::min(text.find('\n', fund.start), text.size());
  const std::string_view zeile = text.substr(anfang, ende - anfang);
  const std::size_t spalte = fund.start - anfang;
  std::string nachher(zeile);
  // A match may run past the end of its line; only the part within it is replaced in the preview.
  // With the line "abc", column 1 and length 5, that is min(6, 3) - 1 = 2 bytes.
  nachher.replace(spalte, std::min(spalte + fund.laenge, zeile.size()) - spalte, fund.ersatz);
  return Treffer{.kapitel_id = kapitel.id,
                 .kapitel_titel = kapitel.titel,
                 .datei = kapitel.datei,
                 .zeile_vorher = vorschau(zeile),
                 .zeile_nachher = vorschau(nachher),
                 .ersatz = fund.ersatz,
                 .gefunden = std::string(text.substr(fund.start, fund.laenge)),
                 .start = fund.start,
                 .laenge = fund.laenge,
                 .zeile = zeile_nr,
                 .spalte = spalte};
}

bool gewaehlt(const Kapitel& kapitel, std::optional<std::string_view> kapitel_id) {
  return !kapitel_id || kapitel.id == *kapitel_id;
}

// UTF-8 continuation bytes have the form 10xxxxxx; a position on one lies inside a character. pos
// must not exceed the text's size.
bool auf_zeichengrenze(std::string_view text, std::size_t pos) {
  return pos == text.size() || (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80;
}

// The matches must be in ascending order and must not overlap, otherwise fund.start - pos wraps.
// Building a new string keeps the offsets valid, since they refer to the old text.
std::string ersetzt(const std::string& text, const std::vector<Fund>& funde) {
  std::string neu;
  neu.reserve(text.size());
  std::size_t pos = 0;
  for (const Fund& fund : funde) {
    neu.append(text, pos, fund.start - pos);
    neu.append(fund.ersatz);
    pos = fund.start + fund.laenge;
  }
  neu.append(text, pos);
  return neu;
}

// Points into the book, so no part or chapter may be added or removed between collecting and
// replacing; changing a chapter's text moves neither.
struct Aenderung {
  const Teil* teil;
  Kapitel* kapitel;
  std::vector<Fund> funde;
};

// Every chapter's matches are found before the first one changes, so that a search that stops
// leaves the book as it was.
std::expected<Ersetzung, std::string> ersetzen_mit(Buch& buch, const Suchmuster& muster, std::string_view ersatz,
                                                   std::optional<std::string_view> kapitel_id) {
  const Suchfrist frist;
  std::vector<Aenderung> aenderungen;
  for (Teil& teil : buch.teile)
    for (Kapitel& kapitel : teil.kapitel) {
      if (!gewaehlt(kapitel, kapitel_id)) continue;
      auto funde = muster.funde(kapitel.text, ersatz, frist);
      if (!funde) return std::unexpected(funde.error());
      if (!funde->empty()) aenderungen.push_back({&teil, &kapitel, std::move(*funde)});
    }
  Ersetzung ergebnis;
  for (const Aenderung& a : aenderungen) {
    a.kapitel->text = ersetzt(a.kapitel->text, a.funde);
    ergebnis.geaenderte_kapitel.push_back(a.kapitel->id);
    if (std::ranges::find(ergebnis.geaenderte_teile, a.teil->id) == ergebnis.geaenderte_teile.end())
      ergebnis.geaenderte_teile.push_back(a.teil->id);
    ergebnis.anzahl += a.funde.size();
  }
  return ergebnis;
}

}  // namespace

// Appends to treffer, and the limit counts what the list held before. On an error the matches
// added so far stay in it.
std::expected<void, std::string> text_durchsuchen(const std::vector<Teil>& teile, const Suchmuster& muster,
                                                  std::string_view ersatz, std::optional<std::string_view> kapitel_id,
                                                  std::vector<Treffer>& treffer) {
  // The loop tests the limit only after adding, so a list already full must be turned away here.
  if (treffer.size() >= treffer_hoechstens) return {};
  const Suchfrist frist;
  for (const Teil& teil : teile)
    for (const Kapitel& kapitel : teil.kapitel) {
      if (!gewaehlt(kapitel, kapitel_id)) continue;
      auto funde = muster.funde(kapitel.text, ersatz, frist);
      if (!funde) return std::unexpected(funde.error());
      // A fresh counter per chapter, since offsets start again at 0.
      Zeilenzaehler zeilen(kapitel.text);
      for (const Fund& fund : *funde) {
        treffer.push_back(treffer_bilden(kapitel, fund, zeilen.zeile_bei(fund.start)));
        if (treffer.size() >= treffer_hoechstens) return {};
      }
    }
  return {};
}

std::expected<std::vector<Treffer>, std::string> band_durchsuchen(const Buch& buch, std::string_view text,
                                                                 std::string_view ersatz, const Suchoptionen& optionen,
                                                                 std::optional<std::string_view> kapitel_id) {
  if (text.empty()) return std::vector<Treffer>{};
  auto muster = suchmuster_bauen(text, optionen);
  if (!muster) return std::unexpected(muster.error());
  std::vector<Treffer> treffer;
  if (auto gesucht = text_durchsuchen(buch.teile, *muster, ersatz, kapitel_id, treffer); !gesucht)
    return std::unexpected(gesucht.error());
  return treffer;
}

std::optional<std::string> kapitel_ersetzen(Buch& buch, const Treffer& treffer) {
  for (Teil& teil : buch.teile)
    for (Kapitel& kapitel : teil.kapitel) {
      if (kapitel.id != treffer.kapitel_id) continue;
      const std::size_t ende = treffer.start + treffer.laenge;
      // A sum that wraps round shows as an end below the start. The range test has to come before
      // the boundary tests, which index into the text; the last comparison rejects a Treffer whose
      // text has moved or changed since the search.
      if (ende < treffer.start || ende > kapitel.text.size() || !auf_zeichengrenze(kapitel.text, treffer.start) ||
          !auf_zeichengrenze(kapitel.text, ende) ||
          std::string_view(kapitel.text).substr(treffer.start, treffer.laenge) != treffer.gefunden)
        return std::nullopt;
      // Offsets behind this place shift when the lengths differ: after "alt" becomes "neuer", a
      // later Treffer of this chapter is off by 2.
      kapitel.text.replace(treffer.start, treffer.laenge, treffer.ersatz);
      return teil.id;
    }
  return std::nullopt;
}

std::expected<Ersetzung, std::string> band_ersetzen(Buch& buch, std::string_view text, std::string_view ersatz,
                                                   const Suchoptionen& optionen,
                                                   std::optional<std::string_view> kapitel_id) {
  if (text.empty()) return Ersetzung{};
  auto muster = suchmuster_bauen(text, optionen);
  if (!muster) return std::unexpected(muster.error());
  return ersetzen_mit(buch, *muster, ersatz, kapitel_id);
}

// All or nothing: one volume that fails to load discards those loaded before it.
std::expected<std::vector<GeladenerBand>, std::string> baende_laden(const std::vector<Band>& baende) {
  std::vector<GeladenerBand> geladen;
  geladen.reserve(baende.size());
  for (const Band& band : baende) {
    auto buch = buch_laden(band.ordner);
    if (!buch) return std::unexpected(fmt::format("{}: {}", band.ordner.string(), buch.error()));
    geladen.push_back(GeladenerBand{band, std::move(*buch)});
  }
  return geladen;
}

std::expected<std::vector<BandTreffer>, std::string> alle_baende_durchsuchen(const std::vector<GeladenerBand>& baende,
                                                                            std::string_view text,
                                                                            std::string_view ersatz,
                                                                            const Suchoptionen& optionen) {
  if (text.empty()) return std::vector<BandTreffer>{};
  auto muster = suchmuster_bauen(text, optionen);
  if (!muster) return std::unexpected(muster.error());
  std::vector<BandTreffer> alle;
  for (const GeladenerBand& geladen : baende) {
    // A new list for each volume, so treffer_hoechstens applies per volume and not to the whole
    // result.
    std::vector<Treffer> treffer;
    if (auto gesucht = text_durchsuchen(geladen.buch.teile, *muster, ersatz, std::nullopt, treffer); !gesucht)
      return std::unexpected(fmt::format("{}: {}", geladen.band.name, gesucht.error()));
    for (Treffer& t : treffer) alle.push_back(BandTreffer{geladen.band.name, geladen.band.ordner, std::move(t)});
  }
  return alle;
}

std::expected<std::vector<BandTreffer>, std::string> alle_baende_durchsuchen(const std::vector<Band>& baende,
                                                                            std::string_view text,
                                                                            std::string_view ersatz,
                                                                            const Suchoptionen& optionen) {
  // Asked before loading, so an empty search text loads no volume.
  if (text.empty()) return std::vector<BandTreffer>{};
  auto geladen = baende_laden(baende);
  if (!geladen) return std::unexpected(geladen.error());
  return alle_baende_durchsuchen(*geladen, text, ersatz, optionen);
}

// Each volume is loaded, changed and saved before the next one, so an error leaves earlier volumes
// already written. The result pairs the number of replacements with the number of entries
// teile_sichern returned.
std::expected<std::pair<std::size_t, std::size_t>, std::string> alle_baende_ersetzen(const std::vector<Band>& baende,
                                                                                    std::string_view text,
                                                                                    std::string_view ersatz,
                                                                                    const Suchoptionen& optionen) {
  auto muster = suchmuster_bauen(text, optionen);
  if (!muster) return std::unexpected(muster.error());
  std::size_t ersetzt = 0, geschrieben = 0;
  for (const Band& band : baende) {
    auto buch = buch_laden(band.ordner);
    if (!buch) return std::unexpected(fmt::format("{}: {}", band.name, buch.error()));
    const auto ergebnis = ersetzen_mit(*buch, *muster, ersatz, std::nullopt);
    if (!ergebnis) return std::unexpected(fmt::format("{}: {}", band.name, ergebnis.error()));
    // A volume without matches is not saved.
    if (ergebnis->anzahl == 0) continue;
    auto gesichert = teile_sichern(*buch, ergebnis->geaenderte_teile);
    if (!gesichert) return std::unexpected(fmt::format("{}: {}", band.name, gesichert.error()));
    ersetzt += ergebnis->anzahl;
    geschrieben += gesichert->size();
  }
  return std::pair{ersetzt, geschrieben};
}

}  // namespace kern::suche
