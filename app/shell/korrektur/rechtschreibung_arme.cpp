/*
 * Loads the spelling dictionary in the background, opens the suggestion menu for a marked word and
 * puts a chosen suggestion into the chapter. Changing the switch or the folder goes through
 * RechtschreibungLaden, whose result returns as WoerterbuchGeladen. The menu draws on either the
 * dictionary or the LanguageTool findings in a.sprache.sprachbefunde. Inserting a suggestion
 * shifts those findings so that they still match the edited line.
 */
#include "app/shell/korrektur/korrektur_arme.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <tuple>

#include <fmt/format.h>

#include "app/languagetool/im_hintergrund.hpp"
#include "app/rechtschreibung/laden.hpp"
#include "app/shell/navigation/nachrichten.hpp"

namespace app {

namespace n = nachrichten;

namespace {

constexpr std::size_t vorschlaege_hoechstens = 5;

// A finding over several lines covers its end line from column 0 up to its end column; one of
// zero width still covers its own column.
bool enthaelt(const kern::Sprachhinweis& h, std::size_t zeile, std::size_t spalte) {
  // A finding from column 4 to column 4 of one line gets the end 5 and so covers column 4.
  const std::size_t ende = h.bis_zeile == h.von_zeile ? std::max(h.bis_spalte, h.von_spalte + 1) : h.bis_spalte;
  const auto stelle = std::tie(zeile, spalte);
  // Compares line first, then column, with the end excluded: a finding from (2,10) to (4,3) covers
  // (3,50) but not (4,3).
  return std::tie(h.von_zeile, h.von_spalte) <= stelle && stelle < std::tie(h.bis_zeile, ende);
}

std::optional<std::size_t> befund_an(const std::vector<kern::Sprachhinweis>& befunde, std::size_t zeile,
                                     std::size_t spalte) {
  // Where findings overlap, the first in the list wins.
  for (std::size_t i = 0; i < befunde.size(); ++i)
    if (enthaelt(befunde[i], zeile, spalte)) return i;
  return std::nullopt;
}

std::vector<std::string> hoechstens_fuenf(std::vector<std::string> liste) {
  if (liste.size() > vorschlaege_hoechstens) liste.resize(vorschlaege_hoechstens);
  return liste;
}

std::size_t verschoben(std::size_t spalte, std::int64_t um) {
  // Column 12 moved by -3 gives 9. The limit at 0 is applied while the value is signed, since a
  // negative one would turn into a huge std::size_t.
  return static_cast<std::size_t>(std::max<std::int64_t>(0, static_cast<std::int64_t>(spalte) + um));
}

}  // namespace

Aufgabe arm(Anwendung& a, n::RechtschreibungLaden) {
  if (!a.konfig.rechtschreibung) {
    // Switching off drops the loaded dictionary, so switching on again loads it anew.
    a.korrektur.rechtschreibpruefer.reset();
    a.korrektur.woerterbuch_status = "Rechtschreibmarkierung ist ausgeschaltet.";
    return {};
  }
  // A dictionary already loaded stays in use until the new one arrives.
  a.korrektur.woerterbuch_status = "Wörterbuch wird geladen …";
  return im_hintergrund<Nachricht>(
      [sprache = a.konfig.sprache, ordner = a.konfig.woerterbuch_ordner] { return woerterbuch_laden(sprache, ordner); },
      [](auto ergebnis) { return n::WoerterbuchGeladen{oder_abgebrochen(std::move(ergebnis))}; });
}

Aufgabe arm(Anwendung& a, n::WoerterbuchGeladen m) {
  if (!m.ergebnis) {
    // A failed load also discards the dictionary that was in use until now.
    a.korrektur.rechtschreibpruefer.reset();
    a.korrektur.woerterbuch_status = std::move(m.ergebnis.error());
    return {};
  }
  a.korrektur.rechtschreibpruefer = std::move(*m.ergebnis);
  const Rechtschreibpruefer& pruefer = *a.korrektur.rechtschreibpruefer;
  a.korrektur.woerterbuch_status = fmt::format("Geladen: {} aus {}", pruefer.sprache, pruefer.ordner.string());
  return {};
}

Aufgabe arm(Anwendung& a, n::RechtschreibungSetzen m) {
  a.konfig.rechtschreibung = m.an;
  return arm(a, n::RechtschreibungLaden{});
}

Aufgabe arm(Anwendung& a, n::WoerterbuchOrdnerSetzen m) {
  a.konfig.woerterbuch_ordner = std::move(m.ordner);
  return arm(a, n::RechtschreibungLaden{});
}

Aufgabe arm(Anwendung& a, n::WortIgnorieren m) {
  // The status is built first because the next line moves the word away.
  a.status = fmt::format("„{}“ wird bis zum Neustart nicht markiert", m.wort);
  a.korrektur.ignorierte_woerter.insert(std::move(m.wort));
  return {};
}

Aufgabe arm(Anwendung& a, n::RechtschreibVorschlaege m) {
  WortMenue menue{.wort = std::move(m.wort),
                  .vorschlaege = {},
                  .meldung = {},
                  .zeile = m.zeile,
                  .von_spalte = m.von_spalte,
                  .bis_spalte = m.bis_spalte,
                  .ist_rechtschreibung = !m.lt_hinweis};
  if (m.lt_hinweis) {
    const auto k = befund_an(a.sprache.sprachbefunde, m.zeile, m.von_spalte);
    // The finding may be gone by the time of the click; then no menu opens.
    if (!k) return {};
    const kern::Sprachhinweis& h = a.sprache.sprachbefunde[*k];
    menue.art = 1;
    // An index, not a copy: it fits only as long as the list of findings keeps its order.
    menue.hinweis = *k;
    menue.vorschlaege = hoechstens_fuenf(h.vorschlaege);
    menue.meldung = h.meldung;
    menue.tippfehler = h.kategorie == "TYPOS";
  } else if (a.korrektur.rechtschreibpruefer) {
    // Reads menue.wort because m.wort has already been moved into the menu.
    menue.vorschlaege = hoechstens_fuenf(vorschlaege(a.korrektur.rechtschreibpruefer, menue.wort));
  }
  a.bedienung.kontextmenue = Kontextmenue{std::move(menue), m.position};
  return {};
}

Aufgabe arm(Anwendung& a, n::VorschlagEinsetzen m) {
  // Signed: a shorter suggestion moves the later findings to the left.
  const std::int64_t um = static_cast<std::int64_t>(m.ersatz.size()) -
                          (static_cast<std::int64_t>(m.bis_spalte) - static_cast<std::int64_t>(m.von_spalte));
  // Replacing columns 5 to 9 with six bytes gives um = 2, so a finding at 12 to 15 moves to 14 to
  // 17. One that starts before column 9 keeps its start, but its end moves if it lies at 9 or
  // later.
  for (kern::Sprachhinweis& h : a.sprache.sprachbefunde) {
    if (h.von_zeile == m.zeile && h.von_spalte >= m.bis_spalte) h.von_spalte = verschoben(h.von_spalte, um);
    if (h.bis_zeile == m.zeile && h.bis_spalte >= m.bis_spalte) h.bis_spalte = verschoben(h.bis_spalte, um);
  }
  {
    // Selects the old word, so the text change below replaces it instead of adding to it. The
    // block ends the write access before aktualisieren works on the same editor.
    auto editor = a.navigation.kapitel_inhalt.schreiben();
    editor->puffer.setzen({m.zeile, m.von_spalte});
    editor->puffer.ziehen({m.zeile, m.bis_spalte});
  }
  return aktualisieren(a, n::EditorAktion{texteditor::handlung::Aendern{texteditor::aenderung::Text{std::move(m.ersatz)}}});
}

}  // namespace app
