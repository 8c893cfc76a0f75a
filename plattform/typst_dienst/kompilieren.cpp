/*
 * Turns a compile order into one service request and its answer into a Kompilat. Header fields
 * travel as JSON, file contents as attachments. Errors in the typeset text come back as diagnoses
 * inside the result, while an unexpected value means that the service failed.
 */
#include "plattform/typst_dienst/kompilieren.hpp"

#include <span>

namespace typst_dienst {

namespace {

std::vector<Diagnose> diagnosen_lesen(const Json& liste) {
  std::vector<Diagnose> diagnosen;
  if (!liste.is_array()) return diagnosen;
  for (const auto& d : liste) {
    Diagnose diagnose{d.value("nachricht", ""), d.value("datei", "buch.typ"), std::nullopt};
    // Null, negative or missing lines leave the position unknown.
    if (auto zeile = d.find("zeile"); zeile != d.end() && zeile->is_number_unsigned()) {
      diagnose.zeile = zeile->get<std::uint32_t>();
    }
    diagnosen.push_back(std::move(diagnose));
  }
  return diagnosen;
}

}  // namespace

std::expected<Kompilat, std::string> kompilieren(Dienst& dienst, Bahn bahn, const Kompilierauftrag& auftrag) {
  Json kopf = {{"art", "kompilieren"}, {"text", auftrag.text}, {"pdf", auftrag.pdf}};
  kopf["wurzel"] = auftrag.wurzel ? Json(auftrag.wurzel->string()) : Json(nullptr);
  if (!auftrag.abfrage.empty()) kopf["abfrage"] = auftrag.abfrage;
  Json schluessel = Json::array();
  std::vector<std::span<const std::uint8_t>> anhaenge;
  if (auftrag.dateien) {
    // Names and contents are added in the same step, so the n-th key belongs to the n-th
    // attachment. The spans point into the caller's map, which must stay unchanged until anfragen
    // returns.
    for (const auto& [name, bytes] : *auftrag.dateien) {
      schluessel.push_back(name);
      anhaenge.emplace_back(bytes);
    }
  }
  kopf["dateien"] = std::move(schluessel);

  auto antwort = dienst.anfragen(bahn, std::move(kopf), anhaenge);
  if (!antwort) return std::unexpected(antwort.error());
  const Json& k = antwort->kopf;
  Kompilat ergebnis;
  ergebnis.erfolg = k.value("erfolg", false);
  ergebnis.fehler = diagnosen_lesen(k.value("fehler", Json::array()));
  ergebnis.warnungen = diagnosen_lesen(k.value("warnungen", Json::array()));
  ergebnis.seiten = k.value("seiten", std::uint32_t{0});
  if (auto werte = k.find("werte"); werte != k.end() && werte->is_array()) {
    ergebnis.werte.assign(werte->begin(), werte->end());
  }
  // The attachment is taken only if a PDF was ordered and the compile succeeded; otherwise `pdf`
  // stays empty.
  if (auftrag.pdf && ergebnis.erfolg && !antwort->anhaenge.empty()) ergebnis.pdf = std::move(antwort->anhaenge.front());
  return ergebnis;
}

}  // namespace typst_dienst
