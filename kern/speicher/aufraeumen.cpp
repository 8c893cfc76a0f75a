/*
 * Thins out stored versions in two steps that share nothing but the list of paths.
 * aufraeumen_planen sorts old versions into day or week buckets and marks all but the first in
 * each for deletion, touching no file. aufraeumen reads the indexes again, since they may have
 * changed meanwhile, saves the adjusted ones and only then deletes.
 */
#include "kern/speicher/aufraeumen.hpp"

#include <algorithm>
#include <set>
#include <utility>

#include "kern/io/fehler.hpp"
#include "kern/io/zeit.hpp"
#include "kern/speicher/ablage.hpp"
#include "kern/speicher/versionen.hpp"

namespace kern {

namespace fs = std::filesystem;

namespace {

constexpr long alle_behalten_tage = 7;
constexpr long tagesweise_bis = 90;

// Day buckets and week buckets never meet: the kind is part of the key.
using Fach = std::pair<bool, long>;

// Compares whole paths, so the list must spell them as staende_eines_teils does.
bool geplant(const std::vector<fs::path>& loeschen, const fs::path& pfad) {
  return std::ranges::find(loeschen, pfad) != loeschen.end();
}

std::string dateiname(const fs::path& pfad) { return pfad.filename().string(); }

// Which versions carry a name is known only from a readable index; until then none may go.
bool index_bekannt(const Buch& buch, const Teil& teil) {
  return !buch.ordner || index_lesen(sicherungsordner(buch, teil)).has_value();
}

}  // namespace

AufraeumPlan aufraeumen_planen(const Buch& buch) {
  AufraeumPlan plan;
  const long heute = lokaler_tag(std::chrono::system_clock::now());
  for (const Teil& teil : buch.teile) {
    // Buckets are kept per part, so one part's versions never push out another's.
    std::set<Fach> belegt;
    const bool namen_bekannt = index_bekannt(buch, teil);
    for (const Stand& stand : staende_eines_teils(buch, teil)) {
      const long tag = lokaler_tag(stand.zeit);
      const long alter = heute - tag;
      // Versions kept here occupy no bucket: beside a named one, the newest unnamed version of
      // that day stays too.
      if (!namen_bekannt || alter < alle_behalten_tage || stand.name) {
        ++plan.behalten;
        continue;
      }
      // At an age of 89 days the day itself is the bucket, at 90 the block of seven day numbers:
      // days 19999 to 20005 all give 2857.
      const Fach fach = alter < tagesweise_bis ? Fach{false, tag} : Fach{true, tag / 7};
      // The first version to reach a bucket stays, so keeping the newest depends on the versions
      // arriving newest first.
      if (belegt.insert(fach).second) {
        ++plan.behalten;
      } else {
        plan.loeschen.push_back(stand.pfad);
        plan.bytes += stand.groesse;
      }
    }
  }
  return plan;
}

std::expected<std::size_t, std::string> aufraeumen(const Buch& buch, const std::vector<fs::path>& loeschen) {
  if (!buch.ordner) return 0;
  std::vector<fs::path> bleiben;
  for (const Teil& teil : buch.teile) {
    const fs::path ordner = sicherungsordner(buch, teil);
    const std::optional<Index> gelesen = index_lesen(ordner);
    if (!gelesen) {
      // Without a readable index a name could be overlooked, so all versions of this part are
      // shielded from the deletion below.
      for (const Stand& stand : staende_eines_teils(buch, teil)) bleiben.push_back(stand.pfad);
      continue;
    }
    Index index = *gelesen;
    bool geaendert = false;
    for (const Stand& stand : staende_eines_teils(buch, teil)) {
      // Snapshots get no index entry; planned ones are simply deleted in the last loop.
      if (stand.ist_snapshot) continue;
      const std::string name = dateiname(stand.pfad);
      if (geplant(loeschen, stand.pfad) && index.namen.contains(name)) {
        // Runs on to the time check below, as this backup stays and needs its time recorded like
        // the others.
        bleiben.push_back(stand.pfad);
      } else if (geplant(loeschen, stand.pfad)) {
        geaendert |= index.zeiten.erase(name) > 0;
        continue;
      }
      // A recorded time is never overwritten; only missing ones are added.
      if (!index.zeiten.contains(name)) {
        index.zeiten[name] = rfc3339_schreiben(stand.zeit);
        geaendert = true;
      }
    }
    if (!geaendert) continue;
    std::error_code ec;
    fs::create_directories(ordner, ec);
    if (ec) return std::unexpected(systemfehler_text(ec));
    if (auto gespeichert = index_speichern(ordner, index); !gespeichert) return std::unexpected(gespeichert.error());
  }
  std::size_t geloescht = 0;
  for (const fs::path& pfad : loeschen) {
    if (geplant(bleiben, pfad)) continue;
    std::error_code ec;
    // A file that is already gone or cannot be deleted is not counted, and the loop goes on.
    if (fs::remove(pfad, ec) && !ec) ++geloescht;
  }
  return geloescht;
}

}  // namespace kern
