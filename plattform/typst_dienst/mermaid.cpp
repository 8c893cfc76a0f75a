/*
 * Sends one diagram source with its time limit to the service and copies the answer into a
 * Zeichnung.
 */
#include "plattform/typst_dienst/mermaid.hpp"

namespace typst_dienst {

std::expected<Zeichnung, std::string> diagramm_zeichnen(Dienst& dienst, std::string_view quelle,
                                                        std::chrono::milliseconds frist) {
  Json kopf = {{"art", "mermaid"}, {"quelle", std::string(quelle)}, {"frist_ms", frist.count()}};
  auto antwort = dienst.anfragen(Bahn::Mermaid, std::move(kopf));
  if (!antwort) return std::unexpected(antwort.error());
  const Json& k = antwort->kopf;
  Zeichnung z;
  if (auto svg = k.find("svg"); svg != k.end() && svg->is_string()) z.svg = svg->get<std::string>();
  // Answers without "ok" have already become errors in anfragen, so this text concerns the
  // diagram, not the service.
  z.fehler = k.value("fehler", "");
  z.abgestuerzt = k.value("abgestuerzt", false);
  if (auto b = k.find("browser"); b != k.end() && b->is_number_integer()) z.browser = b->get<pid_t>();
  return z;
}

}  // namespace typst_dienst
