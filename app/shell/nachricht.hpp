#pragma once
// Every user action, dialog answer, timer tick and result of background work reaches the update
// step as one Nachricht. Each variant owns its payload, so a message can wait in a button, a menu
// or a dialog and be sent later as a copy. The large results (dictionary, preview pages, sample
// pages, cover pixels) sit behind shared handles: a copy shares them instead of duplicating them.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/band_eintrag.hpp"
#include "app/bereich.hpp"
#include "app/hintergrund/vorschau_ergebnisse.hpp"
#include "app/installer/installieren.hpp"
#include "app/installer/werkzeugstand.hpp"
#include "app/ki/hardware.hpp"
#include "app/rechtschreibung/pruefer.hpp"
#include "app/shell/kasten.hpp"
#include "app/shell/ki_zustand.hpp"
#include "app/shell/kontextmenue.hpp"
#include "kern/codepruefung/codeblock.hpp"
#include "kern/lib/buch.hpp"
#include "kern/sprache/hinweise.hpp"
#include "plattform/oberflaeche/abo.hpp"
#include "plattform/oberflaeche/knoten.hpp"
#include "plattform/texteditor/handlung.hpp"
#include "satz/buchbau/setzen.hpp"

namespace app {

struct Nachricht;

namespace nachrichten {

using Zeitpunkt = std::chrono::steady_clock::time_point;
template <class T>
using Ergebnis = std::expected<T, std::string>;

struct BereichWaehlen { Bereich bereich; };
struct BandWechseln { BandEintrag band; };
struct OrdnerOeffnen {};
// None when the dialog was cancelled.
struct OrdnerGewaehlt { std::optional<std::filesystem::path> ordner; };
struct TeilWaehlen { std::string teil; };
struct KapitelWaehlen { std::string kapitel; };
struct KapitelBlaettern { std::int32_t schritt; };
struct VerweisFolgen { std::string kapitel; };
struct EditorAktion { texteditor::EditorHandlung aktion; };
struct Speichern {};
struct FokusModusUmschalten {};
struct SeitenleistenUmschalten {};
struct DetailsUmschalten {};
struct VorschauUmschalten {};
struct ZeileAnspringen { std::size_t zeile, spalte; };
struct NeuesKapitelDialog {};
struct NeuerTeilDialog {};
struct WortzielSetzen { std::size_t ziel; };
struct KapitelStatusSetzen { kern::KapitelStatus status; };
struct BauenStarten {};
struct BuchPruefen {};
struct RueckfrageSchliessen {};
struct RueckfrageKnopfGedrueckt { std::size_t index; };
struct NamensdialogEingabe { std::string text; };
struct TypstTeilWaehlen { bool typst; };
struct NamensdialogBestaetigen {};
struct UmbenennenDialog {};
struct TeilUmbenennenDialog {};
struct KapitelLoeschenFragen {};
struct KapitelLoeschen {};
struct KapitelVerschieben { std::int32_t richtung; };
struct TeilVerschieben { std::int32_t richtung; };
struct TeilEntfernenFragen {};
struct TeilEntfernen {};
struct ZeitleisteOeffnen {};
struct PapierkorbOeffnen {};
struct StandWaehlen { std::size_t index; };
struct SitzungUmschalten { std::size_t erster; };
struct AenderungenZeigen { bool zeigen; };
struct PapierkorbAnsichtSetzen { bool papierkorb; };
struct StandNameEingabe { std::string text; };
struct StandBenennen {};
struct StandWiederherstellen {};
struct PassageUebernehmen { std::size_t index; };
struct StandAlsKapitelEinfuegen {};
struct StandKopieren {};
struct StandExportieren {};
struct StandDateiSchreiben { std::optional<std::filesystem::path> datei; };
struct AufraeumenFragen {};
struct AufraeumenAbbrechen {};
struct Aufraeumen {};
struct SicherungsordnerZeigen {};
struct PapierkorbEintragWaehlen { std::size_t index; };
struct PapierkorbZurueckholen {};
struct PapierkorbLoeschen {};
struct BeendenAngefragt { std::uint64_t fenster = 0; };
struct SpeichernUndBeenden {};
struct Beenden {};
struct AutospeichernSetzen { bool an; };
struct TagespensumSetzen { std::uint64_t woerter; };
struct CodepruefungStarten {};
struct CodepruefungErgebnis { std::size_t index; kern::CodeErgebnis ergebnis; };
struct CodepruefungFertig {};
struct BuchSprachpruefungStarten {};
// The number of findings left after the exceptions, or the error text of that chapter's request.
struct BuchSprachpruefungMeldung { std::string kapitel; std::string titel; Ergebnis<std::uint64_t> befunde; };
struct BuchSprachpruefungFertig {};
struct DetailsReiterWaehlen { std::uint8_t reiter; };
// True at the start of a drag of the inspector's border, false at its end.
struct InspektorZiehenEnde { bool beginnt; };
struct InspektorZiehen { float x; };
struct SucheMitText { std::string text; };
struct WerkzeugePruefen {};
struct WerkzeugeGeprueft { Werkzeugstand stand; };
struct AnleitungUmschalten { std::uint8_t werkzeug; };
struct VorschauAktualisieren {};
struct VorschauFertig { Ergebnis<std::shared_ptr<const Satzvorschau>> ergebnis; std::uint64_t generation; };
struct TextvorschauSetzen { bool text; };
struct PdfxSetzen { bool an; };
struct MusterUmschalten {};
struct VoreinstellungWaehlen { std::string name; };
struct StilElementWaehlen { std::string element; };
struct StilFeldSetzen { std::string feld; std::string wert; };
// True resets the whole style, false only the chosen element.
struct StilZuruecksetzen { bool alle; };
struct MusterFarbeSetzen { bool farbig; };
struct MusterFertig {
  Ergebnis<std::shared_ptr<const std::vector<oberflaeche::Raster>>> ergebnis;
  std::uint64_t generation;
};
struct WingetInstallieren { std::string paket; };
struct LinkOeffnen { std::string adresse; };
struct Setzen {};
struct SetzenFertig { Ergebnis<satz::SatzErgebnis> ergebnis; };
struct BauBefehlStarten { std::size_t index; };
struct SetzenFortschritt { std::string text; };
struct Animationstakt {};
struct BauAusgabeZeile { std::string zeile; };
// zustand 0: the process did not exit by itself (killed), 1: it exited with the code.
struct BauenFertig { std::uint32_t zustand; std::int32_t code; };
struct BauenAbbrechen {};
struct AusgabeOeffnen { std::filesystem::path datei; };
struct PortalregelnSchreiben {};
struct CodestelleZeigen { std::string kapitel; std::size_t zeile; };
struct KapitelSprachpruefen { std::string kapitel; };
struct CoverFeldSetzen { std::string text; std::uint8_t feld; };
struct BarcodeFlaecheSetzen { bool an; };
struct IsbnSpeichern { std::string isbn; };
struct CoverFarbvorschlag {};
struct CoverFarbenZuruecksetzen {};
struct RueckseiteSchriftAutoSetzen { bool an; };
struct CoverReglerSetzen { std::uint32_t wert; std::uint8_t regler; };
// ausrichtung false: the image's mode, true: its alignment.
struct BildOptionSetzen { std::string wert; bool ausrichtung; };
struct EinkVorschauSetzen { bool an; };
struct GesamtumschlagZeigen { bool an; };
struct PortalWaehlen { std::string portal; };
struct CoverBildWaehlen {};
// None removes the background image.
struct CoverBildGewaehlt { std::optional<std::filesystem::path> bild; };
struct CoverVorschau { Ergebnis<Coverbild> ergebnis; std::uint64_t generation; };
struct CoverExportieren {};
struct CoverExportFertig { Ergebnis<std::vector<std::filesystem::path>> ergebnis; };
struct KuerzelAufnehmen { std::string befehl; };
struct KuerzelZuruecksetzen { std::string befehl; };
struct KuerzelEntfernen { std::string befehl; };
struct HandbuchOeffnen {};
struct UeberDialogOeffnen {};
struct SpendenSeiteOeffnen {};
struct HandbuchVerweis {};
struct SchriftartSetzen { std::string schriftart; };
struct ZeilenabstandSetzen { float wert; };
struct SchreibmaschineSetzen { bool an; };
struct StilhelferUmschalten { std::uint8_t helfer; };
struct StilhelferAlleAus {};
struct HellSetzen { bool hell; };
struct DesignSetzen { std::string design; };
struct SchriftgroesseSetzen { float wert; };
struct SpaltenbreiteSetzen { float wert; };
struct BuchdatenDialog {};
struct BuchdatenFeldSetzen { std::string text; std::uint8_t feld; };
struct BuchdatenSpeichern {};
struct RechtschreibungLaden {};
struct WoerterbuchGeladen { Ergebnis<std::shared_ptr<Rechtschreibpruefer>> ergebnis; };
struct RechtschreibungSetzen { bool an; };
struct WoerterbuchOrdnerSetzen { std::string ordner; };
struct GsOrdnerSetzen { std::string ordner; };
struct EigenesWortHinzufuegen { std::string wort; };
struct SucheOeffnen { bool alle_baende; };
struct SuchtextSetzen { std::string text; };
struct ErsatztextSetzen { std::string text; };
struct GrossKleinSetzen { bool an; };
struct GanzeWoerterSetzen { bool an; };
struct RegexSetzen { bool an; };
// 0 chapter, 1 volume, 2 all volumes.
struct SuchbereichSetzen { std::uint8_t umfang; };
struct AlleErsetzenAbbrechen {};
struct SuchtrefferWaehlen { std::size_t index; };
struct SuchtrefferSpringen { std::int32_t schritt; };
struct ErsetzenEinzeln {};
struct AlleErsetzen {};
struct NotizenBearbeiten { texteditor::EditorHandlung aktion; };
struct VerweisEinfuegen { std::string kapitel; };
struct EinstellungenOeffnen {};
struct LtAnleitungZeigen {};
struct KontextmenueOeffnen { Kontextmenue menue; };
struct KontextmenueAuswahl { Kasten<Nachricht> nachricht; };
struct KontextmenueSchliessen {};
struct MenueUmschalten { std::uint8_t menue; };
struct MenueWechseln { std::uint8_t menue; };
struct MenueSchliessen {};
struct MenueAuswahl { Kasten<Nachricht> nachricht; };
struct RechtschreibVorschlaege {
  std::string wort;
  std::size_t zeile, von_spalte, bis_spalte;
  std::array<float, 2> position;
  bool lt_hinweis;  // the mark is a LanguageTool finding, not a spelling mark
};
struct VorschlagEinsetzen { std::string ersatz; std::size_t zeile, von_spalte, bis_spalte; };
struct WortIgnorieren { std::string wort; };
struct HinweisVerwerfen { std::size_t hinweis; };
struct FensterGeaendert { float breite, hoehe; };
struct EinstellungenReiterWaehlen { std::uint8_t reiter; };
struct EinstellungenSchliessen {};
struct LtAnleitungUmschalten {};
// 0 Linux, 1 Windows, 2 macOS.
struct LtAnleitungSystemWaehlen { std::uint8_t system; };
struct SprachpruefungSetzen { bool an; };
struct AutomatischPruefenSetzen { bool an; };
struct ServerAutostartSetzen { bool an; };
struct SpracheSetzen { std::string sprache; };
struct ServerUrlSetzen { std::string url; };
struct LtOrdnerSetzen { std::string ordner; };
struct JavaSetzen { std::string java; };
struct LtOrdnerWaehlen {};
struct LtOrdnerGewaehlt { std::optional<std::filesystem::path> ordner; };
struct LanguagetoolStarten {};
struct LanguagetoolStoppen {};
struct LtVerbindungTesten {};
struct LtVerbindungErgebnis { Ergebnis<std::string> ergebnis; };
struct LanguagetoolStartErgebnis { Ergebnis<std::string> ergebnis; std::uint32_t versuch; };
struct SprachpruefungStarten {};
struct SprachpruefungErgebnis { Ergebnis<std::vector<kern::Sprachhinweis>> ergebnis; std::string kapitel; };
struct Takt { Zeitpunkt jetzt; };
struct HinweisAnspringen { std::size_t hinweis; };
struct HinweisVorschlagUebernehmen { std::size_t hinweis, vorschlag; };
struct WortMerken { std::size_t hinweis; };
struct RegelAusschalten { std::size_t hinweis; };
struct RegelEinschalten { std::string regel; };
struct KiUmformulieren { std::size_t hinweis; };
struct KiSatzUmformulieren {};
struct KiAntwort { Ergebnis<std::vector<std::string>> ergebnis; KiAnfrageKennung anfrage; };
struct KiVorschlagUebernehmen { std::size_t variante; };
struct KiBoxSchliessen {};
struct KiAktivSetzen { bool an; };
struct KiUrlSetzen { std::string url; };
struct KiModellSetzen { std::string modell; };
struct KiVorlageSetzen { std::string vorlage; };
struct KiEigenerPromptSetzen { std::string text; };
struct KiVariantenSetzen { std::uint32_t anzahl; };
// In tenths.
struct KiTemperaturSetzen { std::uint32_t zehntel; };
struct KiServerPruefen {};
struct KiServerZustand { Ergebnis<std::vector<std::string>> modelle; };
struct HardwareErkannt { std::optional<Hardware> hardware; };
struct KiModellWaehlen { std::string modell; };
struct KiEmpfehlungHerunterladen {};
struct KiModellHerunterladen { std::string modell; };
struct KiServerStarten { std::string modell; };
struct KiServerStoppen {};
struct KiDownloadFortschritt { std::string text; std::optional<float> anteil; };
struct KiDownloadFertig { std::string modell; std::optional<std::string> fehler; };
struct KiAutostartSetzen { bool an; };
struct InstallationStarten { Installationsziel ziel; };
struct InstallationFortschritt { std::string text; std::optional<float> anteil; };
struct InstallationFertig { Ergebnis<void> ergebnis; Installationsziel ziel; };
struct EigenesWortEntfernen { std::string wort; };
struct TextKopieren { std::string text; };
struct BefehlspaletteOeffnen {};
struct BefehlspaletteSchliessen {};
struct PaletteSuche { std::string text; };
struct PaletteAuswahlBewegen { std::int32_t schritt; };
struct PaletteBestaetigen {};
struct PaletteAusfuehren { std::size_t index; };
struct Tastatur { oberflaeche::Tastendruck taste; };

}  // namespace nachrichten

template <class... Ts>
struct Typliste {};

// The variants in their declared order; no catch-all: a new action is a new variant with its own
// arm.
using Nachrichtenarten = Typliste<
      nachrichten::BereichWaehlen, nachrichten::BandWechseln, nachrichten::OrdnerOeffnen,
      nachrichten::OrdnerGewaehlt, nachrichten::TeilWaehlen, nachrichten::KapitelWaehlen,
      nachrichten::KapitelBlaettern, nachrichten::VerweisFolgen, nachrichten::EditorAktion, nachrichten::Speichern,
      nachrichten::FokusModusUmschalten, nachrichten::SeitenleistenUmschalten, nachrichten::DetailsUmschalten,
      nachrichten::VorschauUmschalten, nachrichten::ZeileAnspringen, nachrichten::NeuesKapitelDialog,
      nachrichten::NeuerTeilDialog, nachrichten::WortzielSetzen, nachrichten::KapitelStatusSetzen,
      nachrichten::BauenStarten, nachrichten::BuchPruefen, nachrichten::RueckfrageSchliessen,
      nachrichten::RueckfrageKnopfGedrueckt, nachrichten::NamensdialogEingabe, nachrichten::TypstTeilWaehlen,
      nachrichten::NamensdialogBestaetigen, nachrichten::UmbenennenDialog, nachrichten::TeilUmbenennenDialog,
      nachrichten::KapitelLoeschenFragen, nachrichten::KapitelLoeschen, nachrichten::KapitelVerschieben,
      nachrichten::TeilVerschieben, nachrichten::TeilEntfernenFragen, nachrichten::TeilEntfernen,
      nachrichten::ZeitleisteOeffnen, nachrichten::PapierkorbOeffnen, nachrichten::StandWaehlen,
      nachrichten::SitzungUmschalten, nachrichten::AenderungenZeigen, nachrichten::PapierkorbAnsichtSetzen,
      nachrichten::StandNameEingabe, nachrichten::StandBenennen, nachrichten::StandWiederherstellen,
      nachrichten::PassageUebernehmen, nachrichten::StandAlsKapitelEinfuegen, nachrichten::StandKopieren,
      nachrichten::StandExportieren, nachrichten::StandDateiSchreiben, nachrichten::AufraeumenFragen,
      nachrichten::AufraeumenAbbrechen, nachrichten::Aufraeumen, nachrichten::SicherungsordnerZeigen,
      nachrichten::PapierkorbEintragWaehlen, nachrichten::PapierkorbZurueckholen, nachrichten::PapierkorbLoeschen,
      nachrichten::BeendenAngefragt, nachrichten::SpeichernUndBeenden, nachrichten::Beenden,
      nachrichten::AutospeichernSetzen, nachrichten::TagespensumSetzen, nachrichten::CodepruefungStarten,
      nachrichten::CodepruefungErgebnis, nachrichten::CodepruefungFertig, nachrichten::BuchSprachpruefungStarten,
      nachrichten::BuchSprachpruefungMeldung, nachrichten::BuchSprachpruefungFertig,
      nachrichten::DetailsReiterWaehlen, nachrichten::InspektorZiehenEnde, nachrichten::InspektorZiehen,
      nachrichten::SucheMitText, nachrichten::WerkzeugePruefen, nachrichten::WerkzeugeGeprueft,
      nachrichten::AnleitungUmschalten, nachrichten::VorschauAktualisieren, nachrichten::VorschauFertig,
      nachrichten::TextvorschauSetzen, nachrichten::PdfxSetzen, nachrichten::MusterUmschalten,
      nachrichten::VoreinstellungWaehlen, nachrichten::StilElementWaehlen, nachrichten::StilFeldSetzen,
      nachrichten::StilZuruecksetzen, nachrichten::MusterFarbeSetzen, nachrichten::MusterFertig,
      nachrichten::WingetInstallieren, nachrichten::LinkOeffnen, nachrichten::Setzen, nachrichten::SetzenFertig,
      nachrichten::BauBefehlStarten, nachrichten::SetzenFortschritt, nachrichten::Animationstakt,
      nachrichten::BauAusgabeZeile, nachrichten::BauenFertig, nachrichten::BauenAbbrechen,
      nachrichten::AusgabeOeffnen, nachrichten::PortalregelnSchreiben, nachrichten::CodestelleZeigen,
      nachrichten::KapitelSprachpruefen, nachrichten::CoverFeldSetzen, nachrichten::BarcodeFlaecheSetzen,
      nachrichten::IsbnSpeichern, nachrichten::CoverFarbvorschlag, nachrichten::CoverFarbenZuruecksetzen,
      nachrichten::RueckseiteSchriftAutoSetzen, nachrichten::CoverReglerSetzen, nachrichten::BildOptionSetzen,
      nachrichten::EinkVorschauSetzen, nachrichten::GesamtumschlagZeigen, nachrichten::PortalWaehlen,
      nachrichten::CoverBildWaehlen, nachrichten::CoverBildGewaehlt, nachrichten::CoverVorschau,
      nachrichten::CoverExportieren, nachrichten::CoverExportFertig, nachrichten::KuerzelAufnehmen,
      nachrichten::KuerzelZuruecksetzen, nachrichten::KuerzelEntfernen, nachrichten::HandbuchOeffnen,
      nachrichten::UeberDialogOeffnen, nachrichten::SpendenSeiteOeffnen, nachrichten::HandbuchVerweis,
      nachrichten::SchriftartSetzen, nachrichten::ZeilenabstandSetzen, nachrichten::SchreibmaschineSetzen,
      nachrichten::StilhelferUmschalten, nachrichten::StilhelferAlleAus, nachrichten::HellSetzen,
      nachrichten::DesignSetzen, nachrichten::SchriftgroesseSetzen, nachrichten::SpaltenbreiteSetzen,
      nachrichten::BuchdatenDialog, nachrichten::BuchdatenFeldSetzen, nachrichten::BuchdatenSpeichern,
      nachrichten::RechtschreibungLaden, nachrichten::WoerterbuchGeladen, nachrichten::RechtschreibungSetzen,
      nachrichten::WoerterbuchOrdnerSetzen, nachrichten::GsOrdnerSetzen, nachrichten::EigenesWortHinzufuegen,
      nachrichten::SucheOeffnen, nachrichten::SuchtextSetzen, nachrichten::ErsatztextSetzen,
      nachrichten::GrossKleinSetzen, nachrichten::GanzeWoerterSetzen, nachrichten::RegexSetzen,
      nachrichten::SuchbereichSetzen, nachrichten::AlleErsetzenAbbrechen, nachrichten::SuchtrefferWaehlen,
      nachrichten::SuchtrefferSpringen, nachrichten::ErsetzenEinzeln, nachrichten::AlleErsetzen,
      nachrichten::NotizenBearbeiten, nachrichten::VerweisEinfuegen, nachrichten::EinstellungenOeffnen,
      nachrichten::LtAnleitungZeigen, nachrichten::KontextmenueOeffnen, nachrichten::KontextmenueAuswahl,
      nachrichten::KontextmenueSchliessen, nachrichten::MenueUmschalten, nachrichten::MenueWechseln,
      nachrichten::MenueSchliessen, nachrichten::MenueAuswahl, nachrichten::RechtschreibVorschlaege,
      nachrichten::VorschlagEinsetzen, nachrichten::WortIgnorieren, nachrichten::HinweisVerwerfen,
      nachrichten::FensterGeaendert, nachrichten::EinstellungenReiterWaehlen, nachrichten::EinstellungenSchliessen,
      nachrichten::LtAnleitungUmschalten, nachrichten::LtAnleitungSystemWaehlen, nachrichten::SprachpruefungSetzen,
      nachrichten::AutomatischPruefenSetzen, nachrichten::ServerAutostartSetzen, nachrichten::SpracheSetzen,
      nachrichten::ServerUrlSetzen, nachrichten::LtOrdnerSetzen, nachrichten::JavaSetzen,
      nachrichten::LtOrdnerWaehlen, nachrichten::LtOrdnerGewaehlt, nachrichten::LanguagetoolStarten,
      nachrichten::LanguagetoolStoppen, nachrichten::LtVerbindungTesten, nachrichten::LtVerbindungErgebnis,
      nachrichten::LanguagetoolStartErgebnis, nachrichten::SprachpruefungStarten,
      nachrichten::SprachpruefungErgebnis, nachrichten::Takt, nachrichten::HinweisAnspringen,
      nachrichten::HinweisVorschlagUebernehmen, nachrichten::WortMerken, nachrichten::RegelAusschalten,
      nachrichten::RegelEinschalten, nachrichten::KiUmformulieren, nachrichten::KiSatzUmformulieren,
      nachrichten::KiAntwort, nachrichten::KiVorschlagUebernehmen, nachrichten::KiBoxSchliessen,
      nachrichten::KiAktivSetzen, nachrichten::KiUrlSetzen, nachrichten::KiModellSetzen,
      nachrichten::KiVorlageSetzen, nachrichten::KiEigenerPromptSetzen, nachrichten::KiVariantenSetzen,
      nachrichten::KiTemperaturSetzen, nachrichten::KiServerPruefen, nachrichten::KiServerZustand,
      nachrichten::HardwareErkannt, nachrichten::KiModellWaehlen, nachrichten::KiEmpfehlungHerunterladen,
      nachrichten::KiModellHerunterladen, nachrichten::KiServerStarten, nachrichten::KiServerStoppen,
      nachrichten::KiDownloadFortschritt, nachrichten::KiDownloadFertig, nachrichten::KiAutostartSetzen,
      nachrichten::InstallationStarten, nachrichten::InstallationFortschritt, nachrichten::InstallationFertig,
      nachrichten::EigenesWortEntfernen, nachrichten::TextKopieren, nachrichten::BefehlspaletteOeffnen,
      nachrichten::BefehlspaletteSchliessen, nachrichten::PaletteSuche, nachrichten::PaletteAuswahlBewegen,
      nachrichten::PaletteBestaetigen, nachrichten::PaletteAusfuehren, nachrichten::Tastatur>;

namespace nachricht_intern {

template <class T, class... Ts>
constexpr std::size_t stelle_in(Typliste<Ts...>) {
  constexpr bool gleich[] = {std::is_same_v<T, Ts>...};
  for (std::size_t i = 0; i < sizeof...(Ts); ++i)
    if (gleich[i]) return i;
  return sizeof...(Ts);
}

template <class... Ts>
constexpr std::size_t anzahl(Typliste<Ts...>) {
  return sizeof...(Ts);
}

}  // namespace nachricht_intern

inline constexpr std::size_t nachrichtenarten_anzahl = nachricht_intern::anzahl(Nachrichtenarten{});

template <class T>
inline constexpr std::size_t nachrichtenart_stelle = nachricht_intern::stelle_in<T>(Nachrichtenarten{});

template <class T>
concept Nachrichtenart = nachrichtenart_stelle<T> < nachrichtenarten_anzahl;

// One value of the closed set above, kept on the heap with its kind. A std::variant of this many
// alternatives costs the compiler gigabytes in every file that copies one; this holder costs
// nothing per kind that a file does not use. Copies are deep.
class Nachricht {
 public:
  template <class T>
    requires Nachrichtenart<std::remove_cvref_t<T>>
  Nachricht(T&& wert)
      : stelle_(nachrichtenart_stelle<std::remove_cvref_t<T>>),
        wert_(new std::remove_cvref_t<T>(std::forward<T>(wert))),
        art_(&art_von<std::remove_cvref_t<T>>) {}

  Nachricht(const Nachricht& andere)
      : stelle_(andere.stelle_), wert_(andere.wert_ ? andere.art_->kopieren(andere.wert_) : nullptr), art_(andere.art_) {}
  Nachricht(Nachricht&& andere) noexcept
      : stelle_(andere.stelle_), wert_(std::exchange(andere.wert_, nullptr)), art_(andere.art_) {}
  Nachricht& operator=(const Nachricht& andere) {
    if (this != &andere) *this = Nachricht(andere);
    return *this;
  }
  Nachricht& operator=(Nachricht&& andere) noexcept {
    std::swap(stelle_, andere.stelle_);
    std::swap(wert_, andere.wert_);
    std::swap(art_, andere.art_);
    return *this;
  }
  ~Nachricht() {
    if (wert_) art_->loeschen(wert_);
  }

  // The position of the kind in Nachrichtenarten.
  std::size_t stelle() const { return stelle_; }

  // The payload when the message is of that kind (and not moved from), else null.
  template <Nachrichtenart T>
  T* als() {
    return stelle_ == nachrichtenart_stelle<T> ? static_cast<T*>(wert_) : nullptr;
  }
  template <Nachrichtenart T>
  const T* als() const {
    return stelle_ == nachrichtenart_stelle<T> ? static_cast<const T*>(wert_) : nullptr;
  }

 private:
  struct Art {
    void* (*kopieren)(const void*);
    void (*loeschen)(void*);
  };
  template <class T>
  static constexpr Art art_von{[](const void* w) -> void* { return new T(*static_cast<const T*>(w)); },
                               [](void* w) { delete static_cast<T*>(w); }};

  std::size_t stelle_;
  void* wert_;
  const Art* art_;
};

static_assert(nachrichtenarten_anzahl == 228);

}  // namespace app
