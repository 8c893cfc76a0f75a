// A part file changed outside the workbench while the volume is open (a second editor, a git
// pull): the next autosave keeps that version as a numbered backup before it writes, and the
// status bar names the file. Keys through the X server, the files read from disk.
#include "gemeinsam/fenstertest.hpp"

#include <filesystem>
#include <fstream>
#include <string>

#include "app/main/ansicht.hpp"

namespace {

namespace fs = std::filesystem;
using testhilfe::warten_bis;

class AussenGeaendert : public testhilfe::Fenstertest {
 protected:
  void vor_dem_start() override {
    testhilfe::datei_schreiben(tmp / "buch/vorwort.md", "# Vorwort\n\n## Zum Anfang\n\nErster Absatz.\n");
    testhilfe::datei_schreiben(tmp / "konfig/zandorel/einstellungen.json",
                               R"({"autospeichern": true, "sprachpruefung": false})");
  }

  std::string vorwort() { return testhilfe::datei_lesen(tmp / "buch/vorwort.md"); }

  // Whether the status line is drawn whole: the field that holds it is as wide as its text.
  bool status_ganz_zu_sehen() {
    x->abgleichen();
    const std::string status = l->zustand().status;
    QWidget* text = lebend_finden([&](const oberflaeche::Knoten& k) {
      const auto* t = std::get_if<oberflaeche::TextDaten>(&k.daten);
      return t && t->text == status;
    });
    if (!text || !text->parentWidget()) return false;
    EXPECT_GE(text->parentWidget()->width(), text->sizeHint().width()) << status;
    return text->parentWidget()->width() >= text->sizeHint().width();
  }

  // The texts of the numbered backups of vorwort.md.
  std::vector<std::string> sicherungen() {
    std::vector<std::string> texte;
    std::error_code ec;
    for (fs::directory_iterator it(tmp / "buch/.zandorel/backups/vorwort", ec), ende; !ec && it != ende; it.increment(ec))
      if (it->path().extension() == ".md") texte.push_back(testhilfe::datei_lesen(it->path()));
    return texte;
  }
};

TEST_F(AussenGeaendert, AutospeichernSichertDieFremdeFassungUndSagtEs) {
  ASSERT_NE(app::editor_text(l->zustand().navigation.kapitel_inhalt).find("Zum Anfang"), std::string::npos);
  QWidget* editor = l->baum().finde("kapitel-editor");
  ASSERT_NE(editor, nullptr);
  x->klicken(*editor, QPoint(60, 40));
  ASSERT_TRUE(warten_bis([&] { return editor->hasFocus(); }));
  x->taste(XK_End, {XK_Control_L});
  ASSERT_TRUE(x->tippen(U" Getippt."));
  ASSERT_TRUE(warten_bis([&] { return vorwort().find("Getippt.") != std::string::npos; }, 30000)) << vorwort();
  ASSERT_TRUE(l->zustand().status.starts_with("Automatisch gespeichert um ")) << l->zustand().status;

  {
    std::ofstream von_aussen(tmp / "buch/vorwort.md", std::ios::app | std::ios::binary);
    von_aussen << "\nEine Zeile von außen.\n";
  }
  const std::string aussen = vorwort();
  ASSERT_TRUE(x->tippen(U" Noch mehr."));
  ASSERT_TRUE(warten_bis([&] { return vorwort().find("Noch mehr.") != std::string::npos; }, 30000)) << vorwort();
  EXPECT_EQ(l->zustand().status,
            "vorwort.md war außerhalb geändert: die fremde Fassung liegt als Sicherung vorwort-0001.md in der Zeitleiste");
  EXPECT_EQ(sicherungen(), std::vector<std::string>{aussen});
  EXPECT_TRUE(status_ganz_zu_sehen());
}

// Strg+S over a version made outside: the status bar says in one line that fits beside the line
// and column which version lies where, and the file holds the workbench's text.
TEST_F(AussenGeaendert, SpeichernSagtWoDieFremdeFassungLiegt) {
  QWidget* editor = l->baum().finde("kapitel-editor");
  ASSERT_NE(editor, nullptr);
  x->klicken(*editor, QPoint(60, 40));
  ASSERT_TRUE(warten_bis([&] { return editor->hasFocus(); }));
  {
    std::ofstream von_aussen(tmp / "buch/vorwort.md", std::ios::app | std::ios::binary);
    von_aussen << "\nEine Zeile von außen.\n";
  }
  const std::string aussen = vorwort();
  x->taste(XK_End, {XK_Control_L});
  ASSERT_TRUE(x->tippen(U" Getippt."));
  x->taste(XK_s, {XK_Control_L});
  ASSERT_TRUE(warten_bis([&] { return vorwort().find("Getippt.") != std::string::npos; })) << vorwort();
  ASSERT_TRUE(warten_bis([&] {
    return l->zustand().status ==
           "vorwort.md war außerhalb geändert: die fremde Fassung liegt als Sicherung vorwort-0001.md in der Zeitleiste";
  })) << l->zustand().status;
  EXPECT_EQ(vorwort().find("Eine Zeile von außen."), std::string::npos);
  EXPECT_EQ(sicherungen(), std::vector<std::string>{aussen});
  EXPECT_TRUE(status_ganz_zu_sehen());
}

}  // namespace
