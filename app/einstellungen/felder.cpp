/*
 * Binds each key of the file to a member of Einstellungen through a member pointer, whose type
 * decides how the value is read and written. The writer follows the order here, while the reader
 * looks keys up by name, so moving an entry changes only the written text.
 */
#include "app/einstellungen/felder.hpp"

namespace app {

using E = Einstellungen;

// A size above the number of entries would leave trailing ones with an empty name and a null
// member pointer, so a new entry and the size, here and in the header, go together.
const std::array<EinstellungsSchluessel, 38> EINSTELLUNGS_SCHLUESSEL = {{
    {"tasten", &E::tasten},
    {"schreibmaschine", &E::schreibmaschine},
    {"hell", &E::hell},
    {"stil", &E::stil},
    {"schriftgroesse", &E::schriftgroesse},
    {"schriftart", &E::schriftart},
    {"zeilenabstand", &E::zeilenabstand},
    {"spaltenbreite", &E::spaltenbreite},
    {"inspektor_breite", &E::inspektor_breite},
    {"pdfx", &E::pdfx},
    {"seitenzahl", &E::seitenzahl},
    {"zaehlung", &E::zaehlung},
    {"teile_rechts", &E::teile_rechts},
    {"kapitel_rechts", &E::kapitel_rechts},
    {"titelei_zahlen", &E::titelei_zahlen},
    {"teil_titelseiten", &E::teil_titelseiten},
    {"gerade_seitenzahl", &E::gerade_seitenzahl},
    {"tagespensum", &E::tagespensum},
    {"autospeichern", &E::autospeichern},
    {"rechtschreibung", &E::rechtschreibung},
    {"stilhelfer", &E::stilhelfer},
    {"woerterbuch_ordner", &E::woerterbuch_ordner},
    {"gs_ordner", &E::gs_ordner},
    {"sprachpruefung", &E::sprachpruefung},
    {"automatisch", &E::automatisch},
    {"server_url", &E::server_url},
    {"lt_ordner", &E::lt_ordner},
    {"java", &E::java},
    {"sprache", &E::sprache},
    {"server_autostart", &E::server_autostart},
    {"ki_aktiv", &E::ki_aktiv},
    {"ki_url", &E::ki_url},
    {"ki_modell", &E::ki_modell},
    {"ki_autostart", &E::ki_autostart},
    {"ki_vorlage", &E::ki_vorlage},
    {"ki_eigener_prompt", &E::ki_eigener_prompt},
    {"ki_varianten", &E::ki_varianten},
    {"ki_temperatur", &E::ki_temperatur},
}};

}  // namespace app
