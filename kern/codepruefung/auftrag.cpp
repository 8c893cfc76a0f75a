/*
 * Checks listings on several threads and hands each verdict to the sender together with the
 * listing's position. codepruefung_hintergrund obtains the check folder; codebloecke_pruefen then
 * splits the listings, giving Dart as one batch to its own thread and the rest to workers.
 * Verdicts arrive in the order they are reached, so only the position ties one to its listing.
 */
#include "kern/codepruefung/auftrag.hpp"

#include <chrono>
#include <mutex>
#include <thread>

#include "kern/codepruefung/pruefordner.hpp"
#include "kern/codepruefung/rust.hpp"
#include "kern/codepruefung/shell_art.hpp"
#include "kern/skriptpruefung/skript.hpp"

namespace kern {

namespace fs = std::filesystem;

namespace {

struct Zaehler {
  std::mutex sperre;
  std::size_t naechste = 0;
  // No index is given out twice. The counter runs on past the end of the list, which is how each
  // worker learns to stop.
  std::size_t nehmen() {
    std::lock_guard lock(sperre);
    return naechste++;
  }
};

void codeblock_arbeiter(Zaehler& zaehler, const std::vector<std::size_t>& liste, const std::vector<Codeblock>& bloecke,
                        const fs::path& ordner, const std::string& edition, const CodeSender& senden) {
  for (;;) {
    const std::size_t i = zaehler.nehmen();
    if (i >= liste.size()) return;
    // i counts within liste, p within bloecke: for Rust, Dart, Bash the list is {0, 2}, so i = 1
    // reports position 2.
    const std::size_t p = liste[i];
    const Codeblock& block = bloecke[p];
    CodeErgebnis ergebnis = shell_art(block.sprache) ? skript_pruefen(block, ordner, std::chrono::seconds(20))
                                                     : rust_pruefen(block, edition, ordner, std::chrono::seconds(60));
    senden({p, std::move(ergebnis)});
  }
}

}  // namespace

void codebloecke_pruefen(const std::vector<Codeblock>& bloecke, const std::string& edition, const fs::path& ordner,
                         std::size_t arbeiter, const CodeSender& senden, const DartPruefung& dart) {
  std::vector<std::size_t> liste;
  std::vector<std::pair<std::size_t, Codeblock>> dart_liste;
  for (std::size_t p = 0; p < bloecke.size(); ++p) {
    if (ist_dart(bloecke[p].sprache)) dart_liste.emplace_back(p, bloecke[p]);
    else liste.push_back(p);
  }
  Zaehler zaehler;
  // Declared after the counter and the lists, so on return the jthreads are joined before the
  // things they refer to are destroyed.
  std::vector<std::jthread> faeden;
  if (!dart_liste.empty() && dart) faeden.emplace_back([&] { dart(dart_liste, ordner, senden); });
  for (std::size_t k = 0; k < std::max<std::size_t>(arbeiter, 1); ++k)
    faeden.emplace_back(codeblock_arbeiter, std::ref(zaehler), std::cref(liste), std::cref(bloecke), std::cref(ordner),
                        std::cref(edition), std::cref(senden));
}

void codepruefung_hintergrund(const std::vector<Codeblock>& bloecke, const std::string& edition, const CodeSender& senden,
                              const std::function<void()>& fertig, const DartPruefung& dart) {
  auto ordner = pruefordner();
  if (!ordner) {
    // Without a check folder no listing file can be written; every listing says why.
    for (std::size_t p = 0; p < bloecke.size(); ++p)
      senden({p, CodeErgebnis::nicht_geprueft("Datei nicht schreibbar: " + ordner.error())});
  } else {
    codebloecke_pruefen(bloecke, edition, *ordner, 4, senden, dart);
  }
  // The threads are joined by now, so this follows the last verdict.
  fertig();
}

}  // namespace kern
