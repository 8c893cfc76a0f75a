// The kinds of messages as a whole: every kind belongs to exactly one area, and the areas together
// hold the kinds in their declared order.
#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "app/shell/band/nachrichten.hpp"
#include "app/shell/bau/nachrichten.hpp"
#include "app/shell/bedienung/nachrichten.hpp"
#include "app/shell/cover/nachrichten.hpp"
#include "app/shell/dialoge/nachrichten.hpp"
#include "app/shell/einstellungen/nachrichten.hpp"
#include "app/shell/installation/nachrichten.hpp"
#include "app/shell/ki/nachrichten.hpp"
#include "app/shell/korrektur/nachrichten.hpp"
#include "app/shell/navigation/nachrichten.hpp"
#include "app/shell/pruefen/nachrichten.hpp"
#include "app/shell/sprache/nachrichten.hpp"
#include "app/shell/stil/nachrichten.hpp"
#include "app/shell/struktur/nachrichten.hpp"
#include "app/shell/zeitleiste/nachrichten.hpp"

namespace {

namespace n = app::nachrichten;

// The declared order of the message set.
using ErklaerteFolge = app::Typliste<
    n::BereichWaehlen,
    n::BandWechseln,
    n::OrdnerOeffnen,
    n::OrdnerGewaehlt,
    n::TeilWaehlen,
    n::KapitelWaehlen,
    n::KapitelBlaettern,
    n::VerweisFolgen,
    n::EditorAktion,
    n::Rueckgaengig,
    n::Wiederholen,
    n::Speichern,
    n::FokusModusUmschalten,
    n::SeitenleistenUmschalten,
    n::DetailsUmschalten,
    n::VorschauUmschalten,
    n::ZeileAnspringen,
    n::NeuesKapitelDialog,
    n::NeuerTeilDialog,
    n::WortzielSetzen,
    n::KapitelStatusSetzen,
    n::BauenStarten,
    n::BuchPruefen,
    n::RueckfrageSchliessen,
    n::RueckfrageKnopfGedrueckt,
    n::NamensdialogEingabe,
    n::TypstTeilWaehlen,
    n::NamensdialogBestaetigen,
    n::UmbenennenDialog,
    n::TeilUmbenennenDialog,
    n::KapitelLoeschenFragen,
    n::KapitelLoeschen,
    n::KapitelVerschieben,
    n::TeilVerschieben,
    n::TeilEntfernenFragen,
    n::TeilEntfernen,
    n::ZeitleisteOeffnen,
    n::PapierkorbOeffnen,
    n::StandWaehlen,
    n::SitzungUmschalten,
    n::AenderungenZeigen,
    n::PapierkorbAnsichtSetzen,
    n::StandNameEingabe,
    n::StandBenennen,
    n::StandWiederherstellen,
    n::PassageUebernehmen,
    n::StandAlsKapitelEinfuegen,
    n::GeloeschtesKapitelZurueckholen,
    n::StandKopieren,
    n::StandExportieren,
    n::StandDateiSchreiben,
    n::AufraeumenFragen,
    n::AufraeumenAbbrechen,
    n::Aufraeumen,
    n::SicherungsordnerZeigen,
    n::PapierkorbEintragWaehlen,
    n::PapierkorbZurueckholen,
    n::PapierkorbLoeschen,
    n::WortzahlenVorgezaehlt,
    n::BeendenAngefragt,
    n::SpeichernUndBeenden,
    n::Beenden,
    n::SitzungEndet,
    n::AutospeichernSetzen,
    n::TagespensumSetzen,
    n::CodepruefungStarten,
    n::CodepruefungErgebnis,
    n::CodepruefungFertig,
    n::BuchSprachpruefungStarten,
    n::BuchSprachpruefungMeldung,
    n::BuchSprachpruefungFertig,
    n::DetailsReiterWaehlen,
    n::InspektorZiehenEnde,
    n::InspektorZiehen,
    n::SucheMitText,
    n::WerkzeugePruefen,
    n::WerkzeugeGeprueft,
    n::AnleitungUmschalten,
    n::VorschauAktualisieren,
    n::VorschauFertig,
    n::TextvorschauSetzen,
    n::PdfxSetzen,
    n::MusterUmschalten,
    n::VoreinstellungWaehlen,
    n::StilElementWaehlen,
    n::StilFeldSetzen,
    n::StilZuruecksetzen,
    n::MusterFarbeSetzen,
    n::MusterFertig,
    n::WingetInstallieren,
    n::LinkOeffnen,
    n::Setzen,
    n::SetzenFertig,
    n::BauBefehlStarten,
    n::SetzenFortschritt,
    n::Animationstakt,
    n::BauAusgabeZeile,
    n::BauenFertig,
    n::BauenAbbrechen,
    n::AusgabeOeffnen,
    n::PortalregelnSchreiben,
    n::CodestelleZeigen,
    n::KapitelSprachpruefen,
    n::CoverFeldSetzen,
    n::BarcodeFlaecheSetzen,
    n::IsbnSpeichern,
    n::CoverFarbvorschlag,
    n::CoverFarbenZuruecksetzen,
    n::RueckseiteSchriftAutoSetzen,
    n::CoverReglerSetzen,
    n::BildOptionSetzen,
    n::EinkVorschauSetzen,
    n::GesamtumschlagZeigen,
    n::PortalWaehlen,
    n::CoverBildWaehlen,
    n::CoverBildGewaehlt,
    n::CoverVorschau,
    n::CoverExportieren,
    n::CoverExportFertig,
    n::CoverFarbvorschlagFertig,
    n::KuerzelAufnehmen,
    n::KuerzelZuruecksetzen,
    n::KuerzelEntfernen,
    n::HandbuchOeffnen,
    n::UeberDialogOeffnen,
    n::SpendenSeiteOeffnen,
    n::HandbuchVerweis,
    n::SchriftartSetzen,
    n::ZeilenabstandSetzen,
    n::SchreibmaschineSetzen,
    n::StilhelferUmschalten,
    n::StilhelferAlleAus,
    n::HellSetzen,
    n::DesignSetzen,
    n::SchriftgroesseSetzen,
    n::SpaltenbreiteSetzen,
    n::BuchdatenDialog,
    n::BuchdatenFeldSetzen,
    n::BuchdatenSpeichern,
    n::RechtschreibungLaden,
    n::WoerterbuchGeladen,
    n::RechtschreibungSetzen,
    n::WoerterbuchOrdnerSetzen,
    n::GsOrdnerSetzen,
    n::EigenesWortHinzufuegen,
    n::SucheOeffnen,
    n::SuchtextSetzen,
    n::ErsatztextSetzen,
    n::GrossKleinSetzen,
    n::GanzeWoerterSetzen,
    n::RegexSetzen,
    n::SuchbereichSetzen,
    n::AlleErsetzenAbbrechen,
    n::SuchtrefferWaehlen,
    n::SuchtrefferSpringen,
    n::ErsetzenEinzeln,
    n::AlleErsetzen,
    n::NotizenBearbeiten,
    n::VerweisEinfuegen,
    n::EinstellungenOeffnen,
    n::LtAnleitungZeigen,
    n::KontextmenueOeffnen,
    n::KontextmenueAuswahl,
    n::KontextmenueSchliessen,
    n::MenueUmschalten,
    n::MenueWechseln,
    n::MenueSchliessen,
    n::MenueAuswahl,
    n::RechtschreibVorschlaege,
    n::VorschlagEinsetzen,
    n::WortIgnorieren,
    n::HinweisVerwerfen,
    n::FensterGeaendert,
    n::EinstellungenReiterWaehlen,
    n::EinstellungenSchliessen,
    n::LtAnleitungUmschalten,
    n::LtAnleitungSystemWaehlen,
    n::SprachpruefungSetzen,
    n::AutomatischPruefenSetzen,
    n::ServerAutostartSetzen,
    n::SpracheSetzen,
    n::ServerUrlSetzen,
    n::LtOrdnerSetzen,
    n::JavaSetzen,
    n::LtOrdnerWaehlen,
    n::LtOrdnerGewaehlt,
    n::LanguagetoolStarten,
    n::LanguagetoolStoppen,
    n::LtVerbindungTesten,
    n::LtVerbindungErgebnis,
    n::LanguagetoolStartErgebnis,
    n::SprachpruefungStarten,
    n::SprachpruefungErgebnis,
    n::Takt,
    n::HinweisAnspringen,
    n::HinweisVorschlagUebernehmen,
    n::WortMerken,
    n::RegelAusschalten,
    n::RegelEinschalten,
    n::KiUmformulieren,
    n::KiSatzUmformulieren,
    n::KiAntwort,
    n::KiVorschlagUebernehmen,
    n::KiBoxSchliessen,
    n::KiAktivSetzen,
    n::KiUrlSetzen,
    n::KiModellSetzen,
    n::KiVorlageSetzen,
    n::KiEigenerPromptSetzen,
    n::KiVariantenSetzen,
    n::KiTemperaturSetzen,
    n::KiServerPruefen,
    n::KiServerZustand,
    n::HardwareErkannt,
    n::KiModellWaehlen,
    n::KiEmpfehlungHerunterladen,
    n::KiModellHerunterladen,
    n::KiServerStarten,
    n::KiServerStoppen,
    n::KiDownloadFortschritt,
    n::KiDownloadFertig,
    n::KiAutostartSetzen,
    n::InstallationStarten,
    n::InstallationFortschritt,
    n::InstallationFertig,
    n::EigenesWortEntfernen,
    n::TextKopieren,
    n::BefehlspaletteOeffnen,
    n::BefehlspaletteSchliessen,
    n::PaletteSuche,
    n::PaletteAuswahlBewegen,
    n::PaletteBestaetigen,
    n::PaletteAusfuehren,
    n::Tastatur>;

// Compares a handwritten list of the message kinds with the areas that really hold them.
// eintraege() turns the list into runtime entries with a name and an Artkennung, the area and the
// place within it, and arten_aller_bereiche() counts the kinds from the side of the areas. The
// test needs both views: the walk over the list proves order and uniqueness, the totals prove that
// no area holds a kind the list lacks.
struct Eintrag {
  std::string_view name;
  // Holds the index of the area in bereich and the place of the kind within that area in stelle.
  // Places start at 0 in each area, so two kinds may share a stelle if their areas differ.
  app::Artkennung art;
};

// The parameter has no name because only its type matters: passing an empty Typliste lets the
// compiler deduce the kinds in Ts.
template <class... Ts>
std::vector<Eintrag> eintraege(app::Typliste<Ts...>) {
  // The expansion makes one entry per kind, and the entries keep the order of the type list, on
  // which the walk in the test relies.
  return {Eintrag{app::artname<Ts>(), app::artkennung<Ts>}...};
}

// Adds up the sizes of the variants named Arten, one per area. A kind held by two areas is counted
// twice, which makes the total too large and so shows up in the comparison with the list.
template <class... Bs>
std::size_t arten_aller_bereiche(app::Typliste<Bs...>) {
  // A fold over + without a start value does not compile for an empty list, so at least one area
  // is required.
  return (std::variant_size_v<typename Bs::Arten> + ...);
}

// Counts the areas themselves, not their kinds; the result sizes the table of counters in the
// test.
template <class... Bs>
constexpr std::size_t anzahl(app::Typliste<Bs...>) {
  return sizeof...(Bs);
}

// For an area with the kinds A, B and C the places 0, 1 and 2 must come up in that order, however
// many kinds of other areas stand between them.
TEST(Nachrichtenfolge, BereicheHaltenJedeArtEinmalInDerErklaertenFolge) {
  const std::vector<Eintrag> folge = eintraege(ErklaerteFolge{});
  // The fixed number makes adding or removing a kind a deliberate step: the list above and this
  // count have to change together.
  EXPECT_EQ(folge.size(), 234u);
  // The walk below sees only listed kinds, so a kind added at the end of an area but not to the
  // list would pass it unnoticed. Equal totals rule that out: if each area's listed places run
  // from 0 without a gap and the sums agree, nothing is left over.
  EXPECT_EQ(arten_aller_bereiche(app::Nachrichtenbereiche{}), folge.size());
  // Within each area the kinds keep the declared order, and no kind is named twice.
  std::vector<std::size_t> naechste(anzahl(app::Nachrichtenbereiche{}), 0);
  for (const Eintrag& e : folge) {
    // Stops the test before an area index beyond the table is used to read and write it in the
    // next lines.
    ASSERT_LT(e.art.bereich, naechste.size()) << e.name;
    // A kind named twice fails here, because its place is already behind the counter: A at 0 moves
    // the counter to 1, and a second A still brings 0. Swapped kinds fail as well: in the order A,
    // C, B the kind C brings 2 where 1 is expected.
    EXPECT_EQ(e.art.stelle, naechste[e.art.bereich]) << e.name;
    // Continues from the place just found instead of adding one to the counter, so a single gap is
    // reported once. If place 1 is missing, place 2 fails against 1, the counter becomes 3, and
    // the kind at place 3 passes again.
    naechste[e.art.bereich] = e.art.stelle + 1;
  }
}

}  // namespace
