#pragma once
// The one-shot jobs of the typeset chapter preview and of the style sample. Each gives exactly
// one result with its generation, so the update step can drop an answer a newer job overtook;
// a body that dies answers "Abgebrochen".
#include <cstdint>
#include <expected>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/hintergrund/vorschau_ergebnisse.hpp"
#include "app/languagetool/im_hintergrund.hpp"
#include "plattform/oberflaeche/knoten.hpp"
#include "satz/buchbau/vorschau/satzvorschau.hpp"

namespace app {

using VorschauErgebnis = std::expected<std::shared_ptr<const Satzvorschau>, std::string>;
using MusterErgebnis = std::expected<std::shared_ptr<const std::vector<oberflaeche::Raster>>, std::string>;

// The sample's source and its virtual files, as the style sample prepares them.
struct Musterquelle {
  std::string typst;
  std::map<std::string, satz::Bytes> dateien;
};

oberflaeche::Raster als_raster(satz::Seitenbild bild);

// The preview of the chapter (at most 24 pages at 1.3 pixels per point).
VorschauErgebnis satzvorschau_setzen(const satz::Vorschauauftrag& auftrag);

// The sample's first page at 1.3 pixels per point, compiled without a root folder.
MusterErgebnis muster_setzen(Musterquelle quelle);

// `zu` turns (result, generation) into the message.
template <class N, class Zu>
oberflaeche::Aufgabe<N> satzvorschau_erzeugen(satz::Vorschauauftrag auftrag, std::uint64_t generation, Zu zu) {
  return im_hintergrund<N>([auftrag = std::move(auftrag)] { return satzvorschau_setzen(auftrag); },
                           [generation, zu = std::move(zu)](std::optional<VorschauErgebnis> e) {
                             return zu(oder_abgebrochen(std::move(e)), generation);
                           });
}

template <class N, class Zu>
oberflaeche::Aufgabe<N> muster_rendern(Musterquelle quelle, std::uint64_t generation, Zu zu) {
  return im_hintergrund<N>([quelle = std::move(quelle)]() mutable { return muster_setzen(std::move(quelle)); },
                           [generation, zu = std::move(zu)](std::optional<MusterErgebnis> e) {
                             return zu(oder_abgebrochen(std::move(e)), generation);
                           });
}

}  // namespace app
