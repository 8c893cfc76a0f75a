/*
 * Draws the check page: a code card, a language card, a print-rule card and a card of dead
 * references. Everything is read from the application state, and buttons only send messages that
 * start a check or lead to a line or chapter. One Buchpruefung, fetched at the start of
 * pruefen_ansicht, feeds the code, print-rule and reference cards, so their figures agree. The
 * last two are kept between drawings under a key, while the code and language cards are built anew
 * each time because running checks change them.
 */
#include "app/ui/pruefen/pruefen.hpp"

#include <algorithm>
#include <tuple>
#include <utility>

#include <fmt/format.h>

#include "app/design/optik.hpp"
#include "app/shell/pruefen/nachrichten.hpp"
#include "app/ui/zusatz/eingabenvorrat.hpp"
#include "app/ui/zusatz/fokus.hpp"
#include "kern/codepruefung/shell_art.hpp"
#include "plattform/oberflaeche/bausteine.hpp"

namespace app {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

namespace n = nachrichten;
using kern::CodeStatus;
using oberflaeche::Ausrichtung;
using oberflaeche::Innenabstand;

// Caps the rows of the code card and of the reference card, which both name the remainder in a
// last line.
constexpr std::size_t fehler_zeilen = 40;
constexpr std::size_t kapitel_zeilen = 30;
// Compared with the running sum of overlong lines in druckkarte, not with a number of rows.
constexpr std::size_t lange_zeilen_grenze = 400;

El klein(std::string t, Farbe farbe, float groesse = 11) {
  return text(std::move(t)).groesse(groesse).zeilenhoehe(1.3f).farbe(farbe);
}

El kartentitel(std::string t) {
  return text(std::move(t)).groesse(14).zeilenhoehe(1.3f).sans().halbfett().farbe(aktuelle_farben().text);
}

El pruefkarte(El spalte_el) { return behaelter(std::move(spalte_el)).breite(fuellen()).innenabstand(14).optik(optik_karte); }

El kleiner_knopf(std::string t, Nachricht nachricht) {
  return fokus_knopf(knopf(text(std::move(t)).groesse(11).zeilenhoehe(1.3f))
                         .innenabstand(Innenabstand(3, 8))
                         .optik(optik_kleiner_knopf(false))
                         .bei_druck(std::move(nachricht)));
}

// The press message is attached only when a start is possible and none is running. Without it the
// button does nothing, so a second press cannot start the same check twice.
El startknopf(const char* ruhend, bool laeuft, bool moeglich, Nachricht start) {
  El k = knopf(text(laeuft ? "Prüfe …" : ruhend).groesse(12).zeilenhoehe(1.3f))
             .innenabstand(Innenabstand(6, 14))
             .optik(optik_knopf_primaer);
  if (!laeuft && moeglich) k = std::move(k).bei_druck(std::move(start));
  return fokus_knopf(std::move(k));
}

El kopfzeile(std::string titel, El knopf_el) {
  return zeile({kartentitel(std::move(titel)), platz_fuellen(), std::move(knopf_el)}).ausrichtung_y(Ausrichtung::Mitte);
}

// The result of one pass over the code results. fehler holds positions instead of a count, because
// the same position finds both the result and its code block.
struct Codezahlen {
  std::size_t geprueft = 0, in_ordnung = 0, ausschnitte = 0, uebersprungen = 0;
  std::vector<std::size_t> fehler;
};

Codezahlen codezahlen(const Anwendung& a) {
  Codezahlen z;
  for (std::size_t i = 0; i < a.pruefen.codeergebnisse.size(); ++i) {
    const auto& e = a.pruefen.codeergebnisse[i];
    // An empty entry is a block whose result has not come in yet; it counts nowhere, which is what
    // lets the progress bar grow.
    if (!e) continue;
    ++z.geprueft;
    switch (e->status) {
    case CodeStatus::Bestanden: ++z.in_ordnung; break;
    case CodeStatus::Fehler: z.fehler.push_back(i); break;
    // A syntax error is taken as an incomplete excerpt, so it is counted apart and gets no error
    // row.
    case CodeStatus::Syntaxfehler: ++z.ausschnitte; break;
    // A skipped block has still been dealt with and is included in geprueft; otherwise the bar
    // could not reach its end.
    case CodeStatus::NichtGeprueft: ++z.uebersprungen; break;
    }
  }
  return z;
}

// The text of the code card before there are blocks from a check: it adds up the code blocks per
// language over all chapters and explains how each language will be checked.
std::string ohne_pruefung(const Anwendung& a, const Buchpruefung& buch) {
  std::size_t r = 0, d = 0, s = 0;
  for (const Pruefzahl* z : buch.je_kapitel) {
    r += z->rust;
    d += z->dart;
    s += z->skripte;
  }
  std::vector<std::string> zeilen;
  // The Rust sentence also stands in for a book without any code, so the text is never empty: 0,
  // 0, 0 gives "0 Rust-Codeblöcke", while 0 Rust and 4 Dart blocks give the Dart sentence alone.
  if (r > 0 || (d == 0 && s == 0))
    zeilen.push_back(fmt::format("{} Rust-Codeblöcke: rustc (Edition {}) prüft Typen, ohne zu linken; Beispiele mit externen "
                                 "Crates werden übersprungen.",
                                 r, a.cover.portalregeln.edition));
  if (d > 0)
    zeilen.push_back(fmt::format("{} Dart-/Flutter-Codeblöcke: dart analyze prüft alle in einem Durchgang. Ausschnitte werden "
                                 "passend eingebettet; Blöcke ohne Importe bekommen die ihres Kapitels; Pakete aus den "
                                 "Importen holt pub get.",
                                 d));
  if (s > 0)
    zeilen.push_back(fmt::format("{} Skript-Codeblöcke (bash, sh, zsh, fish, powershell): Die Shell prüft die Syntax, ohne etwas "
                                 "auszuführen. Was nicht installiert ist, wird übersprungen; mit ShellCheck gibt es zusätzlich "
                                 "Fehlerhinweise. Beispiele mit $-Eingabeaufforderung und Ausgabe darunter werden übersprungen.",
                                 s));
  std::string text_gesamt;
  for (std::size_t i = 0; i < zeilen.size(); ++i) text_gesamt += (i ? "  " : "") + zeilen[i];
  return text_gesamt;
}

// Whatever is neither Rust nor a known shell is labelled Dart, so a further checked language needs
// its own line before the last return.
std::string sprachlabel(const std::string& sprache) {
  if (sprache == "rust") return "Rust";
  if (kern::shell_art(sprache)) return "Skript";
  return "Dart";
}

// Where a line of a chapter (from 1) stands in its part file, so the author finds it outside
// the workbench too.
std::string fundstelle(const Buchpruefung& p, std::string_view kapitel, std::size_t zeile) {
  if (const auto anfang = p.anfaenge.find(std::string(kapitel)); anfang != p.anfaenge.end())
    return fmt::format("{}, Zeile {}", anfang->second.datei, anfang->second.zeilen_davor + zeile);
  return fmt::format("Zeile {}", zeile);
}

std::string fundstelle(const Buchpruefung& p, const kern::Codeblock& b) { return fundstelle(p, b.kapitel, b.zeile); }

// Needs a position that is valid in both lists and whose result is set; codezahlen collects only
// such results, and codekarte checks the block list before calling.
El fehlerzeile(const Anwendung& a, const Buchpruefung& buch, std::size_t i) {
  const kern::Codeblock& b = a.pruefen.codepruefung_bloecke.at(i);
  El k = kleiner_knopf(fmt::format("✗ {} · {} · {}", sprachlabel(b.sprache), b.kapitel_titel, fundstelle(buch, b)),
                       n::CodestelleZeigen{b.kapitel, b.zeile == 0 ? 0 : b.zeile - 1});
  El meldung = behaelter(text(a.pruefen.codeergebnisse[i]->text).groesse(10).zeilenhoehe(1.3f).mono().farbe(aktuelle_farben().gefahr))
                   .innenabstand(Innenabstand(2, 10));
  return spalte({std::move(k), std::move(meldung)}).abstand(1);
}

El codekarte(const Anwendung& a, const Buchpruefung& buch) {
  const auto& f = aktuelle_farben();
  const std::size_t gesamt = a.pruefen.codepruefung_bloecke.size();
  const Codezahlen z = codezahlen(a);
  // Without blocks the card shows what a check would do; with them it shows the tally, even while
  // results are still arriving.
  const std::string zusammenfassung =
      gesamt != 0 ? fmt::format("{} von {} geprüft · {} in Ordnung · {} Fehler · {} Ausschnitte (unvollständiger Code) · {} "
                                "übersprungen.  Absichtliche Fehlerbeispiele mit ```rust,compile_fail bzw. "
                                "```dart,compile_fail kennzeichnen, nicht prüfbare mit ignore.",
                                z.geprueft, gesamt, z.in_ordnung, z.fehler.size(), z.ausschnitte, z.uebersprungen)
                  : ohne_pruefung(a, buch);
  // The share in percent: 30 of 40 gives 75. No blocks gives 0 instead of a division by zero, and
  // the upper bound holds the bar at 100 should there be more results than blocks.
  const float wert = gesamt == 0 ? 0.0f : std::min(static_cast<float>(z.geprueft) / static_cast<float>(gesamt) * 100.0f, 100.0f);
  std::vector<El> teile;
  teile.push_back(kopfzeile("Code-Prüfer", startknopf("Alle Codebeispiele prüfen", a.pruefen.codepruefung_laeuft, true, n::CodepruefungStarten{})));
  teile.push_back(klein(zusammenfassung, f.text_leise));
  teile.push_back(fortschritt(0, 100, wert).breite(fuellen()).hoehe(fest(4)).optik(optik_fortschritt));
  // The positions come from the result list, so each is compared with the block list first;
  // fehlerzeile would throw on one that is too large.
  for (std::size_t j = 0; j < std::min(z.fehler.size(), fehler_zeilen); ++j)
    if (z.fehler[j] < a.pruefen.codepruefung_bloecke.size()) teile.push_back(fehlerzeile(a, buch, z.fehler[j]));
  // Counts from the full number of errors: 43 errors give 40 rows and "… und 3 weitere Fehler".
  if (z.fehler.size() > fehler_zeilen)
    teile.push_back(klein(fmt::format("… und {} weitere Fehler", z.fehler.size() - fehler_zeilen), f.text_leise));
  return pruefkarte(spalte(std::move(teile)).abstand(6));
}

El sprachkarte(const Anwendung& a) {
  const auto& f = aktuelle_farben();
  const bool an = a.konfig.sprachpruefung;
  std::uint64_t summe = 0;
  for (const auto& b : a.pruefen.buch_sprachbefunde) summe += b.hinweise;
  std::string zusammenfassung = "Prüft jedes Kapitel nacheinander mit dem eingestellten LanguageTool-Server.";
  // The order decides which text wins: a check switched off hides older results, and an abort
  // message comes before the progress it interrupted.
  if (!an)
    zusammenfassung = "Die Sprachprüfung ist in den Einstellungen ausgeschaltet.";
  else if (a.pruefen.buch_sprachpruefung_text)
    zusammenfassung = fmt::format("Abgebrochen: {}", *a.pruefen.buch_sprachpruefung_text);
  else if (a.pruefen.buch_sprachpruefung_gesamt != 0)
    zusammenfassung = fmt::format("{} von {} Kapiteln geprüft · {} Hinweise insgesamt", a.pruefen.buch_sprachbefunde.size(),
                                  a.pruefen.buch_sprachpruefung_gesamt, summe);
  std::vector<El> teile;
  teile.push_back(kopfzeile("Sprachprüfung im ganzen Buch",
                            startknopf("Ganzes Buch prüfen", a.pruefen.buch_sprachpruefung_laeuft, an, n::BuchSprachpruefungStarten{})));
  teile.push_back(klein(zusammenfassung, f.text_leise));
  // Pointers into the findings, so sorting neither copies nor reorders the list in the application
  // state.
  std::vector<const Kapitelbefund*> befunde;
  for (const auto& b : a.pruefen.buch_sprachbefunde)
    if (b.hinweise > 0) befunde.push_back(&b);
  // Most hints first. The stable sort leaves chapters with equal counts in the order of the
  // findings: 5, 12, 12 becomes 12, 12, 5 with the two twelves unswapped.
  std::ranges::stable_sort(befunde, std::greater<>{}, &Kapitelbefund::hinweise);
  for (std::size_t i = 0; i < std::min(befunde.size(), kapitel_zeilen); ++i)
    teile.push_back(kleiner_knopf(fmt::format("{} Hinweise · {}", befunde[i]->hinweise, befunde[i]->titel),
                                  n::KapitelSprachpruefen{befunde[i]->kapitel}));
  return pruefkarte(spalte(std::move(teile)).abstand(6));
}

// Walks the open book twice, first for overlong code lines, then for unclosed fences. Both walks
// pair each chapter with its figures by position alone, so buch must come from this same book.
El druckkarte(const Anwendung& a, const Buchpruefung& buch) {
  const auto grenze = a.stil.code_grenze;
  std::vector<El> teile;
  teile.push_back(kartentitel(fmt::format("Druckregeln: Codezeilen höchstens {} Zeichen", grenze)));
  std::size_t summe = 0;
  std::size_t j = 0;
  for (const auto& t : a.band.offenes_buch.teile)
    for (const auto& k : t.kapitel) {
      // The counter has to move on for every chapter, before any continue; otherwise all later
      // chapters would read the figures of another one.
      const Pruefzahl& z = *buch.je_kapitel[j++];
      if (z.lange_zeilen == 0) continue;
      summe += z.lange_zeilen;
      if (summe < lange_zeilen_grenze)
        teile.push_back(kleiner_knopf(fmt::format("{} {} zu lang · {} (ab Zeile {})", z.lange_zeilen,
                                                  z.lange_zeilen == 1 ? "Zeile" : "Zeilen", k.titel, z.erste_lange_zeile),
                                      n::CodestelleZeigen{k.id, z.erste_lange_zeile - 1}));
    }
  // A fence never closed makes the rest of its part code, in the window and in the book.
  j = 0;
  for (const auto& t : a.band.offenes_buch.teile)
    for (const auto& k : t.kapitel) {
      const auto& offen = buch.je_kapitel[j++]->offener_zaun;
      // The optional holds the fence's line counted from 0, so a fence on the first line is a
      // value of 0 and still reported. The message takes it as it is, while fundstelle gets one
      // more.
      if (!offen) continue;
      teile.push_back(kleiner_knopf(fmt::format("✗ Codeblock ohne schließenden Zaun · {} · {}", k.titel,
                                                fundstelle(buch, k.id, *offen + 1)),
                                    n::CodestelleZeigen{k.id, *offen}));
    }
  // Speaks only of line lengths; it can stand below a row about an unclosed fence.
  if (summe == 0) teile.push_back(klein("Alle Codezeilen passen.", aktuelle_farben().erfolg, 12));
  return pruefkarte(spalte(std::move(teile)).abstand(4));
}

// The references the print would read as "??", each leading to its line, named as the build
// names it.
El verweiskarte(const Buchpruefung& buch) {
  const auto& leer = buch.leere_verweise;
  std::vector<El> teile;
  teile.push_back(kartentitel("Verweise ins Leere"));
  const std::size_t anzahl = leer.size();
  for (std::size_t i = 0; i < std::min(anzahl, fehler_zeilen); ++i) {
    const KapitelLeerverweis& v = leer[i];
    teile.push_back(kleiner_knopf(fmt::format("✗ {} · {}", v.verweis.verweis, fundstelle(buch, v.kapitel_id, v.verweis.zeile + 1)),
                                  n::CodestelleZeigen{v.kapitel_id, v.verweis.zeile}));
  }
  if (anzahl > fehler_zeilen)
    teile.push_back(klein(fmt::format("… und {} weitere", anzahl - fehler_zeilen), aktuelle_farben().text_leise));
  if (anzahl == 0) teile.push_back(klein("Alle @kap:- und @teil:-Verweise haben ein Ziel.", aktuelle_farben().erfolg, 12));
  return pruefkarte(spalte(std::move(teile)).abstand(4));
}

// Everything the print-rule and reference cards show: the book's figures and outline as the
// cell last worked them out, the code-line limit and the colours of the design.
auto kartenquellen(const Buchpruefung& buch, const std::uint64_t& grenze) {
  // The tuple copies stand and the limit but keeps only the address of the colours, so a change of
  // design is noticed when it brings another colour object. Whatever else the two cards come to
  // read must be added here, or they would stay on screen outdated.
  return std::make_tuple(buch.stand, grenze, &aktuelle_farben());
}

}  // namespace

// The two cards that follow from the texts alone, kept while they stay: a result of the code
// check rebuilds only the cards it changes.
struct Pruefkartenvorrat {
  // The type is derived from kartenquellen, so a source added there becomes part of the stored key
  // without a change here.
  decltype(festhalten(kartenquellen(std::declval<const Buchpruefung&>(), std::declval<const std::uint64_t&>()))) schluessel;
  // The print-rule card first, the reference card second, in the order pruefen_ansicht builds and
  // unpacks them.
  std::pair<El, El> teil;
};

El pruefen_ansicht(const Anwendung& a) {
  const auto& f = aktuelle_farben();
  El kopf = spalte({text("Prüfstand").groesse(22).zeilenhoehe(1.3f).sans().halbfett().farbe(f.text),
                    klein("Codebeispiele werden geprüft (Rust mit rustc, Dart/Flutter mit dart analyze, Shell-Skripte auf "
                          "Syntax), Texte mit LanguageTool, Druckregeln gegen die Portalwerte.",
                          f.text_leise, 13)})
                .abstand(4);
  // The book's figures once for the whole page: every row and card reads the same pass.
  const Buchpruefung& buch = a.pruefzahlen_cache.buch(a.band.offenes_buch, a.stil.code_grenze);
  // The lambda builds both cards together, so a change in one source renews the pair. The names
  // belong to a local pair, which is why the cards can be moved into the page below.
  auto [druck, verweise] = behalten_oder_bauen(a.pruefkarten_vorrat, kartenquellen(buch, a.stil.code_grenze),
                                               [&] { return std::pair(druckkarte(a, buch), verweiskarte(buch)); });
  // The width fills the window up to 1000, so long summaries stay readable on wide screens.
  El inhalt = spalte({std::move(kopf), codekarte(a, buch), sprachkarte(a), std::move(druck), std::move(verweise)})
                  .abstand(12)
                  .breite(fuellen())
                  .max_breite(1000);
  return behaelter(rollbereich(std::move(inhalt)).balken(10, 0, 10))
      .breite(fuellen())
      .hoehe(fuellen())
      .innenabstand(Innenabstand(20, 30))
      .optik(optik_hintergrund);
}

}  // namespace app
