// The workbench as a Wayland client on weston, the compositor of the test's own: its window maps
// on a headless compositor, and on a compositor shown on the test's own X server (German layout)
// real keys reach it with the compositor's keyboard map: umlauts are typed, a shortcut on Strg+Ö
// saves, Strg with a key no command holds types nothing, and the active layout group counts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gemeinsam/xeingabe.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/befehle/taste_als_kuerzel.hpp"
#include "app/editor/inhalt.hpp"
#include "gemeinsam/programmstart.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "gemeinsam/wayland_anzeige.hpp"

namespace {

using testhilfe::warten_bis;

// The one QApplication of the test's process, on the compositor.
QApplication& wayland_anwendung() {
  static int argc = 1;
  static char name[] = "zandorel-test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    auto* a = new QApplication(argc, argv);
    a->setQuitOnLastWindowClosed(false);
    return a;
  }();
  return *app;
}

void band_anlegen(const testhilfe::TempOrdner& tmp, const std::string& einstellungen) {
  testhilfe::datei_schreiben(tmp / "buch/teil-1.md", "# Teil\n\n## Kapitel [k]: Eins\n\nText.\n");
  testhilfe::datei_schreiben(tmp / "konfig/zandorel/letzter-ordner", (tmp / "buch").string());
  testhilfe::datei_schreiben(tmp / "konfig/zandorel/einstellungen.json", einstellungen);
}

TEST(Wayland, DasFensterErscheintAufEinemKopflosenCompositor) {
  ASSERT_TRUE(testhilfe::wayland_anzeige(testhilfe::Westonart::Kopflos)) << "weston startet nicht";
  // No X server to fall back to.
  ::unsetenv("DISPLAY");
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zandorel-test-bus", 1);
  testhilfe::TempOrdner tmp;
  band_anlegen(tmp, R"({"sprachpruefung": false})");
  wayland_anwendung();
  ASSERT_EQ(QGuiApplication::platformName(), "wayland");
  auto l = testhilfe::programm_starten(tmp.pfad());
  ASSERT_TRUE(l) << "das Fenster wurde nicht gezeigt";
  EXPECT_TRUE(l->fenster().windowHandle()->isExposed());
  EXPECT_TRUE(l->fenster().isVisible());
  EXPECT_EQ(l->zustand().band.band_name, "buch");
}

// The compositor as a window on the test's own X server with a German layout; keys through
// XTest go to it, and it hands them to its focused client.
class WaylandAufX : public ::testing::Test {
 protected:
  std::optional<testhilfe::XEingabe> x;
  Window compositor = 0;

  void SetUp() override {
    ASSERT_TRUE(testhilfe::eigene_anzeige("de"));
    ASSERT_TRUE(testhilfe::wayland_anzeige(testhilfe::Westonart::AufX)) << "weston startet nicht";
    wayland_anwendung();
    ASSERT_EQ(QGuiApplication::platformName(), "wayland");
    x.emplace();
    ASSERT_TRUE(x->bereit());
    const auto fenster = x->fenster_mit_titel("Weston Compositor");
    ASSERT_TRUE(fenster);
    compositor = *fenster;
    x->fokus_geben(compositor);
  }

  bool fokus(QWidget& fenster) {
    return warten_bis([&] { return QGuiApplication::focusWindow() == fenster.windowHandle(); }, 10000);
  }

  // A left click at p in w, through the compositor.
  void klicken(QWidget& w, QPoint p) {
    QWidget* fenster = w.window();
    const QMargins rand = fenster->windowHandle()->frameMargins();
    const QPoint im_fenster = w.mapTo(fenster, p) + QPoint(rand.left(), rand.top());
    x->klicken_in(compositor, im_fenster.x(), im_fenster.y());
  }
};

TEST_F(WaylandAufX, UmlauteKommenAnUndStrgOeSpeichert) {
  testhilfe::TempOrdner tmp;
  band_anlegen(tmp, R"({"sprachpruefung": false, "autospeichern": false, "tasten": {"speichern": "Strg+Ö"}})");
  auto l = testhilfe::programm_starten(tmp.pfad());
  ASSERT_TRUE(l);
  ASSERT_TRUE(fokus(l->fenster()));
  QWidget* editor = l->baum().finde("kapitel-editor");
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(warten_bis([&] {
    klicken(*editor, {editor->width() / 2, editor->height() / 2});
    return warten_bis([&] { return editor->hasFocus(); }, 1000);
  }));
  const auto editortext = [&] { return app::editor_text(l->zustand().navigation.kapitel_inhalt); };
  x->taste(XK_End, {XK_Control_L});
  ASSERT_TRUE(x->tippen(U"Grüße aus Köln"));
  ASSERT_TRUE(warten_bis([&] { return editortext().ends_with("Grüße aus Köln"); })) << editortext();

  // No command holds Strg+Ä or Strg+Umschalt+Ü: nothing comes into the chapter.
  x->taste(XK_adiaeresis, {XK_Control_L});
  x->taste(XK_udiaeresis, {XK_Control_L, XK_Shift_L});
  x->taste(XK_odiaeresis, {XK_Control_L});
  ASSERT_TRUE(warten_bis([&] { return l->zustand().status.starts_with("Gespeichert um "); }, 10000))
      << l->zustand().status;
  EXPECT_TRUE(editortext().ends_with("Grüße aus Köln")) << editortext();
  const std::string gespeichert = testhilfe::datei_lesen(tmp / "buch/teil-1.md");
  EXPECT_THAT(gespeichert, ::testing::HasSubstr("Text.\nGrüße aus Köln"));
  for (const char* fremd : {"ä", "Ü", "Kölnö", "Kölnü"}) EXPECT_THAT(gespeichert, ::testing::Not(::testing::HasSubstr(fremd)));
}

// A window of the test's own that turns each press it gets into its shortcut text at once.
class Tastenfenster : public QWidget {
 public:
  std::vector<std::optional<std::string>> kuerzel;

 protected:
  void keyPressEvent(QKeyEvent* e) override { kuerzel.push_back(app::taste_als_kuerzel(oberflaeche::tastendruck_aus(*e))); }
};

TEST_F(WaylandAufX, KuerzelLesenDieBelegungUndGruppeDesCompositors) {
  ASSERT_TRUE(testhilfe::eigene_anzeige("de,us"));
  Tastenfenster f;
  f.resize(300, 200);
  f.show();
  ASSERT_TRUE(fokus(f));
  const auto kuerzel = [&](KeySym taste, std::initializer_list<KeySym> umschalter) -> std::optional<std::string> {
    f.kuerzel.clear();
    x->taste(taste, umschalter);
    warten_bis([&] { return f.kuerzel.size() >= umschalter.size() + 1; }, 3000);
    if (f.kuerzel.size() != umschalter.size() + 1) return "(keine Taste angekommen)";
    return f.kuerzel.back();
  };
  EXPECT_EQ(kuerzel(XK_odiaeresis, {XK_Control_L}), "Strg+Ö");
  EXPECT_EQ(kuerzel(XK_z, {XK_Control_L}), "Strg+Z");
  EXPECT_EQ(kuerzel(XK_1, {XK_Shift_L}), "Umschalt+1");
  EXPECT_EQ(kuerzel(XK_comma, {XK_Control_L}), "Strg+,");
  // The second layout group (US): the key right of T is Y there.
  x->gruppe_waehlen(1);
  EXPECT_EQ(kuerzel(XK_y, {XK_Control_L}), "Strg+Y");
  EXPECT_EQ(kuerzel(XK_semicolon, {XK_Control_L}), "Strg+;");
  x->gruppe_waehlen(0);
  EXPECT_EQ(kuerzel(XK_y, {XK_Control_L}), "Strg+Y");
  EXPECT_EQ(kuerzel(XK_odiaeresis, {XK_Control_L}), "Strg+Ö");
}

}  // namespace
