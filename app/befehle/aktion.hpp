/*
 * Gives each request a small struct of its own and gathers them in the variant `Aktion`, so that a
 * request can sit in a table or a menu entry and be copied or compared before it is carried out.
 * Requests without data come from a macro, those with data are written out below it. The variant
 * compares two requests with the equality of their structs, so each struct needs one. A new
 * request takes both a struct and a place in the variant's list.
 */
#pragma once
// What a command, a palette entry or a menu entry asks the update step to do: plain values,
// one type per message they stand for, with that message's payload. The shell turns each
// into its message and handles it like any other.
#include <cstdint>
#include <string>
#include <variant>

#include "app/band_eintrag.hpp"
#include "app/bereich.hpp"
#include "app/einstellungen/seite.hpp"

namespace app::aktion {

// The text ends without a semicolon, which each use adds. The struct holds nothing, so two values
// of it are always equal.
#define ZANDOREL_LEERE_AKTION(Name) \
  struct Name {                     \
    bool operator==(const Name&) const = default; \
  }

ZANDOREL_LEERE_AKTION(BefehlspaletteOeffnen);
ZANDOREL_LEERE_AKTION(Speichern);
ZANDOREL_LEERE_AKTION(OrdnerOeffnen);
ZANDOREL_LEERE_AKTION(SprachpruefungStarten);
ZANDOREL_LEERE_AKTION(ZeitleisteOeffnen);
ZANDOREL_LEERE_AKTION(PapierkorbOeffnen);
// Two rows of the command table, "einstellungen" and "einstellungen2", lead to this one request;
// that gives the same action two shortcuts.
ZANDOREL_LEERE_AKTION(EinstellungenOeffnen);
ZANDOREL_LEERE_AKTION(HandbuchOeffnen);
// The toggles carry no target value, so handling one takes the current state;
// `SchreibmaschineSetzen` below brings its value along.
ZANDOREL_LEERE_AKTION(VorschauUmschalten);
ZANDOREL_LEERE_AKTION(SeitenleistenUmschalten);
ZANDOREL_LEERE_AKTION(DetailsUmschalten);
ZANDOREL_LEERE_AKTION(FokusModusUmschalten);
ZANDOREL_LEERE_AKTION(NeuesKapitelDialog);
ZANDOREL_LEERE_AKTION(NeuerTeilDialog);
ZANDOREL_LEERE_AKTION(UmbenennenDialog);
ZANDOREL_LEERE_AKTION(TeilUmbenennenDialog);
ZANDOREL_LEERE_AKTION(KapitelLoeschenFragen);
ZANDOREL_LEERE_AKTION(TeilEntfernenFragen);
ZANDOREL_LEERE_AKTION(BuchdatenDialog);
ZANDOREL_LEERE_AKTION(LanguagetoolAnleitungOeffnen);
ZANDOREL_LEERE_AKTION(LanguagetoolStarten);
ZANDOREL_LEERE_AKTION(LanguagetoolStoppen);
ZANDOREL_LEERE_AKTION(SpendenSeiteOeffnen);
ZANDOREL_LEERE_AKTION(UeberDialogOeffnen);
ZANDOREL_LEERE_AKTION(StilhelferAlleAus);
ZANDOREL_LEERE_AKTION(CoverExportieren);
ZANDOREL_LEERE_AKTION(AlleFassungenBauen);
ZANDOREL_LEERE_AKTION(Setzen);
ZANDOREL_LEERE_AKTION(AllePruefungenStarten);
ZANDOREL_LEERE_AKTION(CodepruefungStarten);
ZANDOREL_LEERE_AKTION(BuchSprachpruefungStarten);
ZANDOREL_LEERE_AKTION(PortalregelnSchreiben);
// The shell makes the new window identifier that the quit message carries.
ZANDOREL_LEERE_AKTION(BeendenAngefragt);

#undef ZANDOREL_LEERE_AKTION

// The command "suche" sends false, "suche_buch" sends true.
struct SucheOeffnen {
  bool alle_baende;
  bool operator==(const SucheOeffnen&) const = default;
};
// The steps are -1 or +1.
struct SuchtrefferSpringen {
  int schritt;
  bool operator==(const SuchtrefferSpringen&) const = default;
};
// -1 moves up and +1 down, as "kapitel_hoch" and "kapitel_runter" send them.
struct KapitelVerschieben {
  int schritt;
  bool operator==(const KapitelVerschieben&) const = default;
};
// Same payload as `KapitelVerschieben`, yet a type of its own, because the variant tells requests
// apart by type.
struct TeilVerschieben {
  int schritt;
  bool operator==(const TeilVerschieben&) const = default;
};
// -1 is the previous chapter and +1 the next; here the number picks a chapter and leaves the order
// alone.
struct KapitelBlaettern {
  int schritt;
  bool operator==(const KapitelBlaettern&) const = default;
};
// Holds the value to set. The sender negates the current one: while the mode is on, the request
// carries false.
struct SchreibmaschineSetzen {
  bool wert;
  bool operator==(const SchreibmaschineSetzen&) const = default;
};
struct BereichWaehlen {
  Bereich bereich;
  bool operator==(const BereichWaehlen&) const = default;
};
struct EinstellungenSeiteOeffnen {
  EinstellungenSeite seite;
  bool operator==(const EinstellungenSeiteOeffnen&) const = default;
};
// The style helper by its number 0 to 4 (STILHELFER_SCHLUESSEL).
struct StilhelferUmschalten {
  std::uint8_t stilhelfer;
  bool operator==(const StilhelferUmschalten&) const = default;
};
struct BandWechseln {
  BandEintrag band;
  bool operator==(const BandWechseln&) const = default;
};
// Line and column counted from 0.
struct ZeileAnspringen {
  std::uint32_t zeile;
  std::uint32_t spalte;
  bool operator==(const ZeileAnspringen&) const = default;
};
// The request owns its text, so it stays valid after the list entry it was made from is gone.
struct KapitelWaehlen {
  std::string kapitel_id;
  bool operator==(const KapitelWaehlen&) const = default;
};
struct VerweisEinfuegen {
  std::string kapitel_id;
  bool operator==(const VerweisEinfuegen&) const = default;
};
struct AdresseOeffnen {
  std::string adresse;
  bool operator==(const AdresseOeffnen&) const = default;
};

}  // namespace app::aktion

namespace app {

using Aktion = std::variant<
    aktion::BefehlspaletteOeffnen, aktion::Speichern, aktion::OrdnerOeffnen, aktion::SprachpruefungStarten,
    aktion::ZeitleisteOeffnen, aktion::PapierkorbOeffnen, aktion::EinstellungenOeffnen, aktion::HandbuchOeffnen,
    aktion::VorschauUmschalten, aktion::SeitenleistenUmschalten, aktion::DetailsUmschalten,
    aktion::FokusModusUmschalten, aktion::NeuesKapitelDialog, aktion::NeuerTeilDialog, aktion::UmbenennenDialog,
    aktion::TeilUmbenennenDialog, aktion::KapitelLoeschenFragen, aktion::TeilEntfernenFragen,
    aktion::BuchdatenDialog, aktion::LanguagetoolAnleitungOeffnen, aktion::LanguagetoolStarten,
    aktion::LanguagetoolStoppen, aktion::SpendenSeiteOeffnen, aktion::UeberDialogOeffnen,
    aktion::StilhelferAlleAus, aktion::CoverExportieren, aktion::AlleFassungenBauen, aktion::Setzen,
    aktion::AllePruefungenStarten, aktion::CodepruefungStarten, aktion::BuchSprachpruefungStarten,
    aktion::PortalregelnSchreiben, aktion::BeendenAngefragt, aktion::SucheOeffnen, aktion::SuchtrefferSpringen,
    aktion::KapitelVerschieben, aktion::TeilVerschieben, aktion::KapitelBlaettern, aktion::SchreibmaschineSetzen,
    aktion::BereichWaehlen, aktion::EinstellungenSeiteOeffnen, aktion::StilhelferUmschalten,
    aktion::BandWechseln, aktion::ZeileAnspringen, aktion::KapitelWaehlen, aktion::VerweisEinfuegen,
    aktion::AdresseOeffnen>;

}  // namespace app
