// The live preview in the real window: Strg+P shows the chapter typeset, typing and a pause
// give a new page image, the text view that "Text" switches to scrolls with the cursor and a
// pressed block moves it, and typing goes on into the chapter across Strg+P.
#include "gemeinsam/fenstertest.hpp"

#include <QImage>
#include <QScreen>
#include <QWindow>
#include <QScrollArea>
#include <QScrollBar>

#include <fmt/format.h>

#include "app/editor/inhalt.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "plattform/oberflaeche/liste.hpp"
#include "plattform/oberflaeche/rollbereich.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace {

using testhilfe::warten_bis;

class VorschauImFenster : public testhilfe::Fenstertest {
 protected:
  void vor_dem_start() override {
    std::string kapitel = "# Teil\n\n## Kapitel [k]: Eins\n\n";
    for (int i = 1; i <= 60; ++i) kapitel += fmt::format("Absatz {} mit ein paar Wörtern zum Setzen.\n\n", i);
    testhilfe::datei_schreiben(tmp / "buch/teil-1.md", kapitel);
    testhilfe::datei_schreiben(tmp / "konfig/zandorel/einstellungen.json",
                               R"({"sprachpruefung": false, "autospeichern": false})");
  }

  // The first page as it is drawn in the window.
  std::optional<QImage> erste_seite() {
    oberflaeche::Lebend* bild =
        lebend_finden([](const oberflaeche::Knoten& k) { return k.art == oberflaeche::Art::Bild; });
    if (!bild || !bild->isVisibleTo(&l->fenster()) || bild->width() < 50) return std::nullopt;
    return bild->grab().toImage();
  }

  bool gezeigt(std::string_view t) {
    const auto fund = oberflaeche::finde_text(app::ansicht(l->zustand()), t);
    QWidget* w = fund ? testhilfe::lebend_zu(l->baum(), *fund) : nullptr;
    return w && w->isVisibleTo(&l->fenster());
  }

  // What the window shows of the widget, read back from the display.
  QImage auf_dem_schirm(const QWidget& w) {
    const QPoint o = w.mapTo(&l->fenster(), QPoint(0, 0));
    return l->fenster().windowHandle()->screen()->grabWindow(l->fenster().winId(), o.x(), o.y(), w.width(), w.height()).toImage();
  }

  // A click on "Text" beside the preview, which then shows the text view.
  // The tab can still move while the pane beside the editor opens, so a click may land where it
  // stood; choosing the text view again is harmless, so the click is repeated until it shows.
  bool textansicht_zeigen() {
    const auto gezeigt = [&] { return l->zustand().pruefen.textvorschau && textvorschau_stand() >= 0; };
    for (int versuch = 0; versuch < 3; ++versuch) {
      QWidget* text = testhilfe::live_knopf(l->baum(), app::ansicht(l->zustand()), "Text");
      if (!text) return false;
      x->klicken(*text, text->rect().center());
      if (warten_bis(gezeigt, 3000)) return true;
    }
    return false;
  }

  // Strg+P and "Text": the text view beside the editor, which has the focus again.
  void textansicht_neben_dem_editor() {
    ASSERT_TRUE(in_den_editor());
    x->taste(XK_p, {XK_Control_L});
    ASSERT_TRUE(warten_bis([&] { return l->zustand().navigation.live_vorschau; }));
    ASSERT_TRUE(textansicht_zeigen());
    ASSERT_TRUE(in_den_editor());
  }

  int textvorschau_stand() {
    auto* roll = dynamic_cast<oberflaeche::Rollbereich*>(l->baum().finde("text-vorschau"));
    return roll ? roll->flaeche()->verticalScrollBar()->value() : -1;
  }
};

TEST_F(VorschauImFenster, SeiteFolgtDemTippenUndTextansichtDemCursor) {
  ASSERT_TRUE(in_den_editor());

  x->taste(XK_p, {XK_Control_L});
  ASSERT_TRUE(warten_bis([&] { return l->zustand().navigation.live_vorschau; }));
  ASSERT_TRUE(warten_bis([&] { return l->zustand().pruefen.vorschau_seitenzahl > 0; }, 120000))
      << l->zustand().pruefen.vorschau_fehler.value_or("");
  std::optional<QImage> vorher;
  ASSERT_TRUE(warten_bis([&] { return (vorher = erste_seite()).has_value(); }));
  const auto seitenzahl = l->zustand().pruefen.vorschau_seitenzahl;
  EXPECT_TRUE(gezeigt(fmt::format("{} · {} {}", l->zustand().pruefen.vorschau_weg, seitenzahl,
                                  seitenzahl == 1 ? "Seite" : "Seiten")));

  const auto generation = l->zustand().pruefen.vorschau_generation;
  ASSERT_TRUE(in_den_editor());
  ASSERT_TRUE(x->tippen(U"Ganz neuer Anfang mit vielen neuen Worten "));
  // Typing alone starts nothing; the pause after it does.
  EXPECT_EQ(l->zustand().pruefen.vorschau_generation, generation);
  ASSERT_TRUE(warten_bis([&] {
    const auto& p = l->zustand().pruefen;
    return p.vorschau_generation > generation && !p.vorschau_laeuft;
  }, 60000));
  EXPECT_FALSE(l->zustand().pruefen.vorschau_fehler) << *l->zustand().pruefen.vorschau_fehler;
  EXPECT_TRUE(warten_bis([&] {
    const auto jetzt = erste_seite();
    return jetzt && *jetzt != *vorher;
  }));

  ASSERT_TRUE(textansicht_zeigen());
  EXPECT_TRUE(gezeigt("Klick auf Text springt in den Editor"));
  const int oben = textvorschau_stand();

  ASSERT_TRUE(in_den_editor());
  for (int i = 0; i < 110; ++i) x->taste(XK_Down);
  ASSERT_TRUE(warten_bis([&] { return app::cursor_lesen(l->zustand().navigation.kapitel_inhalt).zeile > 80; }));
  EXPECT_TRUE(warten_bis([&] { return textvorschau_stand() > oben; })) << textvorschau_stand();

  // A block in sight is a live row of the view: pressing it puts the cursor on its line.
  auto* liste = dynamic_cast<oberflaeche::Liste*>(lebend_finden([](const oberflaeche::Knoten& k) {
    return k.art == oberflaeche::Art::Eigenes && std::get<oberflaeche::EigenesDaten>(k.daten).typ == typeid(oberflaeche::Liste);
  }));
  ASSERT_NE(liste, nullptr);
  auto* roll = dynamic_cast<oberflaeche::Rollbereich*>(l->baum().finde("text-vorschau"));
  const int sicht_oben = liste->mapFrom(roll->flaeche()->viewport(), QPoint(0, 0)).y();
  QWidget* reihe = nullptr;
  for (const auto& [i, w] : liste->lebende_reihen())
    if (!reihe && w->y() >= sicht_oben) reihe = w;
  ASSERT_NE(reihe, nullptr);
  const std::size_t zeile_vorher = app::cursor_lesen(l->zustand().navigation.kapitel_inhalt).zeile;
  x->klicken(*reihe, reihe->rect().center());
  EXPECT_TRUE(warten_bis([&] {
    const std::size_t jetzt = app::cursor_lesen(l->zustand().navigation.kapitel_inhalt).zeile;
    return jetzt != zeile_vorher && jetzt > 4;
  }));
}

// Lines typed above blocks of the text view move those blocks: pressed afterwards, a block puts
// the cursor on its own line, not on the line it stood on before.
TEST_F(VorschauImFenster, BlockNachNeuenZeilenDarueberSpringtAufSeineZeile) {
  ASSERT_NO_FATAL_FAILURE(textansicht_neben_dem_editor());
  x->taste(XK_Home, {XK_Control_L});
  for (int i = 0; i < 4; ++i) x->taste(XK_Down);
  ASSERT_TRUE(warten_bis([&] { return app::cursor_lesen(l->zustand().navigation.kapitel_inhalt).zeile == 4; }));
  for (int i = 0; i < 3; ++i) x->taste(XK_Return);
  ASSERT_TRUE(warten_bis([&] { return app::cursor_lesen(l->zustand().navigation.kapitel_inhalt).zeile == 7; }));

  auto* liste = dynamic_cast<oberflaeche::Liste*>(lebend_finden([](const oberflaeche::Knoten& k) {
    return k.art == oberflaeche::Art::Eigenes && std::get<oberflaeche::EigenesDaten>(k.daten).typ == typeid(oberflaeche::Liste);
  }));
  ASSERT_NE(liste, nullptr);
  // A paragraph's row: the rows after the two headings. Its old line is now an empty one.
  QWidget* absatz = nullptr;
  ASSERT_TRUE(warten_bis([&] {
    const auto& reihen = liste->lebende_reihen();
    absatz = reihen.contains(3) ? reihen.at(3) : nullptr;
    return absatz && absatz->isVisible();
  }));
  x->klicken(*absatz, absatz->rect().center());
  ASSERT_TRUE(warten_bis([&] { return app::cursor_lesen(l->zustand().navigation.kapitel_inhalt).zeile != 7; }));
  const std::string kapitel = app::editor_text(l->zustand().navigation.kapitel_inhalt);
  const std::size_t zeile = app::cursor_lesen(l->zustand().navigation.kapitel_inhalt).zeile;
  std::size_t anfang = 0;
  for (std::size_t i = 0; i < zeile; ++i) anfang = kapitel.find('\n', anfang) + 1;
  const std::string inhalt = kapitel.substr(anfang, kapitel.find('\n', anfang) - anfang);
  EXPECT_TRUE(inhalt.starts_with("Absatz ") && inhalt.ends_with(" mit ein paar Wörtern zum Setzen.")) << zeile << ": " << inhalt;
}

// Typing into a paragraph redraws of its block in the text view only the lines that changed:
// what the window shows after each key is what drawing the whole view anew shows.
TEST_F(VorschauImFenster, TextansichtZeigtNachJederTasteDenAbsatzWieNeuGezeichnet) {
  ASSERT_NO_FATAL_FAILURE(textansicht_neben_dem_editor());
  x->taste(XK_Home, {XK_Control_L});
  for (int i = 0; i < 4; ++i) x->taste(XK_Down);
  x->taste(XK_End);
  ASSERT_TRUE(x->tippen(U" Dazu kommen viele weitere Worte, damit der Absatz etliche Zeilen lang wird und "
                        U"das Tippen in seiner Mitte nur einen Teil davon neu setzt, oben wie unten."));
  x->taste(XK_Home);
  for (int i = 0; i < 60; ++i) x->taste(XK_Right);
  auto* roll = dynamic_cast<oberflaeche::Rollbereich*>(l->baum().finde("text-vorschau"));
  ASSERT_NE(roll, nullptr);
  QWidget& sicht = *roll->flaeche()->viewport();
  const auto kapitel = [&] { return app::editor_text(l->zustand().navigation.kapitel_inhalt); };
  for (const char32_t zeichen : std::u32string_view(U"neu und **fett** ")) {
    const std::size_t laenge = kapitel().size();
    ASSERT_TRUE(x->tippen(std::u32string(1, zeichen)));
    ASSERT_TRUE(warten_bis([&] { return kapitel().size() > laenge; }));
    warten_bis([] { return false; }, 150);
    const QImage gezeigt = auf_dem_schirm(sicht);
    sicht.repaint();
    EXPECT_EQ(gezeigt, auf_dem_schirm(sicht)) << "nach " << static_cast<char>(zeichen);
  }
}

// Strg+P in the middle of typing: the keys go on into the chapter, with the preview shown and
// hidden again, and reach the file when it is saved.
TEST_F(VorschauImFenster, TippenGehtNachStrgPWeiter) {
  QWidget* editor = l->baum().finde("kapitel-editor");
  ASSERT_TRUE(in_den_editor());

  x->taste(XK_p, {XK_Control_L});
  ASSERT_TRUE(warten_bis([&] { return l->zustand().navigation.live_vorschau; }));
  ASSERT_TRUE(x->tippen(U"Erstens "));
  x->taste(XK_p, {XK_Control_L});
  ASSERT_TRUE(warten_bis([&] { return !l->zustand().navigation.live_vorschau; }));
  ASSERT_TRUE(x->tippen(U"zweitens "));
  EXPECT_EQ(l->baum().finde("kapitel-editor"), editor);

  x->taste(XK_s, {XK_Control_L});
  ASSERT_TRUE(warten_bis([&] { return l->zustand().status.starts_with("Gespeichert um "); })) << l->zustand().status;
  EXPECT_NE(testhilfe::datei_lesen(tmp / "buch/teil-1.md").find("Erstens zweitens "), std::string::npos);
}

}  // namespace
