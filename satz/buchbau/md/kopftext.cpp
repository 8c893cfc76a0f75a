/*
 * Takes a heading apart into number, id and title and puts it together again as the text shown.
 * zerlegen does the first half for chapters and parts alike; the public functions choose the word,
 * whether brackets may declare an id, and how the pieces are joined. An empty result of the two
 * print functions means the heading reads as written, and the caller then uses its own text, as
 * kopf_anzeigetext does. The pieces are views, so the heading text has to outlive them.
 */
#include "satz/buchbau/md/kopftext.hpp"

#include <charconv>

#include <fmt/format.h>

#include "kern/markdown/kopfkennung.hpp"
#include "kern/text/unicode.hpp"

namespace satz {

namespace {

constexpr std::string_view kapitelwort = "Kapitel";
constexpr std::string_view teilwort = "Teil";

std::string_view doppelpunkte_weg(std::string_view s) {
  s = kern::trimmen(s);
  while (s.starts_with(':')) s.remove_prefix(1);
  return kern::trimmen(s);
}

struct Nummernwort {
  std::optional<std::uint32_t> nummer;
  std::string_view rest;  // after the number and its colon
};

// "Kapitel", "Kapitel 7" and "Kapitel 7: Rest"; "Kapitel 7a" and "Kapitel Eins" are words.
std::optional<Nummernwort> nummernwort(std::string_view s, std::string_view wort) {
  if (!s.starts_with(wort)) return std::nullopt;
  std::string_view r = s.substr(wort.size());
  // The bare word is a match without a number, which differs from the nullopt for "no such word".
  if (r.empty()) return Nummernwort{};
  if (r.front() != ' ') return std::nullopt;
  r = kern::links_trimmen(r);
  std::uint32_t zahl = 0;
  const auto [ende, fehler] = std::from_chars(r.data(), r.data() + r.size(), zahl);
  // A number too large for 32 bits fails like a missing one, and the heading is then treated as
  // words.
  if (fehler != std::errc() || ende == r.data()) return std::nullopt;
  const std::string_view rest = r.substr(static_cast<std::size_t>(ende - r.data()));
  // After the digits only blanks or a colon may follow: "Kapitel 7 : Rest" passes, "Kapitel 7
  // Rest" does not.
  if (!rest.empty() && !kern::links_trimmen(rest).starts_with(':') && !kern::trimmen(rest).empty()) {
    return std::nullopt;
  }
  return Nummernwort{zahl, doppelpunkte_weg(rest)};
}

struct Kopf {
  bool kennung = false;      // declares an id in brackets
  bool nummernwort = false;  // the id stands behind "Kapitel"/"Kapitel 7" (no words of its own)
  std::optional<std::uint32_t> autornummer;
  std::string_view id;
  std::string_view vorne;   // the words before the bracket
  std::string_view hinten;  // what follows the id and its colons
};

Kopf zerlegen(std::string_view text, std::string_view wort, bool mit_kennung) {
  Kopf k;
  if (auto gelesen = mit_kennung ? kern::kopfkennung_lesen(text, wort) : std::nullopt) {
    k.kennung = true;
    k.id = gelesen->kennung;
    k.hinten = gelesen->hinten;
    // "Kapitel 7 [id]: Anfang" has only the number word before its bracket and gives 7 and
    // "Anfang". Other words there, as in "Einleitung [intro]", are kept in vorne as a possible
    // title.
    if (auto w = nummernwort(gelesen->vorne, wort); w && w->rest.empty()) {
      k.nummernwort = true;
      k.autornummer = w->nummer;
    } else {
      k.vorne = gelesen->vorne;
    }
    return k;
  }
  // Without an id the word needs a number; a bare "Kapitel" is passed on as title text.
  if (auto w = nummernwort(text, wort); w && w->nummer) {
    k.nummernwort = true;
    k.autornummer = w->nummer;
    k.hinten = w->rest;
    return k;
  }
  k.hinten = text;
  return k;
}

// The loader's title: what follows the id, else the words before it, else the id itself.
std::string_view titel_von(const Kopf& k) {
  if (!k.hinten.empty()) return k.hinten;
  // With a number word the title stays empty rather than falling back to the id, so "Kapitel 7
  // [id]" prints as "Kapitel 7".
  if (!k.vorne.empty() || k.nummernwort) return k.vorne;
  return k.id;
}

// Cuts the text from "{-}" on, including what follows the mark.
std::string_view ohne_marke(std::string_view text) {
  const std::size_t marke = text.find("{-}");
  return marke == std::string_view::npos ? text : kern::trimmen(text.substr(0, marke));
}

std::string mit_nummer(std::string_view wort, std::optional<std::uint32_t> nummer, std::string_view titel) {
  std::string kopf = nummer ? fmt::format("{} {}", wort, *nummer) : std::string(wort);
  if (titel.empty()) return kopf;
  return fmt::format("{}: {}", kopf, titel);
}

std::optional<std::string> geaendert(std::string aus, std::string_view text) {
  if (aus == text) return std::nullopt;
  return aus;
}

}  // namespace

std::optional<std::uint32_t> kapitel_autornummer(std::string_view text, bool typst) {
  return zerlegen(text, kapitelwort, !typst).autornummer;
}

std::optional<std::uint32_t> teil_autornummer(std::string_view text, bool typst) {
  return zerlegen(typst ? text : ohne_marke(text), teilwort, !typst).autornummer;
}

std::optional<std::string> kapitelkopf_drucktext(std::string_view text, std::optional<std::uint32_t> nummer,
                                                 bool typst) {
  const Kopf k = zerlegen(text, kapitelwort, !typst);
  const std::string_view titel = titel_von(k);
  // For a given number 3, "Einleitung [intro]" becomes "Kapitel 3: Einleitung", while "Kapitel 7:
  // Anfang" keeps its 7, comes out unchanged and yields nothing.
  if (const auto n = k.autornummer ? k.autornummer : nummer) return geaendert(mit_nummer(kapitelwort, n, titel), text);
  if (titel.empty()) return k.nummernwort ? geaendert(std::string(kapitelwort), text) : std::nullopt;
  return geaendert(std::string(titel), text);
}

std::optional<std::string> teilkopf_drucktext(std::string_view text, std::optional<std::uint32_t> nummer) {
  const std::string_view ohne = ohne_marke(text);
  const Kopf k = zerlegen(ohne, teilwort, true);
  std::string aus;
  // Unlike a chapter, a part takes the given number only where its id follows the number word:
  // with 2, "Teil [b]: Ende" becomes "Teil 2: Ende", but "Anhang [b]: Tabellen" becomes "Anhang:
  // Tabellen".
  if (!k.kennung) aus = ohne;
  else if (k.nummernwort) aus = mit_nummer(teilwort, k.autornummer ? k.autornummer : nummer, k.hinten);
  else if (k.vorne.empty()) aus = titel_von(k);
  else aus = k.hinten.empty() ? std::string(k.vorne) : fmt::format("{}: {}", k.vorne, k.hinten);
  return geaendert(std::move(aus), text);
}

std::optional<std::string_view> teilkopf_kennung(std::string_view text) {
  const auto kopf = kern::kopfkennung_lesen(ohne_marke(text), teilwort);
  if (!kopf) return std::nullopt;
  return kopf->kennung;
}

std::string kopf_anzeigetext(std::string_view text, std::size_t ebene) {
  std::optional<std::string> anzeige;
  // Passes no number, so one shows only if the author typed it.
  if (ebene == 1) anzeige = teilkopf_drucktext(text, std::nullopt);
  if (ebene == 2) anzeige = kapitelkopf_drucktext(text, std::nullopt);
  return anzeige ? std::move(*anzeige) : std::string(text);
}

}  // namespace satz
