// The window's book is the book the next load reads, whatever the author does: long seeded random
// runs of what an author does (headings, ids in headings, code fences and paragraphs typed; chapters
// moved, deleted, renamed and added; parts added; "Alle ersetzen" over headings; notes and states;
// a part file changed outside) drive the update step on a volume that mixes declared and undeclared
// ids in Markdown and Typst. A chapter gets a marker word in its text when it gets its note. After
// every save a fresh load has the window's chapters, ids and data, and every note and state sits
// on the chapter that carries its marker. ZANDOREL_ZUFALL_SAAT and ZANDOREL_ZUFALL_SCHRITTE choose
// another run (tools/kapitelschnitt-zufall).
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <random>
#include <string>

#include "app/editor/inhalt.hpp"
#include "app/shell/aktualisieren.hpp"
#include "app/shell/band/nachrichten.hpp"
#include "app/shell/band_oeffnen.hpp"
#include "app/shell/band_schreiben.hpp"
#include "app/shell/dialoge/nachrichten.hpp"
#include "app/shell/korrektur/nachrichten.hpp"
#include "app/shell/navigation/nachrichten.hpp"
#include "app/shell/struktur/nachrichten.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "kern/markdown/kapitel.hpp"
#include "kern/speicher/laden.hpp"
#include "kern/speicher/offener_block.hpp"
#include "kern/speicher/struktur.hpp"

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
    switch (wuerfeln(20)) {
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
    for (const kern::Teil& t : a_.band.offenes_buch.teile)
      for (const kern::Kapitel& k : t.kapitel) {
        if (k.notizen.empty()) continue;
        const std::string marke = k.notizen.substr(std::string_view("Notiz ").size());
        EXPECT_NE(kopf(k.text).find(marke), std::string::npos) << k.id << " trägt " << k.notizen << ":\n" << k.text;
        EXPECT_EQ(k.status, staende_[marke]) << k.id;
      }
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
    editor(h::Bewegen{texteditor::Bewegung::Textanfang});
    editor(h::Bewegen{texteditor::Bewegung::Zeilenende});
    editor(h::Aendern{texteditor::aenderung::Text{"\n\n" + marke}});
    senden(n::NotizenBearbeiten{h::AllesWaehlen{}});
    senden(n::NotizenBearbeiten{h::Aendern{texteditor::aenderung::Text{"Notiz " + marke}}});
    const auto stand = static_cast<kern::KapitelStatus>(wuerfeln(4));
    senden(n::KapitelStatusSetzen{stand});
    staende_[marke] = stand;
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
    const bool gespeichert = a_.status.starts_with("Gespeichert um ") || a_.status.starts_with("Keine Änderungen");
    EXPECT_TRUE(gespeichert) << a_.status;
    return gespeichert;
  }

  fs::path band_;
  std::mt19937_64 zufall_;
  app::Anwendung a_;
  std::size_t zaehler_ = 0;
  bool ersetzt_ = false;
  std::map<std::string, kern::KapitelStatus> staende_;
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
