/*
 * Hands back the held analysis while the chapter id and text still match; otherwise it analyses
 * again and replaces the cell, and earlier callers keep their result through the shared pointer.
 */
#include "app/main/stilanalyse_holen.hpp"

#include <string>

#include "app/shell/textmarke.hpp"
#include "kern/markdown/kapitel.hpp"
#include "kern/typstquelle/prosa.hpp"

namespace app {

std::shared_ptr<const kern::StilAnalyse> stilanalyse_holen(const Anwendung& a, const kern::Kapitel& k) {
  Stilanalysespeicher& speicher = a.stilanalyse_zwischenspeicher;
  if (speicher.ergebnis && speicher.kapitel == k.id && wie_gesehen(a, speicher.marke, speicher.text, k.text))
    return speicher.ergebnis;
  const std::string prosa = kern::kapitel_ist_typst(k) ? kern::typst_prosa(k.text) : std::string();
  // Empty prose, as for a chapter that isn't Typst, falls back to the full text.
  auto ergebnis = std::make_shared<const kern::StilAnalyse>(kern::stil_analyse(prosa.empty() ? k.text : prosa));
  speicher = {k.id, k.text, textmarke(a, k.text), std::move(ergebnis)};
  return speicher.ergebnis;
}

}  // namespace app
