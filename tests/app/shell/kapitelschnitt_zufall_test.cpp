// The window's book is the book the next load reads, whatever the author does: long seeded random
// runs of what an author does (headings, ids in headings, code fences and paragraphs typed; chapters
// moved, deleted, renamed and added; parts added and removed; "Alle ersetzen" over headings; notes
// and states; a part file changed outside; a version restored, a passage taken over or a copy
// inserted from the timeline, a deleted chapter taken back from it, a removed part taken back from
// the recycle bin; references inserted through the palette and the card menu) drive the update
// step on a volume that mixes declared and undeclared ids in Markdown and Typst. A chapter gets a
// marker word in its text when it gets its note. After every save a fresh load has the window's
// chapters, ids and data, every note and state sits on the chapter that carries its marker, and
// every reference the window inserted names the chapter it was inserted for, in the window and in
// the fresh load. ZANDOREL_ZUFALL_SAAT and ZANDOREL_ZUFALL_SCHRITTE choose another run
// (tools/kapitelschnitt-zufall).
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>

#include "app/editor/inhalt.hpp"
#include "app/shell/aktualisieren.hpp"
#include "app/shell/band/nachrichten.hpp"
#include "app/shell/band_oeffnen.hpp"
#include "app/shell/band_schreiben.hpp"
#include "app/shell/bedienung/nachrichten.hpp"
#include "app/shell/bedienung/palette_treffer.hpp"
#include "app/shell/dialoge/nachrichten.hpp"
#include "app/shell/korrektur/nachrichten.hpp"
#include "app/shell/navigation/nachrichten.hpp"
#include "app/shell/struktur/nachrichten.hpp"
#include "app/shell/zeitleiste/nachrichten.hpp"
#include "app/shell/zeitleiste/zeitleiste.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "kern/markdown/kapitel.hpp"
#include "kern/speicher/laden.hpp"
#include "kern/speicher/offener_block.hpp"
#include "kern/speicher/struktur.hpp"
#include "kern/text/unicode.hpp"

namespace {

namespace fs = std::filesystem;
namespace n = app::nachrichten;
namespace h = texteditor::handlung;
using testhilfe::datei_lesen;
using testhilfe::datei_schreiben;

std::uint64_t umgebungszahl(const char* name, std::uint64_t vorgabe) {
  const char* wert = std::getenv(name);
  return wert ? std::strtoull(wert, nullptr, 10) : vorgabe;
}

class Zufallslauf {
 public:
  Zufallslauf(const fs::path& band, std::uint64_t saat) : band_(band), zufall_(saat) {
    datei_schreiben(band / "reihenfolge.txt", "teil-1.md\nteil-2.typ\nteil-3.md\n");
    datei_schreiben(band / "teil-1.md",
                    "# Eins\n\n## Alpha\n\na\n\n## Kapitel [beta]: Beta\n\nb\n\n## Gamma\n\nc\n\n## Delta\n\nd\n");
    datei_schreiben(band / "teil-2.typ", "= Zwei\n\n== Epsilon <eps>\n\ne\n\n== Zeta\n\nz\n\n== Eta <eta>\n\nh\n");
    datei_schreiben(band / "teil-3.md", "# Drei\n\n## Theta\n\nt\n\n## [iota] Iota\n\ni\n\n## Kappa\n\nk\n");
    auto buch = kern::buch_laden(band);
    EXPECT_TRUE(buch) << buch.error();
    app::band_einsetzen(a_, std::move(*buch), {"band", band});
  }

  // One step; true when it saved.
  bool schritt() {
    switch (wuerfeln(25)) {
      case 0: case 1: kapitel_waehlen(); return false;
      case 2: ueberschrift_tippen(); return false;
      case 3: kennung_tippen(); return false;
      case 4: zaun_tippen(); return false;
      case 5: tippen_am_ende(fmt::format("Absatz {}.\n", ++zaehler_)); return false;
      case 6: case 7: notiz_und_stand(); return false;
      case 8: senden(n::KapitelVerschieben{wuerfeln(2) == 0 ? -1 : 1}); return false;
      case 9: loeschen(); return false;
      case 10: benennen(n::UmbenennenDialog{}, fmt::format("Umbenannt {}", ++zaehler_)); return false;
      case 11: benennen(n::NeuesKapitelDialog{}, fmt::format("Neu {}", ++zaehler_)); return false;
      case 12: neuer_teil(); return false;
      case 13: alle_ersetzen(); return false;
      case 14: aussen_aendern(); return false;
      case 15: return aus_der_zeitleiste();
      case 16: verweis_einfuegen(); return false;
      case 17: teil_entfernen(); return false;
      case 18: return aus_dem_papierkorb();
      case 19: kapitel_waehlen(); return false;
      default: return speichern();
    }
  }

  // The invariant after a save: a fresh load reads the window's book, and every note sits on the
  // chapter with its marker, with the state set with it.
  void pruefen(std::size_t nummer) {
    SCOPED_TRACE(fmt::format("Schritt {}", nummer));
    auto geladen = kern::buch_laden(band_);
    ASSERT_TRUE(geladen) << geladen.error();
    EXPECT_EQ(liste(*geladen), liste(a_.band.offenes_buch));
    std::set<std::size_t> gesehen;
    for (const kern::Teil& t : a_.band.offenes_buch.teile)
      for (const kern::Kapitel& k : t.kapitel) {
        const auto w = wesen_der_notiz(k);
        if (!w) continue;
        EXPECT_TRUE(gesehen.insert(*w).second) << k.id << " trägt die Notiz eines anderen Kapitels: " << k.notizen;
        EXPECT_TRUE(kopf_traegt(k, *w)) << k.id << " trägt " << k.notizen << ":\n" << k.text;
        EXPECT_EQ(k.status, staende_[*w]) << k.id;
      }
    verweise_pruefen(a_.band.offenes_buch, "im Fenster");
    verweise_pruefen(*geladen, "nach dem Laden");
  }

  // Chapters of the window that carry a note: a run that set none would have checked nothing.
  std::size_t mit_notiz() const {
    std::size_t n = 0;
    for (const kern::Teil& t : a_.band.offenes_buch.teile)
      for (const kern::Kapitel& k : t.kapitel) n += k.notizen.empty() ? 0 : 1;
    return n;
  }

 private:
  std::size_t wuerfeln(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(zufall_); }
  void senden(app::Nachricht m) { app::aktualisieren(a_, std::move(m)); }
  void editor(texteditor::EditorHandlung h) { senden(n::EditorAktion{std::move(h)}); }
  std::string editortext() const { return app::editor_text(a_.navigation.kapitel_inhalt); }
  const kern::Kapitel* offen() const { return kern::kapitel_finden(a_.band.offenes_buch, a_.navigation.aktuelles_kapitel); }
  bool typst() const { return offen() && kern::kapitel_ist_typst(*offen()); }
  bool mit_kopf() const { return offen() && kern::hat_kapitelueberschrift(*offen()); }

  // A chapter is one being through all its notes: each marker given to it names that being.
  std::optional<std::size_t> wesen_der_notiz(const kern::Kapitel& k) const {
    if (k.notizen.empty()) return std::nullopt;
    const auto w = wesen_.find(k.notizen.substr(std::string_view("Notiz ").size()));
    EXPECT_NE(w, wesen_.end()) << k.id << ": " << k.notizen;
    return w == wesen_.end() ? std::nullopt : std::optional(w->second);
  }

  // The markers in the chapter's heading and the two lines below it, with the being each names.
  std::vector<std::size_t> marken_im_kopf(const kern::Kapitel& k) const {
    std::vector<std::size_t> v;
    const std::string_view text = kopf(k.text);
    for (std::size_t i = text.find("Marke"); i != std::string_view::npos; i = text.find("Marke", i + 1)) {
      std::size_t ende = i + 5;
      while (ende < text.size() && std::isdigit(static_cast<unsigned char>(text[ende]))) ++ende;
      if (const auto w = wesen_.find(std::string(text.substr(i, ende - i))); w != wesen_.end()) v.push_back(w->second);
    }
    return v;
  }

  bool kopf_traegt(const kern::Kapitel& k, std::size_t wesen) const { return std::ranges::count(marken_im_kopf(k), wesen) > 0; }

  static const kern::Kapitel* kapitel_des_wesens(const Zufallslauf& lauf, const kern::Buch& buch, std::size_t wesen) {
    for (const kern::Teil& t : buch.teile)
      for (const kern::Kapitel& k : t.kapitel)
        if (lauf.wesen_der_notiz(k) == wesen) return &k;
    return nullptr;
  }

  // Every inserted reference still in the text names the chapter that now carries the note of
  // the chapter it was inserted for, while that chapter is in the book, and that chapter's id is
  // one the reference could name: the id it was inserted with, as "Alle ersetzen" changed it. An
  // older spelling brought back from a stored version names no other chapter.
  void verweise_pruefen(const kern::Buch& buch, std::string_view wo) const {
    for (const auto& [marke, verweis] : verweise_) {
      const kern::Kapitel* ziel = kapitel_des_wesens(*this, buch, verweis.wesen);
      if (!ziel) continue;
      for (const kern::Teil& t : buch.teile)
        for (const kern::Kapitel& k : t.kapitel)
          for (std::size_t i = k.text.find(marke); i != std::string::npos; i = k.text.find(marke, i + 1)) {
            std::size_t ende = i + marke.size();
            while (ende < k.text.size() && (std::isalnum(static_cast<unsigned char>(k.text[ende])) ||
                                            k.text[ende] == '-' || k.text[ende] == '_'))
              ++ende;
            const std::string id = k.text.substr(i + marke.size(), ende - i - marke.size());
            EXPECT_TRUE(verweis.ids.contains(ziel->id))
                << wo << ": " << ziel->titel << " hat die Kennung " << ziel->id << " verloren, auf die " << marke << " in "
                << k.id << " zeigt";
            const kern::Kapitel* gemeint = kern::kapitel_finden(buch, id);
            if (id == ziel->id || (verweis.ids.contains(id) && (!gemeint || gemeint == ziel))) continue;
            ADD_FAILURE() << wo << ": " << marke << id << " in " << k.id << " sollte auf " << ziel->titel << " ("
                          << ziel->id << ") zeigen";
          }
    }
  }

  static std::vector<std::string> liste(const kern::Buch& buch) {
    std::vector<std::string> v;
    for (const kern::Teil& t : buch.teile)
      for (const kern::Kapitel& k : t.kapitel)
        v.push_back(fmt::format("{}: {} | {} | {} | {} | {}", t.datei, k.id, k.titel, k.notizen,
                                kern::status_name(k.status), k.wortziel));
    return v;
  }

  // The heading line and the two lines below it, where a marker is typed.
  static std::string_view kopf(std::string_view text) {
    std::size_t ende = 0;
    for (int i = 0; i < 3; ++i) {
      ende = text.find('\n', ende);
      if (ende == std::string_view::npos) return text;
      ++ende;
    }
    return text.substr(0, ende);
  }

  void kapitel_waehlen() {
    std::vector<std::string> ids;
    for (const kern::Teil& t : a_.band.offenes_buch.teile)
      for (const kern::Kapitel& k : t.kapitel) ids.push_back(k.id);
    if (!ids.empty()) senden(n::KapitelWaehlen{ids[wuerfeln(ids.size())]});
  }

  void tippen_am_ende(std::string text) {
    if (!offen()) return;
    editor(h::Bewegen{texteditor::Bewegung::Textende});
    if (!editortext().empty() && !editortext().ends_with('\n')) text = "\n" + text;
    editor(h::Aendern{texteditor::aenderung::Text{std::move(text)}});
  }

  void ueberschrift_tippen() {
    tippen_am_ende(fmt::format("{} Titel {}\n\n", typst() ? "==" : "##", ++zaehler_));
  }

  void kennung_tippen() {
    if (!mit_kopf()) return;
    const std::string_view zeile = std::string_view(editortext()).substr(0, editortext().find('\n'));
    if (zeile.find(typst() ? '<' : '[') != std::string_view::npos) return;
    editor(h::Bewegen{texteditor::Bewegung::Textanfang});
    editor(h::Bewegen{texteditor::Bewegung::Zeilenende});
    const std::string id = fmt::format("kid{}", ++zaehler_);
    editor(h::Aendern{texteditor::aenderung::Text{typst() ? fmt::format(" <{}>", id) : fmt::format(" [{}]", id)}});
  }

  // Opens a listing at the chapter's end, or closes the one left open there.
  void zaun_tippen() {
    if (!offen()) return;
    if (kern::schliesst_ab(editortext(), typst()))
      tippen_am_ende(typst() ? "```rust\nfn main() {}\n" : "```bash\ni2cdetect -y 1\n");
    else
      tippen_am_ende("```\n\n");
  }

  void notiz_und_stand() {
    if (!mit_kopf()) return;
    const std::string marke = fmt::format("Marke{}", ++zaehler_);
    wesen_[marke] = wesen_der_notiz(*offen()).value_or(wesen_.size());
    editor(h::Bewegen{texteditor::Bewegung::Textanfang});
    editor(h::Bewegen{texteditor::Bewegung::Zeilenende});
    editor(h::Aendern{texteditor::aenderung::Text{"\n\n" + marke}});
    senden(n::NotizenBearbeiten{h::AllesWaehlen{}});
    senden(n::NotizenBearbeiten{h::Aendern{texteditor::aenderung::Text{"Notiz " + marke}}});
    const auto stand = static_cast<kern::KapitelStatus>(wuerfeln(4));
    senden(n::KapitelStatusSetzen{stand});
    staende_[wesen_[marke]] = stand;
  }

  // The chapter's latest marker typed again below its heading, where a restored text lost it.
  void marke_nachtragen() {
    const auto w = offen() ? wesen_der_notiz(*offen()) : std::nullopt;
    if (!w || !mit_kopf() || kopf_traegt(*offen(), *w)) return;
    editor(h::Bewegen{texteditor::Bewegung::Textanfang});
    editor(h::Bewegen{texteditor::Bewegung::Zeilenende});
    editor(h::Aendern{texteditor::aenderung::Text{"\n\n" + offen()->notizen.substr(std::string_view("Notiz ").size())}});
  }

  // A stored version of the open chapter's part brought back: the chapter's text restored, one
  // passage taken over, the version inserted as a copy, or a chapter deleted since taken back.
  // Each saves at once; a restored text keeps the chapter's note and never carries another's.
  bool aus_der_zeitleiste() {
    if (!offen()) return false;
    const std::string notiz = offen()->notizen;
    senden(n::ZeitleisteOeffnen{});
    const app::Zeitleiste* z = a_.zeitleiste.zeitleiste_panel.get();
    if (!z || z->staende.empty()) {
      senden(n::RueckfrageSchliessen{});
      return false;
    }
    senden(n::StandWaehlen{wuerfeln(z->staende.size())});
    bool gespeichert = false;
    const std::size_t wahl = wuerfeln(4);
    if (wahl == 3 && !z->geloeschte_kapitel.empty()) {
      senden(n::GeloeschtesKapitelZurueckholen{z->geloeschte_kapitel[wuerfeln(z->geloeschte_kapitel.size())].id});
      gespeichert = true;
    } else if (wahl == 2 && z->stand_text) {
      senden(n::StandAlsKapitelEinfuegen{});
      if (a_.status.ends_with("als neues Kapitel eingefügt")) {
        EXPECT_TRUE(offen() && offen()->notizen.empty()) << "Eine Kopie aus der Zeitleiste erbt keine Notiz";
      }
      gespeichert = true;
    } else if (z->stand_text) {
      const std::size_t passagen = z->vergleich ? static_cast<std::size_t>(std::ranges::count_if(*z->vergleich, [](const kern::Passage& p) {
        return std::holds_alternative<kern::Geaendert>(p);
      })) : 0;
      if (wahl == 1 && passagen > 0)
        senden(n::PassageUebernehmen{wuerfeln(passagen)});
      else
        senden(n::StandWiederherstellen{});
      EXPECT_TRUE(offen() && offen()->notizen == notiz) << "Der wiederhergestellte Text hat seine Notiz nicht mehr: " << notiz;
      if (const auto w = offen() ? wesen_der_notiz(*offen()) : std::nullopt) {
        for (const std::size_t fremd : marken_im_kopf(*offen()))
          EXPECT_EQ(fremd, *w) << "Der Stand brachte den Text eines anderen Kapitels:\n" << offen()->text;
      }
      gespeichert = true;
    }
    senden(n::RueckfrageSchliessen{});
    if (!gespeichert) return false;
    EXPECT_TRUE(a_.status.find("fehlgeschlagen") == std::string::npos) << a_.status;
    marke_nachtragen();
    return speichern();
  }

  // A reference to a chapter with a note, typed at the open chapter's end, through the palette's
  // "Verweis einfügen" or the card menu's "Verweis auf dieses Kapitel einfügen". A tag in front
  // of it finds it again.
  void verweis_einfuegen() {
    if (!mit_kopf()) return;
    std::vector<const kern::Kapitel*> ziele;
    for (const kern::Teil& t : a_.band.offenes_buch.teile)
      for (const kern::Kapitel& k : t.kapitel)
        if (!k.notizen.empty() && kern::hat_kapitelueberschrift(k)) ziele.push_back(&k);
    if (ziele.empty()) return;
    const kern::Kapitel& ziel = *ziele[wuerfeln(ziele.size())];
    const std::size_t wesen = *wesen_der_notiz(ziel);
    const std::string id = ziel.id;
    const std::string titel = ziel.titel;
    const std::string marke = fmt::format("Siehe V{} @kap:", ++zaehler_);
    tippen_am_ende(marke.substr(0, marke.size() - 5));
    if (wuerfeln(2) == 0) {
      senden(n::BefehlspaletteOeffnen{});
      senden(n::PaletteSuche{fmt::format("Verweis einfügen {} {}", titel, id)});
      const auto treffer = app::palette_treffer(a_);
      const auto eintrag = std::ranges::find(treffer, app::Aktion(app::aktion::VerweisEinfuegen{id}), &app::PaletteEintrag::aktion);
      ASSERT_NE(eintrag, treffer.end()) << id;
      senden(n::PaletteAusfuehren{static_cast<std::size_t>(eintrag - treffer.begin())});
    } else {
      senden(n::KontextmenueOeffnen{app::Kontextmenue{app::KapitelMenue{id}}});
      senden(n::KontextmenueAuswahl{app::Kasten<app::Nachricht>(app::Nachricht(n::VerweisEinfuegen{id}))});
    }
    ASSERT_NE(editortext().find(marke), std::string::npos) << a_.status << "\n" << editortext();
    ASSERT_TRUE(offen());
    const std::size_t stelle = editortext().find(marke) + marke.size();
    std::size_t ende = stelle;
    while (ende < editortext().size() && editortext()[ende] != '\n') ++ende;
    verweise_[marke] = Verweis{wesen, {editortext().substr(stelle, ende - stelle)}};
    editor(h::Aendern{texteditor::aenderung::Text{"\n"}});
  }

  void teil_entfernen() {
    if (a_.band.offenes_buch.teile.size() <= 2) return;
    senden(n::TeilEntfernenFragen{});
    if (a_.dialoge.rueckfrage && a_.dialoge.rueckfrage->titel == "Teil entfernen?") senden(n::TeilEntfernen{});
    senden(n::RueckfrageSchliessen{});
  }

  // A removed part taken back from the recycle bin: the volume is saved and read anew.
  bool aus_dem_papierkorb() {
    senden(n::PapierkorbOeffnen{});
    const app::Zeitleiste* z = a_.zeitleiste.zeitleiste_panel.get();
    if (!z || z->papierkorb.empty() || a_.band.offenes_buch.teile.size() >= 6) {
      senden(n::RueckfrageSchliessen{});
      return false;
    }
    senden(n::PapierkorbEintragWaehlen{wuerfeln(z->papierkorb.size())});
    senden(n::PapierkorbZurueckholen{});
    EXPECT_TRUE(a_.status.ends_with("steht am Ende des Buches")) << a_.status;
    senden(n::RueckfrageSchliessen{});
    return true;
  }

  void loeschen() {
    senden(n::KapitelLoeschenFragen{});
    if (a_.dialoge.rueckfrage && a_.dialoge.rueckfrage->titel == "Kapitel löschen?") senden(n::KapitelLoeschen{});
    senden(n::RueckfrageSchliessen{});
  }

  void benennen(app::Nachricht dialog, std::string name) {
    senden(std::move(dialog));
    if (!a_.dialoge.namensdialog) return;
    senden(n::NamensdialogEingabe{std::move(name)});
    senden(n::NamensdialogBestaetigen{});
    a_.dialoge.namensdialog.reset();
  }

  void neuer_teil() {
    if (a_.band.offenes_buch.teile.size() >= 6) return;
    senden(n::NeuerTeilDialog{});
    senden(n::TypstTeilWaehlen{wuerfeln(2) == 0});
    senden(n::NamensdialogEingabe{fmt::format("Teil {}", ++zaehler_)});
    senden(n::NamensdialogBestaetigen{});
    benennen(n::NeuesKapitelDialog{}, fmt::format("Erstes {}", ++zaehler_));
  }

  // Over the headings of the whole volume: their titles, or their ids.
  void alle_ersetzen() {
    const bool kennungen = wuerfeln(2) == 0;
    const std::string alt = kennungen ? (ersetzt_ ? "nid" : "kid") : (ersetzt_ ? "Name" : "Titel");
    const std::string neu = kennungen ? (ersetzt_ ? "kid" : "nid") : (ersetzt_ ? "Titel" : "Name");
    ersetzt_ = !ersetzt_;
    // "Alle ersetzen" finds its text in any case, in headings and references alike.
    for (auto& [marke, verweis] : verweise_)
      for (const std::string& id : std::set<std::string>(verweis.ids))
        if (const auto stelle = kern::klein(id).find(kern::klein(alt)); stelle != std::string::npos)
          verweis.ids.insert(std::string(id).replace(stelle, alt.size(), neu));
    senden(n::SucheOeffnen{false});
    senden(n::SuchbereichSetzen{1});
    senden(n::SuchtextSetzen{alt});
    senden(n::ErsatztextSetzen{neu});
    senden(n::AlleErsetzen{});
    senden(n::AlleErsetzen{});
  }

  // Another editor changed the open chapter's part file while the workbench was open, and the
  // author types on: the next save keeps that version as a backup and writes the window's text.
  void aussen_aendern() {
    const auto teil = kern::teil_von_kapitel(a_.band.offenes_buch, a_.navigation.aktuelles_kapitel);
    if (!teil) return;
    const fs::path datei = band_ / kern::teil_finden(a_.band.offenes_buch, *teil)->datei;
    if (fs::exists(datei)) datei_schreiben(datei, datei_lesen(datei) + "Von außen.\n");
    tippen_am_ende(fmt::format("Absatz {}.\n", ++zaehler_));
  }

  bool speichern() {
    if (wuerfeln(3) == 0) {
      const auto r = app::band_schreiben(a_, std::chrono::seconds(600), false);
      EXPECT_TRUE(r) << r.error();
      return r.has_value();
    }
    senden(n::Speichern{});
    // A part changed outside is saved too; the status then says where the other version lies.
    const bool gespeichert = a_.status.starts_with("Gespeichert um ") || a_.status.starts_with("Keine Änderungen") ||
                             a_.status.find(" war außerhalb geändert: ") != std::string::npos;
    EXPECT_TRUE(gespeichert) << a_.status;
    return gespeichert;
  }

  fs::path band_;
  std::mt19937_64 zufall_;
  app::Anwendung a_;
  std::size_t zaehler_ = 0;
  bool ersetzt_ = false;
  std::map<std::string, std::size_t> wesen_;
  std::map<std::size_t, kern::KapitelStatus> staende_;
  struct Verweis {
    std::size_t wesen;
    std::set<std::string> ids;
  };
  std::map<std::string, Verweis> verweise_;
};

TEST(KapitelschnittZufall, FensterUndPlatteLesenDasselbeBuch) {
  const std::uint64_t saat = umgebungszahl("ZANDOREL_ZUFALL_SAAT", 20261228);
  const std::uint64_t schritte = umgebungszahl("ZANDOREL_ZUFALL_SCHRITTE", 300);
  SCOPED_TRACE(fmt::format("Saat {}", saat));
  testhilfe::TempOrdner tmp;
  Zufallslauf lauf(tmp / "band", saat);
  std::size_t gespeichert = 0;
  for (std::size_t i = 0; i < schritte && !::testing::Test::HasFailure(); ++i)
    if (lauf.schritt()) {
      ++gespeichert;
      lauf.pruefen(i);
    }
  EXPECT_GT(gespeichert, schritte / 40);
  EXPECT_GT(lauf.mit_notiz(), 0U);
}

}  // namespace
