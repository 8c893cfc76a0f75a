/*
 * Answers messages that act on one finding, named by its index, or on the book's exceptions.
 * Jumping to a finding and taking a suggestion go through hinweis_holen first, since a finding's
 * byte offsets and line positions hold only for the text that was checked. Arms that take out
 * single findings then call gezaehlt, so that the count in the check's state follows the list.
 */
#include "app/shell/sprache/hinweis_arme.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "app/shell/navigation/nachrichten.hpp"
#include "app/shell/projekt.hpp"

namespace app {

namespace n = nachrichten;

namespace {

using Befunde = std::vector<kern::Sprachhinweis>;

void gezaehlt(Anwendung& a) { a.sprache.sprachpruefung_zustand = pruefzustand::Geprueft{a.sprache.sprachbefunde.size()}; }

void alle_verwerfen(Anwendung& a) {
  a.sprache.sprachbefunde.clear();
  a.sprache.sprachpruefung_zustand = pruefzustand::NichtGeprueft{};
}

// UTF-8 continuation bytes have the form 10xxxxxx: 0xA4 & 0xC0 gives 0x80, so an offset inside an
// umlaut is refused. The end of the text counts as a boundary; i must not lie beyond it.
bool auf_grenze(const std::string& text, std::size_t i) {
  return i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
}

bool stelle_passt(const std::string& text, const kern::Sprachhinweis& h) {
  // The range tests stand first because auf_grenze and compare need offsets within the text.
  return h.von <= h.bis && h.bis <= text.size() && auf_grenze(text, h.von) && auf_grenze(text, h.bis) &&
         h.bis - h.von == h.stelle.size() && text.compare(h.von, h.bis - h.von, h.stelle) == 0;
}

void waehlen(Anwendung& a, const kern::Sprachhinweis& h) {
  auto editor = a.navigation.kapitel_inhalt.schreiben();
  editor->puffer.setzen({h.von_zeile, h.von_spalte});
  editor->puffer.ziehen({h.bis_zeile, h.bis_spalte});
}

// Computed with a sign, so that a shift below zero ends at 0 instead of wrapping: 3 moved by -5
// gives 0.
std::size_t verschoben(std::size_t wert, std::ptrdiff_t d) {
  const auto neu = static_cast<std::ptrdiff_t>(wert) + d;
  return neu < 0 ? 0 : static_cast<std::size_t>(neu);
}

// The findings after the replaced one move by d bytes, and along its line by d columns.
void verschieben(Befunde& befunde, const kern::Sprachhinweis& f, std::ptrdiff_t d) {
  for (kern::Sprachhinweis& h : befunde) {
    // Findings that begin before the end of the replaced one keep their place, overlapping ones
    // included; hinweis_holen tests them when they are next used.
    if (h.von < f.bis) continue;
    h.von = verschoben(h.von, d);
    h.bis = verschoben(h.bis, d);
    // Start and end are tested apart, as a finding may begin on the replaced line and end on a
    // later one, where columns do not change.
    if (h.von_zeile == f.von_zeile) h.von_spalte = verschoben(h.von_spalte, d);
    if (h.bis_zeile == f.von_zeile) h.bis_spalte = verschoben(h.bis_spalte, d);
  }
}

// The result tells whether the list grew; callers save the exceptions only then.
bool aufnehmen(std::vector<std::string>& liste, const std::string& eintrag) {
  if (std::ranges::find(liste, eintrag) != liste.end()) return false;
  liste.push_back(eintrag);
  return true;
}

void woerter_entfernen(std::vector<std::string>& liste, const std::string& text) { std::erase(liste, text); }

}  // namespace

std::optional<kern::Sprachhinweis> hinweis_holen(Anwendung& a, std::size_t index) {
  if (index >= a.sprache.sprachbefunde.size()) return std::nullopt;
  kern::Sprachhinweis h = a.sprache.sprachbefunde[index];
  if (stelle_passt(editor_text(a.navigation.kapitel_inhalt), h)) return h;
  alle_verwerfen(a);
  a.status = "Der Text hat sich geändert – bitte neu prüfen";
  return std::nullopt;
}

Aufgabe arm(Anwendung& a, n::HinweisVerwerfen m) {
  auto& befunde = a.sprache.sprachbefunde;
  if (m.hinweis >= befunde.size()) return {};
  befunde.erase(befunde.begin() + static_cast<std::ptrdiff_t>(m.hinweis));
  gezaehlt(a);
  return {};
}

Aufgabe arm(Anwendung& a, n::HinweisAnspringen m) {
  const auto h = hinweis_holen(a, m.hinweis);
  if (!h) return {};
  waehlen(a, *h);
  return Aufgabe::fokus("kapitel-editor");
}

Aufgabe arm(Anwendung& a, n::HinweisVorschlagUebernehmen m) {
  const auto f = hinweis_holen(a, m.hinweis);
  if (!f || m.vorschlag >= f->vorschlaege.size()) return {};
  std::string ersatz = f->vorschlaege[m.vorschlag];
  auto& befunde = a.sprache.sprachbefunde;
  // f is a copy, so it outlives the erased entry and still gives the range to select below.
  befunde.erase(befunde.begin() + static_cast<std::ptrdiff_t>(m.hinweis));
  // verschieben corrects bytes and columns but no line numbers, so it serves only when the number
  // of lines stays the same.
  if (ersatz.find('\n') != std::string::npos || f->von_zeile != f->bis_zeile) {
    alle_verwerfen(a);
  } else {
    // The shift is new length less old length in bytes: 6 bytes in place of 4 give 2, and a later
    // finding at 20 to 24 moves to 22 to 26.
    verschieben(befunde, *f, static_cast<std::ptrdiff_t>(ersatz.size()) - static_cast<std::ptrdiff_t>(f->bis - f->von));
    gezaehlt(a);
  }
  // The old words must be selected before the text action runs, as that is what makes the new text
  // take their place.
  waehlen(a, *f);
  return aktualisieren(a, n::EditorAktion{texteditor::handlung::Aendern{texteditor::aenderung::Text{std::move(ersatz)}}});
}

Aufgabe arm(Anwendung& a, n::WortMerken m) {
  if (m.hinweis >= a.sprache.sprachbefunde.size()) return {};
  // A copy, because erase_if moves and destroys the entries that a reference would point into.
  const std::string wort = a.sprache.sprachbefunde[m.hinweis].stelle;
  if (aufnehmen(a.sprache.ausnahmen.woerter, wort)) ausnahmen_sichern(a);
  // Drops every spelling finding with exactly this word, not just the one chosen; findings of
  // other categories on the same word stay.
  std::erase_if(a.sprache.sprachbefunde,
                [&](const kern::Sprachhinweis& h) { return h.kategorie == "TYPOS" && h.stelle == wort; });
  gezaehlt(a);
  return {};
}

Aufgabe arm(Anwendung& a, n::RegelAusschalten m) {
  if (m.hinweis >= a.sprache.sprachbefunde.size()) return {};
  const std::string regel = a.sprache.sprachbefunde[m.hinweis].regel;
  if (aufnehmen(a.sprache.ausnahmen.regeln, regel)) ausnahmen_sichern(a);
  std::erase_if(a.sprache.sprachbefunde, [&](const kern::Sprachhinweis& h) { return h.regel == regel; });
  gezaehlt(a);
  return {};
}

// Only the exceptions change here: findings dropped when the rule was switched off do not return
// until another check brings them.
Aufgabe arm(Anwendung& a, n::RegelEinschalten m) {
  woerter_entfernen(a.sprache.ausnahmen.regeln, m.regel);
  ausnahmen_sichern(a);
  return {};
}

Aufgabe arm(Anwendung& a, n::EigenesWortHinzufuegen m) {
  if (aufnehmen(a.sprache.ausnahmen.woerter, m.wort)) ausnahmen_sichern(a);
  return {};
}

Aufgabe arm(Anwendung& a, n::EigenesWortEntfernen m) {
  woerter_entfernen(a.sprache.ausnahmen.woerter, m.wort);
  ausnahmen_sichern(a);
  return {};
}

}  // namespace app
