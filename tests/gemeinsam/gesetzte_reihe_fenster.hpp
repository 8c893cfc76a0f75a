#pragma once
// A series' volume built once for a whole suite the way the window's "Buch setzen" builds it:
// through the build job (app::satzauftrag_ausfuehren), with the PDF/X copy when asked.

#include "app/hintergrund/buch_setzen.hpp"
#include "gemeinsam/gesetzte_reihe.hpp"

namespace testhilfe {

template <class Suite>
class FensterGesetzteReihe : public KopierteReihe<Suite> {
protected:
    using Basis = KopierteReihe<Suite>;

    // Builds the volume of the copied series that lies in `band`.
    static void band_setzen(std::string_view band, bool pdfx = false) {
        auto profil_und_band = Basis::band_laden(band);
        if (!profil_und_band) return;
        app::Satzauftrag auftrag;
        auftrag.wurzel = Basis::reihe();
        auftrag.band_ordner = Basis::reihe() / band;
        auftrag.profil = std::move(profil_und_band->first);
        auftrag.band = std::move(profil_und_band->second);
        auftrag.pdfx = pdfx;
        auto e = app::satzauftrag_ausfuehren(std::move(auftrag), [](std::string_view) {});
        ASSERT_TRUE(e) << e.error();
        Basis::ergebnis_ = new satz::SatzErgebnis(std::move(*e));
    }
};

}  // namespace testhilfe
