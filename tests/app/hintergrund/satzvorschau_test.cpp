// The preview and sample jobs deliver exactly one result with their generation, pages as
// rasters, also when the body dies.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/hintergrund/satzvorschau.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "satz/buchbau/pdf/stilmuster.hpp"

namespace {

using namespace app;

// The message type of these tests: it keeps the result beside its generation, so both can be
// checked after the job has run.
template <class E>
struct Geliefert {
  E ergebnis;
  std::uint64_t generation;
};

// Runs a one-shot job's work directly on the calling thread, with a stop token that never asks it
// to stop. A job of another kind makes std::get throw, and a result of another type makes any_cast
// throw.
template <class N>
N ausfuehren(oberflaeche::Aufgabe<N> aufgabe) {
  auto& einmal = std::get<oberflaeche::AufgabeKern::Einmal>(aufgabe.k.art);
  return std::any_cast<N>(einmal.arbeit(std::stop_token()));
}

template <class E>
auto liefern() {
  return [](E e, std::uint64_t g) { return Geliefert<E>{std::move(e), g}; };
}

TEST(SatzvorschauAuftrag, DeliversPagesCountRouteAndGeneration) {
  testhilfe::TempOrdner band;
  satz::Vorschauauftrag auftrag{.text = "## Kapitel 1: A\n\nText.\n", .band = band.pfad(), .pixel_pro_punkt = 0.5f};
  using N = Geliefert<VorschauErgebnis>;
  N n = ausfuehren(satzvorschau_erzeugen<N>(auftrag, 7, liefern<VorschauErgebnis>()));
  EXPECT_EQ(n.generation, 7u);
  ASSERT_TRUE(n.ergebnis) << n.ergebnis.error();
  const Satzvorschau& v = **n.ergebnis;
  EXPECT_EQ(v.weg, "Buchsatz der Zandorel");
  EXPECT_EQ(v.seitenzahl, 1u);
  ASSERT_EQ(v.seiten.size(), 1u);
  // Four bytes per pixel without padding between the rows.
  EXPECT_EQ(v.seiten[0].pixel->size(), static_cast<std::size_t>(v.seiten[0].breite) * v.seiten[0].hoehe * 4);
  for (const std::string& w : v.hinweise) EXPECT_FALSE(w.starts_with("unknown font family")) << w;

  // The parenthesis stays open, so setting must fail; the error still has to arrive with its own
  // generation, 8.
  auftrag.text = "== A\n#let x = (\n";
  auftrag.typst = true;
  N fehler = ausfuehren(satzvorschau_erzeugen<N>(auftrag, 8, liefern<VorschauErgebnis>()));
  EXPECT_EQ(fehler.generation, 8u);
  EXPECT_FALSE(fehler.ergebnis);
}

TEST(MusterAuftrag, DeliversTheFirstPage) {
  auto [typst, dateien] = satz::stilmuster_setzen({}, true);
  using N = Geliefert<MusterErgebnis>;
  N n = ausfuehren(muster_rendern<N>({std::move(typst), std::move(dateien)}, 3, liefern<MusterErgebnis>()));
  EXPECT_EQ(n.generation, 3u);
  ASSERT_TRUE(n.ergebnis) << n.ergebnis.error();
  ASSERT_EQ((*n.ergebnis)->size(), 1u);
  EXPECT_GT((*n.ergebnis)->front().breite, 0);
  // Broken source reaches the receiver as an error inside the message, not as an exception out of
  // the job.
  N kaputt = ausfuehren(muster_rendern<N>({"#let x = (", {}}, 4, liefern<MusterErgebnis>()));
  EXPECT_EQ(kaputt.generation, 4u);
  EXPECT_FALSE(kaputt.ergebnis);
}

TEST(MusterAuftrag, DyingBodyDeliversAbgebrochen) {
  using N = Geliefert<MusterErgebnis>;
  // The exception leaves the optional empty, and oder_abgebrochen turns that into the error
  // "Abgebrochen". The exception's own text, "kaputt", is not in the delivered result.
  auto aufgabe = im_hintergrund<N>([]() -> MusterErgebnis { throw std::runtime_error("kaputt"); },
                                   [](std::optional<MusterErgebnis> e) { return N{oder_abgebrochen(std::move(e)), 5}; });
  N n = ausfuehren(std::move(aufgabe));
  ASSERT_FALSE(n.ergebnis);
  EXPECT_EQ(n.ergebnis.error(), "Abgebrochen");
}

}  // namespace
