/*
 * Sends a piece of the open chapter to the AI server for rephrasing and puts a chosen variant back
 * into the editor. Both request arms find a byte range and meet in umformulieren_starten, which
 * opens the box in state Wartet and starts the job. KiAntwort fills the box with variants or an
 * error, and KiVorschlagUebernehmen replaces the piece by way of EditorAktion. The
 * KiAnfrageKennung made at the start links these steps: it tells whether an answer belongs to the
 * box and whether the text is still the same.
 */
#include <algorithm>

#include "app/editor/inhalt.hpp"
#include "app/ki/absatz.hpp"
#include "app/ki/client.hpp"
#include "app/ki/vorlagen.hpp"
#include "app/languagetool/im_hintergrund.hpp"
#include "app/shell/ki/ki_arme.hpp"
#include "app/shell/navigation/navigation_arme.hpp"
#include "kern/text/unicode.hpp"

namespace app {

namespace n = nachrichten;

namespace {

// Needs a range already found valid in this text, as substr throws when von lies past the end.
// Bytes serve to compare the piece later, lines and columns to select it in the editor.
KiAnfrageKennung kennung(const Anwendung& a, std::string_view text, std::size_t von, std::size_t bis) {
  const auto [vz, vs] = zeile_spalte(text, von);
  const auto [bz, bs] = zeile_spalte(text, bis);
  return {std::string(text.substr(von, bis - von)), a.navigation.aktuelles_kapitel, von, bis, vz, vs, bz, bs};
}

// Values out of range are pulled to the nearest limit: 0 variants become 1, 9 become 5, and a
// temperature of 2.0 becomes 1.5.
KiAnfrage anfrage_aus(const Einstellungen& k) {
  return {.url = k.ki_url,
          .schluessel = k.ki_schluessel,
          .modell = k.ki_modell,
          .sprache = k.sprache,
          .aufgabe = aufgabe_waehlen(k.ki_vorlage, k.ki_eigener_prompt),
          .varianten = std::clamp<std::uint64_t>(k.ki_varianten, 1, 5),
          .temperatur = std::clamp(k.ki_temperatur, 0.0f, 1.5f)};
}

// The shared start of every request: the box waits for the answer to exactly this piece.
Aufgabe umformulieren_starten(Anwendung& a, std::string_view text, std::size_t von, std::size_t bis,
                              std::optional<std::string> hinweis) {
  if (!a.konfig.ki_aktiv) return {};
  // The range is tested first, since the substr after it relies on that.
  if (!gueltiger_bereich(text, von, bis) || kern::trimmen(text.substr(von, bis - von)).empty()) {
    a.status = "Kein Satz zum Umformulieren gefunden";
    return {};
  }
  auto id = kennung(a, text, von, bis);
  // Replaces the box of an earlier request, whose answer is then dropped unless it was for the
  // same piece.
  a.ki.ki_box = KiBox{ki_box::Wartet{}, id};
  // The job owns copies of the settings, the piece and the hint, so editing may go on meanwhile.
  return im_hintergrund<Nachricht>(
      [anfrage = anfrage_aus(a.konfig), stelle = id.ausschnitt, hinweis = std::move(hinweis)] {
        return ki_anfrage(anfrage, stelle, hinweis ? std::optional<std::string_view>(*hinweis) : std::nullopt);
      },
      [id](std::optional<KiVarianten> e) { return n::KiAntwort{oder_abgebrochen(std::move(e)), id}; });
}

// The range without the white space at its ends; all white becomes empty.
Bytebereich verengt(std::string_view text, std::size_t von, std::size_t bis) {
  const std::string_view stueck = text.substr(von, bis - von);
  const std::string_view kern_text = kern::trimmen(stueck);
  if (kern_text.empty()) return {von, von};
  // Counts the white space in front by pointer distance, which holds only because trimmen returns
  // a view into stueck. With von = 10 and the piece "  ab " it is 2, and the range becomes 12 to
  // 14.
  const auto vorne = static_cast<std::size_t>(kern_text.data() - stueck.data());
  return {von + vorne, von + vorne + kern_text.size()};
}

}  // namespace

Aufgabe arm(Anwendung& a, n::KiUmformulieren m) {
  // The message holds an index into a list that may have shrunk since.
  if (m.hinweis >= a.sprache.sprachbefunde.size()) return {};
  const auto hinweis = a.sprache.sprachbefunde[m.hinweis];
  const std::string text = editor_text(a.navigation.kapitel_inhalt);
  // A finding of an older text may lie outside this one; the start refuses it.
  const auto b = gueltiger_bereich(text, hinweis.von, hinweis.bis) ? absatz_bereich(text, hinweis.von, hinweis.bis)
                                                                   : Bytebereich{hinweis.von, hinweis.bis};
  return umformulieren_starten(a, text, b.von, b.bis, hinweis.meldung);
}

// Takes the selection if there is one, otherwise the range absatz_bereich gives around the caret.
// A selection of nothing but white space becomes empty and is refused by the start.
Aufgabe arm(Anwendung& a, n::KiSatzUmformulieren) {
  if (!a.konfig.ki_aktiv) return {};
  const std::string text = editor_text(a.navigation.kapitel_inhalt);
  const auto cursor = cursor_lesen(a.navigation.kapitel_inhalt);
  const std::size_t p = zeile_spalte_zu_byte(text, cursor.zeile, cursor.spalte);
  Bytebereich b;
  if (cursor.anker) {
    const std::size_t q = zeile_spalte_zu_byte(text, cursor.anker->first, cursor.anker->second);
    // The anchor may lie behind the caret: caret 3 and anchor 7 give the range 3 to 7, as do caret
    // 7 and anchor 3.
    b = verengt(text, std::min(p, q), std::max(p, q));
  } else {
    b = absatz_bereich(text, p, p);
  }
  return umformulieren_starten(a, text, b.von, b.bis, std::nullopt);
}

Aufgabe arm(Anwendung& a, n::KiAntwort m) {
  auto& box = a.ki.ki_box;
  // An answer for a closed box or for another piece is dropped.
  if (!box || box->anfrage != m.anfrage) return {};
  if (m.ergebnis)
    box->zustand = ki_box::Varianten{std::move(*m.ergebnis)};
  else
    box->zustand = ki_box::Fehler{std::move(m.ergebnis.error())};
  return {};
}

Aufgabe arm(Anwendung& a, n::KiVorschlagUebernehmen m) {
  auto& box = a.ki.ki_box;
  if (!box) return {};
  const auto* varianten = std::get_if<ki_box::Varianten>(&box->zustand);
  if (!varianten || m.variante >= varianten->texte.size()) return {};
  const auto& id = box->anfrage;
  const std::string text = editor_text(a.navigation.kapitel_inhalt);
  // The same chapter must be open and the same bytes must stand at the old place. For a piece at
  // 10 to 14, a letter typed before it normally shifts the text enough to fail here.
  const bool unveraendert = id.kapitel == a.navigation.aktuelles_kapitel && gueltiger_bereich(text, id.von, id.bis) &&
                            std::string_view(text).substr(id.von, id.bis - id.von) == id.ausschnitt;
  if (!unveraendert) {
    // The box stays open with this message, and the editor is not touched.
    box->zustand = ki_box::Fehler{"Der Text hat sich geändert – bitte erneut umformulieren."};
    return {};
  }
  // Variant and positions are copied out first: varianten and id point into the box, which is
  // emptied right after.
  std::string variante = varianten->texte[m.variante];
  const texteditor::Position von{id.von_zeile, id.von_spalte}, bis{id.bis_zeile, id.bis_spalte};
  box.reset();
  // The findings hold byte offsets into the text before the replacement, so they go, and the text
  // counts as unchecked.
  a.sprache.sprachbefunde.clear();
  a.sprache.sprachpruefung_zustand = pruefzustand::NichtGeprueft{};
  {
    // Selects the old piece from start to end for the edit below to replace. The block ends the
    // write access before the editor's arm works on the same content.
    auto editor = a.navigation.kapitel_inhalt.schreiben();
    editor->puffer.setzen(von);
    editor->puffer.ziehen(bis);
  }
  return arm(a, n::EditorAktion{texteditor::handlung::Aendern{texteditor::aenderung::Text{std::move(variante)}}});
}

// A request under way is not cancelled; its answer finds no box and is dropped.
Aufgabe arm(Anwendung& a, n::KiBoxSchliessen) {
  a.ki.ki_box.reset();
  return {};
}

}  // namespace app
