/*
 * Answers the page count from the last build while its text fingerprint still matches the volume,
 * and from a word-based estimate otherwise.
 */
#include "app/shell/bau/satzseiten.hpp"

#include "app/shell/plattenstand.hpp"
#include "app/shell/textzahlen.hpp"
#include "kern/speicher/satzseiten.hpp"

namespace app {

namespace {

bool texte_wie_gesetzt(const Anwendung& a, const kern::Satzseiten& s) {
  // The fingerprint is taken only when both edit checks pass, since && stops at the first failure.
  return !ungespeichert(a) && !a.navigation.editor_geaendert && s.texte == texte_stand(a);
}

}  // namespace

Seitenzahl satzseiten(const Anwendung& a) {
  if (const auto& s = a.bau.letzte_satzseiten; s && texte_wie_gesetzt(a, *s)) return {s->seiten, false};
  const std::uint64_t woerter = Textzahlen(a.band.offenes_buch, &a.navigation.buchzahlen).buch_woerter();
  return {static_cast<std::uint32_t>(kern::seiten_schaetzen(woerter)), true};
}

void satzseiten_merken(Anwendung& a, std::uint32_t seiten) {
  // Stores the fingerprint of what the build read, not a fresh one, so texts changed meanwhile
  // lead to the estimate.
  a.bau.letzte_satzseiten = kern::Satzseiten{seiten, a.bau.satz_texte};
  if (a.band.band_ordner) (void)kern::satzseiten_speichern(*a.band.band_ordner, *a.bau.letzte_satzseiten);
}

void satzseiten_laden(Anwendung& a) {
  // Cleared first, so the previous volume's count cannot survive a missing folder or a fingerprint
  // that differs.
  a.bau.letzte_satzseiten.reset();
  if (!a.band.band_ordner) return;
  if (auto s = kern::satzseiten_laden(*a.band.band_ordner); s && s->texte == texte_stand(a)) a.bau.letzte_satzseiten = s;
}

}  // namespace app
