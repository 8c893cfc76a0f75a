#include "app/main/stilanalyse_holen.hpp"

#include <string>

#include "kern/markdown/kapitel.hpp"
#include "kern/text/siphash.hpp"
#include "kern/typstquelle/prosa.hpp"

namespace app {

namespace {

// Each part ends in a byte no UTF-8 text holds, so that id and text cannot run together.
std::uint64_t kapitel_hash(const kern::Kapitel& k) {
  std::string bytes;
  bytes.reserve(k.id.size() + k.text.size() + 2);
  bytes.append(k.id).push_back('\xff');
  bytes.append(k.text).push_back('\xff');
  return kern::siphash13(bytes);
}

}  // namespace

std::shared_ptr<const kern::StilAnalyse> stilanalyse_holen(const Anwendung& a, const kern::Kapitel& k) {
  Stilanalysespeicher& speicher = a.stilanalyse_zwischenspeicher;
  const std::uint64_t hash = kapitel_hash(k);
  if (speicher.ergebnis && speicher.hash == hash) return speicher.ergebnis;
  const std::string text = kern::kapitel_ist_typst(k) ? kern::typst_prosa(k.text) : k.text;
  speicher = {hash, std::make_shared<const kern::StilAnalyse>(kern::stil_analyse(text))};
  return speicher.ergebnis;
}

}  // namespace app
