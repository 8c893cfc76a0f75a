#include "app/shell/boot.hpp"

#include <fmt/format.h>

#include <expected>
#include <string>

#include "app/einstellungen/datei.hpp"
#include "app/bau/ghostscript.hpp"
#include "app/design/design.hpp"
#include "app/ki/modelle.hpp"
#include "app/shell/band_oeffnen.hpp"
#include "app/shell/ki/hardware_arme.hpp"
#include "app/shell/letzter_ordner.hpp"
#include "app/shell/einstellungen/nachrichten.hpp"
#include "app/shell/installation/nachrichten.hpp"
#include "app/shell/ki/nachrichten.hpp"
#include "app/shell/korrektur/nachrichten.hpp"
#include "app/shell/zeitleiste/vorzaehlen.hpp"
#include "kern/io/benutzerordner.hpp"
#include "kern/io/ghostscript_ordner.hpp"
#include "kern/io/reste.hpp"
#include "kern/lib/demo.hpp"
#include "kern/text/unicode.hpp"

namespace app {

namespace {

// The volume of the folder, as the folder dialog opens it; nothing changes when it fails.
std::expected<void, std::string> ordner_oeffnen(Anwendung& a, const std::filesystem::path& ordner) {
  auto aufgeloest = ordner_aufloesen(ordner);
  if (!aufgeloest) return std::unexpected(aufgeloest.error());
  auto buch = band_laden(aufgeloest->second);
  if (!buch) return std::unexpected(fmt::format("„{}“ ließ sich nicht öffnen: {}", aufgeloest->second.name, buch.error()));
  a.band.baende = std::move(aufgeloest->first);
  band_einsetzen(a, std::move(*buch), std::move(aufgeloest->second));
  a.status = fmt::format("„{}“ geöffnet", a.band.band_name);
  return {};
}

// The folder named at the start, remembered like one chosen in the dialog; else the last folder;
// else the demo book. Why a folder named at the start did not open stays in the status line.
void ersten_band_oeffnen(Anwendung& a, const std::optional<std::filesystem::path>& startordner) {
  std::optional<std::string> fehler;
  if (startordner) {
    auto r = ordner_oeffnen(a, *startordner);
    if (r) return letzten_ordner_merken(*startordner);
    fehler = std::move(r.error());
  }
  const auto letzter = letzten_ordner_lesen();
  if (!letzter || !ordner_oeffnen(a, *letzter)) {
    BandEintrag demo{"Demo-Buch", std::nullopt};
    a.band.baende = {demo};
    band_einsetzen(a, kern::demo_buch(), demo);
    a.status = "Gespeichert";
  }
  if (fehler) a.status = std::move(*fehler);
}

// What a killed run left in the folders of the open series and its volumes: temporary files of
// saves and builds, and the PDF/X step's private folders. At the start no save or build of ours
// runs yet.
void reste_entfernen(const Anwendung& a) {
  std::vector<std::filesystem::path> ordner;
  if (a.band.reihenband) ordner.push_back(a.band.reihenband->ordner);
  for (const BandEintrag& band : a.band.baende)
    if (band.ordner) ordner.push_back(*band.ordner);
  for (const auto& o : ordner) kern::temporaere_reste_entfernen(o);
  pdfx_reste_entfernen();
}

// The work that starts with the window; each part reports through its own message.
oberflaeche::Aufgabe<Nachricht> erste_aufgaben(const Einstellungen& konfig) {
  using A = oberflaeche::Aufgabe<Nachricht>;
  std::vector<A> teile;
  teile.push_back(hardware_pruefen());
  if (konfig.ki_aktiv) teile.push_back(A::nachricht(nachrichten::KiServerPruefen{}));
  teile.push_back(A::nachricht(nachrichten::RechtschreibungLaden{}));
  teile.push_back(A::nachricht(nachrichten::WerkzeugePruefen{}));
  if (konfig.server_autostart && !kern::trimmen(konfig.lt_ordner).empty())
    teile.push_back(A::nachricht(nachrichten::LanguagetoolStarten{}));
  else if (konfig.sprachpruefung)
    teile.push_back(A::nachricht(nachrichten::LtVerbindungTesten{}));
  return A::stapel(std::move(teile));
}

}  // namespace

std::pair<Anwendung, oberflaeche::Aufgabe<Nachricht>> zustand_anlegen(
    const std::optional<std::filesystem::path>& startordner) {
  Anwendung a;
  ersten_band_oeffnen(a, startordner);
  reste_entfernen(a);
  auto gelesen = einstellungen_einlesen(kern::konfig_ordner());
  a.konfig = std::move(gelesen.einstellungen);
  a.konfig_unlesbar = gelesen.unlesbare_datei;
  ki_installation_pruefen(a.ki.ki_installation);
  design_waehlen(a.konfig);
  kern::gs_ordner_setzen(a.konfig.gs_ordner);
  auto aufgabe = Aufgabe::stapel({erste_aufgaben(a.konfig), wortzahlen_vorzaehlen(a)});
  return {std::move(a), std::move(aufgabe)};
}

}  // namespace app
