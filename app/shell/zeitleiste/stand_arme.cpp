/*
 * Acts on the version chosen in the timeline: restores it, takes over single passages, inserts it
 * or a deleted chapter into the book, copies it or exports it. Arms that replace text go through
 * kapiteltext_ersetzen_und_sichern and then refresh the panel. Arms that add a chapter write the
 * editor back, change the book and finish in eingefuegtes_kapitel_sichern, which closes the panel.
 * What they need from the panel is therefore copied or used up before that. A message without the
 * choice or text it needs is dropped without a status.
 */
#include <fmt/format.h>

#include <filesystem>

#include "app/shell/band_schreiben.hpp"
#include "app/shell/editor.hpp"
#include "app/shell/kapitelkennungen.hpp"
#include "app/shell/navigation.hpp"
#include "app/shell/zeitleiste/nachrichten.hpp"
#include "app/shell/zeitleiste/stand_beschriftung.hpp"
#include "app/shell/zeitleiste/zeitleiste_arme.hpp"
#include "app/shell/zeitleiste/zeitleiste_laden.hpp"
#include "app/shell/zeitleiste/zeitleiste_schreiben.hpp"
#include "kern/io/atomar.hpp"
#include "kern/speicher/geloeschte_kapitel.hpp"
#include "kern/speicher/kennung.hpp"
#include "kern/speicher/struktur.hpp"

namespace app {

namespace n = nachrichten;

namespace {

// Null without a panel, without a choice or with an index past the list, such as 3 for three
// versions. The pointer leads into the panel's vector and must not be used once the panel is
// closed or reloaded.
const kern::Stand* gewaehlter_stand(const Zeitleiste* z) {
  return z && z->auswahl && *z->auswahl < z->staende.size() ? &z->staende[*z->auswahl] : nullptr;
}

// Sets the range of a PassageUebernehmen index: of four passages where the second and fourth are
// Geaendert it returns 2, so 0 and 1 are valid.
std::size_t aenderungen(const std::vector<kern::Passage>& vergleich) {
  return static_cast<std::size_t>(
      std::ranges::count_if(vergleich, [](const kern::Passage& p) { return std::holds_alternative<kern::Geaendert>(p); }));
}

// A chapter put into the book from a stored version: its part is changed, the chapter opens on
// the writing page, and the volume is saved at once.
std::expected<void, std::string> eingefuegtes_kapitel_sichern(Anwendung& a, const std::string& teil,
                                                              const std::string& kapitel) {
  a.band.geaenderte_teile.insert(teil);
  a.band.letzte_aenderung = Anwendung::Zeitpunkt::clock::now();
  a.band.metadaten_geaendert = true;
  // Destroys the panel: pointers the callers hold to it or to its versions dangle from here on, so
  // they may use only their own copies afterwards.
  a.zeitleiste.zeitleiste_panel.reset();
  a.navigation.bereich = Bereich::Schreiben;
  // Ids can change in this step. The chapter is then opened under its new id if wechsel holds one,
  // otherwise under the id passed in.
  const auto wechsel = kennungen_nachfuehren(a);
  kapitel_wechseln(a, kern::kennung_nach(wechsel, kapitel).value_or(kapitel));
  buch_zaehlen(a);
  // A failed save does not take the chapter out again; it stays in the open book, and the callers
  // word their message accordingly.
  auto r = band_schreiben(a, std::chrono::seconds(0), true);
  if (!r) return std::unexpected(r.error());
  return {};
}

}  // namespace

Aufgabe arm(Anwendung& a, n::StandWiederherstellen) {
  const Zeitleiste* z = a.zeitleiste.zeitleiste_panel.get();
  const kern::Stand* stand = gewaehlter_stand(z);
  if (!stand || !z->stand_text) return {};
  // Formatted before the text is replaced, while stand still points at a valid entry; the status
  // needs it afterwards.
  const std::string wann = datum_text(stand->zeit);
  if (auto r = kapiteltext_ersetzen_und_sichern(a, *z->stand_text); !r) {
    a.status = fmt::format("Wiederherstellen fehlgeschlagen: {}", r.error());
    return {};
  }
  a.status = fmt::format("Stand von {} wiederhergestellt – der vorherige Text steht in der Zeitleiste", wann);
  zeitleiste_auffrischen(a, std::nullopt);
  return {};
}

Aufgabe arm(Anwendung& a, n::PassageUebernehmen m) {
  const Zeitleiste* z = a.zeitleiste.zeitleiste_panel.get();
  if (!z || !z->vergleich || m.index >= aenderungen(*z->vergleich)) return {};
  // The result is a whole chapter text, not the passage alone, since it replaces the chapter's
  // text below.
  std::string neu = kern::passage_uebernehmen(*z->vergleich, m.index);
  const kern::Stand* stand = gewaehlter_stand(z);
  // The chosen version is remembered by its path, not its index: saving may add a version and
  // shift the positions, and the refresh is to keep the same one chosen.
  const auto behalten = stand ? std::optional(stand->pfad) : std::nullopt;
  if (auto r = kapiteltext_ersetzen_und_sichern(a, std::move(neu)); !r) {
    a.status = fmt::format("Übernehmen fehlgeschlagen: {}", r.error());
    return {};
  }
  a.status = "Passage übernommen – der vorherige Text steht in der Zeitleiste";
  zeitleiste_auffrischen(a, behalten);
  return {};
}

// The copy goes in behind the panel's chapter, whichever chapter the editor shows now.
Aufgabe arm(Anwendung& a, n::StandAlsKapitelEinfuegen) {
  const Zeitleiste* z = a.zeitleiste.zeitleiste_panel.get();
  const kern::Stand* stand = gewaehlter_stand(z);
  if (!stand || !z->stand_text) return {};
  // A chapter "Ankunft" with a version of 3 May, 14:05, becomes "Ankunft (Stand 03.05. 14:05)".
  const std::string titel = fmt::format("{} (Stand {})", z->kapitel_titel, zeit_formatiert(stand->zeit, "%d.%m. %H:%M"));
  const auto teil = kern::teil_von_kapitel(a.band.offenes_buch, z->kapitel_id);
  if (!teil) return {};
  // Brings what was typed in the editor into the book before the book is changed and saved, so the
  // save does not miss it.
  editor_zurueckschreiben(a);
  auto neu = kern::als_kopie_einfuegen(a.band.offenes_buch, *teil, z->kapitel_id, titel, *z->stand_text);
  if (!neu) {
    a.status = neu.error();
    return {};
  }
  if (auto r = eingefuegtes_kapitel_sichern(a, *teil, *neu); !r)
    a.status = fmt::format("Kopie eingefügt, Speichern fehlgeschlagen: {}", r.error());
  else
    a.status = fmt::format("„{}“ als neues Kapitel eingefügt", titel);
  return {};
}

// The chapter comes back into the part of the panel's chapter with the heading and the text the
// chosen version kept, and is saved at once.
Aufgabe arm(Anwendung& a, n::GeloeschtesKapitelZurueckholen m) {
  // Unlike the copy above, this needs no loaded stand_text: the chapter is taken from the version
  // at stand->pfad by the id in the message.
  const Zeitleiste* z = a.zeitleiste.zeitleiste_panel.get();
  const kern::Stand* stand = gewaehlter_stand(z);
  if (!stand) return {};
  const auto teil = kern::teil_von_kapitel(a.band.offenes_buch, z->kapitel_id);
  if (!teil) return {};
  editor_zurueckschreiben(a);
  auto neu = kern::geloeschtes_kapitel_zurueckholen(a.band.offenes_buch, *teil, stand->pfad, m.kapitel);
  if (!neu) {
    a.status = neu.error();
    return {};
  }
  // Read before saving, because that step may give the chapter another id and *neu would then no
  // longer find it.
  const std::string titel = kern::kapitel_finden(a.band.offenes_buch, *neu)->titel;
  if (auto r = eingefuegtes_kapitel_sichern(a, *teil, *neu); !r)
    a.status = fmt::format("„{}“ zurückgeholt, Speichern fehlgeschlagen: {}", titel, r.error());
  else
    a.status = fmt::format("„{}“ ist wieder ein Kapitel", titel);
  return {};
}

Aufgabe arm(Anwendung& a, n::StandKopieren) {
  const Zeitleiste* z = a.zeitleiste.zeitleiste_panel.get();
  if (!z || !z->stand_text) return {};
  a.status = "Text des Standes in die Zwischenablage kopiert";
  return Aufgabe::zwischenablage(*z->stand_text);
}

Aufgabe arm(Anwendung& a, n::StandExportieren) {
  const Zeitleiste* z = a.zeitleiste.zeitleiste_panel.get();
  const kern::Stand* stand = gewaehlter_stand(z);
  if (!stand) return {};
  // A version of 3 May 2024, 14:05:09, ends in "-20240503-140509.md": the seconds keep close
  // versions apart, and names of one chapter sort by time.
  const std::string name = fmt::format("{}-{}.md", kern::kennung_aus_titel(z->kapitel_titel),
                                       zeit_formatiert(stand->zeit, "%Y%m%d-%H%M%S"));
  const auto& ordner = a.band.offenes_buch.ordner;
  // Only asks for the place; the writing happens when the answer comes back as
  // StandDateiSchreiben. A book without a folder suggests the bare file name.
  return Aufgabe::dialog(oberflaeche::DialogArt::Speichern, "Stand als Datei speichern",
                         ordner ? *ordner / name : std::filesystem::path(name), "Markdown (*.md)",
                         [](std::optional<std::filesystem::path> p) { return n::StandDateiSchreiben{std::move(p)}; });
}

// Through a temporary file: a failed export never leaves a cut-off file where the author pointed.
Aufgabe arm(Anwendung& a, n::StandDateiSchreiben m) {
  // The panel is looked up again when the dialog answers, so the text written is the one loaded at
  // that moment; a closed panel or a missing path writes nothing.
  const Zeitleiste* z = a.zeitleiste.zeitleiste_panel.get();
  if (!z || !m.datei || !z->stand_text) return {};
  if (auto r = kern::atomar_schreiben(*m.datei, *z->stand_text); !r)
    a.status = fmt::format("Datei ließ sich nicht schreiben: {}", r.error());
  else
    a.status = fmt::format("Stand gespeichert: {}", m.datei->string());
  return {};
}

}  // namespace app
