/*
 * Lays out the Text page: outline, notes, spelling and the language block. text_seite fetches the
 * chapter's text cell, compares the page's inputs with those held in a.textseite_cache and has the
 * page built again only when they differ. The spelling result is held separately in the text cell,
 * so a rebuild for another reason, such as new colours, doesn't check the words again.
 */
#include "app/main/textseite.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "app/design/optik.hpp"
#include "app/ui/zusatz/bausteine.hpp"
#include "app/ui/zusatz/eingabenvorrat.hpp"
#include "app/main/kapiteltext_holen.hpp"
#include "app/main/notizfeld.hpp"
#include "app/main/sprachblock.hpp"
#include "app/rechtschreibung/woerter.hpp"
#include "app/shell/navigation/nachrichten.hpp"
#include "app/shell/sprache/nachrichten.hpp"
#include "kern/text/unicode.hpp"
#include "kern/typstquelle/prosa.hpp"
#include "plattform/oberflaeche/bausteine.hpp"

namespace app {

// Counts characters but cuts at a byte position, so no UTF-8 sequence is split: „äb“ with n = 1
// gives the two bytes of „ä“. A text with fewer characters comes back whole.
std::string erste_zeichen(std::string_view text, std::size_t n) {
  std::size_t ende = 0;
  for (std::size_t i = 0; i < n && ende < text.size(); ++i) ende += kern::zeichen_lesen(text, ende).laenge;
  return std::string(text.substr(0, ende));
}

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

namespace n = nachrichten;

constexpr std::size_t titel_zeichen = 48;
constexpr std::size_t gelistete_woerter = 12;

// Returns a reference into s, which holds until the list is next replaced. A change of the spell
// checker or of the user's words makes the list anew.
const std::vector<UnbekanntesWort>& unbekannte_woerter(const Anwendung& a, Kapiteltextspeicher& s) {
  const std::shared_ptr<Rechtschreibpruefer>& pruefer = a.korrektur.rechtschreibpruefer;
  const std::vector<std::string>& woerter = a.sprache.ausnahmen.woerter;
  // The text itself isn't compared, so s.unbekannt must be empty once s.text has changed.
  if (s.unbekannt && s.pruefer == pruefer && s.woerter == woerter) return *s.unbekannt;
  const Woertermenge eigene(woerter.begin(), woerter.end());
  const std::string prosa = s.typst ? kern::typst_prosa(*s.text) : std::string();
  std::vector<UnbekanntesWort> liste;
  for (auto& [wort, anzahl] : unbekannte_woerter_zaehlen(pruefer, s.typst ? prosa : *s.text, eigene))
    liste.push_back({std::move(wort), anzahl, std::nullopt});
  // Only the listed words show a suggestion, and finding one is the slow part of the check.
  if (s.pruefer != pruefer || s.woerter != woerter) s.vorschlaege.clear();
  // Only the words listed now pass into the new map, so it stays at twelve entries at most. A word
  // without a suggestion is entered too and isn't looked up again after the next edit.
  decltype(s.vorschlaege) vorschlaege;
  for (std::size_t i = 0; i < std::min(liste.size(), gelistete_woerter); ++i) {
    const auto alt = s.vorschlaege.find(liste[i].wort);
    liste[i].vorschlag = alt != s.vorschlaege.end() ? alt->second : erster_vorschlag(pruefer, liste[i].wort);
    vorschlaege.emplace(liste[i].wort, liste[i].vorschlag);
  }
  s.vorschlaege = std::move(vorschlaege);
  // Set only now, because the test that clears the old suggestions still needs the previous
  // checker and words.
  s.pruefer = pruefer;
  s.woerter = woerter;
  s.unbekannt = std::move(liste);
  return *s.unbekannt;
}

El kleiner_knopf(El inhalt, Nachricht nachricht) {
  return knopf(std::move(inhalt)).breite(fuellen()).innenabstand({2, 4}).optik(optik_kleiner_knopf(false)).bei_druck(
      std::move(nachricht));
}

El gliederung_abschnitt(const std::vector<Gliederungseintrag>& gliederung) {
  std::vector<El> kinder{abschnitt_titel("Gliederung")};
  if (gliederung.empty())
    kinder.push_back(text("Keine Überschriften").groesse(11).farbe(aktuelle_farben().text_leise));
  for (const Gliederungseintrag& e : gliederung) {
    // Levels 1 and 2 start at the edge, level 3 is indented by 12 and level 4 by 24. The signed
    // type lets level 1 go to -1 and be raised to 0 instead of wrapping.
    const auto einzug = static_cast<float>(std::max<long long>(static_cast<long long>(e.ebene) - 2, 0) * 12);
    El inhalt = zeile({platz_breite(fest(einzug)), text(erste_zeichen(e.titel, titel_zeichen)).groesse(11)});
    kinder.push_back(kleiner_knopf(std::move(inhalt), n::ZeileAnspringen{e.zeile, 0}));
  }
  return spalte(std::move(kinder)).abstand(2);
}

El notizen_abschnitt(const Anwendung& a) {
  return spalte(elemente(abschnitt_titel("Notizen zum Kapitel"), behaelter(notizfeld(a)).breite(fuellen()).optik(optik_karte)))
      .abstand(4);
}

// The suggestion is for reading only: a click on „Strase ×3 → Straße“ adds „Strase“ to the user's
// words and corrects nothing in the text.
El wort_knopf(const UnbekanntesWort& w) {
  const std::string vorschlag = w.vorschlag ? fmt::format(" → {}", *w.vorschlag) : "";
  return kleiner_knopf(text(fmt::format("{} ×{}{}", w.wort, w.anzahl, vorschlag)).groesse(11),
                       n::EigenesWortHinzufuegen{w.wort});
}

El rechtschreib_abschnitt(const std::vector<UnbekanntesWort>& woerter) {
  // The heading counts all unknown words, while at most twelve get a button: with 30 unknown, 18
  // appear only in the number.
  std::vector<El> kinder{abschnitt_titel(fmt::format("Rechtschreibung · {} unbekannt", woerter.size()))};
  if (woerter.empty()) kinder.push_back(text("Alles bekannt.").groesse(11).farbe(aktuelle_farben().erfolg));
  for (std::size_t i = 0; i < std::min(woerter.size(), gelistete_woerter); ++i) kinder.push_back(wort_knopf(woerter[i]));
  return spalte(std::move(kinder)).abstand(2);
}

El seite_bauen(const Anwendung& a, Kapiteltextspeicher& s) {
  std::vector<El> kinder = elemente(gliederung_abschnitt(s.gliederung), notizen_abschnitt(a));
  // Both the loaded checker and the setting are needed; otherwise the words aren't checked at all.
  if (a.korrektur.rechtschreibpruefer && a.konfig.rechtschreibung) {
    kinder.push_back(rechtschreib_abschnitt(unbekannte_woerter(a, s)));
    kinder.push_back(text("Ein Klick merkt ein Wort als richtig (gilt für den ganzen Band).")
                         .groesse(10)
                         .farbe(aktuelle_farben().text_leise));
  }
  kinder.push_back(sprachblock(a));
  return spalte(std::move(kinder)).abstand(12);
}

// Everything the page shows besides the text cell: the chapter and its text's version, the
// spelling check, the language check block and the colours of the design.
auto textseiteneingaben(const Anwendung& a, const std::string& kapitel, const std::uint64_t& fassung) {
  // std::tie keeps references, so kapitel and fassung come by reference and must outlive the
  // comparison. The colours enter by address, so another design counts as changed when it is
  // another object. An input missing here would leave the old page standing.
  return std::tuple_cat(std::tie(kapitel, fassung, a.korrektur.rechtschreibpruefer, a.konfig.rechtschreibung,
                                 a.sprache.ausnahmen.woerter, a.konfig.sprachpruefung, a.sprache.sprachpruefung_zustand,
                                 a.konfig.ki_aktiv, a.ki.ki_box, a.sprache.sprachbefunde),
                        std::make_tuple(&aktuelle_farben()));
}

}  // namespace

// The held page with the inputs it was built from. The key's type follows textseiteneingaben, so a
// new input there needs no change here; the {} arguments serve decltype and are never evaluated.
struct Textseitenvorrat {
  decltype(festhalten(textseiteneingaben(std::declval<const Anwendung&>(), {}, {}))) schluessel;
  El teil;
};

El text_seite(const Anwendung& a, const kern::Kapitel& k) {
  // Must come first, since s.fassung is part of the key and seite_bauen reads the outline from s.
  Kapiteltextspeicher& s = kapiteltext_holen(a, k);
  return behalten_oder_bauen(a.textseite_cache, textseiteneingaben(a, k.id, s.fassung), [&] { return seite_bauen(a, s); });
}

}  // namespace app
