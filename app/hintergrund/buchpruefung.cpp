/*
 * Requests run one after another on the calling thread, so an outcome is sent before the next
 * chapter's text goes out.
 */
#include "app/hintergrund/buchpruefung.hpp"

#include "app/languagetool/client.hpp"

namespace app {

void sprachpruefung_buch(const std::vector<PruefKapitel>& kapitel, const std::string& adresse, const std::string& sprache,
                         const kern::Ausnahmen& ausnahmen, const std::function<bool(KapitelBefund)>& senden) {
  for (const auto& k : kapitel) {
    auto hinweise = sprachpruefung_anfrage(adresse, sprache, k.text, k.typst);
    // The empty error is a placeholder; one of the two branches below replaces it.
    KapitelBefund befund{k.teil, k.kapitel, std::unexpected(std::string())};
    if (hinweise) befund.anzahl = kern::ausnahmen_anwenden(ausnahmen, std::move(*hinweise)).size();
    else befund.anzahl = std::unexpected(hinweise.error());
    if (!senden(std::move(befund))) return;
  }
}

}  // namespace app
