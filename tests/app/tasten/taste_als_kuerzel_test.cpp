#include "app/befehle/taste_als_kuerzel.hpp"

#include <cstdlib>
#include <memory>

#include <QGuiApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

using namespace app;

namespace {

// The real toolkit with the virtual display's keyboard map (US layout); without a display the
// map comes from the system's keyboard rules, whose default is the same layout.
class Anwendungsumgebung : public ::testing::Environment {
 public:
  void SetUp() override {
    const char* anzeige = std::getenv("DISPLAY");
    if (anzeige == nullptr || *anzeige == '\0') ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    anwendung_ = std::make_unique<QGuiApplication>(argc_, argv_);
  }
  void TearDown() override { anwendung_.reset(); }

 private:
  int argc_ = 1;
  char name_[16] = "tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QGuiApplication> anwendung_;
};

const auto* umgebung = ::testing::AddGlobalTestEnvironment(new Anwendungsumgebung);

// X key codes of the evdev keyboard.
constexpr quint32 TASTE_1 = 10, TASTE_S = 39, TASTE_X = 53, TASTE_KOMMA = 59, TASTE_STRG = 37;

struct Fall {
  int taste;
  Qt::KeyboardModifiers umschalter;
  quint32 code;
  QString text;
  std::optional<std::string> kuerzel;
};

}  // namespace

TEST(TasteAlsKuerzel, KuerzelTexteEchterTastenereignisse) {
  const auto strg = Qt::ControlModifier, alt = Qt::AltModifier, umschalt = Qt::ShiftModifier;
  const Fall faelle[] = {
      {Qt::Key_S, strg, TASTE_S, "\x13", "Strg+S"},
      {Qt::Key_S, Qt::NoModifier, TASTE_S, "s", "S"},
      {Qt::Key_F, strg | umschalt, 41, "\x06", "Strg+Umschalt+F"},
      {Qt::Key_X, strg | alt | umschalt, TASTE_X, "", "Strg+Alt+Umschalt+X"},
      // The shifted character of the key does not count: the bare key gives "1".
      {Qt::Key_Exclam, strg | umschalt, TASTE_1, "!", "Strg+Umschalt+1"},
      {Qt::Key_Comma, strg, TASTE_KOMMA, ",", "Strg+,"},
      {Qt::Key_Less, strg | umschalt, TASTE_KOMMA, "<", "Strg+Umschalt+,"},
      {Qt::Key_F3, umschalt, 69, "", "Umschalt+F3"},
      {Qt::Key_F35, Qt::NoModifier, 0, "", "F35"},
      {Qt::Key_Up, alt | umschalt, 111, "", "Alt+Umschalt+ArrowUp"},
      {Qt::Key_Down, alt, 116, "", "Alt+ArrowDown"},
      {Qt::Key_Escape, Qt::NoModifier, 9, "\x1b", "Escape"},
      {Qt::Key_Return, strg, 36, "\r", "Strg+Enter"},
      {Qt::Key_Backtab, umschalt, 23, "", "Umschalt+Tab"},
      {Qt::Key_Space, Qt::NoModifier, 65, " ", "Space"},
      {Qt::Key_NumLock, Qt::NoModifier, 77, "", "NumLock"},
      // The logo key is never part of a shortcut.
      {Qt::Key_S, Qt::MetaModifier, TASTE_S, "s", "S"},
      {Qt::Key_Control, strg, TASTE_STRG, "", std::nullopt},
      {Qt::Key_Shift, umschalt, 50, "", std::nullopt},
      {Qt::Key_Alt, alt, 64, "", std::nullopt},
      {Qt::Key_AltGr, Qt::NoModifier, 108, "", std::nullopt},
      {Qt::Key_CapsLock, Qt::NoModifier, 66, "", std::nullopt},
      {Qt::Key_Super_L, Qt::MetaModifier, 133, "", std::nullopt},
      {Qt::Key_unknown, Qt::NoModifier, 0, "", std::nullopt},
      // A key the map does not know: the toolkit's character, upper-cased.
      {Qt::Key_Odiaeresis, strg, 0, "", "Strg+Ö"},
  };
  for (const auto& fall : faelle) {
    QKeyEvent ereignis(QEvent::KeyPress, fall.taste, fall.umschalter, fall.code, 0, 0, fall.text);
    EXPECT_EQ(taste_als_kuerzel(ereignis), fall.kuerzel) << fall.kuerzel.value_or("(nichts)") << " " << fall.taste;
  }
}
