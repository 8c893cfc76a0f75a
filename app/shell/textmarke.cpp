/*
 * Answers from the mark where it can and compares the text only once the mark differs; a mismatch
 * leaves the old mark in place.
 */
#include "app/shell/textmarke.hpp"

#include "app/shell/anwendung.hpp"

namespace app {

Textmarke textmarke(const Anwendung& a, const std::string& text) { return {a.aktualisierungen, text.data(), text.size()}; }

bool wie_gesehen(const Anwendung& a, Textmarke& marke, std::string_view gesehen, const std::string& text) {
  const Textmarke jetzt = textmarke(a, text);
  if (marke == jetzt) return true;
  if (gesehen != text) return false;
  marke = jetzt;
  return true;
}

}  // namespace app
