#pragma once
// The user's settings: one record, owned by the application state, written back to
// "einstellungen.json" after every change. Values are stored as set; limits are applied where
// a value is set or used, never by the reader or the writer.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The keys of the five style helpers, in the order of their numbers 0 to 4.
inline constexpr std::array<std::string_view, 5> STILHELFER_SCHLUESSEL = {
    "gedankenstriche", "fuellformeln", "verbindungswoerter", "lange-saetze", "dreierreihen"};

// The fields in the order of the file's keys.
struct Einstellungen {
  std::map<std::string, std::string> tasten;  // command id -> shortcut text; "" = no shortcut
  bool schreibmaschine = false;
  bool hell = false;
  std::string stil = "auto";
  float schriftgroesse = 17.0f;
  std::string schriftart = "serif";
  float zeilenabstand = 1.55f;
  float spaltenbreite = 700.0f;
  float inspektor_breite = 316.0f;
  bool pdfx = true;
  // Book-layout choices: kept and written back, read by nothing.
  std::string seitenzahl = "aussen";
  std::string zaehlung = "roemisch";
  bool teile_rechts = true;
  bool kapitel_rechts = false;
  bool titelei_zahlen = false;
  bool teil_titelseiten = true;
  bool gerade_seitenzahl = true;
  std::uint64_t tagespensum = 2000;
  bool autospeichern = true;
  bool rechtschreibung = true;
  std::vector<std::string> stilhelfer;  // switched-on helpers in the order they were switched on
  std::string woerterbuch_ordner;
  std::string gs_ordner;
  bool sprachpruefung = true;
  bool automatisch = true;
  std::string server_url = "http://localhost:8081";
  std::string lt_ordner;
  std::string java = "java";
  std::string sprache = "de-DE";
  bool server_autostart = false;
  bool ki_aktiv = false;
  std::string ki_url = "http://127.0.0.1:8089";
  std::string ki_modell = "mistral-nemo";
  bool ki_autostart = true;
  std::string ki_vorlage = "stil";
  std::string ki_eigener_prompt;
  std::uint64_t ki_varianten = 3;
  float ki_temperatur = 0.7f;
  // The key of the local AI server this workbench started; lives only in memory.
  std::string ki_schluessel;

  bool operator==(const Einstellungen&) const = default;
};

Einstellungen einstellungen_standard();

}  // namespace app
