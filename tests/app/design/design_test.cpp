// The designs: the colour sets, the design step with its automatic choice and clamps, the theme.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "app/design/design.hpp"

using namespace app;

namespace {

// Sets or clears an environment variable for one test and restores it afterwards.
class Umgebungsvariable {
public:
    // The old value is copied into a string before the variable is changed, because the pointer
    // from getenv may no longer hold after setenv. A null wert removes the variable, while ""
    // leaves it set but empty; the desktop tests need that difference.
    Umgebungsvariable(const char* name, const char* wert) : name_(name) {
        if (const char* alt = std::getenv(name)) alt_ = alt;
        if (wert) setenv(name, wert, 1);
        else unsetenv(name);
    }
    // A variable that was not set before is removed again rather than left empty, since an empty
    // KDE_FULL_SESSION counts as set.
    ~Umgebungsvariable() {
        if (alt_) setenv(name_, alt_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    // Empty means the variable did not exist before the test.
    std::optional<std::string> alt_;
};

// Fills in just the style key and the light flag; the other fields of Designwahl keep their
// defaults.
Designwahl wahl(std::string stil, bool hell = false) {
    Designwahl w;
    w.stil = std::move(stil);
    w.hell = hell;
    return w;
}

// The settings record as the settings file gives it (its own type lives elsewhere).
struct Einstellungen {
    // design_waehlen reads the record by these field names, so they have to match the ones it
    // expects. The default numbers lie inside the limits checked below, so a fresh record passes
    // through unclamped.
    std::string stil = "auto";
    bool hell = false;
    bool schreibmaschine = false;
    std::string schriftart = "serif";
    float schriftgroesse = 17, zeilenabstand = 1.55f, spaltenbreite = 700, inspektor_breite = 316;
};

}  // namespace

TEST(Design, FarbtabellenHabenIhreFestenWerte) {
    EXPECT_EQ(designfarben(Designfamilie::Zandorel, false).hintergrund, oberflaeche::farbe_hex(0x1e2329));
    EXPECT_EQ(designfarben(Designfamilie::Zandorel, true).hintergrund, oberflaeche::farbe_hex(0xfbfaf7));
    EXPECT_EQ(designfarben(Designfamilie::Breeze, false).akzent, oberflaeche::farbe_hex(0x3daee9));
    EXPECT_EQ(designfarben(Designfamilie::Breeze, true).schwebend, oberflaeche::farbe_hex(0xdeecf6));
    EXPECT_EQ(designfarben(Designfamilie::Fluent, false).auf_primaer, oberflaeche::farbe_hex(0x000000));
    EXPECT_EQ(designfarben(Designfamilie::Fluent, true).knopf, oberflaeche::farbe_hex(0xfbfbfb));
    EXPECT_EQ(designfarben(Designfamilie::Fluent, true).gefahr, oberflaeche::farbe_hex(0xc42b1c));
    // Each channel is the hex byte divided by 255, so 0x87 becomes about 0.529. A six-digit colour
    // is opaque.
    EXPECT_FLOAT_EQ(designfarben(Designfamilie::Zandorel, false).akzent.r, 0x87 / 255.0f);
    EXPECT_EQ(designfarben(Designfamilie::Zandorel, false).akzent.a, 1.0f);
    // A family number outside the known ones falls back to Zandorel instead of failing.
    EXPECT_EQ(familie_von(7), Designfamilie::Zandorel);
    EXPECT_EQ(familie_von(2), Designfamilie::Fluent);
}

TEST(Design, StilschluesselWerdenGenauVerglichen) {
    // With KDE as the desktop the fallback is Breeze. The capitalised "Zandorel" therefore shows
    // the exact comparison: a match that ignored case would give Zandorel.
    Umgebungsvariable xdg("XDG_CURRENT_DESKTOP", "KDE");
    EXPECT_EQ(familie_aus_stil("zandorel"), Designfamilie::Zandorel);
    EXPECT_EQ(familie_aus_stil("fluent"), Designfamilie::Fluent);
    // Not a known key, so chosen from the desktop (here KDE → Breeze).
    for (const char* stil : {"Breeze", " breeze", "auto", "", "Zandorel"}) EXPECT_EQ(familie_aus_stil(stil), Designfamilie::Breeze) << stil;
}

TEST(Design, AutomatischeWahlNachDemDesktop) {
    struct Fall {
        const char* xdg;
        const char* kde_sitzung;
        Designfamilie erwartet;
    };
    // The desktop variable is split at colons and each entry is compared whole but without regard
    // to case: "X-Cinnamon:kde" matches, "KDE5" does not. KDE_FULL_SESSION decides by being set at
    // all, even to "", and also wins over a GNOME entry.
    const Fall faelle[] = {
        {"KDE", nullptr, Designfamilie::Breeze},
        {"ubuntu:GNOME", nullptr, Designfamilie::Zandorel},
        {"ubuntu:GNOME", "true", Designfamilie::Breeze},
        {"X-Cinnamon:kde", nullptr, Designfamilie::Breeze},
        {"Kde", nullptr, Designfamilie::Breeze},
        {"KDE5", nullptr, Designfamilie::Zandorel},
        {"plasma", nullptr, Designfamilie::Zandorel},
        {nullptr, "", Designfamilie::Breeze},
        {nullptr, nullptr, Designfamilie::Zandorel},
        {"\xff\xfe:KDE", nullptr, Designfamilie::Zandorel},  // not valid text: taken as empty
    };
    for (const auto& f : faelle) {
        // Both variables are set or removed in each round, so the desktop the tests run on cannot
        // influence the result.
        Umgebungsvariable xdg("XDG_CURRENT_DESKTOP", f.xdg);
        Umgebungsvariable kde("KDE_FULL_SESSION", f.kde_sitzung);
        EXPECT_EQ(familie_vom_desktop(), f.erwartet) << (f.xdg ? f.xdg : "(nicht gesetzt)");
    }
}

TEST(Design, SchriftartUndGrenzen) {
    Einstellungen e;
    struct Fall {
        const char* schriftart;
        int erwartet;
    };
    // The keys are compared exactly: "Sans" and "" are unknown and give 1, the serif face, while
    // "sans" gives 0 and "mono" 2.
    for (const Fall f : {Fall{"Sans", 1}, Fall{"sans", 0}, Fall{"mono", 2}, Fall{"", 1}}) {
        e.schriftart = f.schriftart;
        design_waehlen(e);
        EXPECT_EQ(darstellung().schriftart, f.erwartet) << f.schriftart;
    }
    // Three values lie below their lower limit and the line spacing above its upper one; the
    // second round below swaps the sides, so both ends of each range are covered.
    e.schriftgroesse = 8;
    e.zeilenabstand = 3.0f;
    e.spaltenbreite = 300;
    e.inspektor_breite = 100;
    e.schreibmaschine = true;
    design_waehlen(e);
    EXPECT_EQ(darstellung().schriftgroesse, 10);
    EXPECT_EQ(darstellung().zeilenabstand, 2.0f);
    EXPECT_EQ(darstellung().spaltenbreite, 480);
    EXPECT_EQ(darstellung().inspektor_breite, 240);
    EXPECT_TRUE(darstellung().schreibmaschine);
    e.schriftgroesse = 40;
    e.zeilenabstand = 1.0f;
    e.spaltenbreite = 2000;
    e.inspektor_breite = 900;
    design_waehlen(e);
    EXPECT_EQ(darstellung().schriftgroesse, 32);
    EXPECT_FLOAT_EQ(darstellung().zeilenabstand, 1.2f);
    EXPECT_EQ(darstellung().spaltenbreite, 1600);
    EXPECT_EQ(darstellung().inspektor_breite, 720);
    EXPECT_EQ(e.schriftgroesse, 40);  // the record keeps what the user set
}

TEST(Design, HellTauschtNurDenSatzUndDenThemanamen) {
    design_anwenden(wahl("zandorel", false));
    EXPECT_EQ(aktuelles_thema().name, "Zandorel Dämmerung");
    EXPECT_EQ(aktuelle_farben().hintergrund, oberflaeche::farbe_hex(0x1e2329));
    design_anwenden(wahl("zandorel", true));
    EXPECT_EQ(aktuelles_thema().name, "Zandorel Papier");
    EXPECT_EQ(darstellung().familie, 0);
    EXPECT_EQ(aktuelle_farben().hintergrund, oberflaeche::farbe_hex(0xfbfaf7));
    design_anwenden(wahl("breeze", false));
    // The argument does not choose the family: 0 is Zandorel's number, yet the theme is that of
    // the Breeze design applied just before.
    EXPECT_EQ(thema(0).name, "Breeze dunkel");
    design_anwenden(wahl("fluent", true));
    const auto t = aktuelles_thema();
    EXPECT_EQ(t.name, "Fluent hell");
    EXPECT_EQ(t.palette.hintergrund, oberflaeche::farbe_hex(0xf9f9f9));
    EXPECT_EQ(t.palette.primaer, oberflaeche::farbe_hex(0x005fb8));
    EXPECT_EQ(t.palette.gefahr, oberflaeche::farbe_hex(0xc42b1c));
    EXPECT_FALSE(t.erweitert.dunkel);
    // Any other family byte draws as Zandorel.
    darstellung().familie = 9;
    // darstellung() hands out the shared state itself, so writing to it changes what the next
    // calls return without another design_anwenden.
    darstellung().hell = false;
    EXPECT_EQ(aktuelle_farben().text, oberflaeche::farbe_hex(0xe2e6ec));
    EXPECT_EQ(aktuelles_thema().name, "Zandorel Dämmerung");
}
