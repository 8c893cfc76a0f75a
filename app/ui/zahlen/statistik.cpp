/*
 * Builds the statistics page from the writing log, the open book and a cache of per-chapter
 * figures. The cache is first matched to the book; then the day's figures and the book's sums are
 * computed once and handed to the cards, which turn them into text, bars and tiles. Several steps
 * walk parts and chapters with one running index into the cache's row, so they rely on that
 * matching and on the same chapter order. The date comes in as an argument below the entry point,
 * so all cards speak of the same day.
 */
#include "app/ui/zahlen/statistik.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>

#include <fmt/format.h>

#include "kern/text/dezimal.hpp"

#include "app/design/optik.hpp"
#include "app/ui/zusatz/bausteine.hpp"
#include "kern/lib/buch.hpp"
#include "kern/statistik/auswertung.hpp"
#include "plattform/oberflaeche/bausteine.hpp"

namespace app {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

using oberflaeche::Ausrichtung;
using oberflaeche::Farbe;
using oberflaeche::Innenabstand;
using std::chrono::days;
using std::chrono::sys_days;

// Counts from a damaged file may come near the top of the range; sums stop there.
std::uint64_t begrenzt(std::uint64_t a, std::uint64_t b) {
  // The builtin stores the wrapped sum and returns true on overflow; the wrapped value is then
  // discarded for the largest one.
  std::uint64_t s;
  return __builtin_add_overflow(a, b, &s) ? std::numeric_limits<std::uint64_t>::max() : s;
}

El schrift(std::string t, float groesse, Farbe farbe) {
  return text(std::move(t)).groesse(groesse).zeilenhoehe(1.3f).farbe(farbe);
}

El titel(std::string t, float groesse) {
  return schrift(std::move(t), groesse, aktuelle_farben().text).sans().halbfett();
}

El mittig(El e) { return std::move(e).ausrichtung_y(Ausrichtung::Mitte); }

// The clamp keeps the bar within its range of 0 to 100 whatever the caller computed.
El balken(float prozent, float hoehe) {
  return fortschritt(0, 100, std::clamp(prozent, 0.0f, 100.0f)).hoehe(fest(hoehe)).optik(optik_fortschritt);
}

El karte(El inhalt) { return behaelter(std::move(inhalt)).innenabstand(Innenabstand(16)).optik(optik_karte).breite(fuellen()); }

El kachel(std::string_view ueberschrift, std::string wert, std::string notiz) {
  const auto& f = aktuelle_farben();
  El spalte_el = spalte({schrift(std::string(ueberschrift), 11, f.text_leise), titel(std::move(wert), 24),
                         schrift(std::move(notiz), 10, f.text_leise)})
                     .abstand(2);
  return behaelter(std::move(spalte_el)).innenabstand(Innenabstand(14)).optik(optik_karte).breite(fuellen());
}

// What every card reads of the day and the days before it.
struct Tageszahlen {
  // At least 1, because it is used as a divisor.
  std::uint64_t pensum;
  kern::Tag heute;
  std::int64_t netto_heute;
  float prozent;
  std::uint64_t sekunden_heute, hinzu_heute;
};

Tageszahlen tageszahlen(const Anwendung& a, kern::Datum heute) {
  const kern::Statistik& s = a.navigation.schreibbuchfuehrung.statistik;
  Tageszahlen z;
  // A target of 0 in the settings counts as 1 word, which keeps the percentage below from dividing
  // by zero.
  z.pensum = std::max<std::uint64_t>(a.konfig.tagespensum, 1);
  z.heute = kern::tag_werte(s, heute);
  // A day with more words removed than added counts as 0 here, so the percentage stays between 0
  // and 100. With a target of 600, 450 net words give 75 and 900 give 100.
  z.netto_heute = std::max<std::int64_t>(kern::netto(z.heute), 0);
  z.prozent = std::min(static_cast<float>(z.netto_heute) / static_cast<float>(z.pensum) * 100.0f, 100.0f);
  // The last argument is the length of the period in days, so 1 means today alone.
  z.sekunden_heute = kern::sekunden_im_zeitraum(s, heute, 0, 1);
  z.hinzu_heute = kern::hinzu_im_zeitraum(s, heute, 0, 1);
  return z;
}

// Takes today's pace once there is a minute of writing time, otherwise that of the last 7 days,
// otherwise none. The limit of 60 seconds also keeps the divisor away from zero. It counts words
// added, not net words, so deleting does not lower the pace: 250 words in 1800 seconds are 500 an
// hour.
std::string tempo_text(const kern::Statistik& s, kern::Datum heute, const Tageszahlen& z) {
  auto je_stunde = [](std::uint64_t woerter, std::uint64_t sekunden) {
    return fmt::format("{:.0f} Wörter / Std.", static_cast<float>(woerter) / (static_cast<float>(sekunden) / 3600.0f));
  };
  if (z.sekunden_heute >= 60) return je_stunde(z.hinzu_heute, z.sekunden_heute);
  const std::uint64_t sekunden = kern::sekunden_im_zeitraum(s, heute, 0, 7);
  if (sekunden >= 60) return je_stunde(kern::hinzu_im_zeitraum(s, heute, 0, 7), sekunden);
  return "noch keine Messung";
}

El kopf(const Anwendung& a) {
  // Without a volume folder the page says that nothing is stored, in place of naming the file.
  const std::string satz = a.band.band_ordner ? "Gespeichert in .zandorel/statistik.json des Bandes. Gezählt werden "
                                                "Netto-Wörter: neu geschrieben minus gestrichen."
                                              : "Demo-Buch: Die Statistik wird nicht gespeichert.";
  return spalte({titel("Statistik & Schreibtempo", 22), schrift(satz, 12, aktuelle_farben().text_leise)}).abstand(4);
}

El tageskarte(const Anwendung& a, kern::Datum heute, const Tageszahlen& z) {
  const auto& f = aktuelle_farben();
  const auto& s = a.navigation.schreibbuchfuehrung.statistik;
  // The word count is shown uncapped and the percentage capped: 900 of 600 words reads "900 / 600
  // Wörter (100%)". The last line gives the added and removed words separately, so a day with a
  // negative balance can still be recognised there.
  return karte(spalte({
                          mittig(zeile({titel("Tagespensum", 14), platz_fuellen(),
                                        schrift(fmt::format("{} / {} Wörter ({:.0f}%)", z.netto_heute, z.pensum, z.prozent), 12, f.akzent)})),
                          balken(z.prozent, 6),
                          mittig(zeile({schrift(fmt::format("Schreibzeit heute: {}", dauer_text(z.sekunden_heute)), 11, f.text_leise),
                                        platz_fuellen(), schrift(fmt::format("Tempo: {}", tempo_text(s, heute, z)), 11, f.text)})),
                          schrift(fmt::format("Heute: {} neu, {} gestrichen, {} Sitzung{}", z.heute.hinzu, z.heute.entfernt,
                                              z.heute.sitzungen, z.heute.sitzungen == 1 ? "" : "en"),
                                  11, f.text_leise),
                      })
                   .abstand(6));
}

// Words still missing to every chapter's target, chapters of every state.
std::uint64_t restwoerter(const kern::Buch& buch, const Buchkennzahlen& zahlen) {
  std::uint64_t rest = 0;
  std::size_t i = 0;
  for (const kern::Teil& t : buch.teile)
    for (const kern::Kapitel& k : t.kapitel) {
      // The index runs on across the parts, since the cache holds one flat row for the whole book.
      // It has to advance for chapters without a target too, or later chapters would read
      // another's count.
      const std::uint64_t woerter = zahlen.reihe()[i++]->woerter;
      // Comparing first avoids an unsigned wrap and means a surplus does not help other chapters:
      // with targets 1000 and 500 and 700 and 800 words written, 300 are missing, not 0.
      if (woerter < k.wortziel) rest = begrenzt(rest, k.wortziel - woerter);
    }
  return rest;
}

// The day every target is reached at the pace of the last 14 days; none below a word a day or
// beyond the last date the calendar text can show.
std::string prognose(const kern::Statistik& s, kern::Datum heute, std::uint64_t rest) {
  const auto als_text = [](sys_days tag) {
    const kern::Datum d{tag};
    return fmt::format("{:02}.{:02}.{:04}", static_cast<unsigned>(d.day()), static_cast<unsigned>(d.month()), static_cast<int>(d.year()));
  };
  // Comes before the pace is looked at, so a finished book shows today's date even when nothing
  // was written lately.
  if (rest == 0) return als_text(sys_days{heute});
  // The sum is divided by 14 even if some of those days had no writing, so pauses lower the pace.
  const float rate = static_cast<float>(kern::woerter_im_zeitraum(s, heute, 0, 14)) / 14.0f;
  constexpr std::string_view keine = "keine Prognose (zu wenig Schreibtempo)";
  if (!(rate >= 1.0f)) return std::string(keine);
  // Rounded up, as a part of a day still needs that day: 1000 words at 150 a day are 6.67 days, so
  // the date is 7 days ahead.
  const float tage = std::ceil(static_cast<float>(rest) / rate);
  // Days left until the end of the year 9999. The test has to precede the cast and the date
  // addition below, which a very slow pace with a huge remainder would otherwise push out of
  // range.
  const auto spielraum = (sys_days{std::chrono::year{9999} / 12 / 31} - sys_days{heute}).count();
  if (tage > static_cast<float>(spielraum)) return std::string(keine);
  return als_text(sys_days{heute} + days{static_cast<std::int64_t>(tage)});
}

// The 7 and 30 day figures are net and signed, so a phase of cutting shows as a negative number.
// The average divides by 30 whether or not the log reaches back that far.
El kachelreihe(const kern::Statistik& s, kern::Datum heute, std::uint64_t rest) {
  const std::int64_t netto30 = kern::woerter_im_zeitraum(s, heute, 0, 30);
  return zeile({
                   kachel("Letzte 7 Tage", fmt::format("{}", kern::woerter_im_zeitraum(s, heute, 0, 7)),
                          fmt::format("{} Schreibzeit", dauer_text(kern::sekunden_im_zeitraum(s, heute, 0, 7)))),
                   kachel("Letzte 30 Tage", fmt::format("{}", netto30),
                          fmt::format("Ø {:.0f} / Tag", static_cast<float>(netto30) / 30.0f)),
                   kachel("Streak", fmt::format("{} Tage", kern::streak_tage(s, heute)), "Tage in Folge mit Netto > 0"),
                   kachel("Fertig laut Tempo", prognose(s, heute, rest), fmt::format("noch {} Wörter bis zu allen Wortzielen", rest)),
               })
      .abstand(10);
}

El aktivitaetskarte(const kern::Statistik& s, kern::Datum heute, std::uint64_t pensum) {
  const auto& f = aktuelle_farben();
  std::vector<El> tage;
  // The empty names hold the rows of Tuesday, Thursday and Saturday, which keeps the named days in
  // rows one, three, five and seven.
  for (const char* name : {"Mo", "", "Mi", "", "Fr", "", "So"}) tage.push_back(text(name).groesse(9).zeilenhoehe(1.3f));
  // The ISO number runs from 1 for Monday to 7 for Sunday, so this is the number of days to go
  // back: 2 on a Wednesday, 0 on a Monday.
  const auto seit_montag = std::chrono::weekday{sys_days{heute}}.iso_encoding() - 1;
  const kern::Datum montag{sys_days{heute} - days{seit_montag}};
  std::vector<El> wochen;
  // Each week becomes one column and each of its days a cell, coloured by the same rule whatever
  // the week.
  for (const kern::Rasterwoche& woche : kern::aktivitaet_raster(s, montag, heute, 26)) {
    std::vector<El> zellen;
    for (const kern::Rasterzelle& zelle : woche)
      zellen.push_back(behaelter(platz()).breite(fest(13)).hoehe(fest(13)).optik(aktivitaet_stufe(zelle.wert, pensum)));
    wochen.push_back(spalte(std::move(zellen)).abstand(3));
  }
  El raster = zeile({spalte(std::move(tage)).abstand(3).breite(fest(20)), zeile(std::move(wochen)).abstand(3)}).abstand(6);
  return karte(spalte({titel("Aktivität der letzten 26 Wochen", 14), rollbereich(std::move(raster)).waagrecht().hoehe(schrumpfen()),
                       schrift(fmt::format("Dunkel = wenig, hell = Pensum von {} Wörtern erreicht", pensum), 10, f.text_leise)})
                   .abstand(8));
}

// The colour is a pointer to a member, not a value, so the table can be a constant while the
// legend reads the colour from the current theme each time it is drawn.
struct Statusart {
  kern::KapitelStatus status;
  const char* name;
  Farbe Designfarben::*farbe;
};

// The order here is the order in the legend. A status without an entry would not be counted there.
constexpr std::array<Statusart, 4> statusarten{{
    {kern::KapitelStatus::Entwurf, "Entwurf", &Designfarben::text_leise},
    {kern::KapitelStatus::InArbeit, "in Arbeit", &Designfarben::warnung},
    {kern::KapitelStatus::Ueberarbeitet, "überarbeitet", &Designfarben::akzent},
    {kern::KapitelStatus::Fertig, "fertig", &Designfarben::erfolg},
}};

El legende(const kern::Teil& t) {
  const auto& f = aktuelle_farben();
  std::vector<El> eintraege;
  for (const Statusart& art : statusarten) {
    const auto anzahl = std::ranges::count(t.kapitel, art.status, &kern::Kapitel::status);
    // A status no chapter of the part has is left out, so an empty part gets an empty legend.
    if (anzahl == 0) continue;
    eintraege.push_back(mittig(zeile({text("●").groesse(9).zeilenhoehe(1.3f).farbe(f.*art.farbe),
                                      schrift(fmt::format("{} {}", anzahl, art.name), 11, f.text_leise)})
                                   .abstand(4)));
  }
  return zeile(std::move(eintraege)).abstand(10);
}

// Compares the part's words with the sum of its targets, so here a surplus in one chapter does
// make up for another. Targets 1000 and 500 with 700 and 800 words give 100 %, although the
// forecast still counts 300 missing. A part without targets shows 0 %.
El teilblock(const kern::Teil& t, std::uint64_t woerter) {
  std::uint64_t ziel = 0;
  for (const kern::Kapitel& k : t.kapitel) ziel = begrenzt(ziel, k.wortziel);
  const float prozent = ziel == 0 ? 0.0f : std::min(static_cast<float>(woerter) / static_cast<float>(ziel) * 100.0f, 100.0f);
  return spalte({schrift(t.titel, 13, aktuelle_farben().text),
                 mittig(zeile({legende(t), platz_fuellen(), schrift(fmt::format("{:.0f} %", prozent), 11, aktuelle_farben().text_leise)})),
                 balken(prozent, 4)})
      .abstand(4);
}

// The sums over the chapters, and the book's readability from the counts of its chapters read
// one after another, each carrying its fence state on to the next.
struct Buchsummen {
  // One entry per part in the book's order, which lets the progress card read it by the part's
  // index.
  std::vector<std::uint64_t> teil_woerter;
  std::uint64_t woerter = 0, zeichen = 0, code = 0, prosa = 0, kapitel = 0;
  kern::Textmetriken metriken;
};

// Needs the cache matched to this same book, since the row is read by position and without a
// bounds check.
Buchsummen buchsummen(const kern::Buch& buch, const Buchkennzahlen& zahlen) {
  Buchsummen s;
  kern::Textmetriken zaehlung;
  std::size_t i = 0;
  for (const kern::Teil& t : buch.teile) {
    std::uint64_t teil = 0;
    for (std::size_t n = 0; n < t.kapitel.size(); ++n) {
      const Kapitelkennzahl& k = *zahlen.reihe()[i++];
      teil += k.woerter;
      s.zeichen += k.zeichen;
      s.code += k.code;
      s.prosa += k.prosa;
      // Only raw counts are added up in the loop. The readability is derived once after it,
      // because averaging the chapters' scores would give a short chapter the weight of a long
      // one.
      kern::textzahlen_addieren(zaehlung, k.metriken);
    }
    s.teil_woerter.push_back(teil);
    s.woerter += teil;
    s.kapitel += t.kapitel.size();
  }
  s.metriken = kern::textmetriken_aus(zaehlung);
  return s;
}

// The book must be the one the sums were made from, as the part's index is used for both.
El teilekarte(const kern::Buch& buch, const Buchsummen& s) {
  std::vector<El> bloecke{titel("Fortschritt je Teil", 14)};
  for (std::size_t i = 0; i < buch.teile.size(); ++i) bloecke.push_back(teilblock(buch.teile[i], s.teil_woerter[i]));
  return karte(spalte(std::move(bloecke)).abstand(12));
}

El buchkarte(const Buchsummen& s) {
  // Stands in as 1 for a book with neither code nor prose, which then shows 0 % instead of
  // dividing by zero. With 300 of code and 900 of prose the share is 25 %.
  const std::uint64_t code_und_prosa = std::max<std::uint64_t>(s.code + s.prosa, 1);
  const std::uint64_t seiten = kern::seiten_schaetzen(s.woerter);
  return karte(spalte({
                          titel("Buch", 14),
                          kennzahl_zeile("Wörter", fmt::format("{}", s.woerter)),
                          kennzahl_zeile("Zeichen", fmt::format("{}", s.zeichen)),
                          kennzahl_zeile("Normseiten (1.800 Zeichen)", kern::dezimal(static_cast<float>(s.zeichen) / 1800.0f, 1)),
                          kennzahl_zeile("Seiten im Druck (Schätzung)", fmt::format("{}", seiten)),
                          kennzahl_zeile("Kapitel", fmt::format("{}", s.kapitel)),
                          kennzahl_zeile("Codeanteil gegen Fließtext",
                                         fmt::format("{:.0f} % Code", static_cast<float>(s.code) / static_cast<float>(code_und_prosa) * 100.0f)),
                      })
                   .abstand(4));
}

El lesbarkeit_block(std::string ueberschrift, const kern::Textmetriken& m) {
  return spalte({schrift(std::move(ueberschrift), 12, aktuelle_farben().akzent),
                 kennzahl_zeile("Lesbarkeit (Flesch-Amstad)", fmt::format("{:.0f}", m.lesbarkeit)),
                 kennzahl_zeile("Einstufung", std::string(kern::einstufung_text(m.stufe))),
                 kennzahl_zeile("Sätze", fmt::format("{}", m.saetze)),
                 kennzahl_zeile("Ø Satzlänge", fmt::format("{} Wörter", kern::dezimal(m.satzlaenge, 1))),
                 kennzahl_zeile("Kurz / mittel / lang / Bandwurm", fmt::format("{} / {} / {} / {}", m.kurz, m.mittel, m.lang, m.bandwurm))})
      .abstand(4)
      .breite(fuellen());
}

// Shows the first ten findings in the order they come in; a longer list is cut there without a
// note.
El floskelspalte(const Floskelfunde& funde) {
  const auto& f = aktuelle_farben();
  std::vector<El> zeilen{schrift("Floskeln und Füllwörter im offenen Kapitel", 12, f.akzent)};
  if (funde.empty()) zeilen.push_back(schrift("Keine gefunden.", 11, f.text_leise));
  for (std::size_t i = 0; i < funde.size() && i < 10; ++i)
    zeilen.push_back(mittig(zeile({schrift(funde[i].first, 11, f.text_leise), platz_fuellen(),
                                   schrift(fmt::format("{}", funde[i].second), 11, f.text)})));
  return spalte(std::move(zeilen)).abstand(3).breite(fuellen());
}

El qualitaetskarte(const Anwendung& a, const Buchsummen& s) {
  // May be null when no chapter matches the current id. The left block then shows default metrics,
  // while the block for the whole book is unaffected.
  const kern::Kapitel* offen = kern::kapitel_finden(a.band.offenes_buch, a.navigation.aktuelles_kapitel);
  // A writable reference although the application is const: asking the cache for figures may
  // change it, but not the book or the log.
  Buchkennzahlen& zahlen = a.buchkennzahlen_cache;
  const kern::Textmetriken offene = offen ? kern::textmetriken_aus(zahlen.kapitel(offen->id)->metriken) : kern::Textmetriken{};
  return karte(spalte({titel("Textqualität", 14),
                       zeile({lesbarkeit_block("Offenes Kapitel", offene), lesbarkeit_block("Ganzes Buch", s.metriken),
                              floskelspalte(zahlen.floskeln(offen))})
                           .abstand(20)})
                   .abstand(10));
}

}  // namespace

// The tests run upwards and the first that fits wins. With a target of 600, 0 is the bare card
// colour, 1 to 149, 150 to 299 and 300 to 599 are three growing shares of the accent, and from 600
// on it is the full accent. A negative value makes the cell invisible but keeps its place in the
// grid.
oberflaeche::BehaelterOptikFn aktivitaet_stufe(std::int64_t wert, std::uint64_t pensum) {
  if (wert < 0) return optik_farbflaeche(oberflaeche::transparent, 0, 3);
  const auto& f = aktuelle_farben();
  // The cast is sound only after negative values have returned above; −1 would otherwise become a
  // huge count and show as a full day.
  const auto w = static_cast<std::uint64_t>(wert);
  constexpr std::array<float, 3> anteile{0.30f, 0.55f, 0.80f};
  Farbe farbe = f.akzent;
  if (w == 0) farbe = f.karte_hervor;
  else if (w < pensum / 4) farbe = oberflaeche::mischen(f.karte_hervor, f.akzent, anteile[0]);
  else if (w < pensum / 2) farbe = oberflaeche::mischen(f.karte_hervor, f.akzent, anteile[1]);
  else if (w < pensum) farbe = oberflaeche::mischen(f.karte_hervor, f.akzent, anteile[2]);
  return optik_farbflaeche(farbe, 1, 3);
}

// The only place that reads the clock. The overload below depends on its arguments alone, so a
// fixed date gives a repeatable page.
oberflaeche::Element<Nachricht> statistik_ansicht(const Anwendung& a) {
  return statistik_ansicht(a, kern::lokales_datum(std::chrono::system_clock::now()));
}

oberflaeche::Element<Nachricht> statistik_ansicht(const Anwendung& a, kern::Datum heute) {
  const kern::Buch& buch = a.band.offenes_buch;
  const kern::Statistik& s = a.navigation.schreibbuchfuehrung.statistik;
  // Must come before the sums, the remaining words and the quality card, which all read the cache
  // by position or id and expect an entry for each chapter of this book.
  a.buchkennzahlen_cache.abgleichen(buch);
  const Tageszahlen z = tageszahlen(a, heute);
  const Buchsummen summen = buchsummen(buch, a.buchkennzahlen_cache);
  // The grid gets the target from the day's figures and not from the settings, so it too sees at
  // least 1.
  El seite = spalte({kopf(a), tageskarte(a, heute, z), kachelreihe(s, heute, restwoerter(buch, a.buchkennzahlen_cache)),
                     aktivitaetskarte(s, heute, z.pensum), zeile({teilekarte(buch, summen), buchkarte(summen)}).abstand(10),
                     qualitaetskarte(a, summen)})
                 .abstand(12)
                 .breite(fuellen())
                 .max_breite(1100);
  // The scroll area stretches its content over its width; the container keeps the column's limit.
  return behaelter(rollbereich(behaelter(std::move(seite)).breite(fuellen())).balken(10, 0, 10))
      .innenabstand(Innenabstand(20, 30))
      .optik(optik_hintergrund)
      .breite(fuellen())
      .hoehe(fuellen());
}

}  // namespace app
