#include "kern/speicher/geloeschte_kapitel.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "kern/io/datei.hpp"
#include "kern/markdown/format.hpp"
#include "kern/markdown/kapitel.hpp"
#include "kern/speicher/offener_block.hpp"
#include "kern/speicher/sichern.hpp"
#include "kern/speicher/struktur.hpp"
#include "kern/speicher/teildatei.hpp"

namespace kern {

namespace fs = std::filesystem;

namespace {

struct Gelesen {
  Kapitel kapitel;
  bool id_erklaert = false;  // the heading names the id; otherwise it was made from the place
};

// The version read twice, at running numbers far apart: an id that differs between the two
// reads was made from the number. It is read as its part's file, so a version without chapter
// headings gives the one chapter with the title the part's file gives it.
std::optional<std::vector<Gelesen>> stand_lesen(const Teil& teil, const fs::path& stand) {
  const auto text = textdatei_lesen(stand);
  if (!text) return std::nullopt;
  std::size_t vorn = 1, weit = 1'000'001;
  Teil erste = teil_datei_lesen("stand", teil.datei, *text, vorn);
  const Teil zweite = teil_datei_lesen("stand", teil.datei, *text, weit);
  std::vector<Gelesen> kapitel;
  for (std::size_t i = 0; i < erste.kapitel.size(); ++i) {
    const bool erklaert = i < zweite.kapitel.size() && erste.kapitel[i].id == zweite.kapitel[i].id;
    kapitel.push_back(Gelesen{std::move(erste.kapitel[i]), erklaert});
  }
  return kapitel;
}

bool entspricht(const Gelesen& g, const Kapitel& k) {
  return g.id_erklaert ? k.id == g.kapitel.id : k.titel == g.kapitel.titel;
}

bool im_buch(const Buch& buch, const Gelesen& g) {
  return std::ranges::any_of(buch.teile, [&](const Teil& t) {
    return std::ranges::any_of(t.kapitel, [&](const Kapitel& k) { return entspricht(g, k); });
  });
}

std::string freie_kennung(const Buch& buch, const std::string& id) {
  if (!kapitel_finden(buch, id)) return id;
  for (std::size_t n = 2;; ++n)
    if (std::string kandidat = fmt::format("{}-{}", id, n); !kapitel_finden(buch, kandidat)) return kandidat;
}

// A version that was a whole file without chapter headings gives a chapter without a heading:
// it gets one as a new chapter would, else it would run into the chapter before it.
std::expected<void, std::string> kopf_geben(Buch& buch, Teil& teil, Kapitel& kapitel) {
  if (hat_kapitelueberschrift(kapitel)) return {};
  auto id = kapitel_anlegen(buch, teil.id, kapitel.titel);
  if (!id) return std::unexpected(id.error());
  Kapitel neu = std::move(teil.kapitel.back());
  teil.kapitel.pop_back();
  kapitel.id = std::move(neu.id);
  kapitel.text = neu.text + kapitel.text;
  return {};
}

std::size_t kapitel_beim_lesen(const Teil& teil) {
  std::size_t nummer = 1;
  return teil_datei_lesen(teil.id, teil.datei, teil_text(teil), nummer).kapitel.size();
}

}  // namespace

std::vector<Kapitel> geloeschte_kapitel(const Buch& buch, const Teil& teil, const fs::path& stand) {
  auto gelesen = stand_lesen(teil, stand);
  if (!gelesen) return {};
  std::vector<Kapitel> fehlend;
  for (Gelesen& g : *gelesen)
    if (!im_buch(buch, g)) fehlend.push_back(std::move(g.kapitel));
  return fehlend;
}

std::expected<std::string, std::string> geloeschtes_kapitel_zurueckholen(Buch& buch, std::string_view teil_id,
                                                                         const fs::path& stand,
                                                                         std::string_view kapitel_id) {
  const auto teil = std::ranges::find(buch.teile, teil_id, &Teil::id);
  if (teil == buch.teile.end()) return std::unexpected("Teil nicht gefunden");
  auto gelesen = stand_lesen(*teil, stand);
  if (!gelesen) return std::unexpected("Der Stand ließ sich nicht lesen.");
  const auto fehlt = std::ranges::find_if(
      *gelesen, [&](const Gelesen& g) { return g.kapitel.id == kapitel_id && !im_buch(buch, g); });
  if (fehlt == gelesen->end()) return std::unexpected("Kapitel nicht gefunden");

  std::size_t stelle = 0;
  for (auto davor = std::make_reverse_iterator(fehlt); davor != gelesen->rend(); ++davor) {
    const auto nachbar = std::ranges::find_if(teil->kapitel, [&](const Kapitel& k) { return entspricht(*davor, k); });
    if (nachbar == teil->kapitel.end()) continue;
    stelle = static_cast<std::size_t>(nachbar - teil->kapitel.begin()) + 1;
    break;
  }
  Kapitel kapitel = std::move(fehlt->kapitel);
  kapitel.id = freie_kennung(buch, kapitel.id);
  kapitel.datei = teil->datei;
  const bool typst = ist_typst(teil->datei);
  if (auto kopf = kopf_geben(buch, *teil, kapitel); !kopf) return std::unexpected(kopf.error());
  // A stored chapter may end inside what the end of its file closed.
  bloecke_schliessen(kapitel.text, typst);
  const std::string titel = kapitel.titel;
  if (!schliesst_ab(kapitel.text, typst))
    return std::unexpected(
        fmt::format("„{}“ endet in einem offenen Block und nähme das Kapitel dahinter auf; es bleibt in der Zeitleiste.", titel));

  // What the file will hold must read back with one chapter more, else a neighbour would take it in.
  const std::size_t vorher = kapitel_beim_lesen(*teil);
  std::string id = kapitel.id;
  const auto eingesetzt = teil->kapitel.insert(teil->kapitel.begin() + static_cast<std::ptrdiff_t>(stelle), std::move(kapitel));
  if (kapitel_beim_lesen(*teil) != vorher + 1) {
    teil->kapitel.erase(eingesetzt);
    return std::unexpected(
        fmt::format("„{}“ ließe sich nicht als eigenes Kapitel zurücklesen; es bleibt in der Zeitleiste.", titel));
  }
  return id;
}

}  // namespace kern
