/*
 * Turns the measures of a text into rated categories and adds those up to one figure. Each measure
 * is mapped on a straight line to a rating from 0 to 1, cut off at both ends, and goes with a
 * display text, a weight and a hint. The weights add up to 100, so ratings of 1 throughout give
 * 100 in gesamtwert_berechnen; a changed weight must be balanced by another.
 */
#include "kern/stil/kategorien.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "kern/text/dezimal.hpp"

namespace kern {

namespace {

float begrenzt(float x) { return std::clamp(x, 0.0f, 1.0f); }

// The hint is attached only below a rating of 0.5; at exactly 0.5 the category stays without one.
StilKategorie kategorie(std::string name, std::string wert, float bewertung, float gewicht, const char* hinweis) {
  StilKategorie k{std::move(name), std::move(wert), std::nullopt, bewertung, gewicht};
  if (bewertung < 0.5f) k.hinweis = hinweis;
  return k;
}

}  // namespace

std::vector<StilKategorie> kategorien_bewerten(const Stilmasse& m) {
  // The measures are narrowed to float first, so the ratings are computed in 32-bit arithmetic
  // throughout.
  const auto f = [](double x) { return static_cast<float>(x); };
  // The divisor of the paragraph category is the difference 0.6 - 0.2 as 32-bit floats.
  const float absatzteiler = 0.40000004f;
  std::vector<StilKategorie> k;
  // A variation of 0.28 or less rates 0, 0.62 or more rates 1; 0.45 lands in the middle, (0.45 -
  // 0.28) / 0.34 = 0.5.
  k.push_back(kategorie("Satzrhythmus", fmt::format("Variation {} (Ø {:.0f} Wörter)", dezimal(m.satzstreuung, 2), m.mittlere_satzlaenge),
                        begrenzt((f(m.satzstreuung) - 0.28f) / 0.34f), 25,
                        "Die Sätze sind fast gleich lang. Mische kurze Sätze (3 bis 8 Wörter) mit längeren und lass hin und "
                        "wieder einen kurzen Satz allein stehen."));
  // Falls as the rate rises: 1.5 per 1000 words gives 1 - 0.25 = 0.75, and from 6 on the rating is
  // 0.
  k.push_back(kategorie("Füllformeln", fmt::format("{} je 1000 Wörter", dezimal(m.fuellrate, 1)), 1 - std::min(1.0f, f(m.fuellrate) / 6), 20,
                        "Typische Füllformeln stehen im Text (siehe Liste). Streiche sie oder ersetze sie durch eine konkrete "
                        "Aussage."));
  // Up to 8 connectors per 1000 words cost nothing; 25 or more rate 0.
  k.push_back(kategorie("Verbindungswörter", fmt::format("{} je 1000 Wörter", dezimal(m.verbindungsrate, 1)),
                        1 - begrenzt((f(m.verbindungsrate) - 8) / 17), 10,
                        "Viele Brückenwörter (außerdem, zudem, somit, dabei …). Oft genügt ein neuer Satz ohne Brücke."));
  k.push_back(kategorie("Wortschatz", fmt::format("Vielfalt {}", dezimal(m.vielfalt, 2)), begrenzt((f(m.vielfalt) - 0.62f) / 0.18f), 10,
                        "Der Wortschatz wiederholt sich stark. Suche treffendere, anschaulichere Wörter."));
  k.push_back(kategorie("Satzanfänge",
                        fmt::format("{} Sätze beginnen mit „{}“ ({:.0f} %)", m.anfang_anzahl, m.anfang_wort, m.anfangsanteil * 100),
                        1 - begrenzt((f(m.anfangsanteil) - 0.12f) / 0.18f), 10,
                        "Viele Sätze beginnen gleich. Variiere den Einstieg: Objekt, Umstand, Frage, kurzer Ausruf."));
  k.push_back(kategorie("Persönliche Stimme", fmt::format("{:.0f} Marker je 1000 Wörter (du/ich/wir, Fragen, Rede)", m.stimme),
                        begrenzt((f(m.stimme) - 2) / 18), 10,
                        "Wenig persönliche Stimme. Sprich den Leser an, stelle Fragen, erzähle ein eigenes Erlebnis."));
  k.push_back(kategorie("Absatzlängen", fmt::format("Variation {}", dezimal(m.absatzstreuung, 2)),
                        begrenzt((f(m.absatzstreuung) - 0.2f) / absatzteiler), 5,
                        "Alle Absätze sind ähnlich lang. Variiere: ein einzelner kurzer Absatz setzt einen Akzent."));
  k.push_back(kategorie("Gedankenstriche", fmt::format("{} je 1000 Wörter", dezimal(m.strichrate, 1)), 1 - begrenzt((f(m.strichrate) - 2) / 8),
                        5, "Viele Gedankenstriche, ein häufiges Maschinenmuster. Ersetze manche durch Punkt oder Komma."));
  k.push_back(kategorie("Dreierreihen", fmt::format("{} je 100 Sätze", dezimal(m.reihenrate, 1)), 1 - begrenzt((f(m.reihenrate) - 6) / 14), 5,
                        "Auffallend viele Aufzählungen „A, B und C“. Wechsle zwischen Einzelnennung, Paar und Reihe."));
  return k;
}

// The limit comes before the cast, since converting a float outside the range of uint8_t is
// undefined. An empty list gives 0.
std::uint8_t gesamtwert_berechnen(const std::vector<StilKategorie>& kategorien) {
  float summe = 0;
  for (const StilKategorie& k : kategorien) summe += k.bewertung * k.gewicht;
  return static_cast<std::uint8_t>(std::clamp(std::round(summe), 0.0f, 100.0f));
}

}  // namespace kern
