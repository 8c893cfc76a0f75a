#include "satz/buchbau/quellen.hpp"

#include <algorithm>
#include <type_traits>

#include <fmt/format.h>

#include "kern/io/datei.hpp"
#include "kern/markdown/html_text.hpp"
#include "satz/buchbau/epub/bloecke_html.hpp"
#include "satz/buchbau/epub/listingvorrat.hpp"
#include "satz/buchbau/epub/xhtml_inhalt.hpp"
#include "satz/buchbau/md/bloecke.hpp"
#include "satz/buchbau/md/linkziele.hpp"
#include "satz/buchbau/md/nummern.hpp"
#include "satz/buchbau/md/roh_html.hpp"
#include "satz/buchbau/md/typst_kapitel.hpp"
#include "satz/markdown/inline.hpp"
#include "satz/buchbau/md/verschachtelung.hpp"

namespace satz {

namespace fs = std::filesystem;

namespace {

// The profile is shared with the book's files: an entry may only name a file of the volume
// folder, so a profile cannot make the build read /etc/passwd into the outputs.
bool im_bandordner(const fs::path& bandordner, const fs::path& eintrag) {
  if (eintrag.is_absolute()) return false;
  for (const auto& teil : eintrag) {
    if (teil == "..") return false;
  }
  std::error_code fehler;
  fs::path ordner = fs::canonical(bandordner, fehler);
  if (fehler) return false;
  fs::path datei = fs::canonical(bandordner / eintrag, fehler);
  if (fehler) return false;
  auto [ende_ordner, ende_datei] = std::ranges::mismatch(ordner, datei);
  return ende_ordner == ordner.end() && ende_datei != datei.end();
}

// A raw HTML line a medium cannot take keeps its text there as a paragraph; the line is named
// with its place, so the author finds it. The e-book keeps the line when its section can take
// it, by the same decision the section makes. A page break inside a box is named too: the print
// has no page break there.
void html_melden(const Quelldatei& quelle, std::vector<std::string>& hinweise) {
  const std::unordered_set<std::string> anker = ueberschrift_anker(quelle.bloecke);
  Ankervergabe vergeben;
  Verschachtelung offen;
  for (const Satzblock& b : quelle.bloecke) {
    if (std::holds_alternative<block::KastenAnfang>(b)) offen.kasten_auf();
    if (std::holds_alternative<block::KastenEnde>(b)) offen.kasten_zu();
    const auto* html = std::get_if<block::Html>(&b);
    if (html != nullptr && html->zeile == "</div>") offen.titelei_zu();
    if (html != nullptr && html->zeile != "</div>" && html->zeile != seitenumbruch_html && ist_titelei_html(html->zeile))
      offen.titelei_auf();
    if (html != nullptr && html->zeile == seitenumbruch_html && offen.kasten_offen()) {
      hinweise.push_back(fmt::format("{}, Zeile {}: Seitenumbruch in einem Kasten im Druck ausgelassen", quelle.datei,
                                     html->nummer));
    }
    if (html == nullptr || ist_titelei_html(html->zeile)) continue;
    const bool mit_text = !kern::html_klartext(html->zeile).empty();
    const char* fassung = mit_text ? "als Absatz ohne Tags gesetzt" : "ausgelassen, sie hat keinen Text";
    if (auto einwand = roh_html_einwand(html->zeile, anker, vergeben)) {
      hinweise.push_back(fmt::format("{}, Zeile {}: HTML-Zeile in Druck und E-Book {} ({}): {}", quelle.datei,
                                     html->nummer, fassung, *einwand, html->zeile));
    } else {
      hinweise.push_back(
          fmt::format("{}, Zeile {}: HTML-Zeile im Druck {}: {}", quelle.datei, html->nummer, fassung, html->zeile));
    }
  }
}

// Tags of raw HTML in running text that no output keeps are left out with their text kept,
// named once per file.
void inline_tags_melden(const Quelldatei& quelle, std::vector<std::string>& hinweise) {
  std::vector<std::string> namen;
  auto lesen = [&](std::string_view text) {
    for (std::string& name : entfernte_html_tags(text)) {
      if (std::ranges::find(namen, name) == namen.end()) namen.push_back(std::move(name));
    }
  };
  for (const Satzblock& b : quelle.bloecke) {
    std::visit(
        [&](const auto& block) {
          using T = std::decay_t<decltype(block)>;
          if constexpr (std::is_same_v<T, block::Absatz> || std::is_same_v<T, block::Listenpunkt> ||
                        std::is_same_v<T, block::Zitat> || std::is_same_v<T, block::Ueberschrift>) {
            lesen(block.text);
          } else if constexpr (std::is_same_v<T, block::Tabelle>) {
            for (const auto& zeile : block.zeilen)
              for (const auto& zelle : zeile) lesen(zelle);
          } else if constexpr (std::is_same_v<T, block::Abbildung>) {
            lesen(block.alt);
          } else if constexpr (std::is_same_v<T, block::KastenAnfang>) {
            lesen(block.titel);
          } else if constexpr (std::is_same_v<T, block::Diagramm>) {
            lesen(block.unterschrift);
          }
        },
        b);
  }
  if (namen.empty()) return;
  std::string liste;
  for (const std::string& name : namen) liste += fmt::format("{}<{}>", liste.empty() ? "" : ", ", name);
  hinweise.push_back(fmt::format("{}: HTML-Tags im Fließtext ausgelassen, ihr Text bleibt: {}", quelle.datei, liste));
}

// A box the author left open ends at the next chapter or part heading.
void kastenenden_melden(const Quelldatei& quelle, std::vector<std::string>& hinweise) {
  std::size_t gemeldet = 0;
  for (const Satzblock& b : quelle.bloecke) {
    const auto* ende = std::get_if<block::KastenEnde>(&b);
    if (ende == nullptr || ende->vor_zeile == 0 || ende->vor_zeile == gemeldet) continue;
    gemeldet = ende->vor_zeile;
    hinweise.push_back(fmt::format("{}, Zeile {}: Kasten ohne schließendes „:::“ vor der Überschrift beendet",
                                   quelle.datei, ende->vor_zeile));
  }
}

}  // namespace

std::vector<Quelldatei> kapitel_quellen(const fs::path& bandordner, const Profil& profil,
                                        std::vector<std::string>& hinweise) {
  std::vector<Quelldatei> quellen = quellen_lesen(bandordner, profil, hinweise);
  std::vector<std::string> html = abschnitte_html(quellen);
  for (std::size_t i = 0; i < quellen.size(); ++i) quellen[i].html = std::move(html[i]);
  return quellen;
}

std::vector<Quelldatei> quellen_lesen(const fs::path& bandordner, const Profil& profil,
                                      std::vector<std::string>& hinweise) {
  std::vector<Quelldatei> quellen;
  for (std::size_t i = 0; i < profil.quellen.size(); ++i) {
    const std::string& eintrag = profil.quellen[i];
    std::expected<std::string, std::string> text = std::unexpected(std::string());
    if (im_bandordner(bandordner, eintrag)) text = kern::textdatei_lesen(bandordner / eintrag);
    if (!text) {
      hinweise.push_back(i < profil.quellen_zeilen.size()
                             ? fmt::format("buchbau.yaml, Zeile {}: Datei {} nicht gefunden, wird übersprungen.",
                                           profil.quellen_zeilen[i], eintrag)
                             : fmt::format("Datei {} nicht gefunden, wird übersprungen.", eintrag));
      continue;
    }
    std::string praefix = fmt::format("s{}_", i + 1);
    BlockErgebnis gelesen = eintrag.ends_with(".typ") ? kapitel_bloecke(*text, praefix, profil.rubriken)
                                                      : md_bloecke(*text, praefix, profil.rubriken);
    Quelldatei quelle;
    quelle.datei = eintrag;
    quelle.text = std::move(*text);
    quelle.bloecke = std::move(gelesen.bloecke);
    quelle.inhalt = std::move(gelesen.inhalt);
    quelle.aus_typst = gelesen.aus_typst;
    quelle.titelei = eintrag == "titelei.md" || eintrag == "titelei.typ";
    if (!quelle.aus_typst) {
      html_melden(quelle, hinweise);
      inline_tags_melden(quelle, hinweise);
      kastenenden_melden(quelle, hinweise);
    }
    if (gelesen.offener_zaun && !quelle.aus_typst) {
      hinweise.push_back(fmt::format("{}, Zeile {}: Codeblock ohne schließenden Zaun, er reicht bis zum Dateiende",
                                     eintrag, *gelesen.offener_zaun));
    }
    quellen.push_back(std::move(quelle));
  }
  links_aufloesen(quellen, hinweise);
  const Buchnummern nummern = buch_nummerieren(quellen);
  // The print would read "??" where the author meant a chapter or part.
  for (const Quelldatei& quelle : quellen) {
    for (const Leerverweis& v : leere_verweise(quelle.text, nummern)) {
      hinweise.push_back(fmt::format("{}, Zeile {}: Verweis ins Leere: {}", quelle.datei, v.zeile + 1, v.verweis));
    }
  }
  return quellen;
}

// One request to the highlighter for the whole book before the sections are written.
std::vector<std::string> abschnitte_html(std::span<const Quelldatei> quellen) {
  std::vector<const std::vector<Satzblock>*> bloecke;
  for (const auto& quelle : quellen) bloecke.push_back(&quelle.bloecke);
  Listingvorrat vorrat(bloecke);
  Codeblockzeichner zeichner = vorrat.zeichner();
  std::vector<std::string> html;
  for (const auto& quelle : quellen) html.push_back(bloecke_html(quelle.bloecke, zeichner));
  return html;
}

}  // namespace satz
