/*
 * Gathers everything the palette can offer from the application state and narrows it to what the
 * query asks for. palette_filtern runs the whole way: palette_eintraege builds the full list,
 * palette_treffer cuts it down, and the length of that result is the bound palette_auswahl_bewegen
 * expects. There is no ranking: hits keep the order in which the parts were appended, so once the
 * limit is reached, earlier parts crowd out later ones.
 */
#include "app/befehle/palette.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "app/befehle/befehle.hpp"
#include "app/befehle/palette_feste_eintraege.hpp"
#include "app/befehle/ueberschriften.hpp"
#include "kern/text/unicode.hpp"

namespace app {
namespace {

struct Seite {
  std::string_view titel;
  std::string_view beschreibung;
};

// A row's index is cast to EinstellungenSeite to form the action of its entry, so the rows have to
// stand in the order of that enum.
constexpr Seite EINSTELLUNGS_SEITEN[] = {
    {"Allgemein", "Unterstützen, automatisch speichern, Tagespensum"},
    {"Editor", "Design, Schrift, Zeilenabstand, Spaltenbreite"},
    {"Prüfung", "Rechtschreibung, LanguageTool, Ausnahmen"},
    {"Werkzeuge", "Pandoc, Typst, Ghostscript, Java, Rust, Dart/Flutter, Skripte"},
    {"Tastenkürzel", "Kürzel ändern und zurücksetzen"},
};

// Paths compare component by component, so a redundant separator does not count.
bool gleicher_band(const BandEintrag& a, const BandEintrag& b) { return a.name == b.name && a.ordner == b.ordner; }

void seiten_anhaengen(std::vector<PaletteEintrag>& liste) {
  for (std::size_t i = 0; i < std::size(EINSTELLUNGS_SEITEN); ++i)
    liste.push_back({aktion::EinstellungenSeiteOeffnen{static_cast<EinstellungenSeite>(i)},
                     fmt::format("Einstellungen: {}", EINSTELLUNGS_SEITEN[i].titel),
                     std::string(EINSTELLUNGS_SEITEN[i].beschreibung)});
}

// Name and folder together tell the open volume from the rest, so a volume of the same name in
// another folder is still offered.
void baende_anhaengen(std::vector<PaletteEintrag>& liste, const PaletteLage& lage) {
  for (const auto& band : lage.baende)
    if (!gleicher_band(band, lage.offener_band))
      liste.push_back({aktion::BandWechseln{band}, fmt::format("Band öffnen: {}", band.name), "Band"});
}

void ueberschriften_anhaengen(std::vector<PaletteEintrag>& liste, const PaletteLage& lage) {
  // An id that matches no chapter simply adds no headings.
  const kern::Kapitel* kapitel = kern::kapitel_finden(lage.buch, lage.aktuelles_kapitel);
  if (kapitel == nullptr) return;
  // Lines count from 0 in the action and from 1 on screen: a heading with zeile 4 jumps to 4 and
  // shows "Zeile 5".
  for (const auto& u : kapitel_ueberschriften(*kapitel))
    liste.push_back({aktion::ZeileAnspringen{static_cast<std::uint32_t>(u.zeile), 0},
                     fmt::format("Überschrift: {}", u.titel), fmt::format("Zeile {}", u.zeile + 1)});
}

void kapitel_anhaengen(std::vector<PaletteEintrag>& liste, const kern::Buch& buch) {
  for (const auto& teil : buch.teile)
    for (const auto& kapitel : teil.kapitel)
      liste.push_back({aktion::KapitelWaehlen{kapitel.id}, fmt::format("Kapitel: {}", kapitel.titel), teil.titel});
  // A second pass keeps all references behind all chapters. The hint is searched too, so typing
  // part of a chapter's id can find its reference.
  for (const auto& teil : buch.teile)
    for (const auto& kapitel : teil.kapitel)
      liste.push_back({aktion::VerweisEinfuegen{kapitel.id}, fmt::format("Verweis einfügen: {}", kapitel.titel),
                       fmt::format("@kap:{}", kapitel.id)});
}

std::vector<std::string> anfragewoerter(std::string_view anfrage) {
  std::vector<std::string> woerter;
  kern::woerter_durchlaufen(kern::klein(anfrage), [&](std::string_view wort) { woerter.emplace_back(wort); });
  return woerter;
}

}  // namespace

std::vector<PaletteEintrag> palette_eintraege(const PaletteLage& lage) {
  std::vector<PaletteEintrag> liste = palette_feste_eintraege(lage.einstellungen);
  seiten_anhaengen(liste);
  baende_anhaengen(liste, lage);
  ueberschriften_anhaengen(liste, lage);
  kapitel_anhaengen(liste, lage.buch);
  return liste;
}

std::vector<PaletteEintrag> palette_treffer(std::vector<PaletteEintrag> eintraege, std::string_view anfrage,
                                            std::size_t hoechstens) {
  const auto woerter = anfragewoerter(anfrage);
  std::vector<PaletteEintrag> treffer;
  for (auto& eintrag : eintraege) {
    // Tested before the entry is looked at, so a limit of 0 yields nothing and the rest of a long
    // list is not lower-cased in vain.
    if (treffer.size() >= hoechstens) break;
    // The space keeps a word from matching across the seam between label and hint.
    const std::string suchtext = kern::klein(eintrag.text + " " + eintrag.hinweis);
    bool passt = true;
    // Each word may match anywhere and in any order: "buch ord" finds "Ordner mit Buchprojekt
    // öffnen …". Without words passt stays true, so an empty query returns the start of the list.
    for (const auto& wort : woerter) passt = passt && suchtext.find(wort) != std::string::npos;
    if (passt) treffer.push_back(std::move(eintrag));
  }
  return treffer;
}

std::vector<PaletteEintrag> palette_filtern(const PaletteLage& lage) {
  std::string_view anfrage = lage.palette ? std::string_view(lage.palette->anfrage) : std::string_view();
  return palette_treffer(palette_eintraege(lage), anfrage, PALETTE_HOECHSTENS);
}

void palette_auswahl_bewegen(PaletteZustand& zustand, int schritt, std::size_t treffer) {
  if (treffer == 0) return;
  // Signed arithmetic lets a step of -1 from position 0 reach -1 and be clamped to 0 instead of
  // wrapping round. A selection left over from a longer list is pulled in as well: position 9 with
  // step +1 and 3 hits ends at 2.
  long neu = static_cast<long>(zustand.auswahl) + schritt;
  zustand.auswahl = static_cast<std::size_t>(std::clamp(neu, 0L, static_cast<long>(treffer) - 1));
}

}  // namespace app
