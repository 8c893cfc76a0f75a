/*
 * Assembles the theme as a property list from one table that serves both variants.
 * hervorhebung_thema writes the frame and a default entry, then passes each table row to
 * thema_eintrag with the colour and style of the chosen variant. The grey variant has no colours
 * at all and tells kinds apart by font style alone.
 */
#include "satz/buchbau/hervorhebung/thema.hpp"

#include <array>

#include <fmt/format.h>

namespace satz {

namespace {

// bereich may name several scopes separated by commas; an empty style means none is set.
struct Eintrag {
  std::string_view name, bereich, farbe, stil_farbig, stil_grau;
};

constexpr std::array<Eintrag, 6> eintraege = {{
    {"Kommentar", "comment", "#57606A", "italic", "italic"},
    {"Zeichenkette", "string", "#0A3069", "", ""},
    {"Zahl", "constant.numeric", "#0550AE", "", "bold"},
    {"Operator", "keyword.operator, punctuation", "#24292F", "", ""},
    {"Schlüsselwort", "keyword, storage.type, storage.modifier", "#0550AE", "bold", "bold"},
    {"Name", "entity.name, support.class, support.type, support.function", "#8250DF", "bold", "bold"},
}};

std::optional<std::string_view> falls(std::string_view text) {
  if (text.empty()) return std::nullopt;
  return text;
}

}  // namespace

// The values go into the XML unescaped, so they must already be valid as element text. A missing
// value leaves out its key altogether.
std::string thema_eintrag(std::string_view name, std::string_view bereich, std::optional<std::string_view> farbe,
                          std::optional<std::string_view> schriftstil) {
  std::string einstellungen;
  if (farbe) einstellungen += fmt::format("<key>foreground</key><string>{}</string>", *farbe);
  if (schriftstil) einstellungen += fmt::format("<key>fontStyle</key><string>{}</string>", *schriftstil);
  return fmt::format("<dict><key>name</key><string>{}</string><key>scope</key><string>{}</string>"
                     "<key>settings</key><dict>{}</dict></dict>",
                     name, bereich, einstellungen);
}

std::string hervorhebung_thema(bool farbig) {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\"><dict><key>name</key><string>Tessamund</string><key>settings</key><array>\n";
  // An entry without a scope holds the theme's defaults; in grey it sets no foreground.
  text += farbig ? "<dict><key>settings</key><dict><key>foreground</key><string>#24292F</string></dict></dict>"
                 : "<dict><key>settings</key><dict></dict></dict>";
  for (const Eintrag& e : eintraege) {
    // The number row, for one, gives #0550AE without a font style in colour, and only bold in
    // grey.
    text += thema_eintrag(e.name, e.bereich, farbig ? std::optional(e.farbe) : std::nullopt,
                          falls(farbig ? e.stil_farbig : e.stil_grau));
  }
  return text + "</array></dict></plist>";
}

}  // namespace satz
