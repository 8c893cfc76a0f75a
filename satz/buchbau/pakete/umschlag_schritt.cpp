/*
 * Builds the callable that makes the print cover of one portal and turns what the cover reports
 * into notes. The job and the note list are captured by reference, so both must outlive the
 * returned step; the page count is copied. Only an error of the cover itself is passed back to the
 * caller.
 */
#include "satz/buchbau/pakete/umschlag_schritt.hpp"

#include <fmt/format.h>

#include "kern/io/datei.hpp"
#include "kern/speicher/metadaten.hpp"
#include "kern/text/dezimal.hpp"
#include "satz/buchbau/umschlag_pdf.hpp"

namespace satz {

namespace {

// The print ISBN of the volume's band.yaml, if it has one.
std::optional<std::string> druck_isbn(const std::filesystem::path& bandordner) {
  // A band.yaml that cannot be read or parsed counts as having no ISBN, so the cover is still
  // attempted.
  auto text = kern::textdatei_lesen(bandordner / "band.yaml");
  if (!text) return std::nullopt;
  auto metadaten = kern::metadaten_aus_yaml(*text);
  return metadaten ? metadaten->isbn_print : std::nullopt;
}

}  // namespace

Umschlagschritt umschlag_schritt(const Satzauftrag& auftrag, std::uint32_t seiten, std::vector<std::string>& notizen) {
  return [&auftrag, seiten, &notizen](const DruckPortal& portal,
                                      const std::filesystem::path& ziel) -> std::expected<void, std::string> {
    auto satz = umschlag_pdf(auftrag.profil, auftrag.band, auftrag.bandordner, portal, seiten, ziel,
                             druck_isbn(auftrag.bandordner));
    if (!satz) return std::unexpected(satz.error());
    for (const auto& warnung : satz->warnungen) notizen.push_back(fmt::format("{}-Umschlag: {}", portal.name, warnung));
    // A text too tall for the back cover is no failure: the step still succeeds and only leaves a
    // note.
    if (!satz->passt)
      notizen.push_back(fmt::format(
          "{}-Umschlag: Der Text aus klappentext.md ist {} mm zu hoch für die Rückseite (auch bei {} pt). Bitte kürzen.",
          portal.name, kern::dezimal_kurz(satz->ueber_mm), kern::dezimal(satz->pt, 1)));
    return {};
  };
}

}  // namespace satz
