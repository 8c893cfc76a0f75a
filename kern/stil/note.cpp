/*
 * Puts the results of a finished style analysis into German display text, without computing any
 * rating itself.
 */
#include "kern/stil/note.hpp"

#include <fmt/format.h>

namespace kern {

std::string_view note_name(std::uint8_t note) {
  switch (note) {
    case 1: return "Lebendig und menschlich";
    case 2: return "Überwiegend natürlich";
    case 3: return "Gleichförmig";
    case 4: return "Steril, klingt nach Maschine";
    default: return "Zu wenig Text";
  }
}

std::string zu_wenig_text_hinweis(const StilAnalyse& analyse) {
  return fmt::format(
      "Für eine Einschätzung braucht das Kapitel mindestens 150 Wörter Fließtext und 8 Sätze (hier {} Wörter, {} Sätze). "
      "Code, Überschriften und Listen zählen nicht mit.",
      analyse.woerter, analyse.saetze);
}

std::optional<std::string> stilhelfer_wert(std::size_t index, const StilAnalyse& analyse) {
  if (analyse.note == 0) return std::nullopt;
  // Long sentences have no category of their own, so the value comes from their share: 0.3 gives
  // "30 % der Sätze".
  if (index == 3) return fmt::format("{:.0f} % der Sätze", analyse.anteil_lange_saetze * 100);
  // Must match the names given in kategorien_bewerten letter for letter; the empty entry holds the
  // place of index 3, answered above.
  static constexpr std::string_view namen[] = {"Gedankenstriche", "Füllformeln", "Verbindungswörter", "", "Dreierreihen"};
  if (index >= std::size(namen)) return std::nullopt;
  for (const StilKategorie& k : analyse.kategorien)
    if (k.name == namen[index]) return k.wert;
  return std::nullopt;
}

}  // namespace kern
