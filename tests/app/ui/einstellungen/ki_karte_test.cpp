// The AI card as element trees: the fit of each model to the machine, the three server states,
// the buttons during a download, the template pick list and the sliders.
#include "app/ui/einstellungen/ki_karte.hpp"

#include <gtest/gtest.h>

#include "app/design/design.hpp"
#include "app/ki/vorlagen.hpp"
#include "app/ki/wahl.hpp"
#include "app/shell/ki/nachrichten.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace {

namespace n = app::nachrichten;
using El = oberflaeche::Element<app::Nachricht>;
using oberflaeche::finde_text;
using oberflaeche::finde_text_teil;

bool hat(const El& e, std::string_view t) { return finde_text(e, t).has_value(); }
bool hat_teil(const El& e, std::string_view t) { return finde_text_teil(e, t).has_value(); }

// The message of the button with that text; none when it is disabled.
std::optional<app::Nachricht> druck(const El& e, std::string_view knopf) {
  // A missing text fails the test here, so a caller expecting no message cannot pass merely
  // because the button is not on the card. Only a button that is present and disabled gives an
  // empty result without a failure.
  const auto f = finde_text(e, knopf);
  EXPECT_TRUE(f) << knopf;
  return f ? oberflaeche::druecke(*f) : std::nullopt;
}

// A toggle carries its label itself.
bool hat_schalter(const oberflaeche::Knoten& k, std::string_view beschriftung) {
  // Checks the node itself and then descends into its children, stopping at the first match.
  if (const auto* u = std::get_if<oberflaeche::UmschalterDaten>(&k.daten); u && u->beschriftung == beschriftung) return true;
  return std::ranges::any_of(k.kinder, [&](const auto& kind) { return hat_schalter(kind, beschriftung); });
}

// Finds the first text containing the part and returns its own colour. The text must carry an
// explicit colour, as the optional is read without a check; a part that is not found fails the
// test and yields a default colour.
oberflaeche::Farbe farbe_von(const El& e, std::string_view teil) {
  const auto f = finde_text_teil(e, teil);
  EXPECT_TRUE(f) << teil;
  return f ? *std::get<oberflaeche::TextDaten>(f->knoten().daten).farbe : oberflaeche::Farbe{};
}

// Memory sizes are in GB, first the card's, then the machine's: karte(8, 64) is shown on the card
// as 64 GB of main memory and a GPU with 8 GB.
app::Hardware karte(float vram, float ram) { return {app::Grafikkarte{"GPU", vram}, std::nullopt, ram, false}; }
app::Hardware ohne_karte(float ram) { return {std::nullopt, std::nullopt, ram, false}; }

// One machine and the label expected for each of the three models. An empty hardware means the
// memory could not be read, an empty label that the model gets no verdict.
struct PassungsFall {
  const char* name;
  std::optional<app::Hardware> hardware;
  std::array<std::optional<std::string>, 3> labels;  // table order
};

class ModellPassung : public ::testing::TestWithParam<PassungsFall> {};

TEST_P(ModellPassung, JeModell) {
  const auto& f = GetParam();
  // The recommendation is worked out once per machine and handed to each model's verdict, because
  // "empfohlen" replaces the plain label of the model it names. With a 24 GB card that is the
  // third model, while the first two stay at "passt gut".
  const auto empfohlen = f.hardware ? app::modell_empfehlen(*f.hardware) : std::nullopt;
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_EQ(app::modell_passung(app::ki_modelle()[i], f.hardware, empfohlen).text, f.labels[i]) << i;
}

// The names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores and needs each to be unique. The cases cover unknown memory, a recommendation on a
// card, one from main memory alone, models that run only slowly, and models that do not fit.
INSTANTIATE_TEST_SUITE_P(
    Faelle, ModellPassung,
    ::testing::Values(
        PassungsFall{"ohne_hardware", std::nullopt, {std::nullopt, std::nullopt, std::nullopt}},
        PassungsFall{"karte_24gb", karte(24, 32), {"passt gut", "passt gut", "empfohlen"}},
        PassungsFall{"ram_32gb", ohne_karte(32), {"empfohlen", "passt, aber langsam", "passt, aber langsam"}},
        PassungsFall{"karte_8gb_ram_64gb", karte(8, 64), {"passt, aber langsam", "passt, aber langsam", "passt, aber langsam"}},
        PassungsFall{"ram_8gb", ohne_karte(8), {"zu groß für den Speicher", "zu groß für den Speicher", "zu groß für den Speicher"}}),
    [](const auto& info) { return std::string(info.param.name); });

// GoogleTest builds a new fixture for each test, so every test starts from a default state and
// sets only what it needs.
class KiKarte : public ::testing::Test {
 protected:
  app::Anwendung a;
  const app::Designfarben& f = app::aktuelle_farben();
};

TEST_F(KiKarte, OhneHardwareUndNichtEingerichtet) {
  const El e = app::ki_karte(a);
  EXPECT_TRUE(hat(e, "Der Speicher dieses Rechners ließ sich nicht auslesen; die Größen unten dienen zur Orientierung."));
  EXPECT_TRUE(hat_teil(e, "das Sprachmodell „Mistral Nemo (12B)“ (7,5 GB, Lizenz Apache-2.0)"));
  // Unknown memory is not the same as too little: the card may say that no model makes sense only
  // when the hardware was read.
  EXPECT_FALSE(hat(e, "Für diesen Speicher ist keines der angebotenen Modelle sinnvoll."));
  EXPECT_TRUE(hat(e, "schnell, solides Deutsch – Standard · Lizenz Apache-2.0"));
  // Without hardware there is no verdict, so the line keeps the quiet colour instead of one for
  // success or warning.
  EXPECT_EQ(farbe_von(e, "schnell, solides Deutsch"), f.text_leise);
  EXPECT_TRUE(druck(e, "KI-Hilfe einrichten")->als<n::KiEmpfehlungHerunterladen>());
  EXPECT_EQ(druck(e, "Herunterladen")->als<n::KiModellHerunterladen>()->modell, "mistral-nemo");
  EXPECT_TRUE(hat(e, "Noch nicht abgefragt"));
  EXPECT_TRUE(hat_schalter(e.k, "Umformulieren anbieten"));
  // This toggle needs an installed server; the test of the server states finds it once the
  // installation and a downloaded model are set.
  EXPECT_FALSE(hat_schalter(e.k, "Server beim Start der Zandorel mitstarten"));
  EXPECT_TRUE(hat_teil(e, "Der Satz wird an den KI-Server auf diesem Rechner geschickt"));
  // The promise that the sentence stays on this machine depends on the address, so it has to
  // vanish as soon as the address names another host.
  a.konfig.ki_url = "https://ki.example.org/v1";
  EXPECT_FALSE(hat_teil(app::ki_karte(a), "Der Satz wird an den KI-Server auf diesem Rechner geschickt"));
}

TEST_F(KiKarte, EmpfehlungUndKeinPassendesModell) {
  // With 8 GB on the card and 64 GB of main memory each model still runs, but slowly, and none is
  // recommended. The card then shows the general hint and also the verdict per model in the
  // warning colour.
  a.ki.hardware = karte(8, 64);
  El e = app::ki_karte(a);
  EXPECT_TRUE(hat(e, "Für diesen Speicher ist keines der angebotenen Modelle sinnvoll."));
  EXPECT_TRUE(hat(e, "Erkannt: 64 GB Arbeitsspeicher, GPU mit 8 GB Videospeicher"));
  EXPECT_EQ(farbe_von(e, "deutlich bessere Stilfeinheiten · passt, aber langsam"), f.warnung);
  // A card with 24 GB turns the largest model into the recommendation, and the setup text names it
  // with its size in place of the default model.
  a.ki.hardware = karte(24, 32);
  e = app::ki_karte(a);
  EXPECT_TRUE(hat_teil(e, "„Qwen 3.8 (27B)“ (16,6 GB, Lizenz Apache-2.0)"));
  EXPECT_EQ(farbe_von(e, "stärkstes Modell der Liste, braucht viel Speicher · empfohlen"), f.erfolg);
}

TEST_F(KiKarte, ServerZustaende) {
  a.ki.ki_installation.installiert = true;
  a.ki.ki_installation.geladene_modelle = {"mistral-nemo"};
  // The chosen model is not among the downloaded ones. Starting the server must therefore fall
  // back to mistral-nemo, the one model on the disk, instead of asking for a file that is not
  // there.
  a.konfig.ki_modell = "mistral-small";
  El e = app::ki_karte(a);
  EXPECT_TRUE(hat(e, "Der KI-Server läuft nicht."));
  EXPECT_EQ(druck(e, "Server starten")->als<n::KiServerStarten>()->modell, "mistral-nemo");
  EXPECT_EQ(druck(e, "Verwenden")->als<n::KiServerStarten>()->modell, "mistral-nemo");
  EXPECT_TRUE(hat_schalter(e.k, "Server beim Start der Zandorel mitstarten"));
  EXPECT_TRUE(hat(e, "schnell, solides Deutsch – Standard · Lizenz Apache-2.0 · heruntergeladen"));

  // The failed query and the state of the server process are two separate lines: the error appears
  // in the danger colour, and the line saying that the server is not running stays.
  a.ki.ki_server = app::ki_server::NichtErreichbar{"Der KI-Server ist unter x nicht erreichbar."};
  e = app::ki_karte(a);
  EXPECT_EQ(farbe_von(e, "Der KI-Server ist unter x nicht erreichbar."), f.gefahr);
  EXPECT_TRUE(hat(e, "Der KI-Server läuft nicht."));

  // Ready means that the chosen model and the loaded one agree, so the setting changes together
  // with the server's answer.
  a.konfig.ki_modell = "mistral-nemo";
  a.ki.ki_server = app::ki_server::Erreichbar{{"mistral-nemo"}};
  e = app::ki_karte(a);
  EXPECT_EQ(farbe_von(e, "Bereit – Modell „mistral-nemo“ ist geladen"), f.erfolg);
  EXPECT_TRUE(hat(e, "Läuft (nicht von der Zandorel gestartet)"));
  // The server answers but was not started by the program, so the program may not end it. Its
  // model is already in use, which leaves "aktiv" without an action. Both buttons are still on the
  // card, otherwise druck would fail.
  EXPECT_FALSE(druck(e, "Beenden"));
  EXPECT_FALSE(druck(e, "aktiv"));

  // A reachable server with a different model counts as a fault, and the text names both the
  // expected and the loaded model.
  a.ki.ki_server = app::ki_server::Erreichbar{{"anderes"}};
  e = app::ki_karte(a);
  EXPECT_EQ(farbe_von(e, "Der Server läuft, aber nicht mit „mistral-nemo“. Geladen: anderes"), f.gefahr);
}

TEST_F(KiKarte, WaehrendDesDownloadsSindDieKnoepfeAus) {
  a.ki.ki_installation.installiert = true;
  a.ki.ki_installation.geladene_modelle = {"mistral-nemo"};
  // The running download concerns one model, yet it also disables using the model already on the
  // disk and downloading the others.
  a.ki.ki_installation.laufender_download = app::KiDownloadAnfrage{true, "qwen-27b"};
  a.ki.ki_installation.fortschritt = "Qwen 3.8 (27B) wird geladen … 40 %";
  // A share above 1 must not overrun the bar: 1.7 is shown as a full bar, 1.0.
  a.ki.ki_installation.anteil = 1.7f;
  const El e = app::ki_karte(a);
  EXPECT_FALSE(druck(e, "Verwenden"));
  EXPECT_FALSE(druck(e, "Herunterladen"));
  EXPECT_FALSE(druck(e, "lädt …"));
  const auto f_balken = oberflaeche::finde_art(e, oberflaeche::Art::Fortschritt);
  ASSERT_TRUE(f_balken);
  EXPECT_EQ(std::get<oberflaeche::FortschrittDaten>(f_balken->knoten().daten).wert, 1.0f);
}

TEST_F(KiKarte, VorlageUndRegler) {
  // An unknown template name, as a settings file might hold, falls back to "stil": the list
  // selects that entry and the card shows its task text.
  a.konfig.ki_vorlage = "quatsch";
  a.konfig.ki_temperatur = 0.7f;
  El e = app::ki_karte(a);
  const auto liste = oberflaeche::finde_art(e, oberflaeche::Art::Auswahl);
  ASSERT_TRUE(liste);
  // A reference into the node of the list, so it is read only before the tree is built again
  // further down.
  const auto& d = std::get<oberflaeche::AuswahlDaten>(liste->knoten().daten);
  EXPECT_EQ(d.eintraege[*d.gewaehlt], "Rechtschreibung, Grammatik und Stil");
  // Positions count from 0 and stand for template names: 1 sends "grammatik", 3 sends "eigen".
  EXPECT_EQ(oberflaeche::waehle(*liste, 3)->als<n::KiVorlageSetzen>()->vorlage, "eigen");
  EXPECT_EQ(oberflaeche::waehle(*liste, 1)->als<n::KiVorlageSetzen>()->vorlage, "grammatik");
  EXPECT_TRUE(hat(e, std::string(app::vorlage_finden("stil")->aufgabe)));
  EXPECT_TRUE(hat(e, "0,7"));
  EXPECT_TRUE(hat_teil(e, "mit höchstens 3 Einträgen"));

  a.konfig.ki_vorlage = "eigen";
  a.konfig.ki_varianten = 0;
  e = app::ki_karte(a);
  EXPECT_TRUE(hat(e, "Eigene Aufgabe (steht hinter dem festen Systemprompt)"));
  EXPECT_TRUE(hat(e, "0"));
  // The sliders are read in tree order. With 0 variants the label shows "0" while the slider
  // stands at 1, and the temperature runs in tenths, so 0.7 becomes position 7.
  std::vector<double> stellungen;
  // A std::function, because a lambda held by auto could not call itself by name.
  std::function<void(const oberflaeche::Knoten&)> sammeln = [&](const oberflaeche::Knoten& k) {
    if (const auto* r = std::get_if<oberflaeche::ReglerDaten>(&k.daten)) stellungen.push_back(r->wert);
    for (const auto& kind : k.kinder) sammeln(kind);
  };
  sammeln(e.k);
  EXPECT_EQ(stellungen, (std::vector<double>{1, 7}));
}

}  // namespace
