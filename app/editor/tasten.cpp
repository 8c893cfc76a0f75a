/*
 * Turns one key press into at most one binding, without any state and without carrying it out. The
 * order of the checks decides: Ctrl with a letter, then the named editing keys, then the text of
 * the press, and movement keys last. No result means that the editor has no use for the key.
 */
#include "app/editor/tasten.hpp"

#include <unicode/utf8.h>

namespace app {

namespace {

using texteditor::Bewegung;

// Works on the key without modifiers, and relies on Qt numbering A to Z in one run: Key_C is Key_A
// + 2 and gives 'c'. Keys such as Ä lie outside the run and give none.
std::optional<char> lateinischer_buchstabe(const TastenDruck& d) {
  if (d.taste_roh >= Qt::Key_A && d.taste_roh <= Qt::Key_Z) return static_cast<char>('a' + (d.taste_roh - Qt::Key_A));
  return std::nullopt;
}

// U8_NEXT moves i on by at least one byte even for malformed input, where it sets c below 0, so
// the loop ends. Control characters are skipped as well, and whatever follows the first printable
// character is dropped.
std::optional<char32_t> erstes_druckbares(const std::string& text) {
  std::int32_t i = 0;
  const auto laenge = static_cast<std::int32_t>(text.size());
  while (i < laenge) {
    UChar32 c = 0;
    U8_NEXT(reinterpret_cast<const std::uint8_t*>(text.data()), i, laenge, c);
    if (c < 0) continue;
    if (c <= 0x1F || (c >= 0x7F && c <= 0x9F)) continue;
    return static_cast<char32_t>(c);
  }
  return std::nullopt;
}

// First the plain movement, then the one with Ctrl; where both are the same, Ctrl makes no
// difference.
std::optional<std::pair<Bewegung, Bewegung>> bewegung_fuer(int taste) {
  switch (taste) {
    case Qt::Key_Left: return std::pair{Bewegung::Links, Bewegung::WortLinks};
    case Qt::Key_Right: return std::pair{Bewegung::Rechts, Bewegung::WortRechts};
    case Qt::Key_Up: return std::pair{Bewegung::Hoch, Bewegung::Hoch};
    case Qt::Key_Down: return std::pair{Bewegung::Runter, Bewegung::Runter};
    case Qt::Key_Home: return std::pair{Bewegung::Zeilenanfang, Bewegung::Textanfang};
    case Qt::Key_End: return std::pair{Bewegung::Zeilenende, Bewegung::Textende};
    case Qt::Key_PageUp: return std::pair{Bewegung::SeiteHoch, Bewegung::SeiteHoch};
    case Qt::Key_PageDown: return std::pair{Bewegung::SeiteRunter, Bewegung::SeiteRunter};
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<Bindung> tastenbelegung(const TastenDruck& d) {
  if (d.status.art != EditorStatus::Art::Fokussiert) return std::nullopt;
  const bool strg = d.modifikatoren.testFlag(Qt::ControlModifier);
  const bool alt = d.modifikatoren.testFlag(Qt::AltModifier);
  if (const auto buchstabe = lateinischer_buchstabe(d); buchstabe && strg) {
    if (*buchstabe == 'a') return Bindung{bindung::AllesWaehlen{}};
    if (*buchstabe == 'c') return Bindung{bindung::Kopieren{}};
    if (*buchstabe == 'x') return Bindung{bindung::Ausschneiden{}};
    // With Alt held as well, v, z and y match nothing here and go on to the checks below, while a,
    // c and x are taken with or without Alt.
    if (*buchstabe == 'v' && !alt) return Bindung{bindung::Einsetzen{}};
    const bool umschalt = d.modifikatoren.testFlag(Qt::ShiftModifier);
    if (*buchstabe == 'z' && !alt) return umschalt ? Bindung{bindung::Wiederholen{}} : Bindung{bindung::Rueckgaengig{}};
    if (*buchstabe == 'y' && !alt) return Bindung{bindung::Wiederholen{}};
  }
  // Stands before the text check because these keys can bring a control character as their text,
  // which that check would discard.
  switch (d.taste) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return Bindung{bindung::Umbruch{}};
    case Qt::Key_Backspace: return Bindung{bindung::Ruecktaste{}};
    case Qt::Key_Delete:
      // A Delete key that brings other text leaves the switch and is treated as typing that text.
      if (!d.text || d.text->empty() || *d.text == "\x7f") return Bindung{bindung::Entfernen{}};
      break;
    case Qt::Key_Escape: return Bindung{bindung::FokusAbgeben{}};
    default: break;
  }
  if (d.text && !d.text->empty()) {
    // Ctrl with a key is a command or nothing, never text: the toolkit still hands the
    // character of a key that has no control code (Strg+Ä gives "ä").
    if (strg) return std::nullopt;
    if (const auto zeichen = erstes_druckbares(*d.text)) return Bindung{bindung::Tippen{*zeichen}};
    // Text without a printable character ends the search here; a movement key gets further only
    // when it brings no text.
    return std::nullopt;
  }
  if (const auto paar = bewegung_fuer(d.taste_roh)) {
    // Ctrl picks the movement and Shift decides between moving and extending: Ctrl+Shift+Left
    // gives Erweitern with WortLinks.
    const Bewegung b = strg ? paar->second : paar->first;
    if (d.modifikatoren.testFlag(Qt::ShiftModifier)) return Bindung{bindung::Erweitern{b}};
    return Bindung{bindung::Bewegen{b}};
  }
  return std::nullopt;
}

}  // namespace app
