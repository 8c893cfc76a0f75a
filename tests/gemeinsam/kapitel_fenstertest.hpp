#pragma once
// A window test on the chapters of a volume: the steps an author takes on them through the real
// window (the palette, a button, the editor, Strg+S, a restart) and what the test reads of the
// window's state. Keys and clicks go through the X server; each step waits for its effect.

#include "gemeinsam/fenstertest.hpp"

#include <string>
#include <string_view>

#include "app/editor/inhalt.hpp"
#include "kern/lib/buch.hpp"

namespace testhilfe {

class Kapitelfenstertest : public Fenstertest {
protected:
    const app::Anwendung& a() const { return l->zustand(); }
    std::string datei(const char* name) { return datei_lesen(tmp / "buch" / name); }
    std::string editortext() const { return app::editor_text(a().navigation.kapitel_inhalt); }

    // The chapter open in the editor, or null.
    const kern::Kapitel* offen() const {
        return kern::kapitel_finden(a().band.offenes_buch, a().navigation.aktuelles_kapitel);
    }
    // The first chapter of the open volume with that title, or whose title begins so; or null.
    const kern::Kapitel* mit_titel(std::string_view titel) const {
        return erstes_kapitel([&](const kern::Kapitel& k) { return k.titel == titel; });
    }
    const kern::Kapitel* mit_titelanfang(std::string_view anfang) const {
        return erstes_kapitel([&](const kern::Kapitel& k) { return k.titel.starts_with(anfang); });
    }

    // Strg+K, the words of the entry, Enter: the palette's first entry that holds every word (the
    // test display's layout has no umlauts, so the words may be parts of the entry's words).
    bool palette(std::u32string_view anfrage) {
        x->taste(XK_k, {XK_Control_L});
        if (!warten_bis([&] { return a().bedienung.befehlspalette.has_value(); })) return false;
        if (!x->tippen(anfrage)) return false;
        x->taste(XK_Return);
        return warten_bis([&] { return !a().bedienung.befehlspalette.has_value(); });
    }
    // The chapter through the palette's "Kapitel: " entry, until the editor shows the chapter
    // with that title.
    bool kapitel_waehlen(std::u32string_view anfrage, std::string_view titel) {
        if (!palette(std::u32string(U"Kapitel: ") + std::u32string(anfrage))) return false;
        return warten_bis([&] { return offen() && offen()->titel == titel && editortext().starts_with(offen()->text); });
    }

    // Clicks the button with the label in the view as drawn now (3: the right button).
    bool klicken(std::string_view beschriftung, unsigned taste = 1) {
        QWidget* k = nullptr;
        if (!warten_bis([&] { return (k = live_knopf(l->baum(), app::ansicht(a()), beschriftung)) != nullptr; }))
            return false;
        x->klicken(*k, k->rect().center(), taste);
        return true;
    }

    // Into the chapter's editor, then to the chapter's end.
    bool ins_editorende() {
        if (!in_den_editor()) return false;
        x->taste(XK_End, {XK_Control_L});
        return true;
    }

    // Strg+S, until nothing is unsaved and the status says so.
    bool speichern() {
        x->taste(XK_s, {XK_Control_L});
        return warten_bis([&] {
            return a().band.geaenderte_teile.empty() && !a().band.struktur_geaendert && !a().band.metadaten_geaendert &&
                   !a().navigation.editor_geaendert && a().status.starts_with("Gespeichert um ");
        });
    }

    // The program ended and started again on the same folders, with the focus in its window.
    bool neu_starten() {
        l.reset();
        l = programm_starten(tmp.pfad());
        return l && x->fokus(l->fenster());
    }

private:
    template <class Passt>
    const kern::Kapitel* erstes_kapitel(Passt passt) const {
        for (const kern::Teil& t : a().band.offenes_buch.teile)
            for (const kern::Kapitel& k : t.kapitel)
                if (passt(k)) return &k;
        return nullptr;
    }
};

}  // namespace testhilfe
