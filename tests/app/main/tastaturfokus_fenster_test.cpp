// The keyboard after a toggle or a closed overlay, in the real window: the side panels and focus
// mode switched off and on again, the palette and the search bar opened and closed with Escape;
// each time the letters typed next reach the editor, and Strg+Z works there. Checked on disk.
#include "gemeinsam/fenstertest.hpp"

#include <gmock/gmock.h>

#include <functional>

#include "app/editor/inhalt.hpp"

namespace {

using ::testing::HasSubstr;
using testhilfe::warten_bis;

class TastaturfokusImFenster : public testhilfe::Fenstertest {
 protected:
  std::string editortext() const { return app::editor_text(l->zustand().navigation.kapitel_inhalt); }
};

struct Umweg {
  const char* name;
  std::string wort;  // typed after it
  std::function<void(testhilfe::XEingabe&, const app::Anwendung&)> gehen;
};

// A key and what the window shows once it is handled.
void taste_und_warten(testhilfe::XEingabe& x, KeySym taste, std::initializer_list<KeySym> umschalter,
                      const std::function<bool()>& danach) {
  x.taste(taste, umschalter);
  EXPECT_TRUE(warten_bis(danach));
}

TEST_F(TastaturfokusImFenster, NachUmschaltenUndSchliessenSchreibtDieTastaturImEditor) {
  const Umweg umwege[] = {
      {"Strg+B zweimal", " eins",
       [](testhilfe::XEingabe& x, const app::Anwendung& a) {
         taste_und_warten(x, XK_b, {XK_Control_L}, [&] { return !a.navigation.seitenleisten; });
         taste_und_warten(x, XK_b, {XK_Control_L}, [&] { return a.navigation.seitenleisten; });
       }},
      {"F11 zweimal", " zwei",
       [](testhilfe::XEingabe& x, const app::Anwendung& a) {
         taste_und_warten(x, XK_F11, {}, [&] { return a.navigation.fokusmodus; });
         taste_und_warten(x, XK_F11, {}, [&] { return !a.navigation.fokusmodus; });
       }},
      {"Strg+K, Esc", " drei",
       [](testhilfe::XEingabe& x, const app::Anwendung& a) {
         taste_und_warten(x, XK_k, {XK_Control_L}, [&] { return a.bedienung.befehlspalette.has_value(); });
         taste_und_warten(x, XK_Escape, {}, [&] { return !a.bedienung.befehlspalette.has_value(); });
       }},
      {"Strg+F, Esc", " vier",
       [](testhilfe::XEingabe& x, const app::Anwendung& a) {
         taste_und_warten(x, XK_f, {XK_Control_L}, [&] { return a.korrektur.suchleiste_offen; });
         taste_und_warten(x, XK_Escape, {}, [&] { return !a.korrektur.suchleiste_offen; });
       }},
  };
  QWidget* editor = l->baum().finde("kapitel-editor");
  ASSERT_NE(editor, nullptr);
  x->klicken(*editor, {editor->width() / 2, editor->height() / 2});
  x->taste(XK_End, {XK_Control_L});
  std::string erwartet;
  for (const Umweg& u : umwege) {
    u.gehen(*x, l->zustand());
    erwartet += u.wort;
    ASSERT_TRUE(x->tippen(std::u32string(u.wort.begin(), u.wort.end())));
    ASSERT_TRUE(warten_bis([&] { return editortext().ends_with(erwartet); })) << u.name << "\n" << editortext();
  }
  x->taste(XK_s, {XK_Control_L});
  ASSERT_TRUE(warten_bis([&] { return l->zustand().status.starts_with("Gespeichert um "); })) << l->zustand().status;
  EXPECT_THAT(testhilfe::datei_lesen(tmp / "buch/teil-1.md"), HasSubstr("Text.\n" + erwartet));

  // Strg+Z after the search bar closed takes back in the editor what was typed.
  taste_und_warten(*x, XK_f, {XK_Control_L}, [&] { return l->zustand().korrektur.suchleiste_offen; });
  taste_und_warten(*x, XK_Escape, {}, [&] { return !l->zustand().korrektur.suchleiste_offen; });
  x->taste(XK_z, {XK_Control_L});
  ASSERT_TRUE(warten_bis([&] { return !editortext().ends_with(erwartet); })) << editortext();
}

}  // namespace
