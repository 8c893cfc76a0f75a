#pragma once
// A series of the test data copied into a folder of its own, and one of its volumes built for
// real once for a whole suite; each suite keeps its own build (the template's argument).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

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

template <class Suite>
class GesetzteReihe : public ::testing::Test {
protected:
    // Copies the series `daten` and builds its first volume, which lies in `band`.
    static void reihe_setzen(std::string_view daten, std::string_view band) {
        ordner_ = new TempOrdner;
        std::filesystem::copy(std::filesystem::path(ZANDOREL_TESTDATEN) / daten, reihe(),
                              std::filesystem::copy_options::recursive);
        auto profil = satz::profil_laden(reihe());
        ASSERT_TRUE(profil) << profil.error();
        profil_ = new satz::Profil(std::move(*profil));
        satz::Satzstil stil;
        satz::Satzauftrag auftrag{std::nullopt, std::nullopt, reihe(), reihe() / band, *profil_, profil_->baende[0], stil};
        auto e = satz::buch_setzen(auftrag, [](std::string_view) {});
        ASSERT_TRUE(e) << e.error();
        ergebnis_ = new satz::SatzErgebnis(std::move(*e));
    }
    static void TearDownTestSuite() {
        delete ergebnis_;
        delete profil_;
        delete ordner_;
    }
    void SetUp() override { ASSERT_NE(ergebnis_, nullptr); }

    static std::filesystem::path reihe() { return ordner_->pfad() / "reihe"; }

    static inline TempOrdner* ordner_ = nullptr;
    static inline satz::Profil* profil_ = nullptr;
    static inline satz::SatzErgebnis* ergebnis_ = nullptr;
};

}  // namespace testhilfe
