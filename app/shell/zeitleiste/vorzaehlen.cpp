/*
 * Counts the words on a worker and hands them back as a message tagged with the folder they belong
 * to.
 */
#include "app/shell/zeitleiste/vorzaehlen.hpp"

#include <memory>
#include <optional>

#include "app/languagetool/im_hintergrund.hpp"
#include "app/shell/zeitleiste/nachrichten.hpp"
#include "kern/speicher/versionen.hpp"
#include "kern/speicher/versionswortzahlen.hpp"

namespace app {

Aufgabe wortzahlen_vorzaehlen(const Anwendung& a) {
  const kern::Buch& buch = a.band.offenes_buch;
  if (!buch.ordner) return {};
  // The worker gets its own copy, since the open book may be edited meanwhile.
  auto kopie = std::make_shared<const kern::Buch>(buch);
  return im_hintergrund<Nachricht>(
      [kopie] { return std::make_shared<kern::Wortzahlvorrat>(kern::wortzahlen_vorzaehlen(*kopie)); },
      [ordner = *buch.ordner](std::optional<std::shared_ptr<kern::Wortzahlvorrat>> vorrat) {
        // No result becomes null, which the receiving arm drops.
        return nachrichten::WortzahlenVorgezaehlt{ordner, vorrat.value_or(nullptr)};
      });
}

}  // namespace app
