// The status bar in the real window: the language-check segment, clicked while another page is
// shown, brings the author to the writing page with the inspector open on its language tab.
#include "gemeinsam/fenstertest.hpp"

#include <fmt/format.h>

#include "gemeinsam/lokaler_server.hpp"

namespace {

using testhilfe::warten_bis;

class StatusleisteImFenster : public testhilfe::Fenstertest {
 protected:
  testhilfe::LokalerServer lt;

  // Plays a LanguageTool server that knows one language and finds nothing.
  void vor_dem_start() override {
    lt.server().Get("/v2/languages", [](const httplib::Request&, httplib::Response& antwort) {
      antwort.set_content(R"j([{"name": "German (Germany)", "code": "de", "longCode": "de-DE"}])j", "application/json");
    });
    lt.server().Post("/v2/check", [](const httplib::Request&, httplib::Response& antwort) {
      antwort.set_content(R"({"matches": []})", "application/json");
    });
    lt.starten();
    testhilfe::datei_schreiben(tmp / "konfig/zandorel/einstellungen.json",
                               fmt::format(R"({{"sprachpruefung": true, "server_url": "{}"}})", lt.adresse()));
  }

  QWidget* segment() {
    for (std::string_view t : {"Sprachprüfung bereit", "Keine Hinweise", "Sprachprüfung läuft …"})
      if (QWidget* k = testhilfe::live_knopf(l->baum(), app::ansicht(l->zustand()), t)) return k;
    return nullptr;
  }
};

TEST_F(StatusleisteImFenster, SprachsegmentFuehrtZurSchreibseite) {
  ASSERT_TRUE(testhilfe::reiter_waehlen(*l, *x, "Bauen", app::Bereich::Bauen));
  ASSERT_TRUE(warten_bis([&] { return segment() && segment()->isVisibleTo(&l->fenster()); }, 20000));
  QWidget* k = segment();
  x->klicken(*k, k->rect().center());
  ASSERT_TRUE(warten_bis([&] { return l->zustand().navigation.bereich == app::Bereich::Schreiben; }))
      << static_cast<int>(l->zustand().navigation.bereich);
  EXPECT_EQ(l->zustand().pruefen.details_reiter, 3);
  EXPECT_TRUE(l->zustand().navigation.details);
  QWidget* editor = l->baum().finde("kapitel-editor");
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(warten_bis([&] { return editor->isVisibleTo(&l->fenster()); }));
}

}  // namespace
