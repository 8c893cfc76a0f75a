// The writing page at the sizes authors give the window: the chapter editor keeps a readable
// line, the inspector and the lists give way, and the smallest size the window accepts still
// shows one.
#include "gemeinsam/fenstertest.hpp"

#include "app/main/schreibplatz.hpp"

namespace {

using testhilfe::warten_bis;

class SchreibplatzImFenster : public testhilfe::Fenstertest {
 protected:
  // The window made this size from outside, and the page laid out for it.
  bool groesse(int breite, int hoehe) {
    x->groesse_setzen(l->fenster(), breite, hoehe);
    return warten_bis([&] {
      const auto g = l->zustand().bedienung.fenstergroesse;
      return l->fenster().size() == QSize(breite, hoehe) && g[0] == breite && g[1] == hoehe;
    });
  }
  // The editor's width when all of it lies inside the window, else 0.
  int editorbreite() {
    QWidget* editor = l->baum().finde("kapitel-editor");
    if (!editor || !editor->isVisible()) return 0;
    const QRect r(editor->mapTo(&l->fenster(), QPoint(0, 0)), editor->size());
    return l->fenster().rect().contains(r) ? r.width() : 0;
  }
};

TEST_F(SchreibplatzImFenster, EditorBehaeltBeiJederGroesseEineLesbareZeile) {
  const auto mindestens = x->mindestgroesse(l->fenster());
  ASSERT_TRUE(mindestens);
  struct Fall {
    QSize groesse;
    bool inspektor;
  };
  // Half of a 1920 screen, a small laptop window, the smallest the window accepts, the start size.
  const Fall faelle[] = {{{960, 1080}, false}, {{900, 600}, false}, {*mindestens, false}, {{1380, 880}, true}};
  for (const auto& [g, inspektor] : faelle) {
    SCOPED_TRACE(testing::Message() << g.width() << " × " << g.height());
    ASSERT_TRUE(groesse(g.width(), g.height()));
    ASSERT_TRUE(warten_bis([&] { return editorbreite() >= app::lesbare_breite(); })) << editorbreite();
    EXPECT_EQ(testhilfe::live_knopf(l->baum(), app::ansicht(l->zustand()), "Tempo") != nullptr, inspektor);
  }
  EXPECT_LE(mindestens->width(), 640);
  EXPECT_LE(mindestens->height(), 480);
}

}  // namespace
