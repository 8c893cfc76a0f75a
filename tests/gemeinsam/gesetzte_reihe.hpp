#pragma once
// A series of the test data copied into a folder of its own, and one of its volumes built for
// real once for a whole suite; each suite keeps its own build (the template's argument). The
// build through the window's job is beside it, in gesetzte_reihe_fenster.hpp.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "gemeinsam/temp_ordner.hpp"
#include "satz/buchbau/setzen.hpp"

namespace testhilfe {

// pdftotext's lines joined again: a line break counts as one blank, and one after the soft
// hyphen of a hyphenated word as none, so a phrase is found wherever the paragraph broke it.
inline std::string fliesstext(const std::string& text) {
    static constexpr std::string_view trennung = "\xC2\xAD\n";
    std::string aus;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (std::string_view(text).substr(i).starts_with(trennung)) {
            i += trennung.size() - 1;
            continue;
        }
        const char c = text[i];
        const bool leer = c == ' ' || c == '\n' || c == '\f' || c == '\t';
        if (leer && !aus.empty() && aus.back() == ' ') continue;
        aus += leer ? ' ' : c;
    }
    return aus;
}

// A series of the test data copied into a folder of its own once for a whole suite, and the
// result of building one of its volumes; each suite keeps its own (the template's argument).
template <class Suite>
class KopierteReihe : public ::testing::Test {
protected:
    // Copies the series `daten`; the suite may change the copy before it builds.
    static void reihe_kopieren(std::string_view daten) {
        ordner_ = new TempOrdner;
        std::filesystem::copy(std::filesystem::path(ZANDOREL_TESTDATEN) / daten, reihe(),
                              std::filesystem::copy_options::recursive);
    }
    // The copy's profile and, in it, the volume that lies in folder `band`.
    static std::optional<std::pair<satz::Profil, satz::Band>> band_laden(std::string_view band) {
        auto profil = satz::profil_laden(reihe());
        EXPECT_TRUE(profil) << profil.error();
        if (!profil) return std::nullopt;
        for (const satz::Band& b : profil->baende)
            if (b.ordner == band) return std::pair{*profil, b};
        ADD_FAILURE() << "kein Band im Ordner " << band;
        return std::nullopt;
    }
    static void TearDownTestSuite() {
        delete ergebnis_;
        delete ordner_;
    }
    void SetUp() override { ASSERT_NE(ergebnis_, nullptr); }

    static std::filesystem::path reihe() { return ordner_->pfad() / "reihe"; }

    static inline TempOrdner* ordner_ = nullptr;
    static inline satz::SatzErgebnis* ergebnis_ = nullptr;
};

// Built by the typesetter itself.
template <class Suite>
class GesetzteReihe : public KopierteReihe<Suite> {
protected:
    using Basis = KopierteReihe<Suite>;

    // Copies the series `daten` and builds its volume that lies in `band`.
    static void reihe_setzen(std::string_view daten, std::string_view band) {
        Basis::reihe_kopieren(daten);
        const auto profil_und_band = Basis::band_laden(band);
        if (!profil_und_band) return;
        const auto& [profil, b] = *profil_und_band;
        satz::Satzstil stil;
        satz::Satzauftrag auftrag{std::nullopt, std::nullopt, Basis::reihe(), Basis::reihe() / band, profil, b, stil};
        auto e = satz::buch_setzen(auftrag, [](std::string_view) {});
        ASSERT_TRUE(e) << e.error();
        Basis::ergebnis_ = new satz::SatzErgebnis(std::move(*e));
    }
};

}  // namespace testhilfe
