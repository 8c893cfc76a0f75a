// Shortcut texts of key events: real keys pressed through the X server on a German layout and
// read by the toolkit as the window reads them, and events the keyboard of the test server
// cannot make (F35, keys outside the map).
#include "app/befehle/taste_als_kuerzel.hpp"

#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "gemeinsam/xeingabe.hpp"
#include "gemeinsam/qt_anwendung.hpp"
#include "gemeinsam/fensterhilfe.hpp"

using namespace app;

namespace {

// The virtual display of the test's own with a German layout; without one (no Xvfb) the
// toolkit draws offscreen and the map comes from the system's keyboard rules.
class Anwendungsumgebung : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!testhilfe::eigene_anzeige("de")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    testhilfe::qt_anwendung();
  }
};

const auto* umgebung = ::testing::AddGlobalTestEnvironment(new Anwendungsumgebung);

bool echte_tasten() { return QGuiApplication::platformName() == "xcb"; }

// A window that turns each press it gets into its shortcut text at once, as the window does.
class Tastenfenster : public QWidget {
 public:
  std::vector<std::optional<std::string>> kuerzel;

 protected:
  void keyPressEvent(QKeyEvent* e) override { kuerzel.push_back(taste_als_kuerzel(oberflaeche::tastendruck_aus(*e))); }
};

struct Echt {
  KeySym taste;
  std::initializer_list<KeySym> umschalter;
  std::optional<std::string> kuerzel;
};

// A window of the test's own on the German layout, with the keyboard's focus.
class EchteTasten : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!echte_tasten()) GTEST_SKIP() << "keine eigene Anzeige";
    ASSERT_TRUE(testhilfe::eigene_anzeige("de"));
    x = std::make_unique<testhilfe::XEingabe>();
    ASSERT_TRUE(x->bereit());
    f.resize(200, 100);
    f.show();
    ASSERT_TRUE(x->fokus(f));
  }

  // The text of one real key press with its modifiers; the modifier keys' own presses are left
  // out.
  std::optional<std::string> kuerzel(const Echt& fall) {
    f.kuerzel.clear();
    x->taste(fall.taste, fall.umschalter);
    testhilfe::warten_bis([&] { return f.kuerzel.size() >= fall.umschalter.size() + 1; }, 2000);
    if (f.kuerzel.size() != fall.umschalter.size() + 1) return "(keine Taste angekommen)";
    return f.kuerzel.back();
  }

  std::unique_ptr<testhilfe::XEingabe> x;
  Tastenfenster f;
};

}  // namespace

TEST_F(EchteTasten, KuerzelAufDeutscherBelegung) {
  const KeySym strg = XK_Control_L, alt = XK_Alt_L, umschalt = XK_Shift_L, altgr = XK_ISO_Level3_Shift;
  const Echt faelle[] = {
      {XK_s, {strg}, "Strg+S"},
      {XK_s, {}, "S"},
      {XK_f, {strg, umschalt}, "Strg+Umschalt+F"},
      {XK_x, {strg, alt, umschalt}, "Strg+Alt+Umschalt+X"},
      // The shifted character of a key does not count ("!" and "/" on this layout).
      {XK_1, {umschalt}, "Umschalt+1"},
      {XK_7, {strg, umschalt}, "Strg+Umschalt+7"},
      // AltGr is no modifier of a shortcut: AltGr+Q ("@") and AltGr+8 ("[") are their bare keys.
      {XK_q, {altgr}, "Q"},
      {XK_8, {altgr}, "8"},
      {XK_ssharp, {altgr}, "SS"},
      {XK_odiaeresis, {strg}, "Strg+Ö"},
      {XK_comma, {strg}, "Strg+,"},
      {XK_comma, {strg, umschalt}, "Strg+Umschalt+,"},
      {XK_Up, {alt, umschalt}, "Alt+Umschalt+ArrowUp"},
      {XK_Down, {alt}, "Alt+ArrowDown"},
      {XK_Left, {strg, umschalt}, "Strg+Umschalt+ArrowLeft"},
      {XK_Right, {}, "ArrowRight"},
      {XK_Home, {strg}, "Strg+Home"},
      {XK_End, {strg, umschalt}, "Strg+Umschalt+End"},
      {XK_Prior, {}, "PageUp"},
      {XK_Next, {umschalt}, "Umschalt+PageDown"},
      {XK_F3, {umschalt}, "Umschalt+F3"},
      {XK_F11, {}, "F11"},
      {XK_Escape, {}, "Escape"},
      {XK_Return, {strg}, "Strg+Enter"},
      {XK_Tab, {umschalt}, "Umschalt+Tab"},
      {XK_space, {}, "Space"},
      {XK_BackSpace, {}, "Backspace"},
      {XK_Delete, {}, "Delete"},
      {XK_Insert, {}, "Insert"},
      {XK_Num_Lock, {}, "NumLock"},
      {XK_Control_L, {}, std::nullopt},
      {XK_Shift_L, {}, std::nullopt},
      {XK_Alt_L, {}, std::nullopt},
      {XK_ISO_Level3_Shift, {}, std::nullopt},
      {XK_Super_L, {}, std::nullopt},
      // The logo key is never part of a shortcut.
      {XK_s, {XK_Super_L}, "S"},
  };
  for (const auto& fall : faelle)
    EXPECT_EQ(kuerzel(fall), fall.kuerzel) << fall.kuerzel.value_or("(nichts)") << " " << fall.taste;
}

// The map follows a new layout: the key right of T is Z on the German layout and Y on the US one.
TEST_F(EchteTasten, NeueBelegungGiltAbDerNaechstenTaste) {
  EXPECT_EQ(kuerzel({XK_z, {XK_Control_L}, {}}), "Strg+Z");
  ASSERT_TRUE(testhilfe::eigene_anzeige("us"));
  x->abgleichen();
  EXPECT_EQ(kuerzel({XK_y, {XK_Control_L}, {}}), "Strg+Y");
  EXPECT_EQ(kuerzel({XK_z, {XK_Control_L}, {}}), "Strg+Z");
  ASSERT_TRUE(testhilfe::eigene_anzeige("de"));
  x->abgleichen();
  EXPECT_EQ(kuerzel({XK_y, {XK_Control_L}, {}}), "Strg+Y");
}

// Two layouts at once, switched by their group as the desktop does: the same key gives the
// character of the active group.
TEST_F(EchteTasten, DieAktiveGruppeDerBelegungGilt) {
  ASSERT_TRUE(testhilfe::eigene_anzeige("de,us"));
  x->abgleichen();
  EXPECT_EQ(kuerzel({XK_z, {XK_Control_L}, {}}), "Strg+Z");
  x->gruppe_waehlen(1);
  EXPECT_EQ(kuerzel({XK_y, {XK_Control_L}, {}}), "Strg+Y");
  x->gruppe_waehlen(0);
  EXPECT_EQ(kuerzel({XK_y, {XK_Control_L}, {}}), "Strg+Y");
  EXPECT_EQ(kuerzel({XK_z, {}, {}}), "Z");
}

namespace {

// X key codes of the evdev keyboard.
constexpr quint32 TASTE_1 = 10, TASTE_S = 39, TASTE_KOMMA = 59;

struct Gemacht {
  int taste;
  Qt::KeyboardModifiers umschalter;
  quint32 code;
  QString text;
  std::optional<std::string> kuerzel;
};

}  // namespace

TEST(TasteAlsKuerzel, TastenDieDieTestTastaturNichtHat) {
  const auto strg = Qt::ControlModifier, umschalt = Qt::ShiftModifier;
  const Gemacht faelle[] = {
      {Qt::Key_S, strg, TASTE_S, "\x13", "Strg+S"},
      {Qt::Key_Exclam, strg | umschalt, TASTE_1, "!", "Strg+Umschalt+1"},
      {Qt::Key_Less, strg | umschalt, TASTE_KOMMA, "<", "Strg+Umschalt+,"},
      {Qt::Key_F13, Qt::NoModifier, 0, "", "F13"},
      {Qt::Key_F35, Qt::NoModifier, 0, "", "F35"},
      {Qt::Key_MonBrightnessUp, Qt::NoModifier, 0, "", "BrightnessUp"},
      {Qt::Key_Dead_Circumflex, Qt::NoModifier, 0, "", "Dead"},
      {Qt::Key_unknown, Qt::NoModifier, 0, "", std::nullopt},
      // A key the map does not know: the toolkit's character, upper-cased.
      {Qt::Key_Odiaeresis, strg, 0, "", "Strg+Ö"},
  };
  for (const auto& fall : faelle) {
    QKeyEvent ereignis(QEvent::KeyPress, fall.taste, fall.umschalter, fall.code, 0, 0, fall.text);
    EXPECT_EQ(taste_als_kuerzel(oberflaeche::tastendruck_aus(ereignis)), fall.kuerzel)
        << fall.kuerzel.value_or("(nichts)") << " " << fall.taste;
  }
}
