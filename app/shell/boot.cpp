#include "app/shell/boot.hpp"

#include <fmt/format.h>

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

// The volume the last folder names, or nothing when any step fails.
bool letzten_band_oeffnen(Anwendung& a) {
  const auto ordner = letzten_ordner_lesen();
  if (!ordner) return false;
  auto aufgeloest = ordner_aufloesen(*ordner);
  if (!aufgeloest) return false;
  auto buch = band_laden(aufgeloest->second);
  if (!buch) return false;
  a.band.baende = std::move(aufgeloest->first);
  band_einsetzen(a, std::move(*buch), std::move(aufgeloest->second));
  a.status = fmt::format("„{}“ geöffnet", a.band.band_name);
  return true;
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

std::pair<Anwendung, oberflaeche::Aufgabe<Nachricht>> zustand_anlegen() {
  Anwendung a;
  if (!letzten_band_oeffnen(a)) {
    BandEintrag demo{"Demo-Buch", std::nullopt};
    a.band.baende = {demo};
    band_einsetzen(a, kern::demo_buch(), demo);
    a.status = "Gespeichert";
  }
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
