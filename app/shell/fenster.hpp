#pragma once
// The toolkit's settings for the one window: application id, Qt's German texts, fonts, default
// font, icon.
#include <QApplication>
#include <QWidget>

namespace app {

// Before the window exists: the application id, Qt's German texts, the fonts and the default font.
void anwendung_einrichten(QApplication& qt);

// Once it is shown: centred on its screen, with the window icon.
void fenster_einrichten(QWidget& fenster);

}  // namespace app
