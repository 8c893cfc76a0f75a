// The text preview's element tree: the frame, each block kind as drawn, which block is marked,
// what a press sends in the live preview and in the manual, figures inside and outside the
// volume folder, and the width a diagram is drawn at.
#include <gtest/gtest.h>

#include <fstream>

#include "app/design/design.hpp"
#include "app/shell/navigation/nachrichten.hpp"
#include "app/ui/vorschau/markdown_vorschau.hpp"
#include "plattform/oberflaeche/liste.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace {

using app::Nachricht;
using El = oberflaeche::Element<Nachricht>;
namespace v = app::vorschau;
namespace o = oberflaeche;
namespace fs = std::filesystem;

El live(std::vector<app::VorschauBlock> bloecke, std::size_t cursor = 0, fs::path ordner = fs::temp_directory_path()) {
  return app::markdown_vorschau(app::live_vorschau_eingaben(app::geteilt(std::move(bloecke)), cursor, std::move(ordner), {}));
}

// Walks the path from the found text back towards the root and returns the nearest enclosing
// button, or null if the text stands in none.
const o::Knoten* knopf_um(const o::Fund<Nachricht>& f) {
  for (auto it = f.pfad.rbegin(); it != f.pfad.rend(); ++it)
    if ((*it)->art == o::Art::Knopf) return *it;
  return nullptr;
}

// Tells whether the button around a text has the background of the marked block. The result is
// false both for an unmarked button and for no button at all.
bool markiert(const El& wurzel, std::string_view text) {
  const auto f = o::finde_text_teil(wurzel, text);
  // A missing text is reported here, so an EXPECT_FALSE on a misspelt one cannot pass unnoticed.
  // ASSERT is not possible in a function that returns a value.
  EXPECT_TRUE(f) << text;
  const o::Knoten* k = f ? knopf_um(*f) : nullptr;
  if (!k) return false;
  // The look is a function of theme and state, so it is evaluated for the resting state, without
  // hover or press.
  const auto optik = std::get<o::KnopfDaten>(k->daten).optik.fn(app::aktuelles_thema(), o::KnopfStatus::Ruhend);
  return optik.hintergrund == app::aktuelle_farben().akzent_flaeche;
}

TEST(MarkdownVorschau, LeereListeGibtDenRahmenMitKopfzeile) {
  const El e = live({});
  EXPECT_TRUE(o::finde_text(e, "Live-Vorschau"));
  EXPECT_TRUE(o::finde_text(e, "Klick auf Text springt in den Editor"));
  EXPECT_TRUE(o::finde_id(e, "text-vorschau"));
  // With no blocks there is no button either: the frame and its header line bring none of their
  // own.
  EXPECT_FALSE(o::finde_art(e, o::Art::Knopf));
}

TEST(MarkdownVorschau, MarkiertDenBlockDesCursorsUndSpringtZuSeinerErstenZeile) {
  const El e = live({v::Ueberschrift{2, 6, "Sechs"}, v::Ueberschrift{2, 7, "Sieben"}, v::Absatz{5, 8, "Absatz"},
                     v::Absatz{9, 9, "Danach"}},
                    7);
  EXPECT_FALSE(markiert(e, "Sechs"));
  EXPECT_TRUE(markiert(e, "Sieben"));
  EXPECT_TRUE(markiert(e, "Absatz"));
  EXPECT_FALSE(markiert(e, "Danach"));
  const auto gesendet = o::druecke(*o::finde_text(e, "Absatz"));
  ASSERT_TRUE(gesendet);
  const auto* sprung = gesendet->als<app::nachrichten::ZeileAnspringen>();
  // The pointer is null when another kind of message was sent, so this has to hold before its
  // fields are read.
  ASSERT_TRUE(sprung);
  EXPECT_EQ(sprung->zeile, 5u);
  EXPECT_EQ(sprung->spalte, 0u);
}

TEST(MarkdownVorschau, HandbuchMarkiertNichtsLaedtKeinBildUndDrueckenBleibtOhneWirkung) {
  // The manual passes no folder, so the picture cannot be resolved and its path appears in the
  // message instead.
  const El e = app::markdown_vorschau(
      app::handbuch_eingaben({v::Absatz{0, 0, "Hilfe"}, v::Bild{1, "bild.png", ""}}, {}));
  EXPECT_FALSE(o::finde_text(e, "Live-Vorschau"));
  EXPECT_FALSE(markiert(e, "Hilfe"));
  EXPECT_FALSE(o::druecke(*o::finde_text(e, "Hilfe")));
  EXPECT_TRUE(o::finde_text(e, "Bild nicht gefunden: bild.png"));
}

TEST(MarkdownVorschau, UeberschriftenNachEbene) {
  const auto& f = app::aktuelle_farben();
  // Sizes fall from 22 to 13 and stay there: levels 5 and 6 look alike. Only level 1 takes the
  // accent colour, and the last two take the quiet one.
  const std::tuple<std::size_t, float, o::Farbe> faelle[] = {
      {1, 22, f.akzent}, {2, 18, f.text}, {3, 15, f.text}, {4, 14, f.text}, {5, 13, f.text_leise}, {6, 13, f.text_leise}};
  for (const auto& [ebene, groesse, farbe] : faelle) {
    const El e = live({v::Ueberschrift{ebene, 0, "Titel"}});
    const auto& d = std::get<o::ReichtextDaten>(o::finde_text(e, "Titel")->knoten().daten);
    EXPECT_FLOAT_EQ(d.groesse, groesse) << ebene;
    EXPECT_EQ(d.laeufe.at(0).farbe, farbe) << ebene;
  }
}

TEST(MarkdownVorschau, CodeKastenMitSpracheZeilenzahlUndNummern) {
  std::vector<std::string> zwoelf(12, "x");
  const El e = live({v::Code{0, 13, "rust", zwoelf}, v::Code{20, 21, "", {}}});
  EXPECT_TRUE(o::finde_text(e, "RUST"));
  EXPECT_TRUE(o::finde_text(e, "12 Zeilen"));
  // The numbers form one text and are padded to the width of the largest, so 1 to 9 get a leading
  // space next to 12.
  EXPECT_TRUE(o::finde_text(e, " 1\n 2\n 3\n 4\n 5\n 6\n 7\n 8\n 9\n10\n11\n12"));
  EXPECT_TRUE(o::finde_text(e, "CODE"));
  EXPECT_TRUE(o::finde_text(e, "0 Zeilen"));
  // The first block's numbers are a single longer text, so a "1" of its own comes from the empty
  // block, which shows one number although it counts 0 lines.
  EXPECT_TRUE(o::finde_text(e, "1"));
  EXPECT_EQ(app::zeilennummern_texte(0, 1), std::vector<std::string>{"1"});
}

TEST(MarkdownVorschau, TabelleMitGleichenSpaltenFetterKopfzeileUndTrennlinieNachJederZeile) {
  // The rows have different lengths on purpose: the widest, with three cells, sets the number of
  // columns for the header too.
  const El e = live({v::Tabelle{0, 2, {{"*Kopf*", "`code`"}, {"a", "b", "c"}}}});
  const auto kopf = o::finde_text(e, "Kopf");
  ASSERT_TRUE(kopf);
  // The header cell is read as inline text, so its stars are gone, but the header's own style
  // wins: bold without italics, and no monospace for the code cell.
  const auto& laeufe = std::get<o::ReichtextDaten>(kopf->knoten().daten).laeufe;
  EXPECT_EQ(laeufe[0].schrift.gewicht, 700);
  EXPECT_FALSE(laeufe[0].schrift.kursiv);
  const auto& code = std::get<o::ReichtextDaten>(o::finde_text(e, "code")->knoten().daten).laeufe[0];
  EXPECT_NE(code.schrift.familie, o::Schrift::Familie::Mono);
  // The row above the header cell holds three equal shares; the short row gets an empty cell.
  const o::Knoten& reihe = *kopf->pfad[kopf->pfad.size() - 3];
  ASSERT_EQ(reihe.kinder.size(), 3u);
  for (const auto& zelle : reihe.kinder) EXPECT_EQ(zelle.masse.breite, o::anteil(1));
  // The path ends with the text itself, so these offsets count its ancestors upwards: 3 from the
  // end is the row, 5 the column of rows. Another wrapper around cell or row shifts them.
  const o::Knoten& spalte = *kopf->pfad[kopf->pfad.size() - 5];
  // Two rows, each followed by its line, make four children; the last one is the line under the
  // final row.
  ASSERT_EQ(spalte.kinder.size(), 4u);
  EXPECT_EQ(spalte.kinder[3].masse.hoehe, o::fest(1));
}

TEST(MarkdownVorschau, ZitatListeSeitenumbruchUndAbsatz) {
  const El e = live({v::Zitat{0, 1, {"eins", "zwei"}}, v::Listenpunkt{2, 2, "\u2022", "Punkt"}, v::Seitenumbruch{3},
                     v::Absatz{4, 4, "Fliesstext"}});
  // Each line of the quote is drawn as a text of its own, which is why both can be found
  // separately.
  EXPECT_TRUE(o::finde_text(e, "eins"));
  EXPECT_TRUE(o::finde_text(e, "zwei"));
  const auto punkt = o::finde_text(e, "Punkt");
  ASSERT_TRUE(punkt);
  // The parent of the item's text is its row: first the indent, 36 wide for depth 2, then the
  // marker, then the text.
  const o::Knoten& reihe = *punkt->pfad[punkt->pfad.size() - 2];
  EXPECT_EQ(reihe.kinder[0].masse.breite, o::fest(36));
  EXPECT_EQ(o::knoten_text(reihe.kinder[1]), "\u2022");
  EXPECT_TRUE(o::finde_text(e, "Seitenumbruch"));
  EXPECT_FLOAT_EQ(std::get<o::ReichtextDaten>(o::finde_text(e, "Fliesstext")->knoten().daten).groesse, 13);
}

// Creates a volume folder with one picture file inside and puts a second file beside it, so that a
// refused picture can be told from a missing one.
class Bildordner : public testing::Test {
protected:
  // The process id gives test processes running at the same time separate folders.
  fs::path ordner = fs::temp_directory_path() / ("vorschau-bild-" + std::to_string(::getpid()));
  void SetUp() override {
    fs::create_directories(ordner / "bilder");
    // The content need not be a picture, because the element tree only carries the path and
    // nothing here decodes it.
    std::ofstream(ordner / "bilder" / "a.png") << "kein echtes Bild";
    std::ofstream(ordner.parent_path() / "aussen.png") << "draussen";
  }
  void TearDown() override {
    fs::remove_all(ordner);
    // This file lies next to the folder, so removing the folder does not take it along.
    fs::remove(ordner.parent_path() / "aussen.png");
  }
};

TEST_F(Bildordner, LaedtNurDateienImBandordner) {
  const std::string aussen = (ordner.parent_path() / "aussen.png").string();
  // All four paths lead to something that exists: a file inside, the outer file by a relative and
  // by an absolute path, and a folder. The last three are therefore refused for where or what they
  // are.
  const El e = live({v::Bild{0, "bilder/a.png", "Abb. *eins*"}, v::Bild{1, "../aussen.png", ""},
                     v::Bild{2, aussen, ""}, v::Bild{3, "bilder", ""}},
                    0, ordner);
  const auto bild = o::finde_art(e, o::Art::Bild);
  ASSERT_TRUE(bild);
  EXPECT_EQ(std::get<fs::path>(std::get<o::BildDaten>(bild->knoten().daten).quelle), ordner / "bilder" / "a.png");
  // The caption goes through the inline reader, so the stars around "eins" are not shown.
  EXPECT_TRUE(o::finde_text(e, "Abb. eins"));
  EXPECT_TRUE(o::finde_text(e, "Bild nicht gefunden: ../aussen.png"));
  EXPECT_TRUE(o::finde_text(e, "Bild nicht gefunden: " + aussen));
  EXPECT_TRUE(o::finde_text(e, "Bild nicht gefunden: bilder"));
}

TEST(Diagramm, BreiteAusDemWurzelelement) {
  // A usable width is scaled by 0.8: 600 gives 480 and 250 gives 200. A percentage, a negative or
  // infinite value and a missing width all give 512. The width of the inner rect must not count,
  // since only the root element is read.
  const std::pair<std::string, float> faelle[] = {
      {R"(<svg xmlns="x" width="600px" height="300">)", 480},
      {R"(<svg width="100%">)", 512},
      {R"(<svg viewBox="0 0 10 10"><rect width="50"/></svg>)", 512},
      {R"(<svg width="-5">)", 512},
      {R"(<svg width="inf">)", 512},
      {R"(<svg width="250">)", 200},
  };
  for (const auto& [svg, breite] : faelle) EXPECT_FLOAT_EQ(app::diagramm_breite(svg), breite) << svg;
}

TEST(Diagramm, ZeichnetDasErgebnisOhneSelbstZuRendern) {
  const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="600px" height="100"><rect/></svg>)";
  // The three possible answers: a finished picture, a failure with its text, and no value while
  // the result is still pending.
  const auto quelle = [&](std::string_view q) -> std::optional<app::DiagrammErgebnis> {
    if (q == "gut") return std::make_shared<const std::string>(svg);
    if (q == "kaputt") return std::unexpected(std::string("Mermaid: Syntaxfehler"));
    return std::nullopt;
  };
  const El e = app::markdown_vorschau(app::live_vorschau_eingaben(
      app::geteilt({v::Diagramm{0, 2, "gut", "Ablauf"}, v::Diagramm{3, 5, "kaputt", ""}, v::Diagramm{6, 8, "spaeter", ""}}), 0,
      fs::temp_directory_path(), quelle));
  const auto bild = o::finde_art(e, o::Art::Svg);
  ASSERT_TRUE(bild);
  // The limit sits on the element around the picture, again 600 * 0.8.
  EXPECT_EQ(bild->pfad[bild->pfad.size() - 2]->masse.max_breite, 480);
  EXPECT_TRUE(o::finde_text(e, "Ablauf"));
  EXPECT_TRUE(o::finde_text(e, "Mermaid: Syntaxfehler"));
  // A failed diagram shows its source next to the error text.
  EXPECT_TRUE(o::finde_text(e, "kaputt"));
  EXPECT_TRUE(o::finde_text(e, "Diagramm wird gezeichnet …"));
}

// The live view with a store: its blocks stand in a lazily built list whose row keys follow what
// a block shows, not the line it stands on, and whose rows keep a diagram's element as long as
// its result stays; built again elsewhere, its SVG compares equal and is not read again.
struct Listenstand {
  // Copied out of the element tree, which is gone once liste returns. The rows are built after
  // that, so the Blockvorrat handed to liste has to outlive this object.
  std::vector<std::uint64_t> schluessel;
  std::function<o::Knoten(std::size_t)> bauen;
};

// Draws the blocks with the given store and returns the list behind them. Each diagram gets the
// same result, whatever its source text.
Listenstand liste(app::Blockvorrat& vorrat, std::vector<app::VorschauBlock> bloecke, satz::Svg svg) {
  app::MarkdownVorschau e = app::live_vorschau_eingaben(
      app::geteilt(std::move(bloecke)), 99, fs::temp_directory_path(),
      [svg](std::string_view) -> std::optional<app::DiagrammErgebnis> { return svg; });
  // The store is what makes the preview use a list, found below as an element of its own kind.
  e.vorrat = &vorrat;
  const El wurzel = app::markdown_vorschau(std::move(e));
  const auto fund = o::finde_art(wurzel, o::Art::Eigenes);
  EXPECT_TRUE(fund);
  // Returns an empty state after the reported failure; the size check in the test then stops it.
  if (!fund) return {};
  const auto& d = std::any_cast<const o::ListenDaten&>(std::get<o::EigenesDaten>(fund->knoten().daten).daten);
  return {d.schluessel, d.bauen};
}

// Gives the row's SVG data, or empty data with null bytes if the row has no picture.
o::SvgDaten svg_daten(const o::Knoten& reihe) {
  const auto fund = o::finde_art(El(reihe), o::Art::Svg);
  return fund ? std::get<o::SvgDaten>(fund->knoten().daten) : o::SvgDaten{};
}

TEST(MarkdownVorschau, ListeHaeltReihenNachInhaltUndDiagrammeNachErgebnis) {
  app::Blockvorrat vorrat;
  const auto svg = std::make_shared<const std::string>(R"(<svg width="600" height="100"></svg>)");
  const auto a = liste(vorrat, {v::Absatz{0, 0, "Eins"}, v::Diagramm{2, 4, "graph TD", ""}}, svg);
  ASSERT_EQ(a.schluessel.size(), 2u);
  const o::SvgDaten gezeichnet = svg_daten(a.bauen(1));
  // Without this check the comparisons below would also hold between two rows that both lack a
  // picture.
  ASSERT_NE(gezeichnet.bytes, nullptr);
  // Equal pointers show that the second build reuses the bytes of the first instead of preparing
  // them again.
  EXPECT_EQ(svg_daten(a.bauen(1)).bytes, gezeichnet.bytes);

  // Two lines further down, the same blocks keep their keys and the diagram its drawn picture.
  const auto b = liste(vorrat, {v::Absatz{2, 2, "Eins"}, v::Diagramm{4, 6, "graph TD", ""}}, svg);
  EXPECT_EQ(b.schluessel, a.schluessel);
  EXPECT_EQ(svg_daten(b.bauen(1)), gezeichnet);
  EXPECT_TRUE(o::finde_text(El(b.bauen(0)), "Eins"));

  // A changed paragraph changes its own key only; a new result measures the diagram again.
  const auto c = liste(vorrat, {v::Absatz{2, 2, "Zwei"}, v::Diagramm{4, 6, "graph TD", ""}}, svg);
  EXPECT_NE(c.schluessel[0], a.schluessel[0]);
  EXPECT_EQ(c.schluessel[1], a.schluessel[1]);
  // The text of this SVG is the same but the object is new. The key has to change all the same, so
  // a result is recognised by its object and not by its content.
  const auto d = liste(vorrat, {v::Absatz{2, 2, "Zwei"}, v::Diagramm{4, 6, "graph TD", ""}},
                       std::make_shared<const std::string>(*svg));
  EXPECT_NE(d.schluessel[1], a.schluessel[1]);
}

}  // namespace
