// A real window on the virtual display in each design family, dark and light: its screenshot
// shows the family's background where the view asks for it.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWindow>

#include "app/design/optik.hpp"
#include "gemeinsam/fensterhilfe.hpp"
#include "gemeinsam/qt_anwendung.hpp"
#include "plattform/oberflaeche/bausteine.hpp"
#include "plattform/oberflaeche/laufzeit.hpp"

namespace probe {

struct Nichts {};
using Nachricht = std::variant<Nichts>;
OBERFLAECHE_BAUSTEINE(Nachricht)

struct Zustand {};

El ansicht(const Zustand&) {
    return spalte({
               behaelter(text("Zandorel")).breite(fuellen()).innenabstand({8, 12}).optik(app::optik_flaeche),
               behaelter(text("Seite")).breite(fuellen()).hoehe(fuellen()).optik(app::optik_hintergrund),
               behaelter(knopf(text("Speichern")).optik(app::optik_knopf_primaer).bei_druck(Nichts{}))
                   .breite(fuellen())
                   .innenabstand(6)
                   .optik(app::optik_leiste),
           })
        .breite(fuellen())
        .hoehe(fuellen());
}

}  // namespace probe

namespace {

using testhilfe::warten_bis;

QColor erwartet(oberflaeche::Farbe f) { return QColor::fromRgbF(f.r, f.g, f.b); }

bool nahe(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 && std::abs(a.blue() - b.blue()) <= 2;
}

}  // namespace

TEST(Fenster, JedeFamilieZeigtIhrenHintergrund) {
    testhilfe::qt_anwendung().setQuitOnLastWindowClosed(false);
    for (const char* stil : {"zandorel", "breeze", "fluent"}) {
        for (bool hell : {false, true}) {
            app::Designwahl w;
            w.stil = stil;
            w.hell = hell;
            app::design_anwenden(w);
            oberflaeche::Programm<probe::Zustand, probe::Nachricht> p;
            p.boot = [] { return std::pair{probe::Zustand{}, oberflaeche::Aufgabe<probe::Nachricht>::keine()}; };
            p.aktualisieren = [](probe::Zustand&, probe::Nachricht) { return oberflaeche::Aufgabe<probe::Nachricht>{}; };
            p.ansicht = probe::ansicht;
            p.thema = app::thema<probe::Zustand>;
            p.titel = [](const probe::Zustand&) { return app::aktuelles_thema().name; };
            p.fenstergroesse = {400, 300};
            oberflaeche::Laufzeit<probe::Zustand, probe::Nachricht> l(p);
            auto& f = l.fenster();
            // Other test programs may show windows on the same display at the same time: this one
            // stays clear of where they open and keeps itself on top.
            f.move(1500, 880);
            ASSERT_TRUE(warten_bis([&] { return f.windowHandle() && f.windowHandle()->isExposed(); }));
            QImage bild;
            const auto& farben = app::aktuelle_farben();
            // The screen shows what was drawn once the window's first frame is out.
            ASSERT_TRUE(warten_bis([&] {
                f.raise();
                QApplication::processEvents();
                bild = f.screen()->grabWindow(f.winId()).toImage();
                return !bild.isNull() && nahe(bild.pixelColor(bild.width() - 5, bild.height() / 2), erwartet(farben.hintergrund));
            })) << stil << (hell ? " hell" : " dunkel") << ": " << bild.pixelColor(bild.width() - 5, bild.height() / 2).name().toStdString();
            EXPECT_TRUE(warten_bis([&] {
                bild = f.screen()->grabWindow(f.winId()).toImage();
                return nahe(bild.pixelColor(bild.width() - 5, 3), erwartet(farben.flaeche)) &&
                       nahe(bild.pixelColor(bild.width() - 5, bild.height() - 3), erwartet(farben.leiste));
            })) << stil;
            EXPECT_EQ(f.windowTitle().toStdString(), app::thema_name(app::familie_von(app::darstellung().familie), hell));
        }
    }
}
