// The message set: copies are deep except for the shared results, and the kinds that have no
// effect pass through the update step without a change.
#include <gtest/gtest.h>
#include <hunspell.hxx>

#include "app/shell/aktualisieren.hpp"
#include "app/shell/band/nachrichten.hpp"
#include "app/shell/bedienung/nachrichten.hpp"
#include "app/shell/dialoge/nachrichten.hpp"
#include "app/shell/einstellungen/nachrichten.hpp"
#include "app/shell/korrektur/nachrichten.hpp"
#include "app/shell/titel.hpp"

namespace {

namespace n = app::nachrichten;

// Checks how messages behave as values and that two kinds leave the state alone. A menu entry
// carries another message in a Kasten, so copying the outer one has to copy the inner one too,
// while a loaded dictionary is shared between copies.
TEST(Nachricht, KopieEinesMenueeintragsKopiertDieInnereNachricht) {
  app::Nachricht original = n::MenueAuswahl{app::Kasten<app::Nachricht>(n::NamensdialogEingabe{"Vorwort"})};
  app::Nachricht kopie = original;
  // als gives a pointer to the held kind, so this changes the original in place; it gives null for
  // a kind the message does not hold, as the last check shows.
  auto* innen = original.als<n::MenueAuswahl>()->nachricht->als<n::NamensdialogEingabe>();
  innen->text = "geändert";
  const auto* kopiert = kopie.als<n::MenueAuswahl>()->nachricht->als<n::NamensdialogEingabe>();
  ASSERT_NE(kopiert, nullptr);
  EXPECT_EQ(kopiert->text, "Vorwort");
  EXPECT_EQ(kopie.als<n::Speichern>(), nullptr);
}

TEST(Nachricht, KopieTeiltDasGeladeneWoerterbuch) {
  auto pruefer = std::make_shared<app::Rechtschreibpruefer>("de_DE", "", nullptr);
  app::Nachricht original = n::WoerterbuchGeladen{pruefer};
  app::Nachricht kopie = original;
  EXPECT_EQ(kopie.als<n::WoerterbuchGeladen>()->ergebnis->get(), pruefer.get());
  // The three owners are pruefer itself, the original and the copy; the temporary used to build
  // the original is already gone.
  EXPECT_EQ(pruefer.use_count(), 3);
}

TEST(Nachricht, OhneWirkungBleibtDerZustandWieErWar) {
  app::Anwendung a;
  a.band.band_name = "Demo-Buch";
  a.status = "Gespeichert";
  for (app::Nachricht m : {app::Nachricht(n::HandbuchVerweis{}), app::Nachricht(n::WingetInstallieren{"pandoc"})}) {
    // The message is moved away here, so each pass works on its own copy from the list.
    app::aktualisieren(a, std::move(m));
    EXPECT_EQ(a.status, "Gespeichert");
    EXPECT_EQ(app::fenstertitel(a), "Zandorel – Demo-Buch");
  }
}

}  // namespace
