#include "kern/speicher/kapitelnummern.hpp"

#include <algorithm>

#include "kern/speicher/sichern.hpp"
#include "kern/speicher/teildatei.hpp"

namespace kern {

namespace {

using Zuordnung = std::vector<std::optional<std::size_t>>;  // for each new chapter, the old one

// The chapters of before, where each began, and which of them the new cut has taken.
struct Vorher {
  const std::vector<Kapitel>& kapitel;
  std::vector<std::size_t> anfaenge;
  std::vector<bool> vergeben;
};

template <class Passt>
std::optional<std::size_t> waehlen(const Vorher& vorher, std::size_t anfang, bool nur_am_ort, Passt passt) {
  std::optional<std::size_t> erster;
  for (std::size_t i = 0; i < vorher.kapitel.size(); ++i) {
    if (vorher.vergeben[i] || !passt(vorher.kapitel[i])) continue;
    if (vorher.anfaenge[i] == anfang) return i;
    if (!erster && !nur_am_ort) erster = i;
  }
  return erster;
}

// Declared id, then title, then place; within each, the chapter at the same place first.
Zuordnung zuordnen(Vorher& vorher, const Teilschnitt& neu) {
  const std::vector<Kapitel>& kapitel = neu.teil.kapitel;
  Zuordnung zu(kapitel.size());
  auto runde = [&](bool nur_am_ort, auto passt) {
    for (std::size_t j = 0; j < kapitel.size(); ++j) {
      if (zu[j]) continue;
      const auto i = waehlen(vorher, neu.anfaenge[j], nur_am_ort, [&](const Kapitel& alt) { return passt(j, alt); });
      if (!i) continue;
      zu[j] = i;
      vorher.vergeben[*i] = true;
    }
  };
  auto kennung = [&](std::size_t j, const Kapitel& alt) { return neu.erklaert[j] && alt.id == kapitel[j].id; };
  auto titel = [&](std::size_t j, const Kapitel& alt) { return alt.titel == kapitel[j].titel; };
  auto ort = [](std::size_t, const Kapitel&) { return true; };
  runde(true, kennung);
  runde(false, kennung);
  runde(true, titel);
  runde(false, titel);
  runde(true, ort);
  return zu;
}

// Data waiting for a chapter: of its declared id, else of its title in its part.
void wartende_daten_geben(std::vector<Kapiteleintrag>& wartend, Kapitel& kapitel, bool erklaert) {
  auto fund = wartend.end();
  if (erklaert) fund = std::ranges::find(wartend, kapitel.id, &Kapiteleintrag::id);
  if (fund == wartend.end())
    fund = std::ranges::find_if(
        wartend, [&](const Kapiteleintrag& e) { return e.datei == kapitel.datei && e.titel == kapitel.titel; });
  if (fund == wartend.end()) return;
  meta_anwenden(kapitel, fund->meta);
  wartend.erase(fund);
}

bool anders_geschnitten(const Teil& alt, const Teil& neu) {
  return alt.vorspann != neu.vorspann ||
         !std::ranges::equal(alt.kapitel, neu.kapitel, [](const Kapitel& a, const Kapitel& b) { return a.text == b.text; });
}

// Cuts one part anew; the running number is read and advanced as the loader does.
void teil_neu_schneiden(Buch& buch, Teil& teil, std::size_t& nummer, Neuschnitt& ergebnis) {
  Vorher vorher{teil.kapitel, {}, std::vector<bool>(teil.kapitel.size(), false)};
  const std::string text = teil_text(teil, &vorher.anfaenge);
  Teilschnitt neu = teil_schneiden(teil.id, teil.datei, text, nummer);
  const Zuordnung zu = zuordnen(vorher, neu);
  std::vector<std::optional<std::size_t>> neu_fuer_alt(teil.kapitel.size());
  for (std::size_t j = 0; j < zu.size(); ++j) {
    Kapitel& kapitel = neu.teil.kapitel[j];
    if (zu[j]) {
      meta_anwenden(kapitel, kapitel_meta(teil.kapitel[*zu[j]]));
      neu_fuer_alt[*zu[j]] = j;
    } else {
      wartende_daten_geben(buch.verwaiste_kapiteldaten, kapitel, neu.erklaert[j]);
    }
    if (!zu[j] || teil.kapitel[*zu[j]].text != kapitel.text) ergebnis.neue_texte.insert(kapitel.id);
  }
  for (std::size_t i = 0; i < teil.kapitel.size(); ++i) {
    if (neu_fuer_alt[i])
      ergebnis.wechsel.push_back({teil.kapitel[i].id, neu.teil.kapitel[*neu_fuer_alt[i]].id});
    else
      kapiteldaten_warten_lassen(buch.verwaiste_kapiteldaten, teil.kapitel[i]);
  }
  if (anders_geschnitten(teil, neu.teil)) ergebnis.neu_geschnitten.insert(teil.id);
  teil.titel = std::move(neu.teil.titel);
  teil.vorspann = std::move(neu.teil.vorspann);
  teil.kapitel = std::move(neu.teil.kapitel);
}

// A part whose text did not change, behind parts that now count other chapters: its cut stays, its
// chapters without a declared id take their new running numbers.
void teil_umnummerieren(Teil& teil, std::size_t& nummer, std::size_t bisher, Neuschnitt& ergebnis) {
  for (Kapitel& k : teil.kapitel) {
    Kennungswechsel w{k.id, k.id};
    if (k.id == kapitel_kennung_nummer(bisher++) && !kennung_erklaert(k)) w.neu = kapitel_kennung_nummer(nummer);
    ++nummer;
    k.id = w.neu;
    ergebnis.wechsel.push_back(std::move(w));
  }
}

}  // namespace

Neuschnitt buch_neu_schneiden(Buch& buch, const std::set<std::string>* nur) {
  Neuschnitt ergebnis;
  std::size_t nummer = 1;
  std::size_t bisher = 1;  // the running number the part's chapters were counted from
  for (Teil& teil : buch.teile) {
    const std::size_t anzahl = teil.kapitel.size();
    // The demo book's chapters are files of their own, not pieces of their part's file.
    const bool eigene_dateien =
        std::ranges::any_of(teil.kapitel, [&](const Kapitel& k) { return k.datei != teil.datei; });
    if (eigene_dateien) {
      for (const Kapitel& k : teil.kapitel) ergebnis.wechsel.push_back({k.id, k.id});
      nummer += anzahl;
    } else if (nur && !nur->contains(teil.id)) {
      teil_umnummerieren(teil, nummer, bisher, ergebnis);
    } else {
      teil_neu_schneiden(buch, teil, nummer, ergebnis);
    }
    bisher += anzahl;
  }
  return ergebnis;
}

std::vector<Kennungswechsel> kennungen_nach_ort(const Buch& vorher, const Buch& nachher) {
  std::vector<Kennungswechsel> wechsel;
  for (const Teil& alt : vorher.teile) {
    const auto neu = std::ranges::find(nachher.teile, alt.datei, &Teil::datei);
    if (neu == nachher.teile.end()) continue;
    const std::size_t gemeinsam = std::min(alt.kapitel.size(), neu->kapitel.size());
    for (std::size_t i = 0; i < gemeinsam; ++i) wechsel.push_back({alt.kapitel[i].id, neu->kapitel[i].id});
  }
  return wechsel;
}

void kapiteldaten_warten_lassen(std::vector<Kapiteleintrag>& wartend, const Kapitel& kapitel) {
  const KapitelMeta meta = kapitel_meta(kapitel);
  if (meta == KapitelMeta{}) return;
  std::erase_if(wartend, [&](const Kapiteleintrag& e) { return e.id == kapitel.id; });
  wartend.push_back(Kapiteleintrag{kapitel.id, kapitel.titel, kapitel.datei, meta});
}

std::optional<std::string> kennung_nach(const std::vector<Kennungswechsel>& wechsel, std::string_view alt) {
  const auto w = std::ranges::find(wechsel, alt, &Kennungswechsel::alt);
  return w == wechsel.end() ? std::nullopt : std::optional(w->neu);
}

}  // namespace kern
