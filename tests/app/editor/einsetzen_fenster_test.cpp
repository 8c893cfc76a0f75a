// Pasting in the real window, with keys from the X server: Strg+V puts the clipboard's text at
// the caret with the line endings of the part file, so that a text copied with CR LF brings no
// "\r" into an LF file, and one copied with LF keeps a CR LF file whole; Strg+S writes exactly that.
#include "gemeinsam/fenstertest.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <string>

#include "app/editor/inhalt.hpp"

namespace {

using testhilfe::warten_bis;

struct Fall {
  const char* name;
  std::string datei, zwischenablage, danach;
};

class EinsetzenImFenster : public testhilfe::Fenstertest, public ::testing::WithParamInterface<Fall> {
 protected:
  void vor_dem_start() override { testhilfe::datei_schreiben(tmp / "buch/teil-1.md", GetParam().datei); }
};

TEST_P(EinsetzenImFenster, DerEingesetzteTextNimmtDieZeilenendenDerDatei) {
  const Fall& f = GetParam();
  QWidget& editor = *l->baum().finde("kapitel-editor");
  x->klicken(editor, QPoint(editor.width() / 2, editor.height() - 20));
  ASSERT_TRUE(warten_bis([&] { return editor.hasFocus(); }));
  x->taste(XK_End, {XK_Control_L});
  QGuiApplication::clipboard()->setText(QString::fromStdString(f.zwischenablage));
  x->taste(XK_v, {XK_Control_L});
  ASSERT_TRUE(warten_bis([&] { return app::ungespeichert(l->zustand()); }));
  x->taste(XK_s, {XK_Control_L});
  ASSERT_TRUE(warten_bis([&] { return !app::ungespeichert(l->zustand()); })) << l->zustand().status;
  EXPECT_EQ(testhilfe::datei_lesen(tmp / "buch/teil-1.md"), f.danach);
}

INSTANTIATE_TEST_SUITE_P(
    Endungen, EinsetzenImFenster,
    ::testing::Values(Fall{"CrLfInLf", "# Teil\n\n## Kapitel [k]: Eins\n\nText.\n", "Neu\r\nZeile\r\n",
                           "# Teil\n\n## Kapitel [k]: Eins\n\nText.\nNeu\nZeile\n"},
                      Fall{"LfInCrLf", "# Teil\r\n\r\n## Kapitel [k]: Eins\r\n\r\nText.\r\n", "Neu\nZeile\n",
                           "# Teil\r\n\r\n## Kapitel [k]: Eins\r\n\r\nText.\r\nNeu\r\nZeile\r\n"}),
    [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

}  // namespace
