/*
 * Compares two texts on two levels with the same walk. fassungen_vergleichen splits both into
 * paragraphs, sets the equal ones at the start and end aside and gives the middle to diff_kern.
 * Each run of changed paragraphs then goes through aenderung_bilden, which repeats this scheme on
 * words. The resulting passages own their text and keep both sides, so counting and rebuilding
 * work from them alone without a new comparison.
 */
#include "kern/diff.hpp"

#include <algorithm>
#include <limits>

#include "kern/text/unicode.hpp"

namespace kern {

namespace {

constexpr std::string_view absatztrenner = "\n\n";

// The views point into the caller's text. Empty paragraphs are kept: "a\n\n\n\nb" gives "a", ""
// and "b", and an empty text gives one empty paragraph, so joining with the separator restores the
// text exactly.
std::vector<std::string_view> absaetze_teilen(std::string_view text) {
  std::vector<std::string_view> absaetze;
  for (std::size_t pos; (pos = text.find(absatztrenner)) != std::string_view::npos;) {
    absaetze.push_back(text.substr(0, pos));
    text.remove_prefix(pos + absatztrenner.size());
  }
  absaetze.push_back(text);
  return absaetze;
}

// Alternating maximal runs of white space and of other characters.
std::vector<std::string_view> woerter_teilen(std::string_view text) {
  std::vector<std::string_view> tokens;
  std::size_t anfang = 0;
  bool leer_davor = false;
  for (std::size_t pos = 0; pos < text.size();) {
    const Zeichen z = zeichen_lesen(text, pos);
    const bool leer = ist_leerraum(z.wert);
    // Without the test for pos > 0, a text that begins with white space would get an empty first
    // token, because leer_davor starts as false.
    if (pos > 0 && leer != leer_davor) {
      tokens.push_back(text.substr(anfang, pos - anfang));
      anfang = pos;
    }
    leer_davor = leer;
    pos += z.laenge;
  }
  if (!text.empty()) tokens.push_back(text.substr(anfang));
  return tokens;
}

// Extends the last piece when the kind is the same, so the list holds no empty piece and no two
// neighbours of one kind.
void stueck_anhaengen(std::vector<Stueck>& stuecke, Aenderungsart art, std::string_view text) {
  if (text.empty()) return;
  if (!stuecke.empty() && stuecke.back().art == art)
    stuecke.back().text.append(text);
  else
    stuecke.push_back(Stueck{std::string(text), art});
}

std::string verbinden(const std::vector<std::string>& teile, std::string_view trenner) {
  std::string text;
  for (std::size_t i = 0; i < teile.size(); ++i) {
    if (i > 0) text.append(trenner);
    text.append(teile[i]);
  }
  return text;
}

// Common start p and common end s of two lists, the end counted only behind the start.
template <typename T>
std::pair<std::size_t, std::size_t> gemeinsame_raender(const std::vector<T>& a, const std::vector<T>& b) {
  std::size_t p = 0;
  while (p < a.size() && p < b.size() && a[p] == b[p]) ++p;
  // The bound by what the start left over keeps the two ends from overlapping. For [x] against [x,
  // x] the start takes p = 1 and s stays 0; counting the same x twice would make mitte build a
  // range with its end before its beginning.
  std::size_t s = 0;
  while (s < a.size() - p && s < b.size() - p && a[a.size() - 1 - s] == b[b.size() - 1 - s]) ++s;
  return {p, s};
}

template <typename T>
std::vector<T> mitte(const std::vector<T>& liste, std::size_t p, std::size_t s) {
  return std::vector<T>(liste.begin() + static_cast<long>(p), liste.end() - static_cast<long>(s));
}

// Turns the collected paragraphs into one passage and leaves both lists empty for the next run.
// With nothing collected it adds nothing, so equal paragraphs in a row get no empty passage
// between them.
void aenderung_bilden(std::vector<Passage>& vergleich, std::vector<std::string>& alt, std::vector<std::string>& neu) {
  if (alt.empty() && neu.empty()) return;
  Geaendert passage{std::move(alt), std::move(neu), {}};
  alt.clear();
  neu.clear();
  // The tokens are views into these two strings, so both must live until the last piece is
  // appended.
  const std::string alt_text = verbinden(passage.alt, absatztrenner);
  const std::string neu_text = verbinden(passage.neu, absatztrenner);
  const std::vector<std::string_view> a = woerter_teilen(alt_text);
  const std::vector<std::string_view> b = woerter_teilen(neu_text);
  const auto [p, s] = gemeinsame_raender(a, b);
  auto& stuecke = passage.stuecke;
  for (std::size_t i = 0; i < p; ++i) stueck_anhaengen(stuecke, Aenderungsart::Gleich, a[i]);
  const std::vector<std::string_view> ma = mitte(a, p, s);
  const std::vector<std::string_view> mb = mitte(b, p, s);
  std::string weg, dazu;
  // Gathers the changes between two equal tokens, so that they come out as one removed piece
  // followed by one added piece, however the walk mixes them.
  const auto puffer_leeren = [&] {
    stueck_anhaengen(stuecke, Aenderungsart::Entfernt, weg);
    stueck_anhaengen(stuecke, Aenderungsart::Hinzu, dazu);
    weg.clear();
    dazu.clear();
  };
  if (const auto schritte = diff_kern(ma, mb)) {
    for (const Diffschritt& schritt : *schritte) {
      if (schritt.art == Aenderungsart::Entfernt) {
        weg.append(ma[schritt.index]);
      } else if (schritt.art == Aenderungsart::Hinzu) {
        dazu.append(mb[schritt.index]);
      } else {
        puffer_leeren();
        stueck_anhaengen(stuecke, Aenderungsart::Gleich, ma[schritt.index]);
      }
    }
  } else {
    // Without a table the whole middle counts as replaced: coarser, but still a correct
    // description of both sides.
    for (std::string_view t : ma) weg.append(t);
    for (std::string_view t : mb) dazu.append(t);
  }
  puffer_leeren();
  for (std::size_t i = a.size() - s; i < a.size(); ++i) stueck_anhaengen(stuecke, Aenderungsart::Gleich, a[i]);
  vergleich.emplace_back(std::move(passage));
}

}  // namespace

std::optional<std::vector<Diffschritt>> diff_kern(const std::vector<std::string_view>& a,
                                                  const std::vector<std::string_view>& b) {
  const std::size_t n = a.size(), m = b.size();
  std::vector<Diffschritt> schritte;
  schritte.reserve(n + m);
  // With one side empty the answer needs no table, so the cell limit does not apply here.
  if (n == 0 || m == 0) {
    for (std::size_t i = 0; i < n; ++i) schritte.push_back({Aenderungsart::Entfernt, i});
    for (std::size_t j = 0; j < m; ++j) schritte.push_back({Aenderungsart::Hinzu, j});
    return schritte;
  }
  const std::size_t breite = m + 1;
  // The division comes first so that the product cannot wrap. 1999 entries on each side need 2000
  // * 2000 = 4,000,000 cells and still pass; one entry more gives no result.
  if (n + 1 > std::numeric_limits<std::size_t>::max() / breite || (n + 1) * breite > diff_zellen_hoechstens)
    return std::nullopt;
  // Cell (i, j) holds the length of the longest common subsequence of a from i and b from j. Row n
  // and column m stay zero as the border, and filling from the end lets the walk below run forward
  // and emit its steps in text order.
  std::vector<std::uint32_t> l((n + 1) * breite, 0);
  const auto zelle = [&](std::size_t i, std::size_t j) -> std::uint32_t& { return l[i * breite + j]; };
  for (std::size_t i = n; i-- > 0;)
    for (std::size_t j = m; j-- > 0;)
      zelle(i, j) = a[i] == b[j] ? zelle(i + 1, j + 1) + 1 : std::max(zelle(i + 1, j), zelle(i, j + 1));
  std::size_t i = 0, j = 0;
  while (i < n && j < m) {
    if (a[i] == b[j]) {
      schritte.push_back({Aenderungsart::Gleich, i++});
      ++j;
    } else if (zelle(i + 1, j) < zelle(i, j + 1)) {
      schritte.push_back({Aenderungsart::Hinzu, j++});
    } else {
      // Ties land here, so a removal goes before an addition: [x, y] against [y, x] removes x,
      // keeps y and adds x.
      schritte.push_back({Aenderungsart::Entfernt, i++});
    }
  }
  for (; i < n; ++i) schritte.push_back({Aenderungsart::Entfernt, i});
  for (; j < m; ++j) schritte.push_back({Aenderungsart::Hinzu, j});
  return schritte;
}

std::vector<Passage> fassungen_vergleichen(std::string_view alt, std::string_view neu) {
  const std::vector<std::string_view> a = absaetze_teilen(alt);
  const std::vector<std::string_view> b = absaetze_teilen(neu);
  // Usually only a small part differs, and cutting the equal ends off first keeps the table small.
  const auto [c, e] = gemeinsame_raender(a, b);
  std::vector<Passage> vergleich;
  for (std::size_t i = 0; i < c; ++i) vergleich.emplace_back(Unveraendert{std::string(a[i])});
  const std::vector<std::string_view> ma = mitte(a, c, e);
  const std::vector<std::string_view> mb = mitte(b, c, e);
  std::vector<std::string> weg, dazu;
  if (const auto schritte = diff_kern(ma, mb)) {
    for (const Diffschritt& schritt : *schritte) {
      if (schritt.art == Aenderungsart::Entfernt) {
        weg.emplace_back(ma[schritt.index]);
      } else if (schritt.art == Aenderungsart::Hinzu) {
        dazu.emplace_back(mb[schritt.index]);
      } else {
        // An equal paragraph ends the current run, which must be stored before it to keep the
        // order of the text.
        aenderung_bilden(vergleich, weg, dazu);
        vergleich.emplace_back(Unveraendert{std::string(ma[schritt.index])});
      }
    }
  } else {
    for (std::string_view t : ma) weg.emplace_back(t);
    for (std::string_view t : mb) dazu.emplace_back(t);
  }
  aenderung_bilden(vergleich, weg, dazu);
  for (std::size_t i = a.size() - e; i < a.size(); ++i) vergleich.emplace_back(Unveraendert{std::string(a[i])});
  return vergleich;
}

// The calls inside go to the overload that counts the words of a plain text; equal pieces and
// unchanged passages add nothing.
std::pair<std::size_t, std::size_t> woerter_zaehlen(const std::vector<Passage>& vergleich) {
  std::size_t weg = 0, dazu = 0;
  for (const Passage& passage : vergleich) {
    const auto* geaendert = std::get_if<Geaendert>(&passage);
    if (!geaendert) continue;
    for (const Stueck& stueck : geaendert->stuecke) {
      if (stueck.art == Aenderungsart::Entfernt) weg += woerter_zaehlen(std::string_view(stueck.text));
      if (stueck.art == Aenderungsart::Hinzu) dazu += woerter_zaehlen(std::string_view(stueck.text));
    }
  }
  return {weg, dazu};
}

// Only changed passages advance the number. An n past the last of them gives the new text. Joining
// the single paragraphs at the end means that a passage whose chosen side is empty leaves no stray
// separator behind.
std::string passage_uebernehmen(const std::vector<Passage>& vergleich, std::size_t n) {
  std::vector<std::string> teile;
  std::size_t nummer = 0;
  for (const Passage& passage : vergleich) {
    if (const auto* gleich = std::get_if<Unveraendert>(&passage)) {
      teile.push_back(gleich->text);
      continue;
    }
    const auto& geaendert = std::get<Geaendert>(passage);
    const auto& seite = nummer++ == n ? geaendert.alt : geaendert.neu;
    teile.insert(teile.end(), seite.begin(), seite.end());
  }
  return verbinden(teile, absatztrenner);
}

}  // namespace kern
