// The book-data dialog in the real window, while band.yaml is changed outside (a pull, another
// editor): the author opens the dialog through the palette, types a subtitle and saves; the value
// changed outside stays on disk, and the dialog showed it when it opened.
#include "gemeinsam/fenstertest.hpp"

#include <fmt/format.h>

namespace {

using testhilfe::warten_bis;

std::string band_yaml(std::string_view autor, std::string_view untertitel = "''") {
  return fmt::format("titel: Rust\nuntertitel: {}\nband_bezeichnung: Band 1\nautor: {}\njahr: '2027'\nisbn_print: null\n",
                     untertitel, autor);
}

class BuchdatenImFenster : public testhilfe::Fenstertest {
 protected:
  void vor_dem_start() override {
    testhilfe::datei_schreiben(tmp / "buch/band.yaml", band_yaml("Anna"));
  }
};

TEST_F(BuchdatenImFenster, SpeichernBehaeltWasAussenGeaendertWurde) {
  testhilfe::datei_schreiben(tmp / "buch/band.yaml", band_yaml("Berta"));

  x->taste(XK_k, {XK_Control_L});
  ASSERT_TRUE(warten_bis([&] { return l->zustand().bedienung.befehlspalette.has_value(); }));
  ASSERT_TRUE(x->tippen(U"Buchdaten"));
  x->taste(XK_Return);
  ASSERT_TRUE(warten_bis([&] { return l->zustand().einstellungen.buchdaten_formular.has_value(); }));
  EXPECT_EQ(l->zustand().einstellungen.buchdaten_formular->autor, "Berta");

  oberflaeche::Lebend* untertitel = nullptr;
  ASSERT_TRUE(warten_bis([&] { return (untertitel = textfeld("optional")) != nullptr; }));
  x->klicken(*untertitel, untertitel->rect().center());
  ASSERT_TRUE(x->tippen(U"Ein Handbuch"));
  ASSERT_TRUE(warten_bis([&] { return l->zustand().einstellungen.buchdaten_formular->untertitel == "Ein Handbuch"; }));
  oberflaeche::Lebend* speichern = testhilfe::live_knopf(l->baum(), app::ansicht(l->zustand()), "Speichern");
  ASSERT_TRUE(speichern);
  x->klicken(*speichern, speichern->rect().center());
  ASSERT_TRUE(warten_bis([&] { return !l->zustand().einstellungen.buchdaten_formular.has_value(); }));

  EXPECT_EQ(testhilfe::datei_lesen(tmp / "buch/band.yaml"), band_yaml("Berta", "Ein Handbuch"));
  EXPECT_EQ(l->zustand().band.offenes_buch.metadaten.autor, "Berta");
}

}  // namespace
